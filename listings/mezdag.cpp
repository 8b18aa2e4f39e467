/*
 * Counts the graduates of one year by department or by unit and prints them as a three-column
 * table with a closing total. The window's check vets the typed year; build then calls
 * graduateDistribution, which does the querying and knows nothing of layout, and turns its rows
 * into bands. By department the total needs a query of its own, because two rows may hold the same
 * graduate; by unit it is the running sum of the rows.
 */
#include "listings/mezdag.h"

#include "db/text.h"
#include "graduation/diploma.h"
#include "report/listcommon.h"
#include "listings/mezbas.h" // graduationYearMessage
#include "report/pictures.h"

namespace ogris::listings {

using report::isYear, report::pageTop, report::setListMargins, report::yearMessage;

namespace {

// A graduate m of the department row b: of the row's own department, or of the unit with
// a sub-programme code whose first two digits, as written, are the department's code (a
// code of two or three digits; a department below 10 is written with a leading zero that
// no code has).
const QString ofDepartment = QStringLiteral(
    "m.BIRKOD = b.BIRKOD AND (m.BOLKOD = b.BOLKOD OR (b.BOLKOD >= 10 AND (m.OKULNO = b.BOLKOD"
    " OR (m.OKULNO >= b.BOLKOD * 10 AND m.OKULNO <= b.BOLKOD * 10 + 9))))");
// Holds two marks, filled by yearStart and yearAfter in that order, the upper bound excluded. In
// the first query it stands in the ON clause, so a row without such graduates still comes back,
// with count 0.
const QString graduatedIn = QStringLiteral("m.OGRSTA = 'M' AND m.MEZTAR >= ? AND m.MEZTAR < ?");

} // namespace

// Resets *out first, then fills the rows and, last, the total. A failed query can leave rows
// without a total, so the status must be looked at before the result. A userUnit of 0 or less sets
// no limit to one unit.
db::Status graduateDistribution(Context &c, bool byUnit, int year, int userUnit, GraduateDistribution *out)
{
    *out = {};
    const QVariantList years{graduation::yearStart(year), graduation::yearAfter(year)};
    QString sql;
    QVariantList binds = years;
    QString own;
    if (userUnit > 0) {
        // The unit's mark comes after the two date marks in the statement text, so its value is
        // appended after the years.
        own = byUnit ? QStringLiteral(" WHERE f.BIRKODU = ?") : QStringLiteral(" WHERE b.BIRKOD = ?");
        binds << userUnit;
    }
    // COUNT(m.KAYYIL) passes over the null that the left join gives a row without graduates;
    // COUNT(*) would make it 1. The unit query selects a constant 0 as second column so that name
    // and count stay at positions 2 and 3 in both forms.
    if (byUnit)
        sql = QStringLiteral("SELECT f.BIRKODU, 0, f.BIRADI, COUNT(m.KAYYIL) FROM ogr.FAKULTE1 f LEFT JOIN ogr.MEZUNKIM1 m "
                             "ON m.BIRKOD = f.BIRKODU AND ")
              + graduatedIn + own + QStringLiteral(" GROUP BY f.BIRKODU, f.BIRADI ORDER BY f.BIRKODU");
    else
        sql = QStringLiteral("SELECT b.BIRKOD, b.BOLKOD, b.BOLADI, COUNT(m.KAYYIL) FROM ogr.BOLUM1 b LEFT JOIN ogr.MEZUNKIM1 m ON ")
              + ofDepartment + QStringLiteral(" AND ") + graduatedIn + own
              + QStringLiteral(" GROUP BY b.BIRKOD, b.BOLKOD, b.BOLADI ORDER BY b.BIRKOD, b.BOLKOD");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    int sum = 0;
    while ((st = cur.next()).ok()) {
        const int n = cur.value(3).toInt();
        sum += n;
        if (n == 0)
            continue;
        // Unit 7 gives "07"; by department, unit 7 and department 12 give "0712".
        QString code = QStringLiteral("%1").arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0'));
        if (!byUnit)
            code += QStringLiteral("%1").arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'));
        out->rows.push_back({code, rtrim(cur.value(2).toString()).left(40), n});
    }
    if (st.code != db::NoMoreRows)
        return st;
    if (byUnit) {
        out->TMEZSAY = sum; // a graduate has one unit
        return db::Status::success();
    }
    // Every graduate that some listed department counts, once.
    QVariant total;
    binds = years;
    // A graduate of department 12 whose OKULNO is 153 adds one to the rows of departments 12 and
    // 15 of that unit, 2 in the sum of the rows. EXISTS asks just whether such a department is
    // found, so the total here grows by 1.
    QString listed = QStringLiteral("SELECT 1 FROM ogr.BOLUM1 b WHERE ") + ofDepartment;
    if (userUnit > 0) {
        listed += QStringLiteral(" AND b.BIRKOD = ?");
        binds << userUnit;
    }
    st = c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 m WHERE ") + graduatedIn + QStringLiteral(" AND EXISTS (")
                          + listed + QLatin1Char(')'),
                      binds, &total);
    if (!st.ok())
        return st;
    out->TMEZSAY = total.toInt();
    return db::Status::success();
}

namespace {

const QList<double> xs = {0, 1200, 5600, 6600};

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const bool byUnit = run.values.value(QStringLiteral("SEC:SECIM")).toInt() == 2;
    const int year = run.values.value(QStringLiteral("SCR:MEZYIL")).toInt();
    GraduateDistribution d;
    const db::Status st = graduateDistribution(c, byUnit, year, c.kul.BIRKODU, &d);
    if (!st.ok())
        return st;
    const QString title = byUnit ? QStringLiteral("BİRİMLERE GÖRE MEZUNİYET DAĞILIMI") : QStringLiteral("BÖLÜMLERE GÖRE MEZUNİYET DAĞILIMI");
    using report::Font;
    out.setPageHeader([&c, width, title, year](int) {
        report::Band b = pageTop(c.settings, title, width, 1300);
        b.text(0, 760, QStringLiteral("Mezuniyet Yılı  :")).font(Font::arial(9, true));
        b.text(1500, 760, report::picture(year, u"n4")).font(Font::arial(9)).name(QStringLiteral("RPT:MEZYIL"));
        b.hline(0, 1000, xs[3], 8);
        b.text(xs[0] + 40, 1040, QStringLiteral("Bölüm Kodu")).font(Font::arial(8, true));
        b.text(xs[1] + 40, 1040, QStringLiteral("Bölüm Adı")).font(Font::arial(8, true));
        b.text(xs[2] + 40, 1040, QStringLiteral("Sayı")).font(Font::arial(8, true));
        b.hline(0, 1260, xs[3], 8);
        return b;
    });
    const Font value = Font::arial(9);
    for (const GraduateCountRow &r : d.rows) {
        report::Band line(200);
        for (double x : xs)
            line.vline(x, 0, 200, 5);
        line.text(xs[0] + 40, 15, r.BOLKODU).font(value).name(QStringLiteral("RPT:BOLKODU"));
        line.text(xs[1] + 40, 15, r.BOLADI).font(value).box(xs[2] - xs[1] - 80).chars(40).name(QStringLiteral("RPT:BOLADI"));
        // The box is 6600 - 5600 - 80 = 920 wide, so a right-aligned count ends 80 short of the
        // right rule.
        line.text(xs[2], 15, report::picture(r.MEZSAY, u"n4")).font(value).box(xs[3] - xs[2] - 80).right().name(QStringLiteral("RPT:MEZSAY"));
        line.hline(0, 195, xs[3], 5);
        out.print(line);
        run.step();
    }
    report::Band total(260);
    total.text(xs[1] + 40, 40, QStringLiteral("Toplam:")).font(Font::arial(9, true));
    total.text(xs[2], 40, report::picture(d.TMEZSAY, u"n6")).font(value).box(xs[3] - xs[2] - 80).right().name(QStringLiteral("RPT:TMEZSAY"));
    out.print(total);
    return db::Status::success();
}

// Sets focus before the tests and clears it at the end, so both refusals point at the year. An
// empty or unreadable year converts to 0 and is caught by the first test; isYear then judges the
// other values.
QString check(Context &, const report::Values &v, QString *focus)
{
    const QVariant year = v.value(QStringLiteral("SCR:MEZYIL"));
    *focus = QStringLiteral("SCR:MEZYIL");
    if (year.toInt() == 0)
        return graduationYearMessage();
    if (!isYear(year, false))
        return yearMessage();
    focus->clear();
    return {};
}

} // namespace

report::ReportDef mezdagDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("MEZDAG");
    def.title = QStringLiteral("MEZUNİYET DAĞILIMI");
    def.paper.choice = true;
    def.window.counter = false;
    def.fields = {Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Gruplama"),
                                {{QStringLiteral("Bölümlere Göre"), 1}, {QStringLiteral("Birimlere Göre"), 2}})
                      .initially([](Context &) { return QVariant(2); }),
                  Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Mezuniyet Yılı"), 4).initially([](Context &) {
                      return QVariant(0);
                  })};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void MEZDAG(Context &c) { report::runReportWindow(c, mezdagDef()); }

} // namespace ogris::listings
