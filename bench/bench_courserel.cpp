// The timetable grid and the department searches of the course relations on the generated
// university: the grid of the busiest department and of the busiest instructor in one
// query with the course, instructor and department names joined, against bare reads of
// the same rows with the same joins (and a department's header names); the group searches of the equivalences, the instructor
// assignments and the electives as one joined, bound query over the group, against bare
// reads of the same rows department by department.

#include "benchkit.h"
#include "catalogue/courserel.h"
#include "catalogue/demo_courserel.h"
#include "catalogue/hdprog.h"

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

// The context is static, so the returned pointer stays valid after the call, and each call points
// the same object at the given database again. It stays installed until the caller installs
// nullptr, which both searches do once they have taken their measurement.
Context *context(db::Database &database)
{
    static Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    Context::install(&c);
    return &c;
}

// A database generated before the timetables were part of it gets them once.
void ensureTimetables(db::Database &database)
{
    QVariant n;
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.HDPROG1"), {}, &n);
    if (n.toInt() > 0)
        return;
    // A failed begin skips the write through the short-circuit, and the commit is reached only
    // when the whole write succeeded. A partly written demo is therefore not committed here.
    db::Transaction tx(database);
    if (tx.begin().ok() && catalogue::writeCourseRelationsDemo(database).ok())
        tx.commit();
}

// Returns the first row's first four columns, trimmed, or an empty list when there is no row.
// Every query passed in must select at least four columns. Callers read the list with value(i), so
// a missing entry becomes an empty string and then 0 as a number.
QStringList first(db::Database &database, const QString &sql)
{
    QStringList out;
    db::Cursor cur = database.query(sql);
    if (cur.next().ok())
        for (int i = 0; i < 4; ++i)
            out << cur.value(i).toString().trimmed();
    return out;
}

// year, term, unit, department of the department with the most timetable rows.
QStringList busiestDepartment(db::Database &database)
{
    ensureTimetables(database);
    // Ties on the row count fall to the department that sorts first by unit and department code.
    return first(database, QStringLiteral("SELECT AKTYIL, DONEM, DBIRKOD, DBOLKOD FROM ogr.HDPROG1 GROUP BY AKTYIL, DONEM, DBIRKOD, DBOLKOD "
                                          "ORDER BY COUNT(*) DESC, DBIRKOD, DBOLKOD"));
}

// year, term, registry number of the instructor with the most timetable rows.
QStringList busiestInstructor(db::Database &database)
{
    ensureTimetables(database);
    // The count is selected as the fourth column because first() reads four; the grid uses only
    // the first three values.
    return first(database, QStringLiteral("SELECT AKTYIL, DONEM, SICILNO, COUNT(*) FROM ogr.HDPROG1 GROUP BY AKTYIL, DONEM, SICILNO "
                                          "ORDER BY COUNT(*) DESC, SICILNO"));
}

// Times one side of a grid path. The bare side returns from its own block and never installs a
// context; the other side builds the grid through timetableGrid. The third entry of p is a unit
// code for a department but a registry number for an instructor, so byInstructor must match the
// function that produced p. The note counts rows on the bare side and filled cells on the other,
// so the two figures are not meant to be equal.
Sample grid(db::Database &database, Side side, const QStringList &p, bool byInstructor, QString *note)
{
    const bench::ServerCpu server(database);
    const int year = p.value(0).toInt(), term = p.value(1).toInt();
    if (side == Side::Bare) {
        // What the grid reads, the columns it shows: a department's header (its equivalence department with the
        // unit's and department's names and placement code), then the timetable rows
        // joined with the course names (the medical courses for unit 01 or an instructor,
        // the term offer otherwise), the instructors and, for an instructor, the
        // departments.
        const int unit = byInstructor ? 0 : p.value(2).toInt();
        // An instructor's rows may lie in any unit, so both course joins are made for one. A
        // department needs a single join: unit 1 takes only the medical courses, while unit 5, for
        // example, takes only the term offer.
        const bool medical = byInstructor || unit == 1, offers = byInstructor || unit != 1;
        // Compares a numeric code with a two-character slice of ESDBLKD, with leading zeros
        // stripped from both sides. Unit 5 becomes '5' and so matches the slice '05'. The header
        // query below takes the unit from position 1 and the department from position 3, so '0512'
        // means unit 5, department 12.
        const QString same = QStringLiteral("LTRIM(CAST(%1 AS VARCHAR(7)), '0') = LTRIM(SUBSTR(B.ESDBLKD, %2, 2), '0')");
        // The text starts with a bare DBIRKOD because the join that uses it already ends in "ON
        // TD." or "ON D."; the later columns get their alias from %1. The timetable's codes are
        // cast so that they compare as integers.
        const QString codes = QStringLiteral("DBIRKOD = CAST(T.DBIRKOD AS INTEGER) AND %1.DBOLKOD = CAST(T.DBOLKOD AS INTEGER) "
                                             "AND %1.DKOD = CAST(T.DKOD AS INTEGER) AND %1.AKTYIL = T.AKTYIL AND %1.DONEM = T.DONEM ");
        QString hours;
        for (int k = 1; k <= 18; ++k)
            hours += QStringLiteral(", T.SAAT%1").arg(k);
        // The column list and the joins follow the same two flags, so a selected alias always has
        // its join. They are left joins, so a timetable row without a matching course or
        // instructor is still read. The instructor form has three placeholders and the department
        // form four, in the order in which the values are bound below.
        QString sql = QStringLiteral("SELECT T.DBIRKOD, T.GUN") + hours + (medical ? QStringLiteral(", TD.DERSAD") : QString())
            + (offers ? QStringLiteral(", D.DERSAD, D.SOMESTR") : QString()) + QStringLiteral(", O.AD, O.SOYAD")
            + (byInstructor ? QStringLiteral(", B.BOLADI") : QString()) + QStringLiteral(" FROM ogr.HDPROG1 T ")
            + (medical ? QStringLiteral("LEFT JOIN ogr.TIPDERS1 TD ON TD.") + codes.arg(QStringLiteral("TD")) : QString())
            + (offers ? QStringLiteral("LEFT JOIN ogr.DONDERSLER1 D ON D.") + codes.arg(QStringLiteral("D")) : QString())
            + QStringLiteral("LEFT JOIN ogr.OGRETIM1 O ON O.SICILNO = T.SICILNO ")
            + (byInstructor ? QStringLiteral("LEFT JOIN ogr.BOLUM1 B ON B.BIRKOD = CAST(T.DBIRKOD AS INTEGER) "
                                             "AND B.BOLKOD = CAST(T.DBOLKOD AS INTEGER) WHERE T.AKTYIL = ? AND T.DONEM = ? AND T.SICILNO = ?")
                            : QStringLiteral("WHERE T.AKTYIL = ? AND T.DONEM = ? AND T.DBIRKOD = ? AND T.DBOLKOD = ?"))
            + QStringLiteral(" ORDER BY T.DBIRKOD, T.DBOLKOD, T.DKOD, T.SICILNO");
        // For a department this total includes the header row or rows as well as the timetable
        // rows.
        long long rows = 0;
        Sample s = bench::measure(server, [&] {
            if (!byInstructor)
                rows += bench::bareRead(database,
                                        QStringLiteral("SELECT B.ESDBLKD, F.BIRADI, H.BOLADI, H.OSYMKODU FROM ogr.BOLUM1 B LEFT JOIN ogr.FAKULTE1 F ON %1 "
                                                       "LEFT JOIN ogr.BOLUM1 H ON %2 AND %3 WHERE B.BIRKOD = ? AND B.BOLKOD = ?")
                                            .arg(same.arg(QStringLiteral("F.BIRKODU")).arg(1), same.arg(QStringLiteral("H.BIRKOD")).arg(1),
                                                 same.arg(QStringLiteral("H.BOLKOD")).arg(3)),
                                        {p.value(2).toInt(), p.value(3).toInt()});
            rows += bench::bareRead(database, sql,
                                    byInstructor ? QVariantList{year, term, p.value(2)}
                                                 : QVariantList{year, term, p.value(2).toInt(), p.value(3).toInt()});
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context &c = *context(database);
    catalogue::TimetableSelection sel;
    sel.AKTYIL = year;
    sel.DONEM = term;
    sel.SOMESTR = 1;
    // Only one of the two selectors is set. A department is given as text with both codes padded
    // to two digits, so unit 5 and department 12 give "0512 x".
    if (byInstructor)
        sel.SICILNO = p.value(2);
    else
        sel.BOLUM = QStringLiteral("%1%2 x").arg(p.value(2).toInt(), 2, 10, QLatin1Char('0')).arg(p.value(3).toInt(), 2, 10, QLatin1Char('0'));
    // The selection window has filled its drop lists (the departments) before the click.
    for (const report::Field &f : catalogue::hdprogDokumDef().fields)
        if (f.fill)
            f.fill(c);
    // The cells are counted inside the timed block, so walking the finished grid is part of this
    // side's time. Each non-empty cell adds one.
    int filled = 0;
    Sample s = bench::measure(server, [&] {
        const catalogue::TimetableGrid g = catalogue::timetableGrid(c, sel);
        for (const QStringList &row : g.cells)
            for (const QString &cell : row)
                filled += !cell.isEmpty();
    });
    *note = QStringLiteral("%1 cells").arg(filled);
    // The static context still points at the caller's database, so it is uninstalled once the last
    // use is over.
    Context::install(nullptr);
    return s;
}

// The equivalence group with the most departments.
QStringList biggestGroup(db::Database &database)
{
    ensureTimetables(database);
    // A group is the set of departments sharing the first four characters of ESDBLKD. The two
    // constant zeros only fill the row up to the four columns that first() reads.
    QStringList g = first(database, QStringLiteral("SELECT SUBSTR(ESDBLKD, 1, 4), COUNT(*), 0, 0 FROM ogr.BOLUM1 GROUP BY SUBSTR(ESDBLKD, 1, 4) "
                                                   "ORDER BY COUNT(*) DESC, SUBSTR(ESDBLKD, 1, 4)"));
    QVariant y;
    // The newest year with instructor assignments goes with the group into all three group
    // searches, though the bare side binds it only for the assignments. An empty table gives an
    // empty string here, which is later read as year 0.
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.DERSOGRETIM1"), {}, &y);
    return {g.value(0), y.toString()};
}

// Times one group search, with p holding the group's four characters and the year. The bare side
// lists the group's departments and reads the table once for each; the other side runs the list
// form's own search for the whole group and fills its queue.
Sample groupSearch(db::Database &database, Side side, const QStringList &p, const QString &which, QString *note)
{
    const bench::ServerCpu server(database);
    const QString group = p.value(0);
    const int year = p.value(1).toInt();
    // Any value of which other than "esd" and "dersogr" falls through to the electives, here and
    // in the choice of the form below.
    const QString table = which == u"esd" ? QStringLiteral("ogr.ESDEGER1") : which == u"dersogr" ? QStringLiteral("ogr.DERSOGRETIM1") : QStringLiteral("ogr.SECDERS1");
    // The electives are matched on BIRKOD and BOLKOD, the other two tables on DBIRKOD and DBOLKOD.
    const QString unitCol = which == u"secders" ? QStringLiteral("BIRKOD") : QStringLiteral("DBIRKOD");
    const QString deptCol = which == u"secders" ? QStringLiteral("BOLKOD") : QStringLiteral("DBOLKOD");
    if (side == Side::Bare) {
        long long rows = 0;
        // Listing the departments and preparing both statements happen inside the timed block, so
        // they count towards the bare time along with the reads.
        Sample s = bench::measure(server, [&] {
            QSqlQuery d(database.connection());
            d.prepare(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 4) = ? ORDER BY BIRKOD, BOLKOD"));
            d.addBindValue(group);
            d.exec();
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // Prepared once and run again for each department. The year and term conditions exist
            // only for the instructor assignments, and the fixed term 1 is the same term the other
            // side puts in its search values.
            q.prepare(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + unitCol + QStringLiteral(" = ? AND ") + deptCol
                      + QStringLiteral(" = ?") + (which == u"dersogr" ? QStringLiteral(" AND AKTYIL = ? AND DONEM = 1") : QString()));
            while (d.next()) {
                // Values bind by position and start again from the first placeholder after each
                // exec, so the order must stay unit, department, then year. The year may be added
                // only when the statement has its placeholder.
                q.addBindValue(d.value(0));
                q.addBindValue(d.value(1));
                if (which == u"dersogr")
                    q.addBindValue(year);
                q.exec();
                // The result is read to its end before the next pass, because running the
                // statement again discards it.
                rows += bench::drain(q);
            }
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context &c = *context(database);
    const engine::ListFormSpec &decl = which == u"esd" ? catalogue::esdDersSpec() : which == u"dersogr" ? catalogue::dersogrSpec(false) : catalogue::secdersSpec();
    engine::SearchValues v;
    // The group takes the place of the department code, in the same "0512 x" form that the grid
    // selection uses.
    v.BOLUM = group + QStringLiteral(" x");
    v.AKTYIL = year;
    v.DONEM = 1;
    int rows = 0;
    Sample s = bench::measure(server, [&] {
        // The form's first search turns the values into SQL text and binds, and the queue is then
        // filled from them. The answer's query is dereferenced without a test, so this search must
        // yield one for these values.
        const engine::SearchAnswer a = decl.list.searches[0].query(c, v);
        engine::ListQueue q(database.table(decl.table), decl.list.columns);
        engine::fillQueue(c, decl, q, engine::ListQuery{a.query->sql, a.query->binds}, {});
        // Assigned rather than added, so the note shows the size of the last queue filled.
        rows = q.rowCount();
    });
    *note = QStringLiteral("%1 rows").arg(rows);
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // Two paths share grid() and three share groupSearch(), with the lambdas fixing the flag or
    // table name that tells them apart. Each lambda relies on the layout of the list its
    // neighbouring parameter function returns, so busiestInstructor has to stay paired with true
    // and biggestGroup with the group searches.
    const QList<bench::Path> paths = {
        {QStringLiteral("grid-dept"), QStringLiteral("timetable grid of the busiest department"), 2, busiestDepartment,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return grid(d, s, p, false, n); },
         QStringLiteral("header names; the same timetable rows joined with course names and instructors")},
        {QStringLiteral("grid-instr"), QStringLiteral("timetable grid of the busiest instructor"), 2, busiestInstructor,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return grid(d, s, p, true, n); },
         QStringLiteral("the same timetable rows joined with course names, instructors and departments")},
        {QStringLiteral("esd-group"), QStringLiteral("equivalences of the biggest department group"), 2, biggestGroup,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return groupSearch(d, s, p, QStringLiteral("esd"), n); },
         QStringLiteral("reads of the same rows department by department")},
        {QStringLiteral("dersogr-group"), QStringLiteral("instructor assignments of the biggest group"), 2, biggestGroup,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return groupSearch(d, s, p, QStringLiteral("dersogr"), n); },
         QStringLiteral("reads of the same rows department by department")},
        {QStringLiteral("secders-group"), QStringLiteral("electives offered to the biggest group"), 2, biggestGroup,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return groupSearch(d, s, p, QStringLiteral("secders"), n); },
         QStringLiteral("reads of the same rows department by department")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
