/*
 * Counts students by department or by unit and prints the counts with their differences and a
 * grand total. Three grouped queries, chosen by the mode, fill one tally keyed by unit and
 * department. A further query then walks the department or unit names, picks up the tallied
 * numbers, adds them to the totals and makes the printed rows. The build step translates the
 * window's values into the query and does no counting of its own beyond the differences of the
 * totals.
 */
#include "listings/kaykont1.h"

#include "db/text.h"
#include "report/listcommon.h"
#include "report/pictures.h"

#include <map>

namespace ogris::listings {

using report::pageTop, report::setListMargins;

namespace {

// The three counts of one department. In the placement modes they are the placed students, those
// with a web registration and those with a bank payment; in the course mode the students on the
// register, those with a web course choice and the registration operations.
struct Step {
    int all = 0, first = 0, second = 0;
};
using Tally = std::map<std::pair<int, int>, Step>; // by unit and department

// Adds the rows of a grouped query (unit, department, count) to one of the three counts.
db::Status tally(Context &c, const QString &sql, const QVariantList &binds, Tally *t, int Step::*field)
{
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    // The map creates a missing pair with three zeros, so the queries may run in any order and a
    // department found by only one of them still has valid counts. The member pointer selects
    // which count is added to.
    while ((st = cur.next()).ok())
        (*t)[{cur.value(0).toInt(), cur.value(1).toInt()}].*field += cur.value(2).toInt();
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Fills out afresh on each call. If a query fails, its status is returned at once, and out must
// not be used then, as it may be empty or hold only part of the groups.
db::Status registrationCounts(Context &c, const RegistrationCountQuery &q, RegistrationCounts *out)
{
    *out = {};
    // Modes 1 and 2 are the two placements. Any other number, including the 0 that a blank text
    // converts to, takes the course branch.
    const bool placement = q.mode == 1 || q.mode == 2;
    Tally t;
    db::Status st;
    if (placement) {
        // Only a row that is there counts; a read that fails ends the run with its message.
        const QString placed = q.mode == 1 ? QStringLiteral("ogr.ORCLOSYM") : QStringLiteral("ogr.ORCLOSYM1");
        const QString web = q.mode == 1 ? QStringLiteral("ogr.WEBKIM") : QStringLiteral("ogr.WEBKIM1");
        const QString sql = QStringLiteral(
                                "SELECT p.BIRKOD, p.BOLKOD, COUNT(*) FROM %1 p GROUP BY p.BIRKOD, p.BOLKOD")
                                .arg(placed);
        if (!(st = tally(c, sql, {}, &t, &Step::all)).ok())
            return st;
        // EXISTS is used rather than a join so that a placed student counts once however many web
        // rows match.
        const QString webSql = QStringLiteral("SELECT p.BIRKOD, p.BOLKOD, COUNT(*) FROM %1 p WHERE EXISTS (SELECT 1 FROM %2 w "
                                              "WHERE w.KAYYIL = p.KAYYIL AND w.BIRKOD = p.BIRKOD AND w.BOLKOD = p.BOLKOD AND w.SIRNUM = p.SIRNUM) "
                                              "GROUP BY p.BIRKOD, p.BOLKOD")
                                   .arg(placed, web);
        if (!(st = tally(c, webSql, {}, &t, &Step::first)).ok())
            return st;
        // Payments are matched on the number text OGRNUM, not on the four number parts used for
        // the web table.
        const QString bankSql = QStringLiteral("SELECT p.BIRKOD, p.BOLKOD, COUNT(*) FROM %1 p WHERE EXISTS (SELECT 1 FROM ogr.WEBBANK k "
                                               "WHERE k.OGRNO = p.OGRNUM) GROUP BY p.BIRKOD, p.BOLKOD")
                                    .arg(placed);
        if (!(st = tally(c, bankSql, {}, &t, &Step::second)).ok())
            return st;
    } else {
        // Only students with status K or D count here, and the chosen year and term play no part;
        // they limit just the next two queries.
        if (!(st = tally(c, QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' OR OGRSTA = 'D' "
                                           "GROUP BY BIRKOD, BOLKOD"),
                         {}, &t, &Step::all))
                 .ok())
            return st;
        // Students with a web course choice of the term, each once.
        if (!(st = tally(c, QStringLiteral("SELECT w.BIRKOD, w.BOLKOD, COUNT(*) FROM (SELECT DISTINCT KAYYIL, BIRKOD, BOLKOD, SIRNUM "
                                           "FROM ogr.WEBDERS WHERE AKTYIL = ? AND DONEM = ?) w GROUP BY w.BIRKOD, w.BOLKOD"),
                         {q.year, q.term}, &t, &Step::first))
                 .ok())
            return st;
        // Registration and renewal operations of the term, each operation.
        if (!(st = tally(c, QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.KAYITISLEM1 WHERE AKTYIL = ? AND DONEM = ? "
                                           "AND (SUBSTR(ISLTIP, 1, 1) = 'K' OR SUBSTR(ISLTIP, 1, 1) = 'Y') GROUP BY BIRKOD, BOLKOD"),
                         {q.year, q.term}, &t, &Step::second))
                 .ok())
            return st;
    }

    // The groups: every department row, or the units above 0 (below 50 in the placement
    // modes: graduate schools are not placed).
    QString groupSql;
    QVariantList binds;
    if (!q.byUnit) {
        groupSql = QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.BOLUM1 ORDER BY BIRKOD, BOLKOD");
    } else {
        // The constant 0 takes the place of the department column, so both group queries deliver
        // unit, department and name in the same positions and one loop reads either.
        groupSql = QStringLiteral("SELECT BIRKODU, 0, BIRADI FROM ogr.FAKULTE1 WHERE BIRKODU > ?");
        binds << 0;
        if (placement) {
            groupSql += QStringLiteral(" AND BIRKODU < ?");
            binds << 50;
        }
        groupSql += QStringLiteral(" ORDER BY BIRKODU");
    }
    // Only groups found in the name table are visited, so tallied counts without such a row reach
    // neither the lines nor the totals. The totals can therefore differ between the groupings: in
    // a placement mode by unit, units from 50 up are left out, while by department no such limit
    // applies.
    db::Cursor cur = c.db->query(groupSql, binds);
    while ((st = cur.next()).ok()) {
        const int bir = cur.value(0).toInt();
        const int bol = cur.value(1).toInt();
        Step s;
        if (q.byUnit) {
            // Pairs sort by unit first, so this starts at the unit's lowest department and stops
            // at the next unit. With keys (3,1), (3,5) and (4,1), unit 3 adds up the first two and
            // ends at the third.
            for (auto it = t.lower_bound({bir, INT_MIN}); it != t.end() && it->first.first == bir; ++it) {
                s.all += it->second.all;
                s.first += it->second.first;
                s.second += it->second.second;
            }
        } else if (const auto it = t.find({bir, bol}); it != t.end()) {
            s = it->second;
        }
        // The totals are added before the check below, so a group that gets no line still counts.
        // A department with 40 students and neither of the other two counts adds 40 to TOPLAM and
        // prints nothing; the printed lines may thus add up to less than the total line.
        out->TOPLAM += s.all;
        out->KTOPLAM += s.first;
        out->BTOPLAM += s.second;
        if (s.first == 0 && s.second == 0)
            continue;
        // Both parts are padded to two digits: unit 3 with department 7 becomes "0307", and by
        // unit just "03".
        QString code = QStringLiteral("%1").arg(bir, 2, 10, QLatin1Char('0'));
        if (!q.byUnit)
            code += QStringLiteral("%1").arg(bol, 2, 10, QLatin1Char('0'));
        // The overall count goes last here, although it comes first in Step; swapping the order
        // would compile and silently exchange columns.
        out->rows.push_back({code, rtrim(cur.value(2).toString()).left(40), s.first, s.second, s.all});
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

namespace {

// Eight edges bound seven columns. The last value is the right end of the grid, and it also lets
// the width of column 6 be taken as xs[7] - xs[6].
const QList<double> xs = {0, 600, 4000, 4600, 5200, 5800, 6400, 7000};

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    RegistrationCountQuery q;
    q.mode = run.values.value(QStringLiteral("SCR:TIP")).toString().trimmed().toInt();
    q.byUnit = run.values.value(QStringLiteral("SEC:SECIM")).toInt() == 2;
    // Year and term matter only in the course mode; registrationCounts does not look at them for
    // the placements.
    q.year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    q.term = run.values.value(QStringLiteral("SCR:DONEM")).toInt();
    const bool placement = q.mode == 1 || q.mode == 2;
    const QString title = placement ? (q.byUnit ? QStringLiteral("BİRİMLERE GÖRE ÖGRENCİ SAYISI") : QStringLiteral("BÖLÜMLERE GÖRE ÖĞRENCİ SAYISI"))
                                    : (q.byUnit ? QStringLiteral("BİRİMLERE GÖRE DERS KAYDI YAPTIRAN ÖGRENCİ SAYISI")
                                                : QStringLiteral("BÖLÜMLERE GÖRE DERS KAYDI YAPTIRAN ÖGRENCİ SAYISI"));
    // The preparation time, in every mode: the date (D6) and the clock time (T4).
    const QDateTime now = c.clock.now();
    const QString zaman = report::picture(now.date(), u"d6") + QStringLiteral(" - ") + report::picture(now.time(), u"t4");
    RegistrationCounts counts;
    // Counting is finished before the header is set or a band printed, so a failed query leaves no
    // half-printed list.
    const db::Status st = registrationCounts(c, q, &counts);
    if (!st.ok())
        return st;
    using report::Font;
    out.setPageHeader([&c, width, title, zaman](int) {
        // pageTop gets an empty title because the header draws its own below, centred and shrunk
        // when the long course titles need it.
        report::Band b = pageTop(c.settings, QString(), width, 1300);
        b.text(0, 470, title).font(Font::times(12, true)).box(width).center().chars(60).shrinkTo(9).name(QStringLiteral("RPT:BASLIK"));
        b.text(width - 3000, 720, zaman).font(Font::arial(8)).box(3000).right().name(QStringLiteral("RPT:ZAMAN"));
        b.hline(0, 1000, xs[7], 8);
        const QStringList titles = {QStringLiteral("Kodu"), QStringLiteral("Adı"), QStringLiteral("Kayıt"), QStringLiteral("Banka"),
                                    QStringLiteral("Toplam"), QStringLiteral("Kfark"), QStringLiteral("Bfark")};
        for (int i = 0; i < titles.size(); ++i)
            b.text(xs[i] + 40, 1040, titles[i]).font(Font::arial(8, true));
        b.hline(0, 1260, xs[7], 8);
        return b;
    });
    const Font value = Font::arial(9);
    // Right-aligns a number in its column, ending 60 before the next edge: a column 600 wide gives
    // a box of 540. It reads xs[col + 1], so col may be at most 6.
    auto number = [&](report::Band &b, int col, int v, const char16_t *pic, const QString &name) {
        b.text(xs[col], 15, report::picture(v, pic)).font(value).box(xs[col + 1] - xs[col] - 60).right().name(name);
    };
    for (const RegistrationCountRow &r : counts.rows) {
        report::Band line(200);
        for (double x : xs)
            line.vline(x, 0, 200, 5);
        line.text(xs[0] + 40, 15, r.BOLKODU).font(value).name(QStringLiteral("RPT:BOLKODU"));
        line.text(xs[1] + 40, 15, r.BOLADI).font(value).box(xs[2] - xs[1] - 80).chars(40).shrinkTo(7).name(QStringLiteral("RPT:BOLADI"));
        number(line, 2, r.KSAY, u"n4", QStringLiteral("RPT:KSAY"));
        number(line, 3, r.BSAY, u"n4", QStringLiteral("RPT:BSAY"));
        number(line, 4, r.TOGR, u"n4", QStringLiteral("TOGR"));
        number(line, 5, r.KFARK(), u"n5", QStringLiteral("KFARK"));
        number(line, 6, r.BFARK(), u"n5", QStringLiteral("BFARK"));
        line.hline(0, 195, xs[7], 5);
        out.print(line);
    }
    // The total line takes its sums from registrationCounts and does not add up the printed rows.
    // Its pictures are wider than those of the lines because the sums run over all visited groups.
    report::Band total(260);
    total.text(xs[1] + 40, 40, QStringLiteral("Genel Toplamlar")).font(Font::arial(9, true));
    number(total, 2, counts.KTOPLAM, u"n6", QStringLiteral("RPT:KTOPLAM"));
    number(total, 3, counts.BTOPLAM, u"n6", QStringLiteral("RPT:BTOPLAM"));
    number(total, 4, counts.TOPLAM, u"n6", QStringLiteral("RPT:TOPLAM"));
    // The difference is what is still open: 120 students in all with 90 registered gives 30.
    number(total, 5, counts.TOPLAM - counts.KTOPLAM, u"n7", QStringLiteral("GKFARK"));
    // In the course mode BTOPLAM counts operations, not students, so a student with two operations
    // in the term lowers this difference twice and it can fall below zero.
    number(total, 6, counts.TOPLAM - counts.BTOPLAM, u"n7", QStringLiteral("GBFARK"));
    out.print(total);
    return db::Status::success();
}

} // namespace

report::ReportDef kaykont1Def()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KAYKONT1");
    def.title = QStringLiteral("ÖĞRENCİ SAYILARI");
    def.paper.choice = true;
    def.window.counter = false;
    // The option field below takes its initial choice from c.scr.TIP, and '3' is its course
    // registration entry. Whatever another window left in TIP is overwritten.
    def.hooks.onOpen = [](Context &c) { c.scr.TIP = QStringLiteral("3"); };
    // The values are compared in build, where 2 means by unit and anything else by department. The
    // entries of SCR:TIP likewise carry the mode numbers that registrationCounts tests.
    def.fields = {Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Gruplama"),
                                {{QStringLiteral("Bölümlere Göre"), 1}, {QStringLiteral("Birimlere Göre"), 2}}),
                  Field::option(QStringLiteral("SCR:TIP"), QStringLiteral("Kayıt Türü"),
                                {{QStringLiteral("1.Yerleştirme"), QStringLiteral("1")},
                                 {QStringLiteral("2.Yerleştirme (Ek Kontenjan)"), QStringLiteral("2")},
                                 {QStringLiteral("3.Ders Kayıt"), QStringLiteral("3")}})
                      .initially([](Context &c) { return QVariant(c.scr.TIP); })
                      .storing([](Context &c, const QVariant &v) { c.scr.TIP = v.toString(); }),
                  report::yearField(QStringLiteral("Aktif Yıl")).require(false),
                  Field::option(QStringLiteral("SCR:DONEM"), QStringLiteral("Yarıyıl"), {{QStringLiteral("1:GÜZ"), 1}, {QStringLiteral("2:BAHAR"), 2}})
                      .initially([](Context &c) { return QVariant(c.scr.DONEM); })
                      .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); })};
    def.hooks.build = build;
    return def;
}

void KAYKONT1(Context &c) { report::runReportWindow(c, kaykont1Def()); }

} // namespace ogris::listings
