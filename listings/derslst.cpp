/*
 * Produces the course contents report in three kinds, and a fixed-width text file of one
 * department's contents. build chooses by SCR:DOKUM: kinds 1 and 2 fill a CourseContents through
 * departmentContents or studentContents and print it in buildContents, while kind 3 goes from
 * missingContents to buildMissing. The file button takes a separate path, exportFile to
 * writeContentsFile, with checks of its own. The query functions apply the user's unit limit
 * themselves, so their callers get an empty or shortened list instead of an error.
 */
#include "listings/derslst.h"
#include "keys/keys.h"

#include "db/values.h"
#include "keys/unitwall.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "grading/history.h"
#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "report/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ogris::listings {

using report::pageTop, report::setListMargins;

using catalogue::ContentsEntry;
using db::intOf;
using db::textOf;

namespace {

// A contents text as stored: inner blanks and line breaks kept, NULL blank.
QString contentsOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Reads seven columns starting at `from`, in the order of catalogueColumns; a column moved in one
// place must be moved in the other.
ContentsEntry entryOf(const db::Cursor &cur, int from)
{
    ContentsEntry e;
    e.DERSKOD = CourseCode{intOf(cur.value(from)), intOf(cur.value(from + 1)), intOf(cur.value(from + 2))}.text();
    e.DERSAD = textOf(cur.value(from + 3));
    e.INGDERSAD = textOf(cur.value(from + 4));
    e.ICERIK = contentsOf(cur.value(from + 5));
    e.INGICERIK = contentsOf(cur.value(from + 6));
    return e;
}

// The columns carry the alias d, so a query that uses this list has to name the table
// "ogr.DERSLER1 d".
const QString catalogueColumns = QStringLiteral("d.DBIRKOD, d.DBOLKOD, d.DKOD, d.DERSAD, d.INGDERSAD, d.ICERIK, d.INGICERIK");

// The heading of a department code "BBKK": the names of its equivalence department.
void fillHeading(Context &c, const QString &bbkk, CourseContents *out)
{
    // The code is first translated to its equivalence code, whose first two digits are the unit
    // and the next two the department. The printed names may thus belong to another department
    // than the one typed.
    const QString esd = esdblkdbul(c, bbkk);
    out->BIRADI = rtrim(biradibul(c, esd.left(2))).left(40);
    out->BOLADI = rtrim(boladibul(c, esd.left(2), esd.mid(2, 2))).left(40);
}

bool allDigits(const QString &s, int size)
{
    if (s.size() != size)
        return false;
    // Compared with '0' to '9' directly because QChar::isDigit also accepts the digits of other
    // scripts, which must not get into a file name.
    return std::all_of(s.begin(), s.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

QString unitRefusal() { return QStringLiteral("**** LÜTFEN BİRİM KODUNA DİKKAT EDİNİZ..."); }

// Blank contents: nothing but blanks (within the first `chars` characters).
bool blankContents(const QString &text, int chars) { return QStringView(text).left(chars).trimmed().isEmpty(); }

} // namespace

QString semesterKey(int dkod)
{
    // 203 gives "21" and 410 gives "42". All keys have two characters, so comparing them as text
    // orders by first digit and puts odd numbers before even ones.
    return QString::number(dkod).left(1) + (dkod % 2 == 1 ? QLatin1Char('1') : QLatin1Char('2'));
}

db::Status departmentContents(Context &c, const QString &code, CourseContents *out)
{
    *out = {};
    // The heading is filled before the unit test, so a refused code still returns its names, with
    // an empty course list and a success status.
    fillHeading(c, code, out);
    // Only the user's own unit's equivalence codes.
    if (!report::mayPrintEquivalence(c, code))
        return {};
    // equivalenceCondition writes the placeholders and equivalenceBinds supplies their values, so
    // the two must be used together. The condition is asked for alias b, which has to stay the
    // alias of BOLUM1.
    const QString sql = QStringLiteral("SELECT ") + catalogueColumns
                        + QStringLiteral(" FROM ogr.BOLUM1 b JOIN ogr.DERSLER1 d ON d.DBIRKOD = b.BIRKOD AND d.DBOLKOD = b.BOLKOD "
                                         "AND d.DKOD > 99 WHERE ")
                        + report::equivalenceCondition(QStringLiteral("b")) + QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, d.DKOD");
    return readAll(c, QStringLiteral("ogr.DERSLER1"), sql, report::equivalenceBinds(code),
                                    [&](const db::Cursor &cur) { out->courses.push_back(entryOf(cur, 0)); });
}

db::Status studentContents(Context &c, const QString &ogrno, CourseContents *out)
{
    *out = {};
    // Characters 5 to 8 of the student number are the department code: "20120803015" gives "0803".
    fillHeading(c, ogrno.mid(4, 4), out);
    if (!report::mayPrintEquivalence(c, esdblkdbul(c, ogrno.mid(4, 4))))
        return {};
    const StudentNumber n = StudentNumber::fromTextLenient(ogrno);
    // The history tells which courses count, the catalogue below gives their texts. If either
    // fails to load, the function returns with only the heading filled.
    grading::StudentHistory h;
    if (const db::Status st = grading::loadHistory(c, n, grading::HistoryOptions::forDocuments(grading::CourseRows::Main), &h); !st.ok())
        return st;
    // Keyed by the text form of the course code, the same form the loop at the end looks up.
    QMap<QString, ContentsEntry> catalogue;
    if (const db::Status st = catalogue::rowCatalogue(c, QStringLiteral("ogr.DERSALMA1"), n, &catalogue);
        !st.ok())
        return st;
    // The courses (latest attempts, in code order) by semester key; a replaced one left out.
    std::vector<CourseCode> codes;
    // An attempt refers to its row by index, so h.rows must not change while the attempts are in
    // use.
    for (const grading::LatestAttempt &l : grading::latestAttempts(h))
        if (!l.replaced)
            codes.push_back(h.rows[l.row].ders);
    // The sort has to be stable: 101 and 103 share the key "11" and keep their code order only
    // because equal keys are not rearranged.
    std::stable_sort(codes.begin(), codes.end(),
                     [](const CourseCode &a, const CourseCode &b) { return semesterKey(a.DKOD) < semesterKey(b.DKOD); });
    // A course without a catalogue entry is passed over without a message.
    for (const CourseCode &code : codes)
        if (const auto it = catalogue.constFind(code.text()); it != catalogue.constEnd())
            out->courses.push_back(*it);
    return {};
}

db::Status missingContents(Context &c, std::vector<MissingContents> *out)
{
    out->clear();
    // The inner join drops departments with no course above 99. MAX(BOLADI) is there because the
    // name is not in the GROUP BY. Each language is counted separately: of 10 courses, 3 without
    // Turkish and 4 without English contents give 10, 3 and 4, and a course lacking both is in
    // both counts.
    QString sql = QStringLiteral(
        "SELECT b.BIRKOD, b.BOLKOD, MAX(b.BOLADI), COUNT(*), "
        "SUM(CASE WHEN d.ICERIK IS NULL OR TRIM(d.ICERIK) = '' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN d.INGICERIK IS NULL OR TRIM(d.INGICERIK) = '' THEN 1 ELSE 0 END) "
        "FROM ogr.BOLUM1 b JOIN ogr.DERSLER1 d ON d.DBIRKOD = b.BIRKOD AND d.DBOLKOD = b.BOLKOD AND d.DKOD > 99");
    QVariantList binds;
    // An empty condition means no limit, and then no WHERE is written. The text must be added
    // before GROUP BY, and the wall's values go into the same bind list.
    if (const QString wall = unitWallCondition(c, u"b", &binds); !wall.isEmpty())
        sql += QStringLiteral(" WHERE ") + wall;
    sql += QStringLiteral(" GROUP BY b.BIRKOD, b.BOLKOD ORDER BY b.BIRKOD, b.BOLKOD");
    return readAll(c, QStringLiteral("ogr.DERSLER1"), sql, binds, [&](const db::Cursor &cur) {
        MissingContents m;
        m.BIRKOD = intOf(cur.value(0));
        m.BOLKOD = intOf(cur.value(1));
        // Both numbers are padded to two digits, so unit 8 and department 3 give "0803" before the
        // name.
        m.BOLADI = report::zeroPadded(m.BIRKOD, 2) + report::zeroPadded(m.BOLKOD, 2) + QLatin1Char(' ') + textOf(cur.value(2));
        m.TOPLAM = intOf(cur.value(3));
        m.TOPLAM1 = intOf(cur.value(4));
        m.TOPLAM2 = intOf(cur.value(5));
        out->push_back(m);
    });
}

QString contentsLine(const ContentsEntry &e)
{
    using textfile::fitted;
    // The widths add up to 7 + 40 + 40 + 1000 + 1000 = 2087. Readers of the file find a field by
    // its position, so a changed width or order shifts all that follows.
    return fitted(e.DERSKOD, 7) + fitted(e.DERSAD, 40) + fitted(e.INGDERSAD, 40) + fitted(e.ICERIK, 1000) + fitted(e.INGICERIK, 1000);
}

// A call can end without a file in two ways: a refusal leaves its text in `*refusal` and a default
// result, while a failed read or write is told by the result. Callers must therefore look at
// `*refusal` first.
textfile::WriteResult writeContentsFile(Context &c, const QString &typed, QString *refusal)
{
    refusal->clear();
    textfile::WriteResult r;
    const QString code = typed.trimmed();
    // The typed text names the file: only a department code, never a path.
    if (!allDigits(code, 4)) {
        *refusal = report::departmentCodeMessage(code);
        return r;
    }
    if (!report::mayPrintEquivalence(c, esdblkdbul(c, code))) {
        *refusal = unitRefusal();
        return r;
    }
    const QString folder = c.settings.courseFilesFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        *refusal = textfile::missingFolderMessage(QDir::toNativeSeparators(folder));
        return r;
    }
    textfile::FixedWidthWriter out(folder, code);
    // Unlike departmentContents, this query takes the typed department itself with no equivalence
    // join, and it also includes numbers of 99 and below.
    const db::Status st = readAll(
        c, QStringLiteral("ogr.DERSLER1"),
        QStringLiteral("SELECT ") + catalogueColumns + QStringLiteral(" FROM ogr.DERSLER1 d WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? ORDER BY d.DKOD"),
        {code.left(2).toInt(), code.mid(2, 2).toInt()}, [&](const db::Cursor &cur) { out.raw(contentsLine(entryOf(cur, 0))).endLine(); });
    // Returning here keeps a half-read catalogue from being written, because out.write() is
    // reached only after a complete read.
    if (!st.ok()) {
        r.error = failureText(QStringLiteral("Ders içerikleri okunamadı."), st);
        return r;
    }
    return out.write();
}

namespace {

using report::Band;
using report::Font;

// The typed text means a department code for kind 1 and a student number for kind 2. Kind 3
// doesn't use it and passes whatever it holds. The focus is set beforehand, since the typed field
// is the only one that can be refused.
QString check(Context &, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:BILGI");
    const QString kind = v.value(QStringLiteral("SCR:DOKUM")).toString();
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString();
    if (kind == u"1")
        return report::departmentCodeMessage(typed);
    if (kind == u"2")
        return ogris::studentNumberMessage(typed);
    return {};
}

void totalsLine(Band &b, double y, const QString &label, int value, const QString &name)
{
    b.text(0, y, label).font(Font::arial(9, true));
    b.text(3000, y, report::picture(value, u"n04")).font(Font::arial(9)).name(name);
}

// Kind 1 goes through the courses twice, first for the page of missing contents and then for the
// texts; kind 2 makes only the second pass. A course is counted in just one of the passes, so the
// person count equals the number of courses in both kinds.
db::Status buildContents(report::ReportRun &run, int kind)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    const QString typed = run.values.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    CourseContents list;
    const db::Status st = kind == 1 ? departmentContents(c, typed, &list) : studentContents(c, typed, &list);
    if (!st.ok())
        return st;
    const double width = out.printArea().width();
    const Settings settings = c.settings;
    // The list is captured by copy, so the heading doesn't depend on this function's locals when a
    // later page begins.
    out.setPageHeader([settings, list, width](int) {
        return catalogue::contentsHeading(settings, QStringLiteral("DERS İÇERİKLERİ DÖKÜMÜ"), list.BIRADI, list.BOLADI, width);
    });
    out.print(Band(1));
    if (kind == 1) {
        // The courses without Turkish contents, the totals, then the contents on a new page.
        Band caption(300);
        caption.text(0, 60, QStringLiteral("Ders İçerikleri Girilmeyenler Dersler")).font(Font::arial(10, true)).name(QStringLiteral("RPT:BASLIK1"));
        out.print(caption);
        // total is always filled + missing: of 40 courses with 37 filled, the page lists 3 and
        // prints 40, 37 and 3.
        int total = 0, filled = 0, missing = 0;
        for (const ContentsEntry &e : list.courses) {
            run.step();
            run.countPerson();
            ++total;
            // The limit of 1000 is the one passed to contentsBand below, so a text whose first
            // 1000 characters are blank counts as missing even if words follow.
            if (!blankContents(e.ICERIK, 1000)) {
                ++filled;
                continue;
            }
            ++missing;
            Band line(200);
            line.text(0, 20, e.DERSKOD).font(Font::arial(8)).name(QStringLiteral("RPT:EKSIKKOD"));
            line.text(800, 20, e.DERSAD).font(Font::arial(8)).box(4000).chars(40).name(QStringLiteral("RPT:EKSIKAD"));
            out.print(line);
        }
        Band totals(800);
        totals.hline(0, 40, width, 10);
        totalsLine(totals, 100, QStringLiteral("Toplam Ders Sayısı"), total, QStringLiteral("RPT:TOPLAM"));
        totalsLine(totals, 320, QStringLiteral("Ders İçerikleri Girilenler"), filled, QStringLiteral("RPT:TOPLAM1"));
        totalsLine(totals, 540, QStringLiteral("Ders İçerikleri Girilmeyenler"), missing, QStringLiteral("RPT:TOPLAM2"));
        totals.hline(0, 760, width, 10);
        totals.newPageAfter();
        out.print(totals);
    }
    for (const ContentsEntry &e : list.courses) {
        run.step();
        out.print(catalogue::contentsBand(e, 1000));
        if (kind == 2)
            run.countPerson();
    }
    return db::Status::success();
}

db::Status buildMissing(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    std::vector<MissingContents> list;
    if (const db::Status st = missingContents(c, &list); !st.ok())
        return st;
    const double width = out.printArea().width();
    // Left edges of the columns, used by header and rows alike. The last column takes what is left
    // of the paper, width - xTop, so a narrower paper shrinks that one first.
    constexpr double xAd = 0, xTr = 4300, xEn = 5400, xTop = 6500;
    const Settings settings = c.settings;
    out.setPageHeader([settings, width](int) {
        Band b = pageTop(settings, QStringLiteral("DERS İÇERİKLERİ DURUMU"), width, 1450);
        const Font label = Font::arial(8, true);
        // The frame runs from 800 to 1360 and stays within the header height of 1450; a further
        // title line would need both enlarged.
        b.frame(0, 800, width, 560, 10);
        // Column titles wider than their columns go on a line of their own.
        b.text(xAd + 60, 900, QStringLiteral("Bölüm Adı")).font(label);
        b.text(xTr, 850, QStringLiteral("Ders İçerikleri")).font(label).box(1050).center();
        b.text(xTr, 1020, QStringLiteral("Girilmeyenler")).font(label).box(1050).center();
        b.text(xEn, 850, QStringLiteral("İngilizce Ders")).font(label).box(1050).center();
        b.text(xEn, 1020, QStringLiteral("İçerikleri")).font(label).box(1050).center();
        b.text(xEn, 1190, QStringLiteral("Girilmeyenler")).font(label).box(1050).center();
        b.text(xTop, 850, QStringLiteral("Toplam Ders")).font(label).box(width - xTop).center();
        b.text(xTop, 1020, QStringLiteral("Sayısı")).font(label).box(width - xTop).center();
        return b;
    });
    out.print(Band(1));
    const Font value = Font::arial(8);
    for (const MissingContents &m : list) {
        run.step();
        run.countPerson();
        Band line(200);
        line.text(xAd + 60, 20, m.BOLADI).font(value).box(xTr - xAd - 100).chars(45).name(QStringLiteral("RPT:BOLADI"));
        line.text(xTr, 20, report::picture(m.TOPLAM1, u"n04")).font(value).box(1050).center().name(QStringLiteral("RPT:TOPLAM1"));
        line.text(xEn, 20, report::picture(m.TOPLAM2, u"n04")).font(value).box(1050).center().name(QStringLiteral("RPT:TOPLAM2"));
        line.text(xTop, 20, report::picture(m.TOPLAM, u"n04")).font(value).box(width - xTop).center().name(QStringLiteral("RPT:TOPLAM"));
        out.print(line);
    }
    return db::Status::success();
}

// The margins are set before either branch asks for the print area. Any value other than 2 or 3,
// including text that is no number and converts to 0, is printed as kind 1.
db::Status build(report::ReportRun &run)
{
    setListMargins(run.out);
    const int kind = run.values.value(QStringLiteral("SCR:DOKUM")).toString().toInt();
    if (kind == 3)
        return buildMissing(run);
    return buildContents(run, kind == 2 ? 2 : 1);
}

// Uses only the typed code and ignores the chosen kind. When there is no note, the join ends in a
// line break, which trimmed() takes off.
void exportFile(Context &c, const report::Values &v)
{
    QString refusal;
    const textfile::WriteResult r = writeContentsFile(c, v.value(QStringLiteral("SCR:BILGI")).toString(), &refusal);
    // The refusal is tested first because the result is then only a default one and doesn't say
    // what went wrong.
    if (!refusal.isEmpty()) {
        ui().message(refusal);
        return;
    }
    // The run's own message names the file; the records and any note follow it.
    if (!r.ok)
        textfile::report(r);
    else
        ui().message((QStringList{QDir::toNativeSeparators(r.path) + QStringLiteral(" Dosyası Oluşturuldu"),
                                  textfile::writtenMessage(r.path, r.records), r.note}).join(QLatin1Char('\n')).trimmed());
}

} // namespace

report::ReportDef derslstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DERSLST");
    def.title = QStringLiteral("DERS İÇERİKLERİ DÖKÜMÜ");
    def.paper.choice = true;
    // The option values are texts: check compares them as "1" and "2", and build converts them to
    // numbers. The text field takes 11 characters, the length of a student number, and so has room
    // for a 4-digit code.
    def.fields = {Field::option(QStringLiteral("SCR:DOKUM"), QStringLiteral("Döküm Tipi"),
                                {{QStringLiteral("Bölüme Göre"), QStringLiteral("1")},
                                 {QStringLiteral("Numaraya Göre"), QStringLiteral("2")},
                                 {QStringLiteral("İçerik Girilmeyenler"), QStringLiteral("3")}})
                      .initially([](Context &) { return QVariant(QStringLiteral("1")); }),
                  Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz"), 11)};
    def.buttons = {{QStringLiteral("DOSYAYAZ"), QStringLiteral("Dosyaya Yazdır"), false, exportFile}};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void DERSLST(Context &c) { report::runReportWindow(c, derslstDef()); }

} // namespace ogris::listings
