/*
 * Prints lists of newly registered students in three layouts: with placement score, with score and
 * high school, or with the student's loan wish. Each report definition pairs its fields and a
 * check with the shared build, which a Kind steers through headings, columns and line height.
 * build turns the window's values into a query, has readNewStudents fetch the rows from the table
 * of the chosen placement round, and prints one ruled line per student. Nothing is printed when
 * the read fails.
 */
#include "listings/yenikayit.h"

#include "report/listcommon.h"
#include "db/values.h"
#include "readall.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::listings {

using report::departmentCode, report::departmentField, report::departmentYearMessage, report::pageFoot, report::pageTop, report::setListMargins;

namespace {

// Shared by the checks and queryOf. The department and year fields are made by report helpers, so
// these two keys must match the names used there.
const QString kBolum = QStringLiteral("SCR:BOLUM");
const QString kYil = QStringLiteral("SCR:AKTYIL");
const QString kTip = QStringLiteral("SCR:TIP");

// The choice is also kept in the context as the text "1" or "2"; the query itself reads it from
// the window's values.
report::Field placementField()
{
    return report::Field::option(kTip, QStringLiteral("Kayıtlar"),
                                 {{QStringLiteral("1.Yerleştirme"), 1}, {QStringLiteral("2.Yerleştirme (Ek Kontenjan)"), 2}})
        .initially([](Context &) { return QVariant(1); })
        .storing([](Context &c, const QVariant &v) { c.scr.TIP = QString::number(v.toInt()); });
}

// The year of these windows: checked by the module (not by the window's own "required").
report::Field entryYearField(const QString &label)
{
    return report::yearField(label).require(false);
}

// A blank, a text that is no number and 0 all convert to 0 and count as empty.
bool yearIsEmpty(const report::Values &v) { return v.value(kYil).toString().trimmed().toInt() == 0; }

// The lists: an empty department or year sends the cursor to the department list.
QString checkList(Context &, const report::Values &v, QString *focus) { return departmentYearMessage(v, focus, true, true); }

// The loan-wish report: its own message for the year.
QString checkWish(Context &, const report::Values &v, QString *focus)
{
    // Tested first so that this report's own wording wins over the general message, which then
    // deals with what else is missing.
    if (yearIsEmpty(v)) {
        *focus = kYil;
        return QStringLiteral("Aktif Yılı boş geçmeyiniz...");
    }
    return departmentYearMessage(v, focus);
}

// Splits the department code by position: "0912" gives unit 9 and department 12. An empty code
// would give 0 for both.
NewStudentQuery queryOf(const report::Values &v)
{
    const QString code = departmentCode(v.value(kBolum).toString());
    NewStudentQuery q;
    // Any value but 2 falls back to the first placement.
    q.tip = v.value(kTip).toInt() == 2 ? 2 : 1;
    q.birkod = code.left(2).toInt();
    q.bolkod = code.mid(2, 2).toInt();
    q.kayyil = v.value(kYil).toInt();
    return q;
}

// Scored ends with the score, Plain adds the high school after it, and Wish replaces both with the
// loan wish.
enum class Kind { Scored, Plain, Wish };

// Columns in thousandths of an inch from the print area's left edge: the name's and the
// surname's hold their 14 and 16 characters in the widest capitals at Arial 9.
struct Columns {
    double sn = 0, no = 450, ad = 1260, soyad = 2740, score = 4420, last = 5080, end = 7200;
};

// Lays out the page first and reads afterwards; the same Columns serve the header and the lines,
// which keeps headings and values aligned.
db::Status build(report::ReportRun &run, Kind kind)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const NewStudentQuery q = queryOf(run.values);
    const QString unitName = rtrim(biradibul(c, q.birkod));
    const QString deptName = rtrim(boladibul(c, q.birkod, q.bolkod));
    const QDate today = c.clock.today();
    Columns x;
    // The wish list has no score column, so its last column starts where the score would. score
    // must still be set, as it bounds the surname's box.
    if (kind == Kind::Wish)
        x.score = x.last = 4420;
    // On narrower paper the right edge moves in, and the last column's box and the horizontal
    // rules shrink with it.
    x.end = qMin(x.end, width);
    const double headTop = 800;
    // Must agree with the rows the header prints: the wish list leaves out the year. The column
    // heads thus start at 800 + 360 + 40 = 1200 there and at 800 + 540 + 40 = 1380 otherwise.
    const int valueRows = kind == Kind::Wish ? 2 : 3;
    const double top = headTop + 180 * valueRows + 40;

    using report::Font;
    // Everything is captured by copy at this point, so the column positions have to be final
    // before it.
    out.setPageHeader([=](int) {
        const QString title = kind == Kind::Wish ? QStringLiteral("Katkı Kredisi Durumu") : QStringLiteral("Yeni Kayıtlı Öğrenci Listesi");
        report::Band b = pageTop(c.settings, title, width, top + 400);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        auto row = [&](double y, const QString &l, const QString &v, const QString &name) {
            b.text(0, y, l).font(label);
            b.text(2000, y, v).font(value).box(4500).chars(40).shrinkTo(8.5).name(name);
        };
        row(headTop, QStringLiteral("Fakülte/Y.Okul"), unitName, QStringLiteral("RPT:BIRADI"));
        row(headTop + 180, QStringLiteral("Bölüm/Program"), deptName, QStringLiteral("RPT:BOLADI"));
        if (kind != Kind::Wish) {
            b.text(0, headTop + 360, QStringLiteral("Aktif Yıl")).font(label);
            b.text(2000, headTop + 360, report::picture(q.kayyil, u"n4")).font(value).box(4500).name(QStringLiteral("RPT:AKTYIL"));
        }
        b.hline(0, top, x.end, 10);
        if (kind != Kind::Wish)
            b.text(x.no, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(x.last - x.no).center();
        b.text(x.sn, top + 200, QStringLiteral("S.N")).font(label);
        b.text(x.no, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(x.ad, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        if (kind == Kind::Scored)
            b.text(x.score, top + 200, QStringLiteral("Yerleştirme Puanı")).font(label).box(x.end - x.score);
        if (kind == Kind::Plain) {
            b.text(x.score, top + 200, QStringLiteral("Puanı")).font(label);
            b.text(x.last, top + 200, QStringLiteral("Mezun Olduğu Lise")).font(label);
        }
        if (kind == Kind::Wish)
            b.text(x.last, top + 200, QStringLiteral("Katkı Kredisi Durumu")).font(label);
        b.hline(0, top + 380, x.end, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    std::vector<NewStudent> students;
    const db::Status st = readNewStudents(c, q, &students);
    if (!st.ok())
        return st;
    // The heading stands on the first page even when no line follows.
    out.print(report::Band(1));
    const Font value = Font::arial(9), small = Font::arial(8);
    // The plain list's line is high enough for the high school on two lines.
    const double lineHeight = kind == Kind::Plain ? 250 : 190;
    for (const NewStudent &s : students) {
        run.step();
        run.countPerson();
        report::Band line(lineHeight);
        line.text(x.sn, 10, report::picture(run.line(), u"n4")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(x.no, 10, s.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(x.ad, 10, s.KADI).chars(14).font(value).box(x.soyad - x.ad).name(QStringLiteral("RPT:AD"));
        line.text(x.soyad, 10, s.KSOY).chars(16).font(value).box(x.score - x.soyad).name(QStringLiteral("RPT:SOYAD"));
        // The inner rules stand 50 to the left of their column's text. These are common to all
        // kinds; each case below adds those of its own columns.
        QList<double> rules{x.sn, x.no - 50, x.ad - 50, x.end};
        switch (kind) {
        case Kind::Scored:
            line.text(x.score, 10, report::picture(s.KYPUANI, u"n7.3")).font(value).box(900).right().name(QStringLiteral("RPT:KYPUANI"));
            rules << x.score - 50;
            break;
        case Kind::Plain:
            line.text(x.score, 10, report::picture(s.KYPUANI, u"n7.3")).font(value).box(x.last - x.score - 100).right()
                .name(QStringLiteral("RPT:KYPUANI"));
            // The high school (45 characters) at Arial 8 when it fits its line, else smaller
            // on two lines, between words.
            line.text(x.last, 10, schoolText(s)).font(small).box(x.end - x.last, lineHeight - 20).wrap().shrinkTo(7).chars(45)
                .name(QStringLiteral("RPT:LISEADI"));
            rules << x.score - 50 << x.last - 50;
            break;
        case Kind::Wish:
            line.text(x.last, 10, loanWishText(s.KATKREDUR)).chars(30).font(value).box(x.end - x.last).shrinkTo(7.5).name(QStringLiteral("RPT:KOD"));
            rules << x.last - 50;
            break;
        }
        for (double r : rules)
            line.vline(r, 0, lineHeight, 5);
        line.hline(0, lineHeight, x.end, 5);
        out.print(line);
    }
    return db::Status::success();
}

report::ReportDef listDef(const QString &name, Kind kind)
{
    report::ReportDef def;
    def.name = name;
    def.title = QStringLiteral("YENİ KAYITLI ÖGRENCİLER LİSTESİ");
    def.paper.choice = true;
    def.fields = {entryYearField(QStringLiteral("Aktif Yıl")), departmentField([](Context &c) { bolsecqByUnit(c); }), placementField()};
    def.hooks.check = checkList;
    // kind is copied into the hook, which is called after this function has returned.
    def.hooks.build = [kind](report::ReportRun &run) { return build(run, kind); };
    return def;
}

} // namespace

db::Status readNewStudents(Context &c, const NewStudentQuery &q, std::vector<NewStudent> *out)
{
    out->clear();
    // A table name cannot be a bound value, so it is chosen from two fixed names and joined into
    // the text.
    const QString table = q.tip == 2 ? QStringLiteral("ogr.ORCLOSYM1") : QStringLiteral("ogr.ORCLOSYM");
    // The high school by its code, in the same read (codes compared without trailing blanks).
    QString sql = QStringLiteral("SELECT o.KAYYIL, o.BIRKOD, o.BOLKOD, o.SIRNUM, o.KADI, o.KSOY, o.KYPUANI, o.KATKREDUR, o.KOKOD, l.LISEADI "
                                 "FROM ")
                  + table
                  + QStringLiteral(" o LEFT JOIN ogr.LISE1 l ON RTRIM(l.LISEKODU) = RTRIM(o.KOKOD) "
                                   "WHERE o.BIRKOD = ? AND o.BOLKOD = ? AND o.KAYYIL = ?");
    QVariantList binds{q.birkod, q.bolkod, q.kayyil};
    // Narrows the read to one unit when BIRKODU is set; a query for another unit then returns no
    // rows.
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND o.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY o.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    // Each row comes with an ok status, so the loop ends both at the last row and on an error; the
    // status kept in st tells them apart afterwards.
    while ((st = cur.next()).ok()) {
        NewStudent s;
        s.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        s.KADI = rtrim(cur.value(4).toString());
        s.KSOY = rtrim(cur.value(5).toString());
        // Read with three decimals, as many as the printed picture shows.
        s.KYPUANI = db::decimalOf(cur.value(6), 3);
        // Trimmed on both sides because loanWishText compares the whole text with "0" and "1".
        s.KATKREDUR = cur.value(7).toString().trimmed();
        s.KOKOD = rtrim(cur.value(8).toString());
        s.LISEADI = rtrim(cur.value(9).toString());
        out->push_back(s);
    }
    // Running out of rows is the normal end and becomes success. On any other status out may
    // already hold some rows, so callers must check the status before using it.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

QString loanWishText(const QString &katkredur)
{
    if (katkredur == QLatin1String("0"))
        return katkredur + QStringLiteral(" (Katkı Kredisi İstemiyorum)");
    if (katkredur == QLatin1String("1"))
        return katkredur + QStringLiteral(" (Katkı Kredisi İstiyorum)");
    // Any other code, an empty one included, is printed as a blank and not shown as it stands.
    return QStringLiteral(" ");
}

QString schoolText(const NewStudent &s) { return s.LISEADI.isEmpty() ? s.KOKOD : s.LISEADI; }

report::ReportDef olist1Def() { return listDef(QStringLiteral("OLIST1"), Kind::Scored); }
report::ReportDef olistDef() { return listDef(QStringLiteral("OLIST"), Kind::Plain); }

// Does not go through listDef because the department comes before the year here and the year has
// its own message.
report::ReportDef katkredurdokDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KATKREDURDOK");
    def.title = QStringLiteral("KATKI KREDİSİ DURUMU");
    def.paper.choice = true;
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }), entryYearField(QStringLiteral("Aktif Yıl")), placementField()};
    def.hooks.check = checkWish;
    def.hooks.build = [](report::ReportRun &run) { return build(run, Kind::Wish); };
    return def;
}

// The definition is built anew for each call, so no window shares one with another.
void OLIST1(Context &c) { report::runReportWindow(c, olist1Def()); }
void OLIST(Context &c) { report::runReportWindow(c, olistDef()); }
void KATKREDURDOK(Context &c) { report::runReportWindow(c, katkredurdokDef()); }

} // namespace ogris::listings
