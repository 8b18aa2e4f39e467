#pragma once
// What every benchmark shares: a silent interaction, best-of-N timing, and the databases
// it runs on — the generated university on SQLite (made on first use) and, when given,
// a PostgreSQL database — from the command line
//   [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]

#include "context.h"
#include "demo/demodata.h"
#include "interaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace ogris::bench {

class SilentInteraction : public Interaction {
public:
    void message(const QString &t, const QString &) override { std::fprintf(stderr, "message: %s\n", qPrintable(t)); }
    bool question(const QString &, const QString &) override { return true; }
    int runModal(QDialog *) override { return 0; }
};

// The shortest of `runs` runs, in milliseconds.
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

inline void printRatio(const char *what, double ours, double bare, double goal = 0)
{
    const double ratio = bare > 0 ? ours / bare : 0.0;
    std::printf("  %-44s %10.1f ms   bare %10.1f ms   ratio %5.2f", what, ours, bare, ratio);
    if (goal > 0)
        std::printf("  (goal <= %g)%s", goal, ratio <= goal ? "" : "  OVER");
    std::printf("\n");
}

using Generator = std::function<db::Status(db::Database &)>;

// Fills a database that has no course rows yet (by default with the demo's large university).
inline bool generateIfEmpty(db::Database &database, const Generator &generate = {})
{
    QVariant n;
    if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &n).ok() && n.toLongLong() > 0)
        return true;
    std::printf("generating the university ...\n");
    QElapsedTimer t;
    t.start();
    const db::Status st = generate ? generate(database) : demo::createDemoDatabase(database, demo::Size::Large, nullptr);
    if (!st.ok()) {
        std::fprintf(stderr, "generator: %s\n", qPrintable(st.text));
        return false;
    }
    std::printf("generated in %.1f s\n", t.elapsed() / 1000.0);
    return true;
}

// Runs `run` on every database of the command line; answers the process's exit code.
inline int runOnDatabases(QStringList args, const char *usage,
                          const std::function<void(db::Database &, const char *engine)> &run,
                          const Generator &generate = {})
{
    SilentInteraction silent;
    Interaction::install(&silent);
    QList<QPair<db::ConnectionConfig, const char *>> targets;
    const qsizetype at = args.indexOf(QStringLiteral("postgresql"));
    if (at >= 0) {
        if (args.size() < at + 5) {
            std::fprintf(stderr, "usage: %s\n", usage);
            return 2;
        }
        db::ConnectionConfig pg;
        pg.engine = db::Engine::PostgreSQL;
        pg.host = args[at + 1];
        pg.port = args[at + 2].toInt();
        pg.databaseName = args[at + 3];
        pg.user = args[at + 4];
        targets.append({pg, "PostgreSQL"});
        args = args.mid(0, at);
    }
    db::ConnectionConfig lite;
    lite.engine = db::Engine::SQLite;
    lite.sqliteFolder = !args.isEmpty() ? args[0]
                                        : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                              .filePath(QStringLiteral("ogris-bench/university"));
    targets.prepend({lite, "SQLite"});
    for (const auto &[cfg, name] : targets) {
        db::Status st;
        auto database = db::Database::open(cfg, &st);
        if (!database || !(st = database->createSchema()).ok() || !generateIfEmpty(*database, generate)) {
            std::fprintf(stderr, "%s: %s\n", name, qPrintable(st.text));
            Interaction::install(nullptr);
            return 1;
        }
        std::printf("== %s\n", name);
        run(*database, name);
    }
    Interaction::install(nullptr);
    return 0;
}

} // namespace ogris::bench
