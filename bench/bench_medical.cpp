// The medical faculty's result entry and course search on the generated university.
// - list: opening the committee result-entry list of the largest class of the working year,
//   the seeding of its blank rows included (the rows of the committee are removed before
//   each run, untimed); against a bare joined read of the same grade rows with the names.
// - search: the course-code search of the medical courses (the query and the list's queue);
//   against the bare query of the same columns, its rows kept in a plain table model.
// - import: the committee result file of the largest class (one record per student) into
//   a committee of its own (its rows removed before each run, untimed); against bare
//   inserts of the same rows in one transaction.
// - grades: the committee search of the committee grades (the query and the list's
//   queue) over a committee of the largest class; against the bare query of the same
//   table, its rows kept in a plain table model.

#include "benchkit.h"
#include "engine/listform.h"
#include "medical/komsin.h"
#include "medical/medical.h"
#include "medical/tnotakt.h"
#include "textfile.h"

#include <QTemporaryDir>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

constexpr int Komno = 77; // a committee no demo row uses
constexpr int ImportKomno = 78, SearchKomno = 79;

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
        // The rows kept in a plain table model, as the list's queue keeps them.
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        bench::PlainRows model;
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            q.prepare(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSAD FROM ogr.TIPDERS1 WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? ORDER BY AKTYIL, DONEM"));
            q.addBindValue(code.left(2).toInt());
            q.addBindValue(code.mid(2, 2).toInt());
            q.addBindValue(code.mid(4, 3).toInt());
            q.exec();
            model.setRows(bench::drainRows(q));
            rows = model.rowCount();
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c = context(database);
    Context::install(&c);
    const engine::ListFormSpec &decl = medical::tipdersSpec();
    engine::ListQueue queue(database.table(decl.table), decl.list.columns);
    engine::SearchValues v;
    v.DERSKOD = code;
    const Sample s = bench::measure(server, [&] {
        const engine::SearchAnswer a = decl.list.searches[1].query(c, v);
        engine::fillQueue(c, decl, queue, engine::ListQuery{a.query->sql, a.query->binds}, {});
    });
    *note = QStringLiteral("%1 rows").arg(queue.rowCount());
    Context::install(nullptr);
    return s;
}

// The class's numbers, in class-list order.
QStringList classNumbers(db::Database &database, int year, int phase)
{
    QStringList out;
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.SINIFLST1 WHERE AKTYIL = ? AND DONEM = ? "
                                                   "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                                    {year, phase});
    while (cur.next().ok())
        out << QStringLiteral("%1%2%3%4")
                   .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                   .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
    return out;
}

Sample import(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int year = p.value(0).toInt(), phase = p.value(1).toInt();
    const QStringList numbers = classNumbers(database, year, phase);
    database.exec(QStringLiteral("DELETE FROM ogr.KOMNOT1 WHERE AKTYIL = ? AND DONEM = ? AND KOMNO = ?"), {year, phase, ImportKomno});
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        const QDateTime now = QDateTime::currentDateTime();
        const Sample s = bench::measure(server, [&] {
            db::Transaction tx(database);
            tx.begin();
            QSqlQuery q(database.connection());
            q.prepare(QStringLiteral("INSERT INTO ogr.KOMNOT1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC, "
                                     "USRNAME, OTARIH, ISLEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QString &n : numbers) {
                const QVariantList values{n.left(4).toInt(), n.mid(4, 2).toInt(), n.mid(6, 2).toInt(), n.mid(8).toInt(), year, phase, ImportKomno,
                                          QStringLiteral("72"), QStringLiteral("CB"), QStringLiteral("GEÇTİ"), QStringLiteral("Q"), now, QStringLiteral("E")};
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values[i]);
                q.exec();
            }
            tx.commit();
        });
        *note = QStringLiteral("%1 rows").arg(numbers.size());
        return s;
    }
    QTemporaryDir dir;
    textfile::FixedWidthWriter out(dir.path(), QStringLiteral("KOMIT1_78.TXT"));
    for (const QString &n : numbers)
        out.field(QStringLiteral("1234567"), 7).field(n, 11).field(QString(), 40).field(QStringLiteral("72"), 4).field(QStringLiteral("CB"), 4).endLine();
    const textfile::WriteResult w = out.write();
    Context c = context(database);
    Context::install(&c);
    medical::tnotakt::Result r;
    const Sample s = bench::measure(server, [&] { r = medical::tnotakt::import(c, w.path, year, phase, ImportKomno); });
    *note = QStringLiteral("%1 records, %2 added%3").arg(r.records).arg(r.added).arg(r.ok() ? QString() : QStringLiteral(", failed: ") + r.refusal + r.status.text);
    Context::install(nullptr);
    return s;
}

// A committee result file of students without an identity row (50 MB), and one of ten.
QStringList unknownStudentsFile(db::Database &database)
{
    static QTemporaryDir dir;
    const QByteArray line = textfile::encodeCp1254(textfile::fitted(QStringLiteral("1234567"), 7) + QStringLiteral("19900199001")
                                                   + QString(40, QLatin1Char(' ')) + textfile::fitted(QStringLiteral("72"), 4)
                                                   + textfile::fitted(QStringLiteral("CB"), 4))
                            + "\r\n";
    return largestClass(database) + bench::largeAndSmallFile(dir.path(), QStringLiteral("KOMIT1_78.TXT"), line);
}

// The import of 50 MB of lines naming unknown students, nothing written; the bare side is
// the same import of a file of ten such lines (the files follow the class's four values).
Sample unknownStudents(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int year = p.value(0).toInt(), phase = p.value(1).toInt();
    const bench::ServerCpu server(database);
    Context c = context(database);
    Context::install(&c);
    medical::tnotakt::Result r;
    const Sample s = bench::measure(server, [&] { r = medical::tnotakt::import(c, p.value(side == Side::Ours ? 4 : 5), year, phase, ImportKomno); });
    *note = QStringLiteral("%1 records, %2 unknown, %3 added%4").arg(r.records).arg(r.unknown).arg(r.added).arg(r.ok() ? QString() : QStringLiteral(", failed: ") + r.refusal + r.status.text);
    Context::install(nullptr);
    return s;
}

Sample grades(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int year = p.value(0).toInt(), phase = p.value(1).toInt();
    // The committee's rows, made once for the database.
    QVariant have;
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 WHERE AKTYIL = ? AND DONEM = ? AND KOMNO = ?"), {year, phase, SearchKomno}, &have);
    if (have.toLongLong() == 0)
        database.exec(QStringLiteral("INSERT INTO ogr.KOMNOT1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC, ISLEM) "
                                     "SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ?, '72', 'CB', 'GEÇTİ', 'E' FROM ogr.SINIFLST1 "
                                     "WHERE AKTYIL = ? AND DONEM = ?"),
                      {SearchKomno, year, phase});
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // The list shows no names: the same rows of the one table, kept in a plain table model.
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        bench::PlainRows model;
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            q.prepare(QStringLiteral("SELECT * FROM ogr.KOMNOT1 WHERE AKTYIL = ? AND KOMNO = ? AND DONEM = ? ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
            q.addBindValue(year);
            q.addBindValue(SearchKomno);
            q.addBindValue(phase);
            q.exec();
            model.setRows(bench::drainRows(q));
            rows = model.rowCount();
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c = context(database);
    Context::install(&c);
    const engine::ListFormSpec &decl = medical::komnotSpec();
    engine::ListQueue queue(database.table(decl.table), decl.list.columns);
    engine::SearchValues v;
    v.AKTYIL = year;
    v.DONEM = phase;
    v.numbers.insert(QStringLiteral("SCR:KOMNO"), SearchKomno);
    const Sample s = bench::measure(server, [&] {
        const engine::SearchAnswer a = decl.list.searches[0].query(c, v);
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
        {QStringLiteral("list"), QStringLiteral("committee result list of a class, seeding included"), 3, largestClass, list,
         QStringLiteral("joined read of the same grade rows with the names")},
        {QStringLiteral("search"), QStringLiteral("medical courses, course-code search"), 2, largestClass, search,
         QStringLiteral("the query of the same columns, rows into a plain model")},
        {QStringLiteral("import"), QStringLiteral("committee result file of a class"), 2, largestClass, import,
         QStringLiteral("inserts of the same rows, one transaction")},
        {QStringLiteral("unknown"), QStringLiteral("committee result file, 50 MB of unknown students"), 5000, unknownStudentsFile,
         unknownStudents, QStringLiteral("the same import of ten such lines (compare the peak memory)")},
        {QStringLiteral("grades"), QStringLiteral("committee grades, committee search"), 2, largestClass, grades,
         QStringLiteral("the same query, rows into a plain model")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
