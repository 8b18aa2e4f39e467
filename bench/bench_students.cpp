// Benchmarks of the identity list's searches on a university-scale database, each beside
// the bare query of the same text read with QSqlQuery, printed as a ratio:
//   - the students of the largest department group (a department search);
//   - a surname search over every student (empty surname) and over a common prefix;
//   - the same surname search by a user of one unit (the unit rule applied to each row).
// Usage: bench_students [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]

#include "benchkit.h"
#include "students/kimlik.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ogris;
using namespace ogris::students;

namespace {

bool worse = false;

void report(const QString &what, double ours, double bare)
{
    if (bare > 0 && ours / bare > 2.0)
        worse = true;
    bench::printRatio(qPrintable(what), ours, bare, 2.0);
}

// The search through searchStudents against its query read bare.
void measure(Context &c, const QString &what, const SearchInput &in)
{
    QVector<QueEntry> rows;
    const double ours = bench::best(5, [&] {
        const SearchResult r = searchStudents(c, in, &rows);
        if (r.refused || !r.status.ok())
            std::fprintf(stderr, "search failed: %s %s\n", qPrintable(r.message), qPrintable(r.status.text));
    });
    const std::optional<SearchQuery> q = searchQuery(in);
    long long bareRows = 0;
    const double bare = bench::best(5, [&] {
        bareRows = 0;
        QSqlQuery sql(c.db->connection());
        sql.setForwardOnly(true);
        sql.prepare(q->sql);
        for (const QVariant &b : q->binds)
            sql.addBindValue(b);
        sql.exec();
        const int cols = sql.record().count();
        while (sql.next()) {
            for (int i = 0; i < cols; ++i)
                sql.value(i);
            ++bareRows;
        }
    });
    report(QStringLiteral("%1: %2 of %3 rows").arg(what).arg(rows.size()).arg(bareRows), ours, bare);
}

void run(db::Database &db, const char *)
{
    db::Database *database = &db;
    Context c;
    c.db = database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
    c.kul.STATU = QStringLiteral("01");
    Context::install(&c);

    QVariant students;
    database->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1"), {}, &students);
    std::printf("students: %lld\n", students.toLongLong());

    // The department group with the most students, and the unit of its largest department.
    int groupUnit = 0, groupDept = 0;
    {
        db::Cursor cur = database->query(QStringLiteral("SELECT b.ESDBLKD, COUNT(*) FROM ogr.KIMLIK1 k, ogr.BOLUM1 b "
                                                        "WHERE b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD GROUP BY b.ESDBLKD ORDER BY 2 DESC"));
        if (cur.next().ok()) {
            const QString esd = cur.value(0).toString();
            groupUnit = esd.left(2).toInt();
            groupDept = esd.mid(2, 2).toInt();
        }
    }
    // The most common first letter of the surnames.
    QString prefix;
    {
        db::Cursor cur = database->query(QStringLiteral("SELECT SUBSTR(OGRSOY, 1, 1), COUNT(*) FROM ogr.KIMLIK1 GROUP BY SUBSTR(OGRSOY, 1, 1) ORDER BY 2 DESC"));
        if (cur.next().ok())
            prefix = cur.value(0).toString();
    }

    SearchInput dept;
    dept.kind = SearchKind::Department;
    dept.birkod = groupUnit;
    dept.bolkod = groupDept;
    measure(c, QStringLiteral("department group %1%2").arg(groupUnit, 2, 10, QLatin1Char('0')).arg(groupDept, 2, 10, QLatin1Char('0')), dept);

    SearchInput all;
    all.kind = SearchKind::Surname;
    measure(c, QStringLiteral("surname search, every student"), all);

    SearchInput common = all;
    common.surname = prefix;
    measure(c, QStringLiteral("surname search \"%1\"").arg(prefix), common);

    c.kul.BIRKODU = groupUnit;
    measure(c, QStringLiteral("surname search \"%1\", user of unit %2").arg(prefix).arg(groupUnit), common);
    measure(c, QStringLiteral("surname search, every student, user of unit %1").arg(groupUnit), all);

    // Sorting the whole list by surname (Turkish order), for the record.
    {
        c.kul.BIRKODU = 0;
        QVector<QueEntry> rows;
        searchStudents(c, all, &rows);
        IdentityQueue q;
        q.setEntries(rows);
        QElapsedTimer t;
        t.start();
        q.sortBy(IdentityQueue::BySurname);
        std::printf("%-58s %9.1f ms\n", qPrintable(QStringLiteral("sort of %1 students by surname").arg(rows.size())), t.nsecsElapsed() / 1e6);
    }
    Context::install(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rc = bench::runOnDatabases(app.arguments().mid(1),
                                         "bench_students [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]", run);
    return rc != 0 ? rc : (worse ? 1 : 0);
}
