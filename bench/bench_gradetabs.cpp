// The grade tabs of the course-and-grade window on the generated university, each side in
// one transaction that is rolled back, so that every run meets the same data:
//   - "GANO HESAPLA" with "GANO KAYDET" over the largest unit (its students found as the
//     tab finds them, its list kept in a file as the tab keeps it; again over its first departments
//     holding half its students, whose peak memory should be the same), against a bare pass that reads the same rows through the engine's
//     client library (students, registration operations, stored GPA rows, course rows with
//     their offers and the three result tables) and writes a GPA row per registered term
//     twice (the term values, then the five values), adding those not stored yet;
//   - "BUL" with "HARF NOTU KAYDET" over the same units, against a bare pass that reads the
//     same rows and writes the final letter of every course row of the registered terms;
//   - the make-up comparison list of the largest department, against a bare read of the
//     same rows (the department's row, its rows of the three result tables and of the GPA
//     rows, its course rows from 2005 on that carry a mark and the course rows of result
//     rows not listed) that makes the same lines in the same order;
//   - the make-up load of a year ("Ders Getir" of the make-up evaluation tab, every term),
//     against a bare read of the same rows (the year's course rows under the tab's
//     conditions, the identities of their students, the year's summer web rows and the
//     weights of the year) that picks the same entries and works out their success marks;
//   - "Bütünleme Notlarını Değerlendir" over the first students of that list (about 1,000
//     entries), against a bare pass that reads the
//     year's make-up rows and the students' course and GPA rows and writes the make-up
//     rows, the course rows, a GPA row per registered term twice and every final letter.
//   - the summer-school list of a whole summer (every own student's web rows), against a
//     bare read of the same rows (the summer's web rows, the identities of their students,
//     the course rows of the registered ones, the course names, lock codes and, when needed,
//     equivalences) that makes the same entries and drops the same results;
//   - the save of that list with its follow-up (course rows still missing, summer rows,
//     summer marks in the course rows, every registered term's GPA and the final letters
//     of the saved students), against a bare pass that writes the same rows and does the
//     bare follow-up of the make-up store (its GPA rows up to the summer's year, as the
//     save's follow-up writes them); the summer's results arrive partly for courses not
//     yet in the students' rows, so that both sides add course rows.
// The bare sides read through bench::DirectRows; they write the GPA rows and the final letters
// set-wise (bench::SetRows: arrays of a few thousand rows a statement on PostgreSQL, one
// statement stepped per row through SQLite's own API), and so the make-up store's rows; the
// summer save's own rows (an update, or an insert where it changed none) with plain prepared
// statements.
// The notes of the writing paths give, on both sides, what the program counts (GPA rows,
// letters, students and rows stored, failures); the bare side adds its rows read and
// written. The notes of the reading paths give, on both sides, the program's count of
// entries or lines with a few counts and a checksum of what they hold.

#include "benchkit.h"
#include "grading/butteklst.h"
#include "grading/gradelookups.h"
#include "grading/gradetabs.h"
#include "grading/makeupeval.h"
#include "grading/scales.h"
#include "grading/yazkaydet_followup.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QHash>
#include <QSet>

#include <functional>

using namespace ogris;
using namespace ogris::grading;
using bench::Sample;
using bench::Side;

namespace {

constexpr int Year = 2012;
constexpr int Term = 1;

QStringList largest(db::Database &database);

// The largest unit's first departments holding about half its students (largest()'s
// parameters, and the last of those departments): the GPA and letter runs over them show
// that their memory does not follow the size of what they run over.
QStringList halfUnit(db::Database &database)
{
    const QStringList params = largest(database);
    const QString unit = params.value(0);
    QList<QPair<int, long long>> departments;
    long long all = 0;
    db::Cursor cur = database.query(QStringLiteral("SELECT BOLKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE BIRKOD = ? GROUP BY BOLKOD ORDER BY 1"),
                                    {unit.toInt()});
    while (cur.next().ok()) {
        departments.append({cur.value(0).toInt(), cur.value(1).toLongLong()});
        all += departments.last().second;
    }
    long long counted = 0;
    for (const auto &[department, students] : departments) {
        counted += students;
        if (2 * counted >= all)
            return params + QStringList{QString::number(department)};
    }
    return params;
}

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

// Binds `values` in order to a prepared statement and runs it; false when it failed.
bool execWith(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    return q.exec();
}

// The key of a course row or of one of its result rows: the student, and the course with
// its term.
struct RowKey {
    qint64 student;
    qint64 courseTerm;
    bool operator==(const RowKey &) const = default;
};
size_t qHash(const RowKey &k, size_t seed = 0) { return qHashMulti(seed, k.student, k.courseTerm); }

// The key columns of a direct read, found by their names at the first row. `of` reads every
// value of the row, as the list holds them, and answers its key.
struct KeyColumns {
    int at[9] = {-1};
    RowKey of(const bench::DirectRows &r)
    {
        if (at[0] < 0) {
            const char *names[] = {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM", "DBIRKOD", "DBOLKOD", "DKOD", "AKTYIL", "DONEM"};
            for (int i = 0; i < 9; ++i)
                at[i] = r.column(names[i]);
        }
        r.readAll();
        auto v = [&](int i) { return int(r.whole(at[i])); };
        return {StudentNumber{v(0), v(1), v(2), v(3)}.packed(), qint64(CourseCode{v(4), v(5), v(6)}.packed()) * 100000 + v(7) * 10 + v(8)};
    }
};

// The bare pass: the rows the tabs read, then the writes.
struct Bare {
    explicit Bare(db::Database &database, int unitCode = 0, int lastYear = 0) : db(database), unit(unitCode), gpaLastYear(lastYear) {}

    db::Database &db;
    int unit = 0;
    int lastDepartment = 0; // the unit's departments up to this one only (0: every one)
    // The condition on the unit (and its departments) and its values.
    QString unitWhere() const { return lastDepartment > 0 ? QStringLiteral(" WHERE BIRKOD = ? AND BOLKOD <= ?") : QStringLiteral(" WHERE BIRKOD = ?"); }
    QList<qint64> unitBinds() const { return lastDepartment > 0 ? QList<qint64>{unit, lastDepartment} : QList<qint64>{unit}; }
    int gpaLastYear = 0; // GPA rows of the terms up to this year only (0: every term)
    long long read = 0, written = 0;
    // As the program counts them: GPA rows and letters to write and those stored (a GPA
    // row once, though written twice: stored by its second write), writes that failed.
    long long gpaRows = 0, gpaStored = 0, letters = 0, lettersStored = 0, failures = 0;

    QSqlQuery prepared(const QString &sql)
    {
        QSqlQuery q(db.connection());
        bench::bareMode(q, db);
        q.prepare(sql);
        return q;
    }

    // Students with registered terms (term number per student) and the course rows of them.
    QHash<qint64, QSet<int>> registered;
    QList<QVariantList> courseRows; // key of every course row of a registered term
    // Every row of a direct read with every value read; answers the rows.
    long long drainDirect(const QString &sql, const QList<qint64> &binds)
    {
        bench::DirectRows r(db, sql, binds);
        long long n = 0;
        while (r.next()) {
            r.readAll();
            ++n;
        }
        return n;
    }
    // The registered terms of the registration operations `where` selects.
    void readOperations(const QString &where, const QList<qint64> &binds)
    {
        bench::DirectRows ops(db, QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED FROM ogr.KAYITISLEM1") + where, binds);
        while (ops.next()) {
            ++read;
            const QByteArrayView code = ops.text(6);
            if (code.startsWith('K') || code.startsWith('Y'))
                registered[StudentNumber{int(ops.whole(0)), int(ops.whole(1)), int(ops.whole(2)), int(ops.whole(3))}.packed()].insert(
                    int(ops.whole(4)) * 10 + int(ops.whole(5)));
        }
    }
    // The course rows `where` selects, every value read; the keys of those of registered
    // terms kept.
    void readCourseRows(const QString &where, const QList<qint64> &binds)
    {
        bench::DirectRows rows(db, QStringLiteral("SELECT * FROM ogr.DERSALMA1") + where, binds);
        KeyColumns key;
        while (rows.next()) {
            ++read;
            const RowKey k = key.of(rows);
            auto v = [&](int i) { return int(rows.whole(key.at[i])); };
            if (registered.value(k.student).contains(v(7) * 10 + v(8)))
                courseRows << QVariantList{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)};
        }
    }
    void readAll()
    {
        read += drainDirect(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KAYSEK FROM ogr.KIMLIK1 ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"), {});
        readOperations(unitWhere(), unitBinds());
        readGpaRows(unitWhere(), unitBinds());
        for (const char *t : {"ogr.butnot", "ogr.teknot", "ogr.YAZ"})
            read += drainDirect(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)) + unitWhere(), unitBinds());
        read += drainDirect(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSKRE, DEGSEK FROM ogr.DONDERSLER1"), {});
        readCourseRows(unitWhere() + QStringLiteral(" ORDER BY KAYYIL, BOLKOD, SIRNUM"), unitBinds());
    }

    // The stored GPA rows `where` selects, every value read; their keys (student, year × 10 +
    // term) kept.
    QSet<QPair<qint64, int>> gpaHave;
    void readGpaRows(const QString &where, const QList<qint64> &binds)
    {
        bench::DirectRows r(db, QStringLiteral("SELECT * FROM ogr.gano") + where, binds);
        int at[6] = {-1};
        while (r.next()) {
            if (at[0] < 0) {
                const char *names[] = {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM", "AKTYIL", "DONEM"};
                for (int i = 0; i < 6; ++i)
                    at[i] = r.column(names[i]);
            }
            ++read;
            r.readAll();
            auto v = [&](int i) { return int(r.whole(at[i])); };
            gpaHave.insert({StudentNumber{v(0), v(1), v(2), v(3)}.packed(), v(4) * 10 + v(5)});
        }
    }

    // Both passes set-wise (bench::SetRows), each a statement over many rows: the first
    // adds the rows not stored yet, as the program does, and changes the others.
    void writeGpaRows()
    {
        const QStringList keys{QStringLiteral("AKTYIL"), QStringLiteral("DONEM"), QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"),
                               QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};
        const QStringList columns{QStringLiteral("KRETOP"), QStringLiteral("AOTOP"), QStringLiteral("DGANO"), QStringLiteral("AGANO"),
                                  QStringLiteral("MGANO"), QStringLiteral("USR"), QStringLiteral("LOG")};
        for (int pass = 0; pass < 2; ++pass) {
            bench::SetRows put(db, QStringLiteral("ogr.gano"), columns, keys);
            bench::SetRows add(db, QStringLiteral("ogr.gano"), columns + keys);
            for (auto it = registered.cbegin(); it != registered.cend(); ++it) {
                const StudentNumber n = StudentNumber::fromPacked(it.key());
                for (int t : *it) {
                    if (gpaLastYear > 0 && t / 10 > gpaLastYear)
                        continue;
                    const QVariantList v{QStringLiteral("20.00"), QStringLiteral("50.00"), QStringLiteral("2.50"), QStringLiteral("2.50"),
                                         QStringLiteral("2.50"), QStringLiteral("BENCH"), QStringLiteral("BENCH&30/01/2013&dersnot(GANOKYDT)"),
                                         t / 10, t % 10, n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
                    (pass == 0 && !gpaHave.contains({it.key(), t}) ? add : put).add(v);
                    ++written;
                    gpaRows += pass == 0;
                }
            }
            put.flush();
            add.flush();
            failures += put.failures() + add.failures();
            if (pass == 1)
                gpaStored += put.rows();
        }
    }

    // Set-wise (bench::SetRows): a statement over many rows.
    void writeLetters()
    {
        bench::SetRows put(db, QStringLiteral("ogr.DERSALMA1"), {QStringLiteral("YHARFNOT"), QStringLiteral("TUSR"), QStringLiteral("LOG")},
                           {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                            QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                            QStringLiteral("DONEM")});
        for (const QVariantList &k : courseRows) {
            put.add(QVariantList{QStringLiteral("CC"), QStringLiteral("&BENCH&30/01/2013&*yhnkaydet"), QStringLiteral("BENCH&30/01/2013&DERSNOT(YHNKYDT)")}
                    + k);
            ++written;
            ++letters;
        }
        put.flush();
        failures += put.failures();
        lettersStored += put.rows();
    }
};

// With OGRIS_BENCH_DIGEST set, the program's side of a unit run, of the make-up store and
// of the summer save names a SHA-1 of what the runs write, taken before the rollback:
// every course row whole (final letters with their history and audit path, make-up and
// summer marks, rows added), every stored GPA row, make-up row and summer row, in the order
// of their keys. Two builds that write the same rows name the same digest (the time it
// takes is then no measurement).
bool digestWanted() { return qEnvironmentVariableIsSet("OGRIS_BENCH_DIGEST"); }

QString writtenDigest(db::Database &database)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const char *reads[] = {"SELECT * FROM ogr.DERSALMA1 ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM",
                           "SELECT * FROM ogr.gano ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM",
                           "SELECT * FROM ogr.butnot ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM",
                           "SELECT * FROM ogr.YAZ ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM"};
    long long rows = 0;
    for (const char *sql : reads) {
        QSqlQuery q(database.connection());
        q.setForwardOnly(true);
        if (!q.exec(QString::fromLatin1(sql)))
            return QStringLiteral("digest failed: ") + q.lastError().text();
        const int columns = q.record().count();
        while (q.next()) {
            ++rows;
            QByteArray line;
            for (int i = 0; i < columns; ++i)
                line += q.value(i).toString().toUtf8() + '\t';
            hash.addData(line + '\n');
        }
        hash.addData(QByteArrayView("--\n"));
    }
    return QStringLiteral("written digest %1 over %2 rows").arg(QString::fromLatin1(hash.result().toHex())).arg(rows);
}

// A run over one unit's students (the first parameter; with a fourth, over its departments
// up to that one), each side in a transaction that is
// rolled back: the bare pass reads every row and writes with `bareWrite`; the program's side
// runs `engine` on the students the tab finds, and `describe` names what it did.
Sample unitRun(db::Database &database, Side side, const QStringList &params, QString *note, void (Bare::*bareWrite)(),
               const std::function<void(Context &, const QList<TabStudent> &)> &engine, const std::function<QString()> &describe)
{
    const int unit = params.value(0).toInt();
    const int lastDepartment = params.value(3).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        Bare bare{database, unit};
        bare.lastDepartment = lastDepartment;
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            bare.readAll();
            (bare.*bareWrite)();
            database.connection().rollback();
        });
        *note = bareWrite == &Bare::writeGpaRows
                    ? QStringLiteral("%1 GPA rows, %2 stored, %3 failures").arg(bare.gpaRows).arg(bare.gpaStored).arg(bare.failures)
                    : QStringLiteral("%1 letters, %2 stored, %3 failures").arg(bare.letters).arg(bare.lettersStored).arg(bare.failures);
        *note += QStringLiteral("; %1 rows read, %2 written").arg(bare.read).arg(bare.written);
        return s;
    }
    Session session(database);
    const bool digest = digestWanted();
    QString written;
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        QList<TabStudent> students = unitStudents(session.c, unit);
        if (lastDepartment > 0)
            students.removeIf([&](const TabStudent &t) { return t.ogr.BOLKOD > lastDepartment; });
        engine(session.c, students);
        if (digest)
            written = writtenDigest(database);
        tx.rollback();
    });
    *note = describe();
    if (digest)
        *note += QStringLiteral("; ") + written;
    return s;
}

// The tab's list is kept as the window keeps it, in a file, and stored from there.
Sample gpaRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    GpaEntries entries;
    GpaStoreReport stored;
    return unitRun(
        database, side, params, note, &Bare::writeGpaRows,
        [&](Context &c, const QList<TabStudent> &students) {
            int say = 0;
            entries.clear();
            gpaList(c, students, {}, &say, entries);
            stored = storeGpaList(c, entries, QStringLiteral("ganokaydet - dersnot"), false);
        },
        [&] {
            return QStringLiteral("%1 GPA rows, %2 stored, %3 failures")
                .arg(entries.size())
                .arg(stored.stored)
                .arg(stored.failures.size());
        });
}

Sample letterRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    LetterEntries entries;
    StoreReport stored;
    return unitRun(
        database, side, params, note, &Bare::writeLetters,
        [&](Context &c, const QList<TabStudent> &students) {
            int counter = 0;
            entries.clear();
            reevaluateLetters(c, students, {}, &counter, entries);
            stored = storeLetters(c, entries, QStringLiteral("yhnkaydet"));
        },
        [&] {
            return QStringLiteral("%1 letters, %2 stored, %3 failures")
                .arg(entries.size())
                .arg(stored.stored)
                .arg(stored.failures.size());
        });
}

// The make-up comparison list's count line, on both sides.
QString comparisonNote(qsizetype lines, qsizetype alone, qsizetype withRow)
{
    return QStringLiteral("%1 lines, %2 of result rows alone, %3 of them with a course row").arg(lines).arg(alone).arg(withRow);
}

Sample comparison(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int bir = params.value(1).toInt();
    const int bol = params.value(2).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // The department's name and equivalence code (the list's selection), the three result
        // tables and the GPA rows of the selection, the course rows from 2005 on that carry a
        // mark, then the course rows of result rows not listed; the lines in the list's order
        // (term, student, course; the course rows' lines first, then those of each result
        // table), sorted here. Every read goes through DirectRows.
        qsizetype lines = 0, alone = 0, withRow = 0;
        const Sample s = bench::measure(server, [&] {
            int esd = 0;
            {
                bench::DirectRows dep(database, QStringLiteral("SELECT BOLADI, ESDBLKD FROM ogr.BOLUM1 WHERE BIRKOD = ? AND BOLKOD = ?"), {bir, bol});
                if (dep.next())
                    esd = dep.text(1).toByteArray().trimmed().toInt();
            }
            const char *results[] = {"ogr.YAZ", "ogr.butnot", "ogr.teknot"}; // the order their lines are made in
            const QList<qint64> keys{esd / 100, esd % 100};
            QList<RowKey> resultRows[3];
            for (int t = 0; t < 3; ++t) {
                bench::DirectRows q(database, QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? AND BOLKOD = ?").arg(QLatin1String(results[t])), keys);
                KeyColumns key;
                while (q.next())
                    resultRows[t] << key.of(q);
            }
            {
                bench::DirectRows q(database, QStringLiteral("SELECT * FROM ogr.gano WHERE BIRKOD = ? AND BOLKOD = ?"), keys);
                while (q.next())
                    q.readAll();
            }
            const auto byTerm = [](const RowKey &a, const RowKey &b) {
                return std::tuple(a.courseTerm % 100000, a.student, a.courseTerm) < std::tuple(b.courseTerm % 100000, b.student, b.courseTerm);
            };
            QList<RowKey> list;
            QSet<RowKey> listed;
            {
                bench::DirectRows rows(database,
                                       QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE BIRKOD = ? AND BOLKOD = ? AND AKTYIL >= 2005 "
                                                      "AND (CHAYILSONU <> '' OR (TEKNOT <> '' AND TEKNOT <> '0') OR YAZ <> 0)"),
                                       keys);
                KeyColumns key;
                int makeUp = -1, single = -1, summer = -1;
                while (rows.next()) {
                    if (makeUp < 0) {
                        makeUp = rows.column("CHAYILSONU");
                        single = rows.column("TEKNOT");
                        summer = rows.column("YAZ");
                    }
                    bool number = false;
                    rows.text(makeUp).toByteArray().trimmed().toDouble(&number);
                    if (number || rows.text(single).toByteArray().trimmed().toDouble() != 0 || rows.real(summer) != 0)
                        list << key.of(rows);
                }
            }
            std::sort(list.begin(), list.end(), byTerm);
            listed = QSet<RowKey>(list.cbegin(), list.cend());
            QSet<RowKey> courseRows;
            for (int t = 0; t < 3; ++t) {
                if (std::all_of(resultRows[t].cbegin(), resultRows[t].cend(), [&](const RowKey &k) { return listed.contains(k); }))
                    continue;
                bench::DirectRows q(
                    database,
                    QStringLiteral("SELECT a.* FROM %1 r JOIN ogr.DERSALMA1 a ON a.KAYYIL = r.KAYYIL AND a.BIRKOD = r.BIRKOD AND a.BOLKOD = r.BOLKOD "
                                   "AND a.SIRNUM = r.SIRNUM AND a.DBIRKOD = r.DBIRKOD AND a.DBOLKOD = r.DBOLKOD AND a.DKOD = r.DKOD "
                                   "AND a.AKTYIL = r.AKTYIL AND a.DONEM = r.DONEM WHERE r.BIRKOD = ? AND r.BOLKOD = ?")
                        .arg(QLatin1String(results[t])),
                    keys);
                KeyColumns key;
                while (q.next())
                    courseRows.insert(key.of(q));
            }
            for (QList<RowKey> &table : resultRows) {
                std::sort(table.begin(), table.end(), byTerm);
                for (const RowKey &k : table)
                    if (!listed.contains(k)) {
                        listed.insert(k);
                        list << k;
                        ++alone;
                        withRow += courseRows.contains(k);
                    }
            }
            lines = list.size();
        });
        *note = comparisonNote(lines, alone, withRow);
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
    // A line of a result row alone carries an "x" (a course row's line never does).
    qsizetype alone = 0, withRow = 0;
    for (const ComparisonLine &x : l.lines)
        if (x.ST.contains(QLatin1Char('x'))) {
            ++alone;
            withRow += x.flag(1) == QLatin1Char('d');
        }
    *note = comparisonNote(l.lines.size(), alone, withRow);
    return s;
}

// ------------------------------------------------------------------ make-up evaluation

// The year whose course rows carry the most make-up marks of registered students.
QStringList makeUpYear(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT d.AKTYIL, COUNT(*) FROM ogr.DERSALMA1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL "
                                                   "AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
                                                   "WHERE k.OGRSTA = 'K' AND d.CHAYILSONU <> '' GROUP BY d.AKTYIL ORDER BY 2 DESC, 1 DESC"));
    return cur.next().ok() ? QStringList{cur.value(0).toString()} : QStringList{QString::number(Year)};
}

MakeUpLoad loadYear(Context &c, int year, MakeUpEntries &into)
{
    MakeUpRequest r;
    r.year = year;
    r.termOption = 3;
    return loadMakeUps(c, r, into);
}

const QString makeUpWhere = QStringLiteral(
    "d.AKTYIL = ? AND d.CHAYILSONU <> '' AND d.ILKDUR <> 'A' AND d.ILKDUR <> 'M' AND d.KAYITDUR <> 'M' AND d.SONDUR <> 'M' AND d.SONDUR <> 'D' "
    "AND d.SONDUR <> 'U' AND d.SONUC <> 'MUAF'");

// The make-up load's count line, on both sides.
QString makeUpLoadNote(qsizetype entries, qsizetype noWeights, qint64 marks)
{
    return QStringLiteral("%1 entries, %2 without weights, success marks %3").arg(entries).arg(noWeights).arg(marks);
}

// A mark text read as a number: whether it is one, and its value.
bool markNumber(QByteArrayView v, double *value)
{
    bool ok = false;
    *value = v.toByteArray().trimmed().toDouble(&ok);
    return ok;
}

Sample makeUpLoadRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // The identities of the year's students and the year's summer web rows, each in one
        // read, then the course rows: those with a make-up mark other than 0, of a registered
        // student and without a summer web mark, each with its success mark from the unit's
        // weights of the term (read once). A retake without a midterm would take the one of
        // its earlier attempt; the generated university has none among these rows.
        qsizetype entries = 0, noWeights = 0;
        qint64 marks = 0;
        const Sample s = bench::measure(server, [&] {
            QSet<qint64> registered;
            {
                bench::DirectRows ids(database,
                                      QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA, k.KAYSEK "
                                                     "FROM ogr.KIMLIK1 k WHERE EXISTS (SELECT 1 FROM ogr.DERSALMA1 d WHERE d.KAYYIL = k.KAYYIL "
                                                     "AND d.BIRKOD = k.BIRKOD AND d.BOLKOD = k.BOLKOD AND d.SIRNUM = k.SIRNUM AND ")
                                          + makeUpWhere + QLatin1Char(')'),
                                      {year});
                while (ids.next())
                    if (ids.text(6) == "K")
                        registered.insert(StudentNumber{int(ids.whole(0)), int(ids.whole(1)), int(ids.whole(2)), int(ids.whole(3))}.packed());
            }
            // Per student number and course, the web row last in the order of term, subcode and
            // the other-university mark decides.
            struct Web {
                int term, sub;
                QString other;
                double mark;
            };
            QHash<QPair<QString, quint32>, Web> web;
            {
                bench::DirectRows w(
                    database, QStringLiteral("SELECT OGRNO, DBIRKOD, DBOLKOD, DKOD, DONEM, DALTKOD, DISUNIVER, SINAVI FROM ogr.yazwebders WHERE AKTYIL = ?"),
                    {year});
                while (w.next()) {
                    const Web row{int(w.whole(4)), int(w.whole(5)), QString::fromUtf8(w.text(6)).trimmed(), w.real(7)};
                    const QPair<QString, quint32> k{QString::fromUtf8(w.text(0)).trimmed(),
                                                    CourseCode{int(w.whole(1)), int(w.whole(2)), int(w.whole(3))}.packed()};
                    auto it = web.find(k);
                    if (it == web.end() || std::tie(it->term, it->sub, it->other) < std::tie(row.term, row.sub, row.other))
                        web.insert(k, row);
                }
            }
            QHash<int, std::pair<double, double>> weights; // unit and term -> the midterm's and the make-up's share
            {
                bench::DirectRows p(database, QStringLiteral("SELECT BIRKODU, DONEM, ASY, BSY FROM ogr.PARAMETRE1 WHERE AKTYIL = ?"), {year});
                while (p.next())
                    weights.insert(int(p.whole(0)) * 10 + int(p.whole(1)), {std::round(p.real(2)), std::round(p.real(3))});
            }
            bench::DirectRows rows(database,
                                   QStringLiteral("SELECT * FROM ogr.DERSALMA1 d WHERE ") + makeUpWhere
                                       + QStringLiteral(" ORDER BY d.BIRKOD, d.KAYYIL, d.BOLKOD, d.SIRNUM, d.DBIRKOD, d.DBOLKOD, d.DKOD"),
                                   {year});
            int at[10] = {-1};
            while (rows.next()) {
                if (at[0] < 0) {
                    const char *names[] = {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM", "DBIRKOD", "DBOLKOD", "DKOD", "CHAYILSONU", "CHAARANOT", "DONEM"};
                    for (int i = 0; i < 10; ++i)
                        at[i] = rows.column(names[i]);
                }
                rows.readAll();
                double makeUp = 0;
                if (!markNumber(rows.text(at[7]), &makeUp) || makeUp == 0)
                    continue;
                const StudentNumber n{int(rows.whole(at[0])), int(rows.whole(at[1])), int(rows.whole(at[2])), int(rows.whole(at[3]))};
                const auto found = web.constFind({n.text(), CourseCode{int(rows.whole(at[4])), int(rows.whole(at[5])), int(rows.whole(at[6]))}.packed()});
                if ((found != web.cend() && found->mark > 0 && found->mark < 101) || !registered.contains(n.packed()))
                    continue;
                ++entries;
                const auto share = weights.constFind(n.BIRKOD * 10 + int(rows.whole(at[9])));
                if (share == weights.cend()) {
                    ++noWeights;
                    continue;
                }
                if (makeUp < 101) {
                    double midterm = 0;
                    const bool withMidterm = markNumber(rows.text(at[8]), &midterm) && midterm > 0 && midterm < 101;
                    marks += qint64(std::floor(((withMidterm ? midterm * share->first : 0) + makeUp * share->second) / 100 + 0.5));
                }
            }
        });
        *note = makeUpLoadNote(entries, noWeights, marks);
        return s;
    }
    Session session(database);
    MakeUpLoad l;
    MakeUpEntries entries;
    const Sample s = bench::measure(server, [&] { l = loadYear(session.c, year, entries); });
    qsizetype noWeights = 0;
    qint64 marks = 0;
    for (qsizetype from = 0; from < entries.size(); from += 4096)
        for (const MakeUpEntry &e : entries.mid(from, 4096)) {
            noWeights += e.noWeights;
            marks += e.BSRBUT.toLongLong();
        }
    *note = makeUpLoadNote(entries.size(), noWeights, marks) + (l.stopped ? QStringLiteral(", stopped: ") + l.message : QString());
    return s;
}

// The bare follow-up of a store over some students: their registration operations, GPA
// rows, result rows and course rows read in batches of 100 students, then a GPA row per
// registered term (up to bare.gpaLastYear) written twice and the final letter of every
// course row of those terms; counted in `bare`.
void bareFollowUp(Bare &bare, const QSet<qint64> &students)
{
    const QList<qint64> all(students.cbegin(), students.cend());
    for (qsizetype from = 0; from < all.size(); from += 100) {
        QStringList terms;
        QList<qint64> binds;
        for (qsizetype i = from; i < std::min(all.size(), from + 100); ++i) {
            const StudentNumber n = StudentNumber::fromPacked(all[i]);
            terms << QStringLiteral("(KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?)");
            binds << n.KAYYIL << n.BIRKOD << n.BOLKOD << n.SIRNUM;
        }
        const QString where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
        bare.readOperations(where, binds);
        bare.readGpaRows(where, binds);
        for (const char *t : {"ogr.butnot", "ogr.teknot", "ogr.YAZ"})
            bare.read += bare.drainDirect(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)) + where, binds);
        bare.readCourseRows(where, binds);
    }
    bare.writeGpaRows();
    bare.writeLetters();
}

Sample makeUpStoreRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    Session session(database);
    // Before the click: the list loaded and evaluated (not timed), cut to its first
    // students with about 1,000 entries (a whole year's store runs for minutes).
    QList<MakeUpEntry> first;
    MakeUpEntries entries;
    {
        MakeUpEntries all;
        loadYear(session.c, year, all);
        qsizetype cut = std::min<qsizetype>(all.size(), 1000);
        while (cut > 0 && cut < all.size() && all.at(cut).OGRNUM == all.at(cut - 1).OGRNUM)
            ++cut;
        first = all.mid(0, cut);
        for (const MakeUpEntry &e : std::as_const(first))
            entries.append(e);
    }
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        Bare bare{database};
        long long storedStudents = 0;
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            QSet<QString> have;
            {
                bench::DirectRows stored(database, QStringLiteral("SELECT * FROM ogr.butnot WHERE AKTYIL = ?"), {year});
                KeyColumns key;
                while (stored.next()) {
                    ++bare.read;
                    key.of(stored);
                    auto v = [&](int i) { return int(stored.whole(key.at[i])); };
                    have.insert(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9").arg(v(0)).arg(v(1)).arg(v(2)).arg(v(3)).arg(v(4)).arg(v(5)).arg(v(6)).arg(v(7)).arg(v(8)));
                }
            }
            const QStringList keys{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                   QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                   QStringLiteral("DONEM")};
            const QStringList columns{QStringLiteral("BUTNOT"), QStringLiteral("ENOT4"), QStringLiteral("EHARFNOT"), QStringLiteral("NUMBASNOT"),
                                      QStringLiteral("USRNAME"), QStringLiteral("TARIH"), QStringLiteral("LOG")};
            QSet<qint64> students;
            {
                bench::SetRows update(database, QStringLiteral("ogr.butnot"), columns, keys);
                bench::SetRows insert(database, QStringLiteral("ogr.butnot"), columns + keys);
                bench::SetRows row(database, QStringLiteral("ogr.DERSALMA1"), {QStringLiteral("CHAYILSONU"), QStringLiteral("LOG")}, keys);
                for (const MakeUpEntry &e : first) {
                    if (e.noWeights)
                        continue;
                    const QVariantList k{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM, e.DBIRKOD, e.DBOLKOD, e.DKOD, e.AKTYIL, e.DONEM};
                    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                                            .arg(e.KAYYIL).arg(e.BIRKOD).arg(e.BOLKOD).arg(e.SIRNUM).arg(e.DBIRKOD).arg(e.DBOLKOD).arg(e.DKOD)
                                            .arg(e.AKTYIL).arg(e.DONEM);
                    (have.contains(key) ? update : insert)
                        .add(QVariantList{e.BUTNOT.toDouble(), e.NOT4BUT, e.HARFNOTBUT, e.BSRBUT.toDouble(), QStringLiteral("BENCH"), QDate(2013, 1, 30),
                                          QStringLiteral("BENCH&30/01/2013&dersnot(butnotkaydet)")}
                             + k);
                    row.add(QVariantList{e.BUTNOT.toString(), QStringLiteral("BENCH&30/01/2013&DERSNOT(butnotkaydet)")} + k);
                    bare.written += 2;
                    students.insert(StudentNumber{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM}.packed());
                }
                // Written before the follow-up reads the students' rows.
                update.flush();
                insert.flush();
                row.flush();
                bare.failures += update.failures() + insert.failures() + row.failures();
            }
            storedStudents = students.size();
            bareFollowUp(bare, students);
            database.connection().rollback();
        });
        *note = QStringLiteral("%1 entries, %2 students stored, %3 GPA rows, %4 letters, %5 failures; %6 rows read, %7 written")
                    .arg(first.size())
                    .arg(storedStudents)
                    .arg(bare.gpaRows)
                    .arg(bare.letters)
                    .arg(bare.failures)
                    .arg(bare.read)
                    .arg(bare.written);
        return s;
    }
    MakeUpStore stored;
    QString written;
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        stored = storeMakeUps(session.c, entries);
        if (digestWanted())
            written = writtenDigest(database);
        tx.rollback();
    });
    *note = QStringLiteral("%1 entries, %2 students stored, %3 GPA rows, %4 letters, %5 failures")
                .arg(first.size())
                .arg(stored.storedStudents)
                .arg(stored.gpa)
                .arg(stored.letters)
                .arg(stored.failures.size());
    if (!written.isEmpty())
        *note += QStringLiteral("; ") + written;
    return s;
}

// ------------------------------------------------------------------ summer school

// The summer with the most web rows of own students, and the term of the lock codes.
QStringList summerYear(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT AKTYIL, COUNT(*) FROM ogr.yazwebders WHERE DISUNIVER IS NULL OR DISUNIVER <> 'E' "
                                                   "GROUP BY AKTYIL ORDER BY 2 DESC, 1 DESC"));
    return {cur.next().ok() ? QString::number(cur.value(0).toInt()) : QString::number(Year), QStringLiteral("2")};
}

SummerList summerList(Context &c, const QStringList &params)
{
    SummerSearch s;
    s.year = params.value(0).toInt();
    s.term = params.value(1).toInt();
    return findSummerEntries(c, s);
}

// The summer list's count line, on both sides.
QString summerListNote(qsizetype entries, qsizetype plus, qsizetype unnamed, qsizetype unlocked, qint64 marks)
{
    return QStringLiteral("%1 entries, %2 without a course row, %3 without a course name, %4 without a lock code, success marks %5")
        .arg(entries)
        .arg(plus)
        .arg(unnamed)
        .arg(unlocked)
        .arg(marks);
}

// A mark of a summer web row in hundredths; -1 when there is none or it is negative.
qint64 summerHundredths(const bench::DirectRows &r, int i)
{
    if (r.isNull(i))
        return -1;
    const qint64 h = std::llround(r.real(i) * 100);
    return h < 0 ? -1 : h;
}

// A text of a direct read without its trailing blanks.
QString trimmedText(const bench::DirectRows &r, int i) { return QString::fromUtf8(r.text(i)).trimmed(); }

Sample summerListRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    const int term = params.value(1).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // The summer's web rows of own students; the identities of their students, the course
        // names of the summer's year and the lock codes of the term; the course rows of the
        // registered ones and, when a course of another unit has no course row, the
        // equivalences; then the entries: each web row of a registered student with its
        // success mark (0.3 × first + 0.7 × second exam), its target (the course, or the
        // course it first replaced), the last attempt at the target up to the summer and
        // the letter, less the results worse than the grade held for that attempt. The students
        // are joined in the order of their numbers, so that their rows are met in the order of
        // the indexes.
        const QString web = QStringLiteral("FROM ogr.yazwebders WHERE SINAVII IS NOT NULL AND COALESCE(RTRIM(DISUNIVER), '') = '' AND AKTYIL = ?");
        const QString numbers = QStringLiteral("(SELECT DISTINCT CAST(SUBSTR(OGRNO, 1, 4) AS INTEGER) AS A, CAST(SUBSTR(OGRNO, 5, 2) AS INTEGER) AS B, "
                                               "CAST(SUBSTR(OGRNO, 7, 2) AS INTEGER) AS C, CAST(SUBSTR(OGRNO, 9, 3) AS INTEGER) AS D ")
                                + web + QStringLiteral(" ORDER BY 1, 2, 3, 4) w JOIN ogr.KIMLIK1 k ON k.KAYYIL = w.A AND k.BIRKOD = w.B AND k.BOLKOD = w.C AND k.SIRNUM = w.D");
        qsizetype entries = 0, plus = 0, unnamed = 0, unlocked = 0;
        qint64 marks = 0;
        const Sample s = bench::measure(server, [&] {
            struct WebRow {
                QString ogrno;
                int bir, bol, kod;
                qint64 first, second;
            };
            QList<WebRow> rows;
            {
                bench::DirectRows w(database,
                                    QStringLiteral("SELECT OGRNO, DBIRKOD, DBOLKOD, DKOD, SINAVI, SINAVII ") + web
                                        + QStringLiteral(" ORDER BY OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD"),
                                    {year});
                while (w.next())
                    rows.append({trimmedText(w, 0), int(w.whole(1)), int(w.whole(2)), int(w.whole(3)), summerHundredths(w, 4), summerHundredths(w, 5)});
            }
            QSet<qint64> registered;
            {
                bench::DirectRows ids(
                    database, QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA, k.KAYSEK FROM ") + numbers, {year});
                while (ids.next())
                    if (ids.text(6) == "K")
                        registered.insert(StudentNumber{int(ids.whole(0)), int(ids.whole(1)), int(ids.whole(2)), int(ids.whole(3))}.packed());
            }
            QHash<QPair<quint32, int>, QString> names;
            {
                bench::DirectRows n(database, QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DONEM, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL = ?"), {year});
                while (n.next())
                    names.insert({CourseCode{int(n.whole(0)), int(n.whole(1)), int(n.whole(2))}.packed(), int(n.whole(3))}, trimmedText(n, 4));
            }
            QHash<int, QString> locks;
            {
                bench::DirectRows l(database, QStringLiteral("SELECT BIRKODU, KILIT FROM ogr.PARAMETRE1 WHERE AKTYIL = ? AND DONEM = ?"), {year, term});
                while (l.next())
                    locks.insert(int(l.whole(0)), trimmedText(l, 1));
            }
            struct Attempt {
                quint32 course;
                int year, term;
                QString ILKDUR, HARFNOT;
                qint64 four, mark; // the 4-point grade in hundredths, the success mark
            };
            QHash<qint64, QList<Attempt>> attempts;
            {
                bench::DirectRows a(database, QStringLiteral("SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, d.DBIRKOD, d.DBOLKOD, d.DKOD, d.AKTYIL, d.DONEM, "
                                                      "d.ILKDUR, d.HARFNOT, d.NOT4, d.NUMBASNOT FROM ")
                                           + numbers
                                           + QStringLiteral(" JOIN ogr.DERSALMA1 d ON d.KAYYIL = k.KAYYIL AND d.BIRKOD = k.BIRKOD AND d.BOLKOD = k.BOLKOD "
                                                            "AND d.SIRNUM = k.SIRNUM WHERE k.OGRSTA = 'K'"),
                                       {year});
                while (a.next())
                    attempts[StudentNumber{int(a.whole(0)), int(a.whole(1)), int(a.whole(2)), int(a.whole(3))}.packed()].append(
                        {CourseCode{int(a.whole(4)), int(a.whole(5)), int(a.whole(6))}.packed(), int(a.whole(7)), int(a.whole(8)),
                         QString::fromUtf8(a.text(9)), trimmedText(a, 10), std::llround(a.real(11) * 100), std::llround(a.real(12))});
            }
            // The last attempt (year × 10 + term) at a course up to the summer, rows of status A left out.
            const auto last = [&](const QList<Attempt> &of, quint32 course) {
                int t = 0;
                for (const Attempt &x : of)
                    if (x.course == course && x.year <= year && x.ILKDUR != u"A")
                        t = std::max(t, x.year * 10 + x.term);
                return t;
            };
            // The course a course of another unit first replaced, by the equivalences read once.
            QHash<quint32, quint32> replaced;
            bool equivalences = false;
            for (const WebRow &r : rows) {
                const StudentNumber no = StudentNumber::fromTextLenient(r.ogrno);
                if (studentNumberFault(r.ogrno) != StudentNumberFault::None || !registered.contains(no.packed()))
                    continue;
                const QList<Attempt> held = attempts.value(no.packed());
                const quint32 course = CourseCode{r.bir, r.bol, r.kod}.packed();
                quint32 target = course; // 0: none
                if (r.bir != 0 && r.bir != no.BIRKOD && last(held, course) == 0) {
                    if (!equivalences) {
                        equivalences = true;
                        bench::DirectRows e(database,
                                            QStringLiteral("SELECT EDBIRKOD, EDBOLKOD, EDKOD, DBIRKOD, DBOLKOD, DKOD FROM ogr.ESDEGER1 "
                                                           "ORDER BY EDBIRKOD, EDBOLKOD, EDKOD, DKOD, AKTYIL, DONEM, DBIRKOD, DBOLKOD"),
                                            {});
                        while (e.next()) {
                            const quint32 other = CourseCode{int(e.whole(0)), int(e.whole(1)), int(e.whole(2))}.packed();
                            if (!replaced.contains(other))
                                replaced.insert(other, CourseCode{int(e.whole(3)), int(e.whole(4)), int(e.whole(5))}.packed());
                        }
                    }
                    target = replaced.value(course, 0);
                }
                const int at = target ? last(held, target) : 0;
                // The success mark: the exams' shares in thousandths, rounded half up.
                const qint64 thousandths = (r.first >= 0 ? 3 * r.first : 0) + (r.second >= 0 ? 7 * r.second : 0);
                const qint64 mark = (thousandths + 500) / 1000;
                const QString grade = no.KAYYIL < 2005 ? grading::HARFGECIS(Decimal(mark)) : grading::HARFYENI(Decimal(mark));
                if (at != 0) {
                    const QString letter = grade.mid(6, 2).trimmed();
                    const qint64 four = std::llround(grade.left(4).toDouble() * 100);
                    bool worse = false;
                    for (const Attempt &x : held)
                        if (x.course == target && x.year * 10 + x.term == at) {
                            worse = letter != x.HARFNOT ? !x.HARFNOT.isEmpty() && letter > x.HARFNOT : four == x.four ? x.mark > mark : x.four > four;
                            break;
                        }
                    if (worse)
                        continue;
                }
                ++entries;
                plus += at == 0;
                unnamed += names.value({course, r.kod % 2 != 0 ? 1 : 2}, QStringLiteral("?")) == u"?";
                unlocked += locks.value(no.BIRKOD, QStringLiteral("99")) == u"99";
                marks += mark;
            }
        });
        *note = summerListNote(entries, plus, unnamed, unlocked, marks);
        return s;
    }
    Session session(database);
    SummerList l;
    const Sample s = bench::measure(server, [&] { l = summerList(session.c, params); });
    qsizetype plus = 0, unnamed = 0, unlocked = 0;
    qint64 marks = 0;
    for (qsizetype i = 0; i < l.entries->size(); ++i) {
        const SummerEntry &e = l.entries->at(i);
        plus += e.ST == u"+";
        unnamed += e.DERSAD == u"?";
        unlocked += e.KILIT == u"99";
        marks += e.BAS_NOT.toLongLong();
    }
    *note = summerListNote(l.entries->size(), plus, unnamed, unlocked, marks) + (l.message.isEmpty() ? QString() : QStringLiteral(", ") + l.message);
    return s;
}

// Before a summer save: the students with an odd sequence number lose their course rows of
// the summer's courses of their own unit, so that their results arrive for courses not yet in
// their rows, as many of a real summer do, and the save adds those course rows (the
// generated summer retakes courses its students hold).
void withoutSummerCourseRows(db::Database &database, int year)
{
    const QString part = QStringLiteral("CAST(SUBSTR(OGRNO, %1, %2) AS INTEGER)");
    database.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD) IN (SELECT %1, %2, %3, %4,"
                                 " CAST(DBIRKOD AS INTEGER), CAST(DBOLKOD AS INTEGER), CAST(DKOD AS INTEGER) FROM ogr.yazwebders"
                                 " WHERE AKTYIL = ? AND SINAVII IS NOT NULL AND COALESCE(RTRIM(DISUNIVER), '') = ''"
                                 " AND %4 % 2 = 1 AND CAST(DBIRKOD AS INTEGER) = %2)")
                      .arg(part.arg(1).arg(4), part.arg(5).arg(2), part.arg(7).arg(2), part.arg(9).arg(3)),
                  {year});
}

Sample summerSaveRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    Session session(database);
    // Before the click (not timed): the course rows the summer's results arrive without
    // removed and the list found; the whole run is rolled back.
    db::Transaction outer(database);
    outer.begin();
    withoutSummerCourseRows(database, year);
    const std::unique_ptr<SummerEntries> listed = std::move(summerList(session.c, params).entries);
    const SummerEntries &entries = *listed;
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // The GPA rows of the terms up to the summer's year, as the save's follow-up writes them.
        Bare bare{database, 0, year};
        long long added = 0, stored = 0;
        const Sample s = bench::measure(server, [&] {
            const QString keys = QStringLiteral("AKTYIL = ? AND DONEM = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND KAYYIL = ? "
                                                "AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");
            QSqlQuery add(database.connection()), update(database.connection()), insert(database.connection()), row(database.connection());
            add.prepare(QStringLiteral("INSERT INTO ogr.DERSALMA1 (AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM, NUMBASNOT, "
                                       "ILKDUR, USRNAME, LOG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'I', 'BENCH', 'BENCH&30/01/2013&yazokulu')"));
            update.prepare(QStringLiteral("UPDATE ogr.YAZ SET VIZE = ?, FINALL = ?, BASNOT = ?, NOT4 = ?, HARFNOT = ?, SONUC = ?, USRNAME = ?, "
                                          "TARIH = ?, LOG = ? WHERE ") + keys);
            insert.prepare(QStringLiteral("INSERT INTO ogr.YAZ (VIZE, FINALL, BASNOT, NOT4, HARFNOT, SONUC, USRNAME, TARIH, LOG, AKTYIL, DONEM, "
                                          "DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            row.prepare(QStringLiteral("UPDATE ogr.DERSALMA1 SET YAZ = ?, SONDUR = ?, LOG = ? WHERE ") + keys);
            QSet<qint64> students;
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const SummerEntry e = entries.at(i);
                if (!e.hasTarget())
                    continue;
                const StudentNumber n = StudentNumber::fromTextLenient(e.OGR_NUM);
                const int year2 = e.YIL > 0 ? e.YIL : year, term = e.DONEM > 0 ? e.DONEM : summerCourseTerm(e.DERKOD.mid(4, 3).toInt());
                const QVariantList k{year2, term, e.DERKOD.left(2).toInt(), e.DERKOD.mid(2, 2).toInt(), e.DERKOD.mid(4, 3).toInt(),
                                     n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
                if (e.ST == u"+") {
                    const bool ok = execWith(add, k);
                    added += ok;
                    bare.failures += !ok;
                    ++bare.written;
                }
                const QVariantList v = QVariantList{e.VIZE, e.FINAL, e.BAS_NOT.toDouble(), e.NOT4, e.letter(),
                                                    e.BAS_NOT.toDouble() >= 50 ? QStringLiteral("GEÇTİ") : QStringLiteral("KALDI"),
                                                    QStringLiteral("BENCH"), QDate(2013, 1, 30), QStringLiteral("BENCH&30/01/2013&yazokulu")}
                                       + k;
                bool ok = execWith(update, v);
                if (ok && update.numRowsAffected() <= 0)
                    ok = execWith(insert, v);
                const QVariantList r = QVariantList{e.BAS_NOT.toDouble(), QStringLiteral("Y"), QStringLiteral("BENCH&30/01/2013&yazokulu")} + k;
                ok = execWith(row, r) && ok;
                stored += ok;
                bare.failures += !ok;
                bare.written += 2;
                students.insert(n.packed());
            }
            bareFollowUp(bare, students);
        });
        outer.rollback();
        *note = QStringLiteral("%1 entries, %2 course rows added, %3 stored, %4 GPA rows, %5 letters, %6 failures; %7 rows read, %8 written")
                    .arg(entries.size())
                    .arg(added)
                    .arg(stored)
                    .arg(bare.gpaRows)
                    .arg(bare.letters)
                    .arg(bare.failures)
                    .arg(bare.read)
                    .arg(bare.written);
        return s;
    }
    SummerSaveReport made, saved;
    FollowUp f;
    QString written;
    const Sample s = bench::measure(server, [&] {
        SummerEntries withRows;
        made = createCourseRows(session.c, entries, &withRows, year, false);
        saved = storeSummerRows(session.c, withRows, false);
        f = summerFollowUp(session.c, withRows, year, SummerWriter::Calculation);
        if (digestWanted())
            written = writtenDigest(database);
    });
    outer.rollback();
    *note = QStringLiteral("%1 entries, %2 course rows added, %3 stored, %4 GPA rows, %5 letters, %6 failures")
                .arg(entries.size())
                .arg(made.created)
                .arg(saved.stored)
                .arg(f.gpaEntries->size())
                .arg(f.letterEntries->size())
                .arg(made.failures.size() + saved.failures.size());
    if (!written.isEmpty())
        *note += QStringLiteral("; ") + written;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("gpa"), QStringLiteral("GANO HESAPLA + KAYDET, largest unit"), 3, largest, gpaRun,
         QStringLiteral("same reads, direct; a GPA row per registered term written twice (added when missing), set-wise")},
        {QStringLiteral("letters"), QStringLiteral("BUL + HARF NOTU KAYDET, largest unit"), 3, largest, letterRun,
         QStringLiteral("same reads, direct; the final letter of every course row written set-wise")},
        {QStringLiteral("gpa-half"), QStringLiteral("GANO HESAPLA + KAYDET, half the largest unit"), 3, halfUnit, gpaRun,
         QStringLiteral("same reads, direct; a GPA row per registered term written twice (added when missing), set-wise")},
        {QStringLiteral("letters-half"), QStringLiteral("BUL + HARF NOTU KAYDET, half the largest unit"), 3, halfUnit, letterRun,
         QStringLiteral("same reads, direct; the final letter of every course row written set-wise")},
        {QStringLiteral("comparison"), QStringLiteral("make-up comparison, largest department"), 2, largest, comparison,
         QStringLiteral("same rows: department, 3 result tables, GPA rows, marked course rows from 2005 and those of lone results; same lines")},
        {QStringLiteral("makeupload"), QStringLiteral("make-up evaluation, load of a year"), 2, makeUpYear, makeUpLoadRun,
         QStringLiteral("the year's course rows with a make-up mark, identities, summer web rows and weights; same entries and success marks")},
        {QStringLiteral("makeupstore"), QStringLiteral("make-up evaluation, store of a year"), 3, makeUpYear, makeUpStoreRun,
         QStringLiteral("same reads, direct; make-up rows, course rows, GPA rows and letters written set-wise")},
        {QStringLiteral("summerlist"), QStringLiteral("summer-school list of a whole summer"), 3, summerYear, summerListRun,
         QStringLiteral("web rows, identities, course rows, names, locks, equivalences; same entries, dropped results")},
        {QStringLiteral("summersave"), QStringLiteral("summer-school save with its follow-up"), 3, summerYear, summerSaveRun,
         QStringLiteral("the missing course rows added and the same rows written; the bare follow-up (GPA rows and letters set-wise)")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
