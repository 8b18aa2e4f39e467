// Benchmarks of the identity list's searches on a university-scale database, each beside
// the bare query of the same text read with QSqlQuery, printed as a ratio:
//   - the students of the largest department group (a department search);
//   - a surname search over every student (empty surname) and over a common prefix;
//   - the same surname search by a user of one unit (the unit rule applied to each row).
// Usage: bench_students [sqlite-folder]   (created with the generator when missing)

#include "context.h"
#include "demo/demodata.h"
#include "interaction.h"
#include "students/kimlik.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <cstdio>

using namespace ogris;
using namespace ogris::students;

namespace {

class Silent : public Interaction {
public:
    void message(const QString &t, const QString &) override { std::fprintf(stderr, "message: %s\n", qPrintable(t)); }
    bool question(const QString &, const QString &) override { return true; }
    int runModal(QDialog *) override { return 0; }
};

template <typename F>
double best(int runs, F f)
{
    double bestMs = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        bestMs = std::min(bestMs, t.nsecsElapsed() / 1e6);
    }
    return bestMs;
}

bool worse = false;

void report(const QString &what, double ours, double bare)
{
    const double ratio = bare > 0 ? ours / bare : 0.0;
    if (ratio > 2.0)
        worse = true;
    std::printf("%-58s %9.1f ms   bare %9.1f ms   ratio %5.2f\n", qPrintable(what), ours, bare, ratio);
}

// The search through searchStudents against its query read bare.
void measure(Context &c, const QString &what, const SearchInput &in)
{
    QVector<QueEntry> rows;
    const double ours = best(5, [&] {
        const SearchResult r = searchStudents(c, in, &rows);
        if (r.refused || !r.status.ok())
            std::fprintf(stderr, "search failed: %s %s\n", qPrintable(r.message), qPrintable(r.status.text));
    });
    const std::optional<SearchQuery> q = searchQuery(in);
    long long bareRows = 0;
    const double bare = best(5, [&] {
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Silent silent;
    Interaction::install(&silent);

    db::ConnectionConfig cfg;
    cfg.engine = db::Engine::SQLite;
    cfg.sqliteFolder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("ogris-bench/university"));
    db::Status st;
    if (!QFileInfo::exists(QDir(cfg.sqliteFolder).filePath(QStringLiteral("ogr.sqlite")))) {
        std::printf("generating the university in %s ...\n", qPrintable(cfg.sqliteFolder));
        auto gen = db::Database::open(cfg, &st);
        QElapsedTimer t;
        t.start();
        if (!gen || !(st = demo::createDemoDatabase(*gen, demo::Size::Large, nullptr)).ok()) {
            std::fprintf(stderr, "generator: %s\n", qPrintable(st.text));
            return 1;
        }
        std::printf("generated in %.1f s\n", t.elapsed() / 1000.0);
    }
    auto database = db::Database::open(cfg, &st);
    if (!database) {
        std::fprintf(stderr, "%s\n", qPrintable(st.text));
        return 1;
    }
    Context c;
    c.db = database.get();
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
    Interaction::install(nullptr);
    return worse ? 1 : 0;
}
