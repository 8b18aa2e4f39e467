// The grade tabs of the course-and-grade window on the generated university, each side in
// one transaction that is rolled back, so that every run meets the same data:
//   - "GANO HESAPLA" with "GANO KAYDET" over the largest unit (its students found as the
//     tab finds them), against a bare pass that reads the same rows with plain prepared
//     statements (students, registration operations, stored GPA rows, course rows with
//     their offers and the three result tables) and writes a GPA row per registered term
//     twice (the term values, then the five values);
//   - "BUL" with "HARF NOTU KAYDET" over the same unit, against a bare pass that reads the
//     same rows and writes the final letter of every course row of the registered terms;
//   - the make-up comparison list of the largest department, against a bare read of its
//     course rows from 2005 on and of its rows of the three result tables.
// The notes carry the rows read and written.

#include "benchkit.h"
#include "grading/butteklst.h"
#include "grading/gradelookups.h"
#include "grading/gradetabs.h"

#include <QHash>
#include <QSet>

using namespace ogris;
using namespace ogris::grading;
using bench::Sample;
using bench::Side;

namespace {

constexpr int Year = 2012;
constexpr int Term = 1;

// The unit with the most students, and its department with the most.
QStringList largest(db::Database &database)
{
    QStringList out{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")};
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE BIRKOD > 0 AND BIRKOD < 50 "
                                                   "GROUP BY BIRKOD ORDER BY 2 DESC, 1"));
    if (cur.next().ok())
        out[0] = cur.value(0).toString();
    cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.DERSALMA1 WHERE AKTYIL >= 2005 GROUP BY BIRKOD, BOLKOD "
                                        "ORDER BY 3 DESC, 1, 2"));
    if (cur.next().ok()) {
        out[1] = cur.value(0).toString();
        out[2] = cur.value(1).toString();
    }
    return out;
}

struct Session {
    Context c;
    bench::SilentInteraction silent;
    explicit Session(db::Database &database)
    {
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
        c.kul.STATU = QStringLiteral("00");
        c.kul.BIRKODU = 0;
        c.scr.AKTYIL = Year;
        c.scr.DONEM = Term;
        Context::install(&c);
        Interaction::install(&silent);
    }
    ~Session()
    {
        Interaction::install(nullptr);
        Context::install(nullptr);
    }
};

// The students of a unit as the tab finds them.
QList<TabStudent> unitStudents(Context &c, int unit)
{
    StudentSearch s;
    s.byUnit = true;
    s.BIRKOD = unit;
    return findStudents(c, GradeTab::Gpa, s, PRMKILIT(c, Year, Term, unit)).students;
}

// The bare pass: the rows the tabs read, then the writes.
struct Bare {
    db::Database &db;
    int unit;
    long long read = 0, written = 0;

    QSqlQuery prepared(const QString &sql)
    {
        QSqlQuery q(db.connection());
        bench::bareMode(q, db);
        q.prepare(sql);
        return q;
    }
    QSqlQuery run(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q = prepared(sql);
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        q.exec();
        return q;
    }

    // Students with registered terms (term number per student) and the course rows of them.
    QHash<qint64, QSet<int>> registered;
    QList<QVariantList> courseRows; // key of every course row of a registered term
    void readAll()
    {
        QSqlQuery s = run(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KAYSEK FROM ogr.KIMLIK1 ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"), {});
        read += bench::drain(s);
        QSqlQuery ops = run(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED FROM ogr.KAYITISLEM1 WHERE BIRKOD = ?"), {unit});
        while (ops.next()) {
            ++read;
            const QString code = ops.value(6).toString();
            if (code.startsWith(QLatin1Char('K')) || code.startsWith(QLatin1Char('Y')))
                registered[StudentNo{ops.value(0).toInt(), ops.value(1).toInt(), ops.value(2).toInt(), ops.value(3).toInt()}.packed()].insert(
                    ops.value(4).toInt() * 10 + ops.value(5).toInt());
        }
        QSqlQuery gano = run(QStringLiteral("SELECT * FROM ogr.gano WHERE BIRKOD = ?"), {unit});
        read += bench::drain(gano);
        for (const char *t : {"ogr.butnot", "ogr.teknot", "ogr.YAZ"}) {
            QSqlQuery r = run(QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ?").arg(QLatin1String(t)), {unit});
            read += bench::drain(r);
        }
        QSqlQuery offers = run(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSKRE, DEGSEK FROM ogr.DONDERSLER1"), {});
        read += bench::drain(offers);
        QSqlQuery rows = run(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE BIRKOD = ? ORDER BY KAYYIL, BOLKOD, SIRNUM"), {unit});
        while (rows.next()) {
            ++read;
            const qint64 s = StudentNo{rows.value(QStringLiteral("KAYYIL")).toInt(), rows.value(QStringLiteral("BIRKOD")).toInt(),
                                       rows.value(QStringLiteral("BOLKOD")).toInt(), rows.value(QStringLiteral("SIRNUM")).toInt()}
                                 .packed();
            const int t = rows.value(QStringLiteral("AKTYIL")).toInt() * 10 + rows.value(QStringLiteral("DONEM")).toInt();
            if (registered.value(s).contains(t))
                courseRows << QVariantList{rows.value(QStringLiteral("KAYYIL")), rows.value(QStringLiteral("BIRKOD")),
                                           rows.value(QStringLiteral("BOLKOD")), rows.value(QStringLiteral("SIRNUM")),
                                           rows.value(QStringLiteral("DBIRKOD")), rows.value(QStringLiteral("DBOLKOD")),
                                           rows.value(QStringLiteral("DKOD")), rows.value(QStringLiteral("AKTYIL")),
                                           rows.value(QStringLiteral("DONEM"))};
        }
    }

    void writeGpaRows()
    {
        QSqlQuery put = prepared(QStringLiteral("UPDATE ogr.gano SET KRETOP = ?, AOTOP = ?, DGANO = ?, AGANO = ?, MGANO = ?, USR = ?, LOG = ? "
                                                "WHERE AKTYIL = ? AND DONEM = ? AND KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"));
        for (int pass = 0; pass < 2; ++pass)
            for (auto it = registered.cbegin(); it != registered.cend(); ++it) {
                const StudentNo n = StudentNo::fromPacked(it.key());
                for (int t : *it) {
                    const QVariantList v{QStringLiteral("20.00"), QStringLiteral("50.00"), QStringLiteral("2.50"), QStringLiteral("2.50"),
                                         QStringLiteral("2.50"), QStringLiteral("BENCH"), QStringLiteral("BENCH&30/01/2013&dersnot(GANOKYDT)"),
                                         t / 10, t % 10, n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
                    for (int i = 0; i < v.size(); ++i)
                        put.bindValue(i, v[i]);
                    put.exec();
                    ++written;
                }
            }
    }

    void writeLetters()
    {
        QSqlQuery put = prepared(QStringLiteral("UPDATE ogr.DERSALMA1 SET YHARFNOT = ?, TUSR = ?, LOG = ? WHERE KAYYIL = ? AND BIRKOD = ? "
                                                "AND BOLKOD = ? AND SIRNUM = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"));
        for (const QVariantList &k : courseRows) {
            const QVariantList v = QVariantList{QStringLiteral("CC"), QStringLiteral("&BENCH&30/01/2013&*yhnkaydet"),
                                                QStringLiteral("BENCH&30/01/2013&DERSNOT(YHNKYDT)")}
                                   + k;
            for (int i = 0; i < v.size(); ++i)
                put.bindValue(i, v[i]);
            put.exec();
            ++written;
        }
    }
};

Sample gpaRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int unit = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        Bare bare{database, unit, 0, 0, {}, {}};
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            bare.readAll();
            bare.writeGpaRows();
            database.connection().rollback();
        });
        *note = QStringLiteral("%1 rows read, %2 written").arg(bare.read).arg(bare.written);
        return s;
    }
    Session session(database);
    GpaListResult r;
    GpaStoreReport stored;
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        const QList<TabStudent> students = unitStudents(session.c, unit);
        int say = 0;
        r = gpaList(session.c, students, {}, &say);
        stored = storeGpaList(session.c, r.entries, QStringLiteral("ganokaydet - dersnot"), false);
        tx.rollback();
    });
    *note = QStringLiteral("%1 GPA rows, %2 stored, %3 failures").arg(r.entries.size()).arg(stored.stored).arg(stored.failures.size());
    return s;
}

Sample letterRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int unit = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        Bare bare{database, unit, 0, 0, {}, {}};
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            bare.readAll();
            bare.writeLetters();
            database.connection().rollback();
        });
        *note = QStringLiteral("%1 rows read, %2 written").arg(bare.read).arg(bare.written);
        return s;
    }
    Session session(database);
    LetterRunResult r;
    StoreReport stored;
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        const QList<TabStudent> students = unitStudents(session.c, unit);
        int counter = 0;
        r = reevaluateLetters(session.c, students, {}, &counter);
        stored = storeLetters(session.c, r.entries, QStringLiteral("yhnkaydet"));
        tx.rollback();
    });
    *note = QStringLiteral("%1 letters, %2 stored, %3 failures").arg(r.entries.size()).arg(stored.stored).arg(stored.failures.size());
    return s;
}

Sample comparison(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int bir = params.value(1).toInt();
    const int bol = params.value(2).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long read = 0;
        const Sample s = bench::measure(server, [&] {
            for (const char *t : {"ogr.DERSALMA1", "ogr.YAZ", "ogr.butnot", "ogr.teknot", "ogr.gano"}) {
                QSqlQuery q(database.connection());
                bench::bareMode(q, database);
                const bool course = qstrcmp(t, "ogr.DERSALMA1") == 0;
                q.prepare(QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? AND BOLKOD = ?%2")
                              .arg(QLatin1String(t), course ? QStringLiteral(" AND AKTYIL >= 2005") : QString()));
                q.addBindValue(bir);
                q.addBindValue(bol);
                q.exec();
                read += bench::drain(q);
            }
        });
        *note = QStringLiteral("%1 rows read").arg(read);
        return s;
    }
    Session session(database);
    ComparisonList l;
    const Sample s = bench::measure(server, [&] {
        ComparisonRequest r;
        r.mode = 3;
        r.BIRKOD = bir;
        r.BOLKOD = bol;
        l = comparisonList(session.c, r);
    });
    *note = QStringLiteral("%1 lines").arg(l.lines.size());
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("gpa"), QStringLiteral("GANO HESAPLA + KAYDET, largest unit"), 3, largest, gpaRun},
        {QStringLiteral("letters"), QStringLiteral("BUL + HARF NOTU KAYDET, largest unit"), 3, largest, letterRun},
        {QStringLiteral("comparison"), QStringLiteral("make-up comparison, largest department"), 2, largest, comparison},
    };
    return bench::runPaths(argc, argv, paths, false);
}
