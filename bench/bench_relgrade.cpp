// The relative grading run of the largest unit of the generated university, each side in
// one transaction that is rolled back, so that every run meets the same data:
//   - the completeness check of the unit's courses, against a bare GROUP BY count over the
//     same rows (the rows that take part, a common course's only for the unit's students);
//   - the whole run (grading and storing every course, the lock, GPA rows and final letters
//     of the unit's students), against a bare pass that reads the same rows with plain
//     prepared statements (the course rows with their offers, and the results, equivalences,
//     article-44 results, letter table and lock codes that decide a grade beside them) and
//     writes the same rows by the most direct bulk means: the course rows that take part in
//     the courses the run grades (the unit's courses as checked before the click, as the
//     program's side has them) and the final letters of every course row of the counted
//     terms set-wise (bench::SetRows: arrays of 5,000 rows a statement on PostgreSQL, one
//     statement stepped per row through SQLite's own API), the offers, the lock and a GPA row per counted term of a registered
//     student through one prepared statement each. The students, their counted terms (the
//     letter of a term's latest registration operation) and the rows are the run's.
// The notes carry what both sides wrote (courses, course rows, GPA rows, letters, counted
// as the statements changed them on the bare side) and the statements that failed.

#include "benchkit.h"
#include "grading/birnothsp.h"
#include "grading/demo_relgrade.h"

#include <QHash>
#include <QSet>
#include <QSqlError>

#include <tuple>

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
    BareRun(db::Database &database, int unit, const QList<QVariantList> &graded) : db(database), unit(unit), graded(graded) {}
    db::Database &db;
    int unit;
    // The courses the run grades (unit, department, number), as the window shows them
    // before the click.
    QList<QVariantList> graded;
    long long read = 0;

    QSqlQuery prepared(const QString &sql)
    {
        QSqlQuery q(db.connection());
        bench::bareMode(q, db);
        q.prepare(sql);
        return q;
    }
    // Runs a statement; a failure is told once on stderr (on PostgreSQL it would leave the
    // rest of the transaction undone, and the figure would mean nothing).
    void exec(QSqlQuery &q, const QVariantList &binds)
    {
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        if (!q.exec() && failures++ == 0)
            std::fprintf(stderr, "bare statement failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(q.lastQuery().left(200)));
    }
    int failures = 0;
    // What the pass wrote, counted as the program counts its run.
    long long coursesListed = 0, courseRowsWritten = 0, gpaRowsWritten = 0, lettersWritten = 0;

    void run()
    {
        const QString today = QDate(2013, 1, 30).toString(Qt::ISODate);
        // The departments of the unit: those whose equivalence code begins with it.
        QVariantList codes;
        {
            QSqlQuery q = prepared(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 2) = ?"));
            exec(q, {QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0'))});
            while (q.next())
                codes << q.value(0).toInt() * 100 + q.value(1).toInt();
        }
        const QString marks = codes.isEmpty() ? QStringLiteral("NULL") : QStringList(codes.size(), QStringLiteral("?")).join(u',');
        const QString departments = QStringLiteral("BIRKOD * 100 + BOLKOD IN (%1)").arg(marks);
        // The courses of the unit and their rows, a course at a time.
        const QList<QVariantList> &list = graded;
        coursesListed = list.size();
        const QString keyWhere = QStringLiteral(" WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? AND DBIRKOD = ? AND DBOLKOD = ? "
                                                "AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");
        for (const char *table : {"ogr.DERSALMA1", "ogr.YANDAL1"}) {
            // The rows that take part, of registered students; a common course's (unit 0)
            // in the main table only those of the unit's departments.
            const QString rowsSql = QStringLiteral("SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, d.CHAARANOT, d.CHAYARIYIL, d.NUMBASNOT, d.TNOT, "
                                                   "d.NOT4, d.AKTYIL, d.DONEM, d.ILKDUR, d.SONDUR, k.OGRADI, k.OGRSOY, k.KAYSEK "
                                                   "FROM %1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL "
                                                   "AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
                                                   "WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ? "
                                                   "AND COALESCE(d.ILKDUR, '') <> 'A' AND COALESCE(d.ILKDUR, '') <> 'M' "
                                                   "AND COALESCE(d.SONDUR, '') <> 'M' AND COALESCE(d.KAYITDUR, '') <> 'M' "
                                                   "AND COALESCE(d.SONUC, '') <> 'MUAF' AND k.OGRSTA = 'K' %2"
                                                   "ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM")
                                        .arg(QString::fromLatin1(table));
            QSqlQuery plainRows = prepared(rowsSql.arg(QString()));
            QSqlQuery commonRows = prepared(rowsSql.arg(QStringLiteral("AND d.BIRKOD * 100 + d.BOLKOD IN (%1) ").arg(marks)));
            const bool main = QLatin1String(table) == QLatin1String("ogr.DERSALMA1");
            const QStringList key{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                  QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                  QStringLiteral("DONEM")};
            bench::SetRows put(db, QString::fromLatin1(table),
                               {QStringLiteral("NUMBASNOT"), QStringLiteral("NOT4"), QStringLiteral("HARFNOT"), QStringLiteral("TNOTTARIH"),
                                QStringLiteral("TNOT"), QStringLiteral("TUSR"), QStringLiteral("LOG")},
                               key);
            for (const QVariantList &k : list) {
                const bool common = main && k[0].toInt() == 0;
                QSqlQuery &rows = common ? commonRows : plainRows;
                exec(rows, QVariantList{k[0], k[1], k[2], Year, Term} + (common ? codes : QVariantList()));
                while (rows.next()) {
                    ++read;
                    // Every column read, by its place (a name would make Qt build the row's record each time).
                    for (int c = 0; c < 16; ++c)
                        rows.value(c);
                    put.add({rows.value(6), QStringLiteral("2.00"), QStringLiteral("CC"), today, QStringLiteral("50.00"), QStringLiteral("T-BENCH"),
                             QStringLiteral("BENCH&30/01/2013&BIRNOTHSP(TNKAYDET)"), rows.value(0), rows.value(1), rows.value(2), rows.value(3), k[0],
                             k[1], k[2], Year, Term});
                }
            }
            put.flush();
            failures += int(put.failures());
            courseRowsWritten += put.rows();
        }
        QSqlQuery offer = prepared(QStringLiteral("UPDATE ogr.DONDERSLER1 SET SNFORT = ?, DOGRSAY = ?, STDX = ?, LOG = ? WHERE DBIRKOD = ? "
                                                  "AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"));
        for (const QVariantList &k : list) {
            exec(offer, QVariantList{60.0, 20, 12.5, QStringLiteral("BENCH&30/01/2013&birnothsp(ortkaydet)")} + k + QVariantList{Year, Term});
        }
        QSqlQuery lock = prepared(QStringLiteral("UPDATE ogr.PARAMETRE1 SET KILIT = ?, LOG = ? WHERE BIRKODU = ? AND AKTYIL = ? AND DONEM = ?"));
        exec(lock, {QStringLiteral("02"), QStringLiteral("BENCH&30/01/2013&birnothsp(kilitac)"), unit, Year, Term});

        // The unit's students, as the run takes them: registered and frozen students of the
        // departments whose equivalence code begins with the unit; the registered ones get
        // GPA rows, both get final letters. Their registration operations (the letter of a
        // term's latest operation), stored GPA rows and course rows, by their departments.
        QHash<qint64, bool> students; // registered (true) or frozen
        QSqlQuery who = prepared(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRSTA FROM ogr.KIMLIK1 WHERE (OGRSTA = 'K' OR OGRSTA = 'D') "
                                                "AND BIRKOD <> 1 AND BIRKOD <= 49 AND ") + departments);
        exec(who, codes);
        while (who.next()) {
            ++read;
            students.insert(StudentNumber{who.value(0).toInt(), who.value(1).toInt(), who.value(2).toInt(), who.value(3).toInt()}.packed(),
                            who.value(4).toString() == u"K");
        }
        struct Operation {
            QDate day;
            QDateTime written;
            QString code;
        };
        QHash<QPair<qint64, int>, Operation> latest;
        QSqlQuery ops = prepared(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTAR, OTARIH FROM ogr.KAYITISLEM1 WHERE ")
                                 + departments);
        exec(ops, codes);
        while (ops.next()) {
            ++read;
            const QPair<qint64, int> key{StudentNumber{ops.value(0).toInt(), ops.value(1).toInt(), ops.value(2).toInt(), ops.value(3).toInt()}.packed(),
                                         ops.value(4).toInt() * 10 + ops.value(5).toInt()};
            const Operation op{ops.value(7).toDate(), ops.value(8).toDateTime(), ops.value(6).toString()};
            auto it = latest.find(key);
            if (it == latest.end()) {
                latest.insert(key, op);
                continue;
            }
            // The latest by date (none counts as the latest), then by the moment of writing, then by code.
            const Operation &a = *it;
            const bool later = a.day.isValid() != op.day.isValid() ? a.day.isValid()
                               : a.day != op.day                   ? a.day < op.day
                               : a.written != op.written           ? a.written < op.written
                                                                   : a.code < op.code;
            if (later)
                *it = op;
        }
        // The counted terms: registered ("K" or "Y"), never the spring after an autumn run.
        auto counted = [&](qint64 s, int t) {
            const QString c = latest.value({s, t}).code.left(1);
            return (c == u"K" || c == u"Y") && !(Term == 1 && t == Year * 10 + 2);
        };
        QSet<QPair<qint64, int>> stored;
        QSqlQuery gano = prepared(QStringLiteral("SELECT AKTYIL, DONEM, KAYYIL, BIRKOD, BOLKOD, SIRNUM, KRETOP, AOTOP, DGANO, AGANO, MGANO, USR, "
                                                 "TARIH, LOG FROM ogr.gano WHERE ") + departments);
        exec(gano, codes);
        while (gano.next()) {
            ++read;
            for (int c = 6; c < 14; ++c)
                gano.value(c);
            stored.insert({StudentNumber{gano.value(2).toInt(), gano.value(3).toInt(), gano.value(4).toInt(), gano.value(5).toInt()}.packed(),
                           gano.value(0).toInt() * 10 + gano.value(1).toInt()});
        }
        // The course rows with what the run reads of them: key, grades, status, the offer's credit.
        QSqlQuery history = prepared(QStringLiteral("SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM, "
                                                    "a.NOT4, a.HARFNOT, a.ILKDUR, a.NUMBASNOT, a.SONUC, d.DERSKRE FROM ogr.DERSALMA1 a "
                                                    "LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD AND d.DKOD = a.DKOD "
                                                    "AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM WHERE a.") + departments);
        exec(history, codes);
        struct RowKey {
            int k[9];
        };
        QList<RowKey> letterRows;
        while (history.next()) {
            ++read;
            RowKey k;
            for (int i = 0; i < 9; ++i)
                k.k[i] = history.value(i).toInt();
            for (int i = 9; i < 15; ++i)
                history.value(i);
            const qint64 s = StudentNumber{k.k[0], k.k[1], k.k[2], k.k[3]}.packed();
            const int y = k.k[7], t = y * 10 + k.k[8];
            if (!students.contains(s) || y > Year || !counted(s, t))
                continue;
            letterRows << k;
        }
        // What decides a grade besides the course row: the single-course, summer-school and
        // make-up results of the unit's students up to the run's year, the equivalences,
        // their article-44 results, the letter table and the units' lock codes.
        for (const auto &[table, four, letter] : {std::tuple{"teknot", "ENOT4", "EHARFNOT"}, std::tuple{"YAZ", "NOT4", "HARFNOT"},
                                                  std::tuple{"butnot", "ENOT4", "EHARFNOT"}})
            read += bench::bareRead(db,
                                    QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, %1, %2 FROM ogr.%3 "
                                                   "WHERE AKTYIL <= ? AND ")
                                            .arg(QString::fromLatin1(four), QString::fromLatin1(letter), QString::fromLatin1(table))
                                        + departments,
                                    QVariantList{Year} + codes);
        read += bench::bareRead(db, QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"));
        read += bench::bareRead(db, QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, HNOT44, NOT444 FROM ogr.mad44 WHERE CAST(SUBSTR(OGRNUM, 5, 4) AS INTEGER) IN (%1)")
                                        .arg(marks),
                                codes);
        read += bench::bareRead(db, QStringLiteral("SELECT ALT, UST, NOT1, NOT2, HNOT, NNOT FROM ogr.bdhn"));
        read += bench::bareRead(db, QStringLiteral("SELECT BIRKODU, KILIT FROM ogr.PARAMETRE1 WHERE AKTYIL = ? AND DONEM = ?"), {Year, Term});
        // A GPA row for every counted term of a registered student, from the entry year to the run's.
        QSqlQuery putGano = prepared(QStringLiteral("UPDATE ogr.gano SET KRETOP = ?, AOTOP = ?, DGANO = ?, AGANO = ?, MGANO = ?, TARIH = ?, USR = ?, "
                                                    "LOG = ? WHERE AKTYIL = ? AND DONEM = ? AND KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"));
        QSqlQuery addGano = prepared(QStringLiteral("INSERT INTO ogr.gano (KRETOP, AOTOP, DGANO, AGANO, MGANO, TARIH, USR, LOG, AKTYIL, DONEM, "
                                                    "KAYYIL, BIRKOD, BOLKOD, SIRNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (auto it = students.cbegin(); it != students.cend(); ++it) {
            if (!it.value())
                continue;
            const StudentNumber n = StudentNumber::fromPacked(it.key());
            for (int y = n.KAYYIL; y <= Year; ++y)
                for (int t = y * 10 + 1; t <= y * 10 + 2; ++t) {
                    if (!counted(it.key(), t))
                        continue;
                    const QVariantList v{QStringLiteral("20.00"), QStringLiteral("50.00"), QStringLiteral("2.50"), QStringLiteral("2.50"),
                                         QStringLiteral("2.50"), today, QStringLiteral("BENCH"), QStringLiteral("BENCH&30/01/2013&birnothsp(GANOKAYDET)"),
                                         y, t % 10, n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
                    QSqlQuery &q = stored.contains({it.key(), t}) ? putGano : addGano;
                    exec(q, v);
                    if (q.isActive())
                        gpaRowsWritten += q.numRowsAffected();
                }
        }
        bench::SetRows letters(db, QStringLiteral("ogr.DERSALMA1"), {QStringLiteral("YHARFNOT"), QStringLiteral("LOG")},
                               {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                QStringLiteral("DONEM")});
        for (const RowKey &k : std::as_const(letterRows))
            letters.add({QStringLiteral("CC"), QStringLiteral("BENCH&30/01/2013&BIRNOTHSP(HNKAYDET)"), k.k[0], k.k[1], k.k[2], k.k[3], k.k[4],
                         k.k[5], k.k[6], k.k[7], k.k[8]});
        letters.flush();
        failures += int(letters.failures());
        lettersWritten = letters.rows();
        QSqlQuery close = prepared(QStringLiteral("UPDATE ogr.TSIFRE SET USR = ?, TARIH = ?, SAAT = ? WHERE BK = ? AND AY = ? AND DN = ?"));
        exec(close, {QStringLiteral("BENCH"), today, QStringLiteral("10:00"), unit, Year, Term});
    }
};

Sample wholeRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int unit = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // What the window holds before the click, as on the program's side: the unit's
        // courses after their check; the run grades those whose check allows it.
        QList<QVariantList> graded;
        {
            Session session(database, unit);
            CourseList list = loadUnitCourses(session.c, Year, Term);
            checkCourses(session.c, list.courses, nullptr);
            for (const CourseEntry &e : std::as_const(list.courses)) {
                const bool relative = e.DRST == u"BG";
                if (!relative || !(e.ST.isEmpty() || e.ST == u"-" || e.ST == u"+" || e.ST == u"O"))
                    graded << QVariantList{e.ders.DBIRKOD, e.ders.DBOLKOD, e.ders.DKOD};
            }
        }
        BareRun bare{database, unit, graded};
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            bare.run();
            database.connection().rollback();
        });
        *note = QStringLiteral("%1 courses graded, %2 course rows, %3 GPA rows, %4 letters, %5 failures, %6 rows read, %7")
                    .arg(bare.coursesListed)
                    .arg(bare.courseRowsWritten)
                    .arg(bare.gpaRowsWritten)
                    .arg(bare.lettersWritten)
                    .arg(bare.failures)
                    .arg(bare.read)
                    .arg(maxRss());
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
    long long rows = 0, graded = 0;
    for (const CourseOutcome &o : r.courses) {
        rows += o.rowCount;
        graded += o.skipped ? 0 : 1;
    }
    *note = QStringLiteral("%1 courses graded, %2 course rows, %3 GPA rows, %4 letters, %5 failures, %6")
                .arg(graded)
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
         QStringLiteral("same reads, results and equivalences too; course rows and letters set-wise, the rest prepared, one transaction")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
