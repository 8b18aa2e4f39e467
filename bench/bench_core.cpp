// Benchmarks of the core on a university-scale database, each beside a bare query over
// the same rows, printed as a ratio:
//   - the login's opening of the catalogue and its pick lists, against bare probes of the
//     same tables;
//   - a full read of the course rows through records, against a bare QSqlQuery loop
//     reading every column.
// Usage: bench_core [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]

#include "benchkit.h"
#include "fileizle.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ogris;

namespace {

void run(db::Database &database, const char *)
{
    Context c;
    c.db = &database;
    Context::install(&c);

    // Login: the catalogue and the pick lists.
    const double login = bench::best(5, [&] { dosyaac(c); });
    const double bareLogin = bench::best(5, [&] {
        for (const CatalogueEntry &e : loginCatalogue()) {
            if (e.localFile)
                continue;
            QSqlQuery q(database.connection());
            q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(e.table)));
        }
        for (const char *t : {"ogr.BOLUM1", "ogr.FAKULTE1", "ogr.kodlar"}) {
            QSqlQuery q(database.connection());
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t)));
            while (q.next())
                q.value(0);
        }
    });
    bench::printRatio("login: catalogue and pick lists", login, bareLogin);

    // Full read of the course rows (streamed on both sides).
    long long n = 0;
    const double records = bench::best(3, [&] {
        n = 0;
        db::Cursor cur = database.query(QStringLiteral("SELECT * FROM ogr.DERSALMA1"), {}, db::Database::Read::Streamed);
        db::Record r(database.table(QStringLiteral("ogr.DERSALMA1")));
        while (cur.next(r).ok())
            ++n;
    });
    const double bare = bench::best(3, [&] {
        QSqlQuery q(database.connection());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM ogr.DERSALMA1"));
        const int cols = q.record().count();
        while (q.next())
            for (int i = 0; i < cols; ++i)
                q.value(i);
    });
    bench::printRatio(qPrintable(QStringLiteral("full read of %1 course rows").arg(n)), records, bare);
    Context::install(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runOnDatabases(app.arguments().mid(1), "bench_core [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]", run);
}
