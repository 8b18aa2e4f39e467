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
//   - the make-up load of a year ("Ders Getir" of the make-up evaluation tab, every term),
//     against a bare read of the same rows: the year's course rows under the tab's
//     conditions, the identities of their students and the year's summer web rows;
//   - "Bütünleme Notlarını Değerlendir" over the first students of that list (about 1,000
//     entries), against a bare pass that reads the
//     year's make-up rows and the students' course and GPA rows and writes the make-up
//     rows, the course rows, a GPA row per registered term twice and every final letter.
//   - the summer-school list of a whole summer (every own student's web rows), against a
//     bare read of the summer's web rows with the identities and course rows of their
//     students;
//   - the save of that list with its follow-up (course rows still missing, summer rows,
//     summer marks in the course rows, every registered term's GPA and the final letters
//     of the saved students), against a bare pass that writes the same rows and does the
//     bare follow-up of the make-up store (its GPA rows up to the summer's year, as the
//     save's follow-up writes them).
// The notes of the writing paths give, on both sides, what the program counts (GPA rows,
// letters, students and rows stored, failures); the bare side adds its rows read and
// written.

#include "benchkit.h"
#include "grading/butteklst.h"
#include "grading/gradelookups.h"
#include "grading/gradetabs.h"
#include "grading/makeupeval.h"
#include "grading/yazkaydet_followup.h"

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

// The rows of one bare read with its binds.
long long bareRead(db::Database &database, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(database.connection());
    bench::bareMode(q, database);
    q.prepare(sql);
    execWith(q, binds);
    return bench::drain(q);
}

// The bare pass: the rows the tabs read, then the writes.
struct Bare {
    explicit Bare(db::Database &database, int unitCode = 0, int lastYear = 0) : db(database), unit(unitCode), gpaLastYear(lastYear) {}

    db::Database &db;
    int unit = 0;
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
    QSqlQuery run(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q = prepared(sql);
        execWith(q, binds);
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
                registered[StudentNumber{ops.value(0).toInt(), ops.value(1).toInt(), ops.value(2).toInt(), ops.value(3).toInt()}.packed()].insert(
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
            const qint64 s = StudentNumber{rows.value(QStringLiteral("KAYYIL")).toInt(), rows.value(QStringLiteral("BIRKOD")).toInt(),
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
                const StudentNumber n = StudentNumber::fromPacked(it.key());
                for (int t : *it) {
                    if (gpaLastYear > 0 && t / 10 > gpaLastYear)
                        continue;
                    const QVariantList v{QStringLiteral("20.00"), QStringLiteral("50.00"), QStringLiteral("2.50"), QStringLiteral("2.50"),
                                         QStringLiteral("2.50"), QStringLiteral("BENCH"), QStringLiteral("BENCH&30/01/2013&dersnot(GANOKYDT)"),
                                         t / 10, t % 10, n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
                    const bool ok = execWith(put, v);
                    failures += !ok;
                    ++written;
                    gpaRows += pass == 0;
                    gpaStored += pass == 1 && ok;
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
            const bool ok = execWith(put, v);
            failures += !ok;
            ++written;
            ++letters;
            lettersStored += ok;
        }
    }
};

// A run over one unit's students (the first parameter), each side in a transaction that is
// rolled back: the bare pass reads every row and writes with `bareWrite`; the program's side
// runs `engine` on the students the tab finds, and `describe` names what it did.
Sample unitRun(db::Database &database, Side side, const QStringList &params, QString *note, void (Bare::*bareWrite)(),
               const std::function<void(Context &, const QList<TabStudent> &)> &engine, const std::function<QString()> &describe)
{
    const int unit = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        Bare bare{database, unit};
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
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        engine(session.c, unitStudents(session.c, unit));
        tx.rollback();
    });
    *note = describe();
    return s;
}

Sample gpaRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    GpaListResult r;
    GpaStoreReport stored;
    return unitRun(
        database, side, params, note, &Bare::writeGpaRows,
        [&](Context &c, const QList<TabStudent> &students) {
            int say = 0;
            r = gpaList(c, students, {}, &say);
            stored = storeGpaList(c, r.entries, QStringLiteral("ganokaydet - dersnot"), false);
        },
        [&] {
            return QStringLiteral("%1 GPA rows, %2 stored, %3 failures")
                .arg(r.entries.size())
                .arg(stored.stored)
                .arg(stored.failures.size());
        });
}

Sample letterRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    LetterRunResult r;
    StoreReport stored;
    return unitRun(
        database, side, params, note, &Bare::writeLetters,
        [&](Context &c, const QList<TabStudent> &students) {
            int counter = 0;
            r = reevaluateLetters(c, students, {}, &counter);
            stored = storeLetters(c, r.entries, QStringLiteral("yhnkaydet"));
        },
        [&] {
            return QStringLiteral("%1 letters, %2 stored, %3 failures")
                .arg(r.entries.size())
                .arg(stored.stored)
                .arg(stored.failures.size());
        });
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
                const bool course = qstrcmp(t, "ogr.DERSALMA1") == 0;
                read += bareRead(database,
                                 QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? AND BOLKOD = ?%2")
                                     .arg(QLatin1String(t), course ? QStringLiteral(" AND AKTYIL >= 2005") : QString()),
                                 {bir, bol});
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

// ------------------------------------------------------------------ make-up evaluation

// The year whose course rows carry the most make-up marks of registered students.
QStringList makeUpYear(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT d.AKTYIL, COUNT(*) FROM ogr.DERSALMA1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL "
                                                   "AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
                                                   "WHERE k.OGRSTA = 'K' AND d.CHAYILSONU <> '' GROUP BY d.AKTYIL ORDER BY 2 DESC, 1 DESC"));
    return cur.next().ok() ? QStringList{cur.value(0).toString()} : QStringList{QString::number(Year)};
}

MakeUpLoad loadYear(Context &c, int year)
{
    MakeUpRequest r;
    r.year = year;
    r.termOption = 3;
    return loadMakeUps(c, r);
}

const QString makeUpWhere = QStringLiteral(
    "d.AKTYIL = ? AND d.ILKDUR <> 'A' AND d.ILKDUR <> 'M' AND d.KAYITDUR <> 'M' AND d.SONDUR <> 'M' AND d.SONDUR <> 'D' "
    "AND d.SONDUR <> 'U' AND d.SONUC <> 'MUAF'");

Sample makeUpLoadRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long read = 0;
        const Sample s = bench::measure(server, [&] {
            for (const QString &sql :
                 {QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA, k.KAYSEK FROM ogr.KIMLIK1 k "
                                 "WHERE EXISTS (SELECT 1 FROM ogr.DERSALMA1 d WHERE d.KAYYIL = k.KAYYIL AND d.BIRKOD = k.BIRKOD "
                                 "AND d.BOLKOD = k.BOLKOD AND d.SIRNUM = k.SIRNUM AND ") + makeUpWhere + QLatin1Char(')'),
                  QStringLiteral("SELECT OGRNO, DBIRKOD, DBOLKOD, DKOD, DONEM, DALTKOD, DISUNIVER, SINAVI FROM ogr.yazwebders WHERE AKTYIL = ?"),
                  QStringLiteral("SELECT * FROM ogr.DERSALMA1 d WHERE ") + makeUpWhere
                      + QStringLiteral(" ORDER BY d.BIRKOD, d.KAYYIL, d.BOLKOD, d.SIRNUM, d.DBIRKOD, d.DBOLKOD, d.DKOD")}) {
                read += bareRead(database, sql, {year});
            }
        });
        *note = QStringLiteral("%1 rows read").arg(read);
        return s;
    }
    Session session(database);
    MakeUpLoad l;
    const Sample s = bench::measure(server, [&] { l = loadYear(session.c, year); });
    *note = QStringLiteral("%1 entries%2").arg(l.entries.size()).arg(l.stopped ? QStringLiteral(", stopped: ") + l.message : QString());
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
        QVariantList binds;
        for (qsizetype i = from; i < std::min(all.size(), from + 100); ++i) {
            const StudentNumber n = StudentNumber::fromPacked(all[i]);
            terms << QStringLiteral("(KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?)");
            binds << n.KAYYIL << n.BIRKOD << n.BOLKOD << n.SIRNUM;
        }
        const QString where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
        QSqlQuery ops = bare.run(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED FROM ogr.KAYITISLEM1") + where, binds);
        while (ops.next()) {
            ++bare.read;
            const QString code = ops.value(6).toString();
            if (code.startsWith(QLatin1Char('K')) || code.startsWith(QLatin1Char('Y')))
                bare.registered[StudentNumber{ops.value(0).toInt(), ops.value(1).toInt(), ops.value(2).toInt(), ops.value(3).toInt()}.packed()].insert(
                    ops.value(4).toInt() * 10 + ops.value(5).toInt());
        }
        for (const char *t : {"ogr.gano", "ogr.butnot", "ogr.teknot", "ogr.YAZ"}) {
            QSqlQuery r = bare.run(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)) + where, binds);
            bare.read += bench::drain(r);
        }
        QSqlQuery rows = bare.run(QStringLiteral("SELECT * FROM ogr.DERSALMA1") + where, binds);
        while (rows.next()) {
            ++bare.read;
            const qint64 n = StudentNumber{rows.value(QStringLiteral("KAYYIL")).toInt(), rows.value(QStringLiteral("BIRKOD")).toInt(),
                                       rows.value(QStringLiteral("BOLKOD")).toInt(), rows.value(QStringLiteral("SIRNUM")).toInt()}
                                 .packed();
            const int t = rows.value(QStringLiteral("AKTYIL")).toInt() * 10 + rows.value(QStringLiteral("DONEM")).toInt();
            if (bare.registered.value(n).contains(t))
                bare.courseRows << QVariantList{rows.value(QStringLiteral("KAYYIL")), rows.value(QStringLiteral("BIRKOD")),
                                                rows.value(QStringLiteral("BOLKOD")), rows.value(QStringLiteral("SIRNUM")),
                                                rows.value(QStringLiteral("DBIRKOD")), rows.value(QStringLiteral("DBOLKOD")),
                                                rows.value(QStringLiteral("DKOD")), rows.value(QStringLiteral("AKTYIL")),
                                                rows.value(QStringLiteral("DONEM"))};
        }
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
    MakeUpLoad l = loadYear(session.c, year);
    qsizetype cut = std::min<qsizetype>(l.entries.size(), 1000);
    while (cut > 0 && cut < l.entries.size() && l.entries.at(cut).OGRNUM == l.entries.at(cut - 1).OGRNUM)
        ++cut;
    l.entries = l.entries.mid(0, cut);
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        Bare bare{database};
        long long storedStudents = 0;
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
            QSqlQuery stored(database.connection());
            bench::bareMode(stored, database);
            stored.prepare(QStringLiteral("SELECT * FROM ogr.butnot WHERE AKTYIL = ?"));
            stored.addBindValue(year);
            stored.exec();
            QSet<QString> have;
            while (stored.next()) {
                ++bare.read;
                have.insert(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                                .arg(stored.value(QStringLiteral("KAYYIL")).toInt())
                                .arg(stored.value(QStringLiteral("BIRKOD")).toInt())
                                .arg(stored.value(QStringLiteral("BOLKOD")).toInt())
                                .arg(stored.value(QStringLiteral("SIRNUM")).toInt())
                                .arg(stored.value(QStringLiteral("DBIRKOD")).toInt())
                                .arg(stored.value(QStringLiteral("DBOLKOD")).toInt())
                                .arg(stored.value(QStringLiteral("DKOD")).toInt())
                                .arg(stored.value(QStringLiteral("AKTYIL")).toInt())
                                .arg(stored.value(QStringLiteral("DONEM")).toInt()));
            }
            const QString keys = QStringLiteral("KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? AND DBIRKOD = ? AND DBOLKOD = ? "
                                                "AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");
            QSqlQuery update(database.connection()), insert(database.connection()), row(database.connection());
            update.prepare(QStringLiteral("UPDATE ogr.butnot SET BUTNOT = ?, ENOT4 = ?, EHARFNOT = ?, NUMBASNOT = ?, USRNAME = ?, TARIH = ?, LOG = ? WHERE ")
                           + keys);
            insert.prepare(QStringLiteral("INSERT INTO ogr.butnot (BUTNOT, ENOT4, EHARFNOT, NUMBASNOT, USRNAME, TARIH, LOG, KAYYIL, BIRKOD, BOLKOD, "
                                          "SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            row.prepare(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = ?, LOG = ? WHERE ") + keys);
            QSet<qint64> students;
            for (const MakeUpEntry &e : l.entries) {
                if (e.noWeights)
                    continue;
                const QVariantList k{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM, e.DBIRKOD, e.DBOLKOD, e.DKOD, e.AKTYIL, e.DONEM};
                const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                                        .arg(e.KAYYIL).arg(e.BIRKOD).arg(e.BOLKOD).arg(e.SIRNUM).arg(e.DBIRKOD).arg(e.DBOLKOD).arg(e.DKOD)
                                        .arg(e.AKTYIL).arg(e.DONEM);
                QSqlQuery &put = have.contains(key) ? update : insert;
                const QVariantList v = QVariantList{e.BUTNOT.toDouble(), e.NOT4BUT, e.HARFNOTBUT, e.BSRBUT.toDouble(), QStringLiteral("BENCH"),
                                                    QDate(2013, 1, 30), QStringLiteral("BENCH&30/01/2013&dersnot(butnotkaydet)")}
                                       + k;
                const QVariantList r = QVariantList{e.BUTNOT.toString(), QStringLiteral("BENCH&30/01/2013&DERSNOT(butnotkaydet)")} + k;
                const bool ok = execWith(put, v) && execWith(row, r);
                bare.failures += !ok;
                bare.written += 2;
                students.insert(StudentNumber{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM}.packed());
            }
            storedStudents = students.size();
            bareFollowUp(bare, students);
            database.connection().rollback();
        });
        *note = QStringLiteral("%1 entries, %2 students stored, %3 GPA rows, %4 letters, %5 failures; %6 rows read, %7 written")
                    .arg(l.entries.size())
                    .arg(storedStudents)
                    .arg(bare.gpaRows)
                    .arg(bare.letters)
                    .arg(bare.failures)
                    .arg(bare.read)
                    .arg(bare.written);
        return s;
    }
    MakeUpStore stored;
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        stored = storeMakeUps(session.c, l.entries);
        tx.rollback();
    });
    *note = QStringLiteral("%1 entries, %2 students stored, %3 GPA rows, %4 letters, %5 failures")
                .arg(l.entries.size())
                .arg(stored.storedStudents)
                .arg(stored.gpa.size())
                .arg(stored.letters.size())
                .arg(stored.failures.size());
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

Sample summerListRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        const QString numbers = QStringLiteral(
            "(SELECT DISTINCT CAST(SUBSTR(OGRNO, 1, 4) AS INTEGER) AS A, CAST(SUBSTR(OGRNO, 5, 2) AS INTEGER) AS B, "
            "CAST(SUBSTR(OGRNO, 7, 2) AS INTEGER) AS C, CAST(SUBSTR(OGRNO, 9, 3) AS INTEGER) AS D FROM ogr.yazwebders "
            "WHERE AKTYIL = ? AND (DISUNIVER IS NULL OR DISUNIVER <> 'E')) w");
        long long read = 0;
        const Sample s = bench::measure(server, [&] {
            for (const QString &sql : {QStringLiteral("SELECT * FROM ogr.yazwebders WHERE AKTYIL = ? AND (DISUNIVER IS NULL OR DISUNIVER <> 'E')"),
                                       QStringLiteral("SELECT k.* FROM ") + numbers
                                           + QStringLiteral(" JOIN ogr.KIMLIK1 k ON k.KAYYIL = w.A AND k.BIRKOD = w.B AND k.BOLKOD = w.C AND k.SIRNUM = w.D"),
                                       QStringLiteral("SELECT d.* FROM ") + numbers
                                           + QStringLiteral(" JOIN ogr.DERSALMA1 d ON d.KAYYIL = w.A AND d.BIRKOD = w.B AND d.BOLKOD = w.C AND d.SIRNUM = w.D")}) {
                read += bareRead(database, sql, {year});
            }
        });
        *note = QStringLiteral("%1 rows read").arg(read);
        return s;
    }
    Session session(database);
    SummerList l;
    const Sample s = bench::measure(server, [&] { l = summerList(session.c, params); });
    *note = QStringLiteral("%1 entries%2").arg(l.entries.size()).arg(l.message.isEmpty() ? QString() : QStringLiteral(", ") + l.message);
    return s;
}

Sample summerSaveRun(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int year = params.value(0).toInt();
    Session session(database);
    // Before the click: the list found (not timed).
    QList<SummerEntry> entries = summerList(session.c, params).entries;
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // The GPA rows of the terms up to the summer's year, as the save's follow-up writes them.
        Bare bare{database, 0, year};
        long long added = 0, stored = 0;
        const Sample s = bench::measure(server, [&] {
            database.connection().transaction();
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
            for (const SummerEntry &e : entries) {
                if (!e.hasTarget())
                    continue;
                const StudentNumber n = StudentNumber::fromTextLenient(e.OGR_NUM);
                const int year2 = e.YIL > 0 ? e.YIL : year, term = e.DONEM > 0 ? e.DONEM : summerCourseTerm(e.DKOD);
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
            database.connection().rollback();
        });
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
    const Sample s = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        made = createCourseRows(session.c, entries, year, false);
        saved = storeSummerRows(session.c, entries, false);
        f = summerFollowUp(session.c, entries, year, SummerWriter::Calculation);
        tx.rollback();
    });
    *note = QStringLiteral("%1 entries, %2 course rows added, %3 stored, %4 GPA rows, %5 letters, %6 failures")
                .arg(entries.size())
                .arg(made.created)
                .arg(saved.stored)
                .arg(f.gpa.entries.size())
                .arg(f.letters.entries.size())
                .arg(made.failures.size() + saved.failures.size());
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("gpa"), QStringLiteral("GANO HESAPLA + KAYDET, largest unit"), 3, largest, gpaRun,
         QStringLiteral("same reads prepared; a GPA row per registered term written twice")},
        {QStringLiteral("letters"), QStringLiteral("BUL + HARF NOTU KAYDET, largest unit"), 3, largest, letterRun,
         QStringLiteral("same reads; the final letter of every course row written")},
        {QStringLiteral("comparison"), QStringLiteral("make-up comparison, largest department"), 2, largest, comparison,
         QStringLiteral("course rows from 2005 and the 3 result tables")},
        {QStringLiteral("makeupload"), QStringLiteral("make-up evaluation, load of a year"), 2, makeUpYear, makeUpLoadRun,
         QStringLiteral("the year's course rows, identities and summer web rows")},
        {QStringLiteral("makeupstore"), QStringLiteral("make-up evaluation, store of a year"), 3, makeUpYear, makeUpStoreRun,
         QStringLiteral("same reads; make-up rows, course rows, GPA rows and letters written")},
        {QStringLiteral("summerlist"), QStringLiteral("summer-school list of a whole summer"), 3, summerYear, summerListRun,
         QStringLiteral("the summer web rows with identities and course rows")},
        {QStringLiteral("summersave"), QStringLiteral("summer-school save with its follow-up"), 3, summerYear, summerSaveRun,
         QStringLiteral("same rows written and the bare follow-up")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
