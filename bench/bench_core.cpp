// The core on the generated university, each path in a fresh process:
//   - the login's opening of the catalogue and its pick lists (FILEIZLE), against bare
//     probes of the same tables and bare reads of the pick lists' columns;
//   - a full read of the course rows through records, against a bare loop reading every
//     column of the same query.

#include "benchkit.h"
#include "fileizle.h"

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

// The bare side repeats by hand the statements a login needs, and the other side lets FILEIZLE do
// the work on a fresh Context. Preparing that Context and writing the note stay outside the
// measured block.
Sample login(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        return bench::measure(server, [&] {
            for (const CatalogueEntry &e : loginCatalogue()) {
                if (e.localFile)
                    continue;
                QSqlQuery q(database.connection());
                q.exec(database.dialect().probeTable(QString::fromLatin1(e.table)));
            }
            // Each SQL text travels with its bind values. The first three have none, so the bind
            // loop below adds nothing for them; the last one binds 15 to KOD1.
            const std::pair<const char *, QVariantList> reads[] = {
                {"SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.BOLUM1 ORDER BY BIRKOD, BOLKOD", {}},
                {"SELECT BIRKODU, BIRADI FROM ogr.FAKULTE1 ORDER BY BIRKODU", {}},
                {"SELECT BIRKOD, BOLKOD, BOLADI, ESDBLKD FROM ogr.BOLUM1 ORDER BY BIRKOD, BOLKOD", {}},
                {"SELECT KOD1, KOD2, DEGER, MANA FROM ogr.kodlar WHERE KOD1 = ? ORDER BY KOD2, DEGER", {15}},
            };
            for (const auto &[sql, binds] : reads) {
                QSqlQuery q(database.connection());
                bench::bareMode(q, database);
                q.prepare(QString::fromLatin1(sql));
                for (const QVariant &b : binds)
                    q.addBindValue(b);
                q.exec();
                bench::drain(q);
            }
        });
    }
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    // The Context is installed before the timing starts and taken out again after the note is
    // written, because it is a local object and an installed pointer to it would dangle once this
    // function returns.
    Context::install(&c);
    bool ok = false;
    const Sample s = bench::measure(server, [&] { ok = FILEIZLE(c); });
    *note = ok ? QStringLiteral("%1 departments").arg(c.picklists.BOLUMQ.size()) : QStringLiteral("failed");
    Context::install(nullptr);
    return s;
}

Sample fullRead(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    long long n = 0;
    Sample s;
    if (side == Side::Bare) {
        s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            // Forward-only lets Qt drop rows already passed instead of caching them, which makes
            // this side the counterpart of the streamed cursor below. Both sides count their rows
            // into n, so the two notes can be compared.
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM ogr.DERSALMA1"));
            n = bench::drain(q);
        });
    } else {
        s = bench::measure(server, [&] {
            db::Cursor cur = database.query(QStringLiteral("SELECT * FROM ogr.DERSALMA1"), {}, db::Database::Read::Streamed);
            db::Record r(database.table(QStringLiteral("ogr.DERSALMA1")));
            while (cur.next(r).ok())
                ++n;
        });
    }
    *note = QStringLiteral("%1 rows").arg(n);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // The empty braces stand where a path could name a function that picks its parameters; login
    // and fullRead both ignore their QStringList argument.
    const QList<bench::Path> paths = {
        {QStringLiteral("login"), QStringLiteral("login: catalogue and pick lists"), 2, {}, login,
         QStringLiteral("probes of the same tables, bare reads of the pick lists' columns")},
        {QStringLiteral("read"), QStringLiteral("full read of the course rows"), 2, {}, fullRead,
         QStringLiteral("every column of the same query")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
