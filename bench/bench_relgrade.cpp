// The relative grading run of the largest unit of the generated university, each side in
// one transaction that is rolled back, so that every run meets the same data:
//   - the completeness check of the unit's courses, against a bare GROUP BY count over the
//     same rows (the rows that take part, a common course's only for the unit's students);
//   - the whole run (grading and storing every course, the lock, GPA rows and final letters
//     of the unit's students), against a bare pass that reads the same rows with plain
//     prepared statements and writes as many rows by the most direct bulk means: the course
//     rows of the unit's courses and the final letters of every course row of the registered
//     terms set-wise (UPDATE ... FROM VALUES, 400 rows a statement), the offers, the lock
//     and a GPA row per registered term through one prepared statement each.
// The notes carry the rows read and written.

#include "benchkit.h"
#include "grading/birnothsp.h"
#include "grading/demo_relgrade.h"

#include <QHash>
#include <QSet>

#include <map>

using namespace ogris;
using namespace ogris::grading;
using bench::Sample;
using bench::Side;

namespace {

constexpr int Year = DemoRunYear;
constexpr int Term = DemoRunTerm;

// The unit with the most registered students, after the run's demo rows are in place.
QStringList largestUnit(db::Database &database)
{
    addDemoRelativeGrading(database);
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' AND BIRKOD > 1 AND BIRKOD <= 49 "
                                                   "AND BIRKOD <> 5 GROUP BY BIRKOD ORDER BY 2 DESC, 1"));
    if (cur.next().ok())
        return {cur.value(0).toString()};
    return {QStringLiteral("3")};
}

struct Session {
    Context c;
    bench::SilentInteraction silent;
    Session(db::Database &database, int unit)
    {
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
        c.kul.STATU = QStringLiteral("03");
        c.kul.BIRKODU = unit;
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

// The peak memory of this process (each run is a process of its own).
QString maxRss()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return QStringLiteral("max RSS %1 MB").arg(u.ru_maxrss / 1024);
}

QString unitsIn(int unit) { return QStringLiteral("0, %1").arg(unit); }

Sample check(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int unit = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long groups = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The rows the check counts: the course rows that take part, a common course's
            // only for the students of the unit.
            q.prepare(QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, COUNT(*) FROM ogr.DERSALMA1 d WHERE d.AKTYIL = ? AND d.DONEM = ? "
                                     "AND COALESCE(d.ILKDUR, '') <> 'A' AND COALESCE(d.ILKDUR, '') <> 'M' AND COALESCE(d.SONDUR, '') <> 'M' "
                                     "AND COALESCE(d.KAYITDUR, '') <> 'M' AND COALESCE(d.SONUC, '') <> 'MUAF' "
                                     "AND (d.DBIRKOD <> 0 OR d.BIRKOD * 100 + d.BOLKOD IN "
                                     "(SELECT BIRKOD * 100 + BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 2) = ?)) "
                                     "AND d.DBIRKOD IN (%1) GROUP BY d.DBIRKOD, d.DBOLKOD, d.DKOD")
                          .arg(unitsIn(unit)));
            q.addBindValue(Year);
            q.addBindValue(Term);
            q.addBindValue(QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')));
            q.exec();
            groups = bench::drain(q);
        });
        *note = QStringLiteral("%1 courses counted").arg(groups);
        return s;
    }
    Session session(database, unit);
    CourseList list = loadUnitCourses(session.c, Year, Term);
    CheckCounters n;
    const Sample s = bench::measure(server, [&] { checkCourses(session.c, list.courses, &n); });
    *note = QStringLiteral("%1 courses: X %2, + %3, - %4, O %5, 23 %6").arg(n.listed).arg(n.X).arg(n.plus).arg(n.minus).arg(n.O).arg(n.art23);
    return s;
}

// The bare pass of a whole run.
struct BareRun {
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
    void exec(QSqlQuery &q, const QVariantList &binds)
    {
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        q.exec();
    }

    // Writes rows set-wise, as a hand-written program sends many rows at once: batches of
    // rows in one UPDATE ... FROM (VALUES ...) of a prepared statement per batch size, the
    // key columns of `table` matched to the last values of each row. `types` gives each
    // value's SQL type (empty: text).
    struct Batch {
        QString table;
        QStringList sets, keys, types;
        QList<QVariantList> rows;
    };
    static constexpr int batchRows = 400;
    void update(Batch &b, bool flush = false)
    {
        if (b.rows.isEmpty() || (!flush && b.rows.size() < batchRows))
            return;
        const qsizetype n = b.rows.size();
        QStringList cells;
        for (const QString &t : b.types)
            cells << (t.isEmpty() ? QStringLiteral("?") : QStringLiteral("CAST(? AS %1)").arg(t));
        const QString row = QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList sets, where;
        for (int i = 0; i < b.sets.size(); ++i)
            sets << QStringLiteral("%1 = v.column%2").arg(b.sets[i]).arg(i + 1);
        for (int i = 0; i < b.keys.size(); ++i)
            where << QStringLiteral("d.%1 = v.column%2").arg(b.keys[i]).arg(b.sets.size() + i + 1);
        const QString name = b.table + QString::number(n);
        auto it = m_batches.find(name);
        if (it == m_batches.end())
            it = m_batches.emplace(name, prepared(QStringLiteral("UPDATE %1 AS d SET %2 FROM (VALUES %3) AS v WHERE %4")
                                                      .arg(b.table, sets.join(QStringLiteral(", ")), QStringList(n, row).join(QStringLiteral(", ")),
                                                           where.join(QStringLiteral(" AND ")))))
                     .first;
        QSqlQuery &q = it->second;
        int at = 0;
        for (const QVariantList &r : std::as_const(b.rows))
            for (const QVariant &v : r)
                q.bindValue(at++, v);
        q.exec();
        written += n;
        b.rows.clear();
    }
    std::map<QString, QSqlQuery> m_batches;

    void run()
    {
        const QString today = QDate(2013, 1, 30).toString(Qt::ISODate);
        // The courses of the unit and their rows, a course at a time.
        QSqlQuery courses = prepared(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DONEM = ? "
                                                    "AND DBIRKOD IN (%1) AND ST > 0 ORDER BY DBIRKOD, DBOLKOD, DKOD")
                                         .arg(unitsIn(unit)));
        exec(courses, {Year, Term});
        QList<QVariantList> list;
        while (courses.next())
            list << QVariantList{courses.value(0), courses.value(1), courses.value(2)};
        const QString keyWhere = QStringLiteral(" WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? AND DBIRKOD = ? AND DBOLKOD = ? "
                                                "AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");
        for (const char *table : {"ogr.DERSALMA1", "ogr.YANDAL1"}) {
            QSqlQuery rows = prepared(QStringLiteral("SELECT d.*, k.OGRADI, k.OGRSOY, k.KAYSEK FROM %1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL "
                                                     "AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
                                                     "WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ? "
                                                     "AND k.OGRSTA = 'K' ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM")
                                          .arg(QString::fromLatin1(table)));
            const QStringList key{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                  QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                  QStringLiteral("DONEM")};
            const QString i = QStringLiteral("INTEGER"), d = QStringLiteral("NUMERIC");
            Batch put{QString::fromLatin1(table),
                      {QStringLiteral("NUMBASNOT"), QStringLiteral("NOT4"), QStringLiteral("HARFNOT"), QStringLiteral("TNOTTARIH"),
                       QStringLiteral("TNOT"), QStringLiteral("TUSR"), QStringLiteral("LOG")},
                      key,
                      {d, d, {}, db.engine() == db::Engine::PostgreSQL ? QStringLiteral("DATE") : QString(), d, {}, {}, i, i, i, i, i, i, i, i, i},
                      {}};
            for (const QVariantList &k : list) {
                exec(rows, {k[0], k[1], k[2], Year, Term});
                while (rows.next()) {
                    ++read;
                    put.rows << QVariantList{rows.value(QStringLiteral("NUMBASNOT")), QStringLiteral("2.00"), QStringLiteral("CC"), today,
                                             QStringLiteral("50.00"), QStringLiteral("T-BENCH"), QStringLiteral("BENCH&30/01/2013&BIRNOTHSP(TNKAYDET)"),
                                             rows.value(QStringLiteral("KAYYIL")), rows.value(QStringLiteral("BIRKOD")),
                                             rows.value(QStringLiteral("BOLKOD")), rows.value(QStringLiteral("SIRNUM")), k[0], k[1], k[2], Year, Term};
                    update(put);
                }
            }
            update(put, true);
        }
        QSqlQuery offer = prepared(QStringLiteral("UPDATE ogr.DONDERSLER1 SET SNFORT = ?, DOGRSAY = ?, STDX = ?, LOG = ? WHERE DBIRKOD = ? "
                                                  "AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"));
        for (const QVariantList &k : list) {
            exec(offer, QVariantList{60.0, 20, 12.5, QStringLiteral("BENCH&30/01/2013&birnothsp(ortkaydet)")} + k + QVariantList{Year, Term});
            ++written;
        }
        QSqlQuery lock = prepared(QStringLiteral("UPDATE ogr.PARAMETRE1 SET KILIT = ?, LOG = ? WHERE BIRKODU = ? AND AKTYIL = ? AND DONEM = ?"));
        exec(lock, {QStringLiteral("02"), QStringLiteral("BENCH&30/01/2013&birnothsp(kilitac)"), unit, Year, Term});

        // The unit's students: registered terms, stored GPA rows, course rows.
        QSet<qint64> students;
        QSqlQuery who = prepared(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND (OGRSTA = 'K' OR OGRSTA = 'D')"));
        exec(who, {unit});
        while (who.next())
            students.insert(StudentNumber{who.value(0).toInt(), who.value(1).toInt(), who.value(2).toInt(), who.value(3).toInt()}.packed());
        QHash<qint64, QSet<int>> registered;
        QSqlQuery ops = prepared(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED FROM ogr.KAYITISLEM1 WHERE BIRKOD = ?"));
        exec(ops, {unit});
        while (ops.next()) {
            ++read;
            const QString c = ops.value(6).toString().left(1);
            const int t = ops.value(4).toInt() * 10 + ops.value(5).toInt();
            if ((c == u"K" || c == u"Y") && !(t == Year * 10 + 2 && Term == 1))
                registered[StudentNumber{ops.value(0).toInt(), ops.value(1).toInt(), ops.value(2).toInt(), ops.value(3).toInt()}.packed()].insert(t);
        }
        QSet<QPair<qint64, int>> stored;
        QSqlQuery gano = prepared(QStringLiteral("SELECT * FROM ogr.gano WHERE BIRKOD = ?"));
        exec(gano, {unit});
        while (gano.next()) {
            ++read;
            stored.insert({StudentNumber{gano.value(QStringLiteral("KAYYIL")).toInt(), gano.value(QStringLiteral("BIRKOD")).toInt(),
                                     gano.value(QStringLiteral("BOLKOD")).toInt(), gano.value(QStringLiteral("SIRNUM")).toInt()}
                               .packed(),
                           gano.value(QStringLiteral("AKTYIL")).toInt() * 10 + gano.value(QStringLiteral("DONEM")).toInt()});
        }
        QSqlQuery history = prepared(QStringLiteral("SELECT a.*, d.DERSKRE FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD "
                                                    "AND d.DBOLKOD = a.DBOLKOD AND d.DKOD = a.DKOD AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM "
                                                    "WHERE a.BIRKOD = ?"));
        exec(history, {unit});
        QList<QVariantList> letterRows;
        QSet<QPair<qint64, int>> terms;
        while (history.next()) {
            ++read;
            const qint64 s = StudentNumber{history.value(QStringLiteral("KAYYIL")).toInt(), history.value(QStringLiteral("BIRKOD")).toInt(),
                                       history.value(QStringLiteral("BOLKOD")).toInt(), history.value(QStringLiteral("SIRNUM")).toInt()}
                                 .packed();
            const int t = history.value(QStringLiteral("AKTYIL")).toInt() * 10 + history.value(QStringLiteral("DONEM")).toInt();
            if (!students.contains(s) || !registered.value(s).contains(t) || t > Year * 10 + Term)
                continue;
            terms.insert({s, t});
            letterRows << QVariantList{history.value(QStringLiteral("KAYYIL")), history.value(QStringLiteral("BIRKOD")),
                                       history.value(QStringLiteral("BOLKOD")), history.value(QStringLiteral("SIRNUM")),
                                       history.value(QStringLiteral("DBIRKOD")), history.value(QStringLiteral("DBOLKOD")),
                                       history.value(QStringLiteral("DKOD")), history.value(QStringLiteral("AKTYIL")),
                                       history.value(QStringLiteral("DONEM"))};
        }
        QSqlQuery putGano = prepared(QStringLiteral("UPDATE ogr.gano SET KRETOP = ?, AOTOP = ?, DGANO = ?, AGANO = ?, MGANO = ?, TARIH = ?, USR = ?, "
                                                    "LOG = ? WHERE AKTYIL = ? AND DONEM = ? AND KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"));
        QSqlQuery addGano = prepared(QStringLiteral("INSERT INTO ogr.gano (KRETOP, AOTOP, DGANO, AGANO, MGANO, TARIH, USR, LOG, AKTYIL, DONEM, "
                                                    "KAYYIL, BIRKOD, BOLKOD, SIRNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const auto &[s, t] : terms) {
            const StudentNumber n = StudentNumber::fromPacked(s);
            const QVariantList v{QStringLiteral("20.00"), QStringLiteral("50.00"), QStringLiteral("2.50"), QStringLiteral("2.50"),
                                 QStringLiteral("2.50"), today, QStringLiteral("BENCH"), QStringLiteral("BENCH&30/01/2013&birnothsp(GANOKAYDET)"),
                                 t / 10, t % 10, n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
            exec(stored.contains({s, t}) ? putGano : addGano, v);
            ++written;
        }
        Batch letters{QStringLiteral("ogr.DERSALMA1"),
                      {QStringLiteral("YHARFNOT"), QStringLiteral("LOG")},
                      {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                       QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM")},
                      {{}, {}, QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"),
                       QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER")},
                      {}};
        for (const QVariantList &k : letterRows) {
            letters.rows << QVariantList{QStringLiteral("CC"), QStringLiteral("BENCH&30/01/2013&BIRNOTHSP(HNKAYDET)")} + k;
            update(letters);
        }
        update(letters, true);
        QSqlQuery close = prepared(QStringLiteral("UPDATE ogr.TSIFRE SET USR = ?, TARIH = ?, SAAT = ? WHERE BK = ? AND AY = ? AND DN = ?"));
        exec(close, {QStringLiteral("BENCH"), today, QStringLiteral("10:00"), unit, Year, Term});
    }
};

Sample wholeRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int unit = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        BareRun bare{database, unit, 0, 0, {}};
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            bare.run();
            database.connection().rollback();
        });
        *note = QStringLiteral("%1 rows read, %2 written, %3").arg(bare.read).arg(bare.written).arg(maxRss());
        return s;
    }
    Session session(database, unit);
    CourseList list = loadUnitCourses(session.c, Year, Term);
    checkCourses(session.c, list.courses, nullptr);
    RunRequest req;
    req.year = Year;
    req.term = Term;
    req.windowYear = Year;
    RunReport r;
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        r = runRelativeGrading(session.c, list.courses, req);
        tx.rollback();
    });
    long long rows = 0;
    for (const CourseOutcome &o : r.courses)
        rows += o.rowCount;
    *note = QStringLiteral("%1 courses, %2 course rows, %3 GPA rows, %4 letters, %5 failures, %6")
                .arg(r.courses.size())
                .arg(rows)
                .arg(r.gpa.gpaRows)
                .arg(r.gpa.letterRows)
                .arg(r.failures.size())
                .arg(maxRss());
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("check"), QStringLiteral("completeness check of the largest unit"), 2, largestUnit, check,
         QStringLiteral("one GROUP BY count over the rows that take part")},
        {QStringLiteral("run"), QStringLiteral("relative grading run of the largest unit"), 3, largestUnit, wholeRun,
         QStringLiteral("same reads; course rows and letters set-wise (UPDATE FROM VALUES, 400 a statement), the rest prepared, one transaction")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
