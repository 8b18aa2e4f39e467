// The medical faculty's result entry and course search on the generated university.
// - list: opening the committee result-entry list of the largest class of the working year,
//   the seeding of its blank rows included (the rows of the committee are removed before
//   each run, untimed); against a bare joined read of the same grade rows with the names.
// - search: the course-code search of the medical courses (the query and the list's queue);
//   against the bare query of the same columns.

#include "benchkit.h"
#include "engine/listform.h"
#include "medical/komsin.h"
#include "medical/medical.h"

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

constexpr int Komno = 77; // a committee no demo row uses

QStringList largestClass(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT AKTYIL, DONEM, COUNT(*) FROM ogr.SINIFLST1 GROUP BY AKTYIL, DONEM "
                                                   "ORDER BY COUNT(*) DESC, AKTYIL DESC, DONEM"));
    if (!cur.next().ok())
        return {};
    QVariant code;
    database.scalar(QStringLiteral("SELECT MIN(DBIRKOD * 100000 + DBOLKOD * 1000 + DKOD) FROM ogr.TIPDERS1"), {}, &code);
    return {cur.value(0).toString(), cur.value(1).toString(), cur.value(2).toString(),
            QStringLiteral("%1").arg(code.toLongLong(), 7, 10, QLatin1Char('0'))};
}

Context context(db::Database &database)
{
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    return c;
}

Sample list(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int year = p.value(0).toInt(), phase = p.value(1).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            q.prepare(QStringLiteral("SELECT g.*, k.OGRADI, k.OGRSOY FROM ogr.KOMNOT1 g JOIN ogr.KIMLIK1 k ON k.KAYYIL = g.KAYYIL "
                                     "AND k.BIRKOD = g.BIRKOD AND k.BOLKOD = g.BOLKOD AND k.SIRNUM = g.SIRNUM "
                                     "WHERE g.AKTYIL = ? AND g.DONEM = ? AND g.KOMNO = ? ORDER BY g.BIRKOD, g.BOLKOD, g.KAYYIL, g.SIRNUM"));
            q.addBindValue(year);
            q.addBindValue(phase);
            q.addBindValue(Komno);
            q.exec();
            rows = bench::drain(q);
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c = context(database);
    Context::install(&c);
    database.exec(QStringLiteral("DELETE FROM ogr.KOMNOT1 WHERE AKTYIL = ? AND DONEM = ? AND KOMNO = ?"), {year, phase, Komno});
    medical::ResultSelection sel;
    sel.AKTYIL = year;
    sel.DONEM = phase;
    sel.KOMNO = Komno;
    medical::ResultEntryList entry(c, sel);
    medical::ResultList l;
    const Sample s = bench::measure(server, [&] { l = entry.open(); });
    *note = QStringLiteral("%1 seeded, %2 listed").arg(l.seeded).arg(l.entries.size());
    Context::install(nullptr);
    return s;
}

Sample search(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString code = p.value(3);
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            q.prepare(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSAD FROM ogr.TIPDERS1 WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? ORDER BY AKTYIL, DONEM"));
            q.addBindValue(code.left(2).toInt());
            q.addBindValue(code.mid(2, 2).toInt());
            q.addBindValue(code.mid(4, 3).toInt());
            q.exec();
            rows = bench::drain(q);
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c = context(database);
    Context::install(&c);
    const engine::ListFormSpec &decl = medical::tipdersSpec();
    engine::ListQueue queue(database.table(decl.table), decl.columns);
    engine::SearchValues v;
    v.DERSKOD = code;
    const Sample s = bench::measure(server, [&] {
        const engine::SearchAnswer a = decl.searches[1].query(c, v);
        engine::fillQueue(c, decl, queue, engine::ListQuery{a.query->sql, a.query->binds}, {});
    });
    *note = QStringLiteral("%1 rows").arg(queue.rowCount());
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("list"), QStringLiteral("committee result list of a class, seeding included"), 3, largestClass, list},
        {QStringLiteral("search"), QStringLiteral("medical courses, course-code search"), 2, largestClass, search},
    };
    return bench::runPaths(argc, argv, paths, true);
}
