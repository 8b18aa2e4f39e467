/*
 * Prints two lists for a department's equivalence group through one window definition and one page
 * layout: courses that carry a listed status in the same term of two successive years, and
 * students with no registration or renewal operation in the chosen term or the one before it. Kind
 * travels from listDef into build and selects the heading rows, the columns and the reader. The
 * reader collects its lines into a vector first, so a failing query returns its status before a
 * line is printed.
 */
#include "listings/kayitlist.h"

#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::listings {

using report::departmentCode, report::departmentField, report::departmentYearMessage, report::pageTop, report::setListMargins, report::termField, report::termWord, report::yearField;

namespace {

const QString kBolum = QStringLiteral("SCR:BOLUM");
const QString kYil = QStringLiteral("SCR:AKTYIL");
const QString kDonem = QStringLiteral("SCR:DONEM");
// Only the course status window has this field; build reads it for both kinds, and in the renewal
// list the missing value converts to 0.
const QString kDurum = QStringLiteral("SCR:DURUM");

// Left edges of the columns; their differences also serve as box widths, so moving one edge
// resizes the column beside it. xEndShort equals xDers, so the renewal list closes where the
// course columns would begin.
constexpr double xSn = 0, xNo = 500, xAd = 1350, xSoyad = 2700, xDers = 4250, xDurum = 5250, xEnd = 6550, xEndShort = 4250;
constexpr double headTop = 800;

enum class Kind { CourseStatus, Renewal };

// Takes columns 0 to 3 as KAYYIL, BIRKOD, BOLKOD and SIRNUM. Both queries below must keep
// selecting these first and in this order, or wrong numbers come out without an error.
QString studentKey(const db::Cursor &cur)
{
    return StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
}

// The students of an equivalence group: the part of the query every list shares.
QString groupStudents()
{
    return QStringLiteral("FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD WHERE ")
           + report::equivalenceCondition(QStringLiteral("b"));
}

db::Status build(report::ReportRun &run, Kind kind)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const QString code = departmentCode(run.values.value(kBolum).toString());
    // The first two digits are the unit and the next two the department: "0512" gives 5 and 12.
    const int birkod = code.left(2).toInt(), bolkod = code.mid(2, 2).toInt();
    // A refused run still returns success, because no query failed; refuse() carries the outcome,
    // and no band has been printed yet.
    if (code.isEmpty() || !report::mayPrintOwnUnit(c, birkod)) {
        run.refuse();
        return db::Status::success();
    }
    const int year = run.values.value(kYil).toInt();
    const int term = run.values.value(kDonem).toInt();
    const bool notTakenOnly = run.values.value(kDurum).toInt() == 2;
    const QString unitName = rtrim(biradibul(c, birkod)).left(40);
    const QString deptName = rtrim(boladibul(c, birkod, bolkod)).left(40);
    const double width = out.printArea().width();
    const double end = kind == Kind::CourseStatus ? xEnd : xEndShort;

    using report::Font;
    // The course list has a third heading row at headTop + 360, so its table starts at 1360
    // instead of 1180.
    const double top = headTop + (kind == Kind::CourseStatus ? 560 : 380);
    // The texts and numbers are copied into the header, but c is held by reference and must live
    // as long as the builder may call it.
    out.setPageHeader([&c, width, unitName, deptName, top, kind, year, term, end](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("Kaydı Silinecek Öğrencilerin Listesi"), width, top + 420);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, headTop, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(1500, headTop, unitName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, headTop + 180, QStringLiteral("Bölüm/Program")).font(label);
        b.text(1500, headTop + 180, deptName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BOLADI"));
        if (kind == Kind::CourseStatus) {
            b.text(0, headTop + 360, QStringLiteral("Aktyıl/Dönem")).font(label);
            b.text(1500, headTop + 360, report::picture(year, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL"));
            b.text(2000, headTop + 360, termWord(term == 1 ? 1 : 2)).font(value).chars(10).name(QStringLiteral("RPT:DONEM"));
        }
        b.hline(0, top, end, 10);
        b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xDers - xNo).center();
        b.text(xSn, top + 200, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        if (kind == Kind::CourseStatus) {
            b.text(xDers, top + 200, QStringLiteral("Ders Kodu")).font(label);
            b.text(xDurum, top + 200, QStringLiteral("Ders Durumu")).font(label);
        }
        b.hline(0, top + 380, end, 10);
        return b;
    });
    out.setPageFooter([width](int page) {
        report::Band f(430);
        f.text(0, 20, QStringLiteral("Not : Listeler bilgi içindir.")).font(Font::arial(8, true)).name(QStringLiteral("RPT:NOT"));
        f.hline(0, 170, width, 8);
        f.text(0, 220, QStringLiteral("Sayfa")).font(Font::arial(8));
        f.text(500, 220, report::picture(page, u"n3")).font(Font::arial(8));
        f.text(width - 2000, 220, QStringLiteral("Tarih")).font(Font::arial(8));
        return f;
    });

    std::vector<CandidateLine> lines;
    const db::Status st = kind == Kind::CourseStatus ? readCourseStatusCandidates(c, code, year, term, notTakenOnly, &lines)
                                                     : readRenewalCandidates(c, code, year, term, &lines);
    if (!st.ok())
        return st;
    // Printed even when lines is empty, so a list without candidates still hands the builder
    // something to print.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const CandidateLine &l : lines) {
        // Numbers the printed rows, not the students: a student with two repeated courses takes
        // two numbers.
        const int n = run.nextLine();
        report::Band line(190);
        line.text(xSn, 10, report::picture(n, u"n3")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, l.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, l.OGRADI).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, l.OGRSOY).chars(16).font(value).box(xDers - xSoyad - 50).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        // Each inner rule stands 50 units left of its column's text. None separates name and
        // surname, which share one heading; the course kind adds rules at 4200 and 5200.
        QList<double> rules{xSn, xNo - 50, xAd - 50, end};
        if (kind == Kind::CourseStatus) {
            line.text(xDers, 10, l.DERSKOD).font(value).name(QStringLiteral("RPT:DERSKOD"));
            line.text(xDurum, 10, l.DURUM).font(value).name(QStringLiteral("RPT:DURUM"));
            rules << xDers - 50 << xDurum - 50;
        }
        for (double x : rules)
            line.vline(x, 0, 190, 5);
        out.print(line);
    }
    return db::Status::success();
}

report::ReportDef listDef(const QString &name, Kind kind)
{
    using report::Field;
    report::ReportDef def;
    def.name = name;
    def.title = QStringLiteral("Kaydı Silinecek Öğrenciler");
    def.paper.choice = true;
    def.window.counter = false;
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }), yearField(QStringLiteral("Aktif Yıl")), termField(true)};
    // Appended for the course list only; 1 is the wider choice and the starting one, while 2
    // narrows the query to ILKDUR 'A'.
    if (kind == Kind::CourseStatus)
        def.fields << Field::option(kDurum, QStringLiteral("Ders Durumu"), {{QStringLiteral("1:Devamsızlık"), 1}, {QStringLiteral("2:Alamadı"), 2}})
                          .initially([](Context &) { return QVariant(1); });
    def.hooks.check = [](Context &, const report::Values &v, QString *focus) { return departmentYearMessage(v, focus); };
    // kind is captured by value because the hook runs after listDef has returned.
    def.hooks.build = [kind](report::ReportRun &run) { return build(run, kind); };
    return def;
}

} // namespace

// Steps back one term: (2024, 1) gives (2023, 2) and (2024, 2) gives (2024, 1). Any term other
// than 1 is treated as the second.
QPair<int, int> termBefore(int year, int term) { return term == 1 ? qMakePair(year - 1, 2) : qMakePair(year, 1); }

// Lists a course when two neighbouring rows of one student have the same code, and takes the
// status from the later row. For 2024, term 1, a course with matching rows in 2023 and 2024 gives
// one line; one found in 2024 alone gives none. This depends on the ORDER BY keeping student,
// course and year in that sequence.
db::Status readCourseStatusCandidates(Context &c, const QString &esd, int year, int term, bool notTakenOnly, std::vector<CandidateLine> *out)
{
    out->clear();
    // Both variants are fixed text without placeholders, so the bind list below is the same for
    // either.
    const QString state = notTakenOnly ? QStringLiteral("a.ILKDUR = 'A'") : QStringLiteral("(a.SONDUR = 'D' OR a.SONDUR = 'U' OR a.ILKDUR = 'A')");
    // The course rows of the term in the chosen year and the year before, each course's
    // rows together, the earlier year first.
    const QString joined =
        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.ILKDUR, a.SONDUR "
                       "FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD "
                       "JOIN ogr.DERSALMA1 a ON a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM "
                       "AND a.AKTYIL <= ? AND a.AKTYIL >= ? AND a.DONEM = ? AND ")
        + state + QStringLiteral(" WHERE ") + report::equivalenceCondition(QStringLiteral("b"))
        + QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL");
    // Binds follow the placeholders in the text: the join condition with year, lower year and term
    // comes before the equivalence condition in WHERE.
    QVariantList binds{year, year - 1, term};
    binds << report::equivalenceBinds(esd);
    db::Cursor cur = c.db->query(joined, binds);
    db::Status st;
    QString student, previous;
    while ((st = cur.next()).ok()) {
        const QString ogrno = studentKey(cur);
        if (ogrno != student) {
            student = ogrno;
            // Without this reset, a student whose first course equals the last course of the
            // student before would be listed wrongly.
            previous.clear();
        }
        // Zero padding keeps the parts apart: 5, 12 and 7 become "0512007", whereas unpadded 1 and
        // 11 would read the same as 11 and 1.
        const QString course = QStringLiteral("%1%2%3")
                                   .arg(cur.value(6).toInt(), 2, 10, QLatin1Char('0'))
                                   .arg(cur.value(7).toInt(), 2, 10, QLatin1Char('0'))
                                   .arg(cur.value(8).toInt(), 3, 10, QLatin1Char('0'));
        if (course == previous) {
            const QString ilkdur = cur.value(9).toString().trimmed(), sondur = cur.value(10).toString().trimmed();
            CandidateLine l;
            l.OGRNO = ogrno;
            l.OGRADI = rtrim(cur.value(4).toString());
            l.OGRSOY = rtrim(cur.value(5).toString());
            l.DERSKOD = course;
            // SONDUR is shown when it is filled, otherwise ILKDUR. The narrowed list selects on
            // ILKDUR alone, so it shows that value even if SONDUR is set.
            l.DURUM = notTakenOnly || sondur.isEmpty() ? ilkdur : sondur;
            out->push_back(l);
        }
        previous = course;
    }
    // Running out of rows is the normal end and becomes success; any other status is passed on,
    // with the lines read so far left in out.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// One row per student for whom NOT EXISTS finds no operation starting with K or Y in either term,
// so an operation in just one of the two terms is enough to drop the student. Of the types in the
// operations list, KAYIT and YENİLEME match; DONDURMA does not. DERSKOD and DURUM are not filled
// here.
db::Status readRenewalCandidates(Context &c, const QString &esd, int year, int term, std::vector<CandidateLine> *out)
{
    out->clear();
    const QPair<int, int> before = termBefore(year, term);
    const QString sql =
        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY ") + groupStudents()
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ogr.KAYITISLEM1 i WHERE i.KAYYIL = k.KAYYIL AND i.BIRKOD = k.BIRKOD "
                         "AND i.BOLKOD = k.BOLKOD AND i.SIRNUM = k.SIRNUM AND ((i.AKTYIL = ? AND i.DONEM = ?) OR (i.AKTYIL = ? AND i.DONEM = ?)) "
                         "AND (SUBSTR(i.ISLTIP, 1, 1) = 'K' OR SUBSTR(i.ISLTIP, 1, 1) = 'Y')) "
                         "ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM");
    // The equivalence condition precedes the subquery in this text, so its binds go first, the
    // reverse of the course query.
    QVariantList binds = report::equivalenceBinds(esd);
    binds << year << term << before.first << before.second;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        CandidateLine l;
        l.OGRNO = studentKey(cur);
        l.OGRADI = rtrim(cur.value(4).toString());
        l.OGRSOY = rtrim(cur.value(5).toString());
        out->push_back(l);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

report::ReportDef kaysildokDef() { return listDef(QStringLiteral("KAYSILDOK"), Kind::CourseStatus); }
report::ReportDef kaysil1dokDef() { return listDef(QStringLiteral("KAYSIL1DOK"), Kind::Renewal); }

void KAYSILDOK(Context &c) { report::runReportWindow(c, kaysildokDef()); }
void KAYSIL1DOK(Context &c) { report::runReportWindow(c, kaysil1dokDef()); }

} // namespace ogris::listings
