// Benchmarks of the core on a university-scale database, each beside a bare query over
// the same rows, printed as a ratio:
//   - the login's opening of the catalogue and its pick lists, against bare probes of the
//     same tables;
//   - a full read of the course rows through records, against a bare QSqlQuery loop
//     reading every column.
// Usage: bench_core [sqlite-folder]   (created with the generator when missing)

#include "context.h"
#include "demo/demodata.h"
#include "fileizle.h"
#include "interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <cstdio>

using namespace ogris;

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

void report(const char *what, double ours, double bare)
{
    std::printf("%-44s %10.1f ms   bare %10.1f ms   ratio %5.2f\n", what, ours, bare, bare > 0 ? ours / bare : 0.0);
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
    Context::install(&c);

    QVariant rows;
    database->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &rows);
    std::printf("course rows: %lld\n", rows.toLongLong());

    // Login: the catalogue and the pick lists.
    const double login = best(5, [&] { dosyaac(c); });
    const double bareLogin = best(5, [&] {
        for (const CatalogueEntry &e : loginCatalogue()) {
            if (e.localFile)
                continue;
            QSqlQuery q(database->connection());
            q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(e.table)));
        }
        for (const char *t : {"ogr.BOLUM1", "ogr.FAKULTE1", "ogr.kodlar"}) {
            QSqlQuery q(database->connection());
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t)));
            while (q.next())
                q.value(0);
        }
    });
    report("login: catalogue and pick lists", login, bareLogin);

    // Full read of the course rows.
    long long n1 = 0, n2 = 0;
    const double records = best(3, [&] {
        n1 = 0;
        db::Cursor cur = database->query(QStringLiteral("SELECT * FROM ogr.DERSALMA1"));
        db::Record r(database->table(QStringLiteral("ogr.DERSALMA1")));
        while (cur.next(r).ok())
            ++n1;
    });
    const double bare = best(3, [&] {
        n2 = 0;
        QSqlQuery q(database->connection());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM ogr.DERSALMA1"));
        const int cols = q.record().count();
        while (q.next()) {
            for (int i = 0; i < cols; ++i)
                q.value(i);
            ++n2;
        }
    });
    report(qPrintable(QStringLiteral("full read of %1 course rows").arg(n1)), records, bare);
    Context::install(nullptr);
    Interaction::install(nullptr);
    return n1 == n2 ? 0 : 1;
}
