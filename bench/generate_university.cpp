// Creates a university-scale demo database for benchmarks and prints how long it took, how
// many rows each table received, and the generated passwords of the operator and the
// reserved account (kept beside an SQLite database in operator-password.txt, owner only).
//
//   generate_university [--scale N] sqlite FOLDER
//   generate_university [--scale N] postgresql HOST PORT DBNAME USER     (the database must exist)
//
// --scale: the university's size in multiples of today's (1, the default, to 4; see
// demo::MaxBenchmarkScale): each department with a full programme runs N sections.

#include "benchkit.h"
#include "demo/newdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace ogris;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: generate_university [--scale N] sqlite FOLDER\n"
                         "       generate_university [--scale N] postgresql HOST PORT DBNAME USER\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int scale = 1;
    if (args.size() >= 2 && args[0] == u"--scale") {
        bool ok = false;
        scale = args[1].toInt(&ok);
        if (!ok || scale < 1 || scale > demo::MaxBenchmarkScale)
            return usage();
        args = args.mid(2);
    }
    db::ConnectionConfig cfg;
    if (args.size() == 2 && args[0] == u"sqlite") {
        cfg.engine = db::Engine::SQLite;
        cfg.sqliteFolder = QDir(args[1]).absolutePath();
        if (QFileInfo::exists(QDir(cfg.sqliteFolder).filePath(QStringLiteral("ogr.sqlite")))) {
            std::fprintf(stderr, "%s already holds a database\n", qPrintable(cfg.sqliteFolder));
            return 1;
        }
    } else if (args.size() == 5 && args[0] == u"postgresql") {
        cfg.engine = db::Engine::PostgreSQL;
        cfg.host = args[1];
        bool ok = false;
        cfg.port = args[2].toInt(&ok);
        if (!ok)
            return usage();
        cfg.databaseName = args[3];
        cfg.user = args[4];
    } else {
        return usage();
    }

    db::Status st;
    auto db = db::Database::open(cfg, &st);
    if (!db) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(st.text));
        return 1;
    }
    st = demo::checkNewDatabase(*db);
    if (!st.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(st.text));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    QList<demo::Account> accounts;
    {
        const bench::PatientLocks patient(*db);
        st = demo::createDatabase(*db, demo::Contents::Benchmark, &accounts, {}, scale);
    }
    const double seconds = timer.elapsed() / 1000.0;
    if (!st.ok()) {
        std::fprintf(stderr, "failed after %.1f s: %s\n", seconds, qPrintable(st.text));
        return 1;
    }
    if (scale == 1)
        std::printf("university generated in %.1f s (%s)\n", seconds, qPrintable(args[0]));
    else
        std::printf("university of scale %d generated in %.1f s (%s)\n", scale, seconds, qPrintable(args[0]));

    long long total = 0;
    for (const db::TableDef *t : db->schema().tables()) {
        QVariant n;
        if (!db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t->qualifiedName()), {}, &n).ok())
            continue;
        if (n.toLongLong() == 0)
            continue;
        total += n.toLongLong();
        std::printf("  %-22s %10lld\n", qPrintable(t->qualifiedName()), n.toLongLong());
    }
    std::printf("  %-22s %10lld\n", "rows in all", total);

    QString file;
    if (cfg.engine == db::Engine::SQLite) {
        file = QDir(cfg.sqliteFolder).filePath(QLatin1String(demo::PasswordFileName));
        if (!demo::keepAccounts(file, accounts).ok())
            file.clear();
    }
    for (const demo::Account &a : accounts)
        std::printf("%s%s\n", qPrintable(demo::accountLine(a)), file.isEmpty() ? "" : qPrintable(QStringLiteral("  (also in %1)").arg(file)));
    return 0;
}
