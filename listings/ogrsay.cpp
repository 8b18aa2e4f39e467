/*
 * Produces a table of student numbers for one status and hands the same result to a printed list
 * and a dBase file. The report definition carries two hooks: one tests the typed year, the other
 * turns the window's values into a query, has it counted, and prints and exports the result.
 * Counting reads grouped student numbers, units and departments into memory and joins them there,
 * so the database does no join. The rows and grand totals live in one result structure that both
 * the printout and the file use, so the two agree.
 */
#include "listings/ogrsay.h"

#include "db/text.h"
#include "graduation/diploma.h"
#include "interaction.h"
#include "report/listcommon.h"
#include "report/pictures.h"

#include <QDir>
#include <QHash>
#include <map>

namespace ogris::listings {

using report::isYear, report::pageTop, report::setListMargins, report::yearMessage;

namespace {

// The total comes from its own COUNT(*) and is not e + k, so it can be the larger: 10 and 7 may
// stand beside 18.
struct Counts {
    int e = 0, k = 0, all = 0;
    void add(const Counts &o) { e += o.e; k += o.k; all += o.all; }
};

// Chooses the table and, with it, the way a year is matched. Any status other than the three named
// here goes to the student table, an unknown one included.
bool inStudentTable(const QString &status) { return status != u"S" && status != u"M" && status != u"A"; }

} // namespace

// The export, the screen's DISKETADI and the note in the window all take the name from here, so
// they cannot drift apart.
QString studentCountFileName() { return QStringLiteral("OGRENCISAYI"); }

// Each word begins with its own blank, so 2012 and "K" join to "2012 Kayıtlı". A status not in the
// table adds nothing and leaves the bare year.
QString studentCountStatus(int year, const QString &status)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("K"), QStringLiteral(" Kayıtlı")},   {QStringLiteral("D"), QStringLiteral(" Dondurmuş")},
        {QStringLiteral("S"), QStringLiteral(" Silinmiş")},  {QStringLiteral("M"), QStringLiteral(" Mezun")},
        {QStringLiteral("B"), QStringLiteral(" Belirsiz")},  {QStringLiteral("E"), QStringLiteral(" Beklemeli")},
        {QStringLiteral("A"), QStringLiteral(" Kendi İst.Ayrıldı")}};
    return QString::number(year) + words.value(status);
}

// The result is cleared first and filled only after all three queries have been read to their end,
// so a database error returns an empty result, never a partial one.
db::Status studentCounts(Context &c, const StudentCountQuery &q, StudentCounts *out)
{
    *out = {};
    // The counts of every department row, by its own unit and department code.
    QString sql = QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*), SUM(CASE WHEN OGRCINS = 'E' THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN OGRCINS = 'K' THEN 1 ELSE 0 END) FROM %1 WHERE OGRSTA = ?")
                      .arg(inStudentTable(q.status) ? QStringLiteral("ogr.KIMLIK1") : QStringLiteral("ogr.MEZUNKIM1"));
    // The binds are positional: the status belongs to the first placeholder, and the year
    // conditions below append theirs in the order of their own.
    QVariantList binds{q.status};
    // A year of 0 adds no condition, so rows without an entry year or leaving date are counted as
    // well; with a year set, SQL's comparison drops those nulls.
    if (q.year > 0) {
        if (inStudentTable(q.status)) {
            sql += QStringLiteral(" AND KAYYIL = ?");
            binds << q.year;
        } else {
            // The lower bound is included and the upper excluded, so adjoining years share no day.
            // The single argument replaces both %1 marks, which keeps the two comparisons on the
            // same column.
            sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(q.status == u"M" ? QStringLiteral("MEZTAR") : QStringLiteral("KSTAR"));
            binds << graduation::yearStart(q.year) << graduation::yearAfter(q.year);
        }
    }
    sql += QStringLiteral(" GROUP BY BIRKOD, BOLKOD");
    std::map<std::pair<int, int>, Counts> byDept;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    // The total is column 2 of the query but the last member of Counts, hence the order 3, 4, 2.
    while ((st = cur.next()).ok())
        byDept[{cur.value(0).toInt(), cur.value(1).toInt()}] = {cur.value(3).toInt(), cur.value(4).toInt(), cur.value(2).toInt()};
    // The loop stops on any status that is not ok; only NoMoreRows means that everything was read.
    if (st.code != db::NoMoreRows)
        return st;

    // The units above 0 (the user's alone when it has one) and their department rows by
    // the first two digits of the equivalence code.
    QString unitSql = QStringLiteral("SELECT BIRKODU, BIRADI FROM ogr.FAKULTE1 WHERE BIRKODU > ?");
    QVariantList unitBinds{0};
    if (q.userUnit > 0) {
        unitSql += QStringLiteral(" AND BIRKODU = ?");
        unitBinds << q.userUnit;
    }
    unitSql += QStringLiteral(" ORDER BY BIRKODU");
    struct Unit {
        int code;
        QString name;
    };
    std::vector<Unit> units;
    cur = c.db->query(unitSql, unitBinds);
    while ((st = cur.next()).ok())
        units.push_back({cur.value(0).toInt(), rtrim(cur.value(1).toString()).left(40)});
    if (st.code != db::NoMoreRows)
        return st;
    struct Dept {
        int bir, bol;
        QString esd, name;
    };
    // The hash serves only for lookup. Printing order comes from the sorted unit list and, inside
    // a unit, from the query order that each vector keeps.
    QHash<QString, std::vector<Dept>> deptsOf;
    cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, ESDBLKD, BOLADI FROM ogr.BOLUM1 ORDER BY BIRKOD, BOLKOD"));
    while ((st = cur.next()).ok()) {
        const QString esd = cur.value(2).toString();
        // A department is listed under the unit in its equivalence code, which need not be its
        // BIRKOD: a row with BIRKOD 3 and code "0512" is listed under unit 5, while its students
        // are still found by BIRKOD 3.
        deptsOf[esd.left(2)].push_back({cur.value(0).toInt(), cur.value(1).toInt(), rtrim(esd), rtrim(cur.value(3).toString()).left(40)});
    }
    if (st.code != db::NoMoreRows)
        return st;

    Counts total;
    for (const Unit &u : units) {
        // Padded to two digits to match the hash keys: unit 5 looks up "05".
        const QString unitCode = QStringLiteral("%1").arg(u.code, 2, 10, QLatin1Char('0'));
        Counts unitCounts;
        for (const Dept &d : deptsOf.value(unitCode)) {
            const auto it = byDept.find({d.bir, d.bol});
            // A department without counted students has no entry in the map and contributes zeros.
            const Counts n = it == byDept.end() ? Counts{} : it->second;
            unitCounts.add(n);
            // The test is on the total, so a department whose students have neither sex code still
            // gets its row.
            if (!q.byUnit && n.all != 0)
                out->rows.push_back({d.esd, d.name, n.e, n.k, n.all});
        }
        if (q.byUnit && unitCounts.all != 0)
            out->rows.push_back({unitCode, u.name, unitCounts.e, unitCounts.k, unitCounts.all});
        // Added in both groupings, so the grand totals do not depend on the grouping. Students
        // whose department is not reached through a listed unit are in no row and not in the
        // totals either.
        total.add(unitCounts);
    }
    out->ETOPLAM = total.e;
    out->KTOPLAM = total.k;
    out->TOPLAM = total.all;
    return db::Status::success();
}

dbf::WriteResult writeStudentCounts(const StudentCounts &counts, const QString &folder, const QDate &today)
{
    // The values added below must follow this field order. BKODU has room for the four-digit
    // equivalence code as well as the two-digit unit code.
    dbf::Writer w({dbf::text(QStringLiteral("BKODU"), 4), dbf::text(QStringLiteral("BADI"), 60), dbf::number(QStringLiteral("ETOPLAM"), 10),
                   dbf::number(QStringLiteral("KTOPLAM"), 10), dbf::number(QStringLiteral("TOPLAM"), 10)});
    for (const StudentCountRow &r : counts.rows)
        w.add({r.BKODU, r.BADI, r.ESAY, r.KSAY, r.OGRSAY});
    w.add({QString(), QString(), counts.ETOPLAM, counts.KTOPLAM, counts.TOPLAM});
    return w.write(folder, studentCountFileName(), today);
}

namespace {

// Left edges of the five columns, then the right edge of the table. A number column's box is its
// width less 80: "Erkek" gets 6000 - 5000 - 80 = 920, which keeps right-aligned figures off the
// line at 6000.
const QList<double> xs = {0, 700, 5000, 6000, 7000, 8300};

report::Band headingBlock(const Settings &s, const QString &title, const QString &status, double width)
{
    using report::Font;
    report::Band b = pageTop(s, title, width, 1300);
    b.text(0, 780, QStringLiteral("Öğrencilerin Durumu")).font(Font::arial(9, true));
    b.text(1800, 780, status).font(Font::arial(9)).box(xs[5] - 1800).chars(50).name(QStringLiteral("RPT:OGRSTA"));
    b.hline(0, 1000, xs[5], 8);
    const QStringList titles = {QStringLiteral("Kodu"), QStringLiteral("Adı"), QStringLiteral("Erkek"), QStringLiteral("Kız"),
                                QStringLiteral("Toplam Sayı")};
    for (int i = 0; i < titles.size(); ++i)
        b.text(xs[i] + 40, 1040, titles[i]).font(Font::arial(8, true));
    b.hline(0, 1260, xs[5], 8);
    // Keeps the column titles from being left at the foot of a page without a row below them.
    return b.keepWithNext();
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    StudentCountQuery q;
    // Only the value 1 groups by unit; anything else, a missing value included, groups by
    // department.
    q.byUnit = run.values.value(QStringLiteral("SEC:SECIM")).toInt() == 1;
    q.status = run.values.value(QStringLiteral("SCR:OGRSTA")).toString();
    q.year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    // A user tied to a unit sees that unit alone; the restriction comes from the user's record,
    // not from a field in the window.
    q.userUnit = c.kul.BIRKODU;
    StudentCounts counts;
    const db::Status st = studentCounts(c, q, &counts);
    if (!st.ok())
        return st;
    c.scr.DISKETADI = studentCountFileName();
    const QString title = q.byUnit ? QStringLiteral("BİRİMLERE GÖRE ÖGRENCİ SAYISI") : QStringLiteral("BÖLÜMLERE GÖRE ÖĞRENCİ SAYISI");
    const QString status = studentCountStatus(q.year, q.status);
    using report::Font;
    const Font value = Font::arial(9);
    // The heading block stands before the 1st, 31st, 61st ... row; by unit it is printed
    // at the start and then before the 30th, 60th ... row. The count starts afresh with
    // every run.
    int headingCounter = 0;
    // By department the first heading is left to the row loop, so a list without rows prints only
    // the totals; by unit the heading appears even then.
    if (q.byUnit) {
        out.print(headingBlock(c.settings, title, status, width));
        headingCounter = 1;
    }
    for (const StudentCountRow &r : counts.rows) {
        if (headingCounter == 0)
            out.print(headingBlock(c.settings, title, status, width));
        // The counter is raised after the heading test. Starting from 1, row 29 brings it to 30
        // and resets it, so row 30 gets a heading; starting from 0, row 30 resets it and row 31
        // gets one.
        if (++headingCounter == 30)
            headingCounter = 0;
        report::Band line(200);
        // The lines run the full 200 of the band and the rule at its foot ends there too, so
        // consecutive rows join into one grid.
        for (double x : xs)
            line.vline(x, 0, 200, 5);
        line.text(xs[0] + 40, 15, r.BKODU).font(value).name(QStringLiteral("RPT:BOLKODU"));
        line.text(xs[1] + 40, 15, r.BADI).font(value).box(xs[2] - xs[1] - 80).chars(40).name(QStringLiteral("RPT:BOLADI"));
        line.text(xs[2], 15, report::picture(r.ESAY, u"n4")).font(value).box(xs[3] - xs[2] - 80).right().name(QStringLiteral("RPT:ESAY"));
        line.text(xs[3], 15, report::picture(r.KSAY, u"n4")).font(value).box(xs[4] - xs[3] - 80).right().name(QStringLiteral("RPT:KSAY"));
        line.text(xs[4], 15, report::picture(r.OGRSAY, u"n4")).font(value).box(xs[5] - xs[4] - 80).right().name(QStringLiteral("RPT:OGRSAY"));
        line.hline(0, 195, xs[5], 5);
        out.print(line);
        run.step();
    }
    report::Band totals(260);
    totals.text(xs[1] + 40, 40, QStringLiteral("Genel Toplamlar")).font(Font::arial(9, true));
    totals.text(xs[2], 40, report::picture(counts.ETOPLAM, u"n6")).font(value).box(xs[3] - xs[2] - 80).right().name(QStringLiteral("RPT:ETOPLAM"));
    totals.text(xs[3], 40, report::picture(counts.KTOPLAM, u"n6")).font(value).box(xs[4] - xs[3] - 80).right().name(QStringLiteral("RPT:KTOPLAM"));
    totals.text(xs[4], 40, report::picture(counts.TOPLAM, u"n7")).font(value).box(xs[5] - xs[4] - 80).right().name(QStringLiteral("RPT:TOPLAM"));
    out.print(totals);

    // A file that cannot be written is reported and the export abandoned; the old file
    // stays as it was and the printout is still shown.
    const dbf::WriteResult written = writeStudentCounts(counts, c.settings.exportFolder, c.clock.today());
    dbf::report(written);
    return db::Status::success();
}

// An empty result accepts the entries; otherwise the message is returned and `focus` names the
// field to correct.
QString check(Context &, const report::Values &v, QString *focus)
{
    if (!isYear(v.value(QStringLiteral("SCR:AKTYIL")), true)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    return {};
}

} // namespace

report::ReportDef ogrsayDef(const Settings &s)
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("OGRSAY");
    def.title = QStringLiteral("Öğrenci Sayıları");
    def.paper.main = report::Paper::continuousForm();
    def.window.counter = false;
    // The keys and values here are what build() reads: 1 must stay the unit grouping, and each
    // status letter must be known to studentCountStatus() and fall on the right side of
    // inStudentTable().
    def.fields = {Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Gruplama"),
                                {{QStringLiteral("1:Birimlere Göre"), 1}, {QStringLiteral("2:Bölümlere Göre"), 2}})
                      .initially([](Context &) { return QVariant(2); }),
                  report::yearField(QStringLiteral("Kayıt Yılı /Ayrılma Yılı")).require(false),
                  Field::option(QStringLiteral("SCR:OGRSTA"), QStringLiteral("Statü"),
                                {{QStringLiteral("K:Kayıtlı"), QStringLiteral("K")},
                                 {QStringLiteral("B:Belirsiz"), QStringLiteral("B")},
                                 {QStringLiteral("E:Beklemeli"), QStringLiteral("E")},
                                 {QStringLiteral("D:Dondurmuş"), QStringLiteral("D")},
                                 {QStringLiteral("S:Silinmiş"), QStringLiteral("S")},
                                 {QStringLiteral("A:Kendi İst.Ayrıldı"), QStringLiteral("A")},
                                 {QStringLiteral("M:Mezun"), QStringLiteral("M")}})
                      .initially([](Context &) { return QVariant(QStringLiteral("K")); })};
    def.notes = {QStringLiteral("Dosya Adı (%1)").arg(QDir::toNativeSeparators(QDir(s.exportFolder).filePath(studentCountFileName())))};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

// The definition gets the same settings that build() later reads from the context, so the path in
// the note is the folder written to.
void OGRSAY(Context &c) { report::runReportWindow(c, ogrsayDef(c.settings)); }

} // namespace ogris::listings
