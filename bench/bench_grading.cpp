// Benchmarks of the grade engine on a university-scale database, each beside a bare SQL
// statement over the same rows, printed as a ratio:
//   - the cumulative GPA of every student (set-wise run), against one aggregate over the
//     course rows joined with their term offer, grouped by student (and, for information,
//     against only reading the course rows the run reads);
//   - the complete GPA rows of one term for every student (term values, AGANO over the
//     term totals, MGANO over the course rows; computed set-wise), against the same
//     aggregate over the rows up to that term; and the same rows stored, for information;
//   - the GPA of one student, against a bare indexed read of that student's course rows
//     (every column), over a sample of students.
// Usage:
//   bench_grading [--own [STUDENTS]] [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]
// The SQLite folder is filled with the demo's university generator when it holds no
// database; so is the PostgreSQL database when it has no course rows. With --own the
// benchmark fills them itself with a plain university of STUDENTS students (30,000 by
// default: about 1.6 million course rows).

#include "benchkit.h"
#include "context.h"
#include "demo/demodata.h"
#include "grading/gpa.h"
#include "grading/termgpa.h"
#include "interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <cstdio>

using namespace ogris;
using namespace ogris::grading;

namespace {



void report(const char *what, double ours, double bare, double goal)
{
    const double ratio = bare > 0 ? ours / bare : 0.0;
    std::printf("  %-52s %9.1f ms   bare %9.1f ms   ratio %5.2f  (goal <= %.0f)%s\n", what, ours, bare, ratio, goal,
                ratio <= goal ? "" : "  OVER");
}

// Reads every row and column of a bare query.
long long drain(QSqlQuery &q)
{
    long long n = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int i = 0; i < cols; ++i)
            q.value(i);
        ++n;
    }
    return n;
}

const char *aggregateSql = "SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, SUM(d.DERSKRE * a.NOT4), SUM(d.DERSKRE) "
                           "FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD "
                           "AND d.DKOD = a.DKOD AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM %1 "
                           "GROUP BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM";

void run(db::Database &database, const char *engine)
{
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
    Context::install(&c);

    QVariant rows, students;
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &rows);
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1"), {}, &students);
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1 WHERE NOT4 > 0"), {}, &last);
    const int lastTerm = last.toInt();
    std::printf("%s: %lld students, %lld course rows; term of the GPA rows %d\n", engine, students.toLongLong(), rows.toLongLong(), lastTerm);

    // 1. Cumulative GPA of every student.
    long long n1 = 0, b1 = 0;
    Decimal checksum;
    const double all = bench::best(3, [&] {
        n1 = 0;
        checksum = Decimal();
        cumulativeGpas(c, {}, GpaMode::All, 0, 0, [&](const StudentNo &, const GpaResult &r) {
            ++n1;
            checksum += r.average;
        });
    });
    const double bareAll = bench::best(3, [&] {
        QSqlQuery q(database.connection());
        q.setForwardOnly(true);
        q.exec(QString::fromLatin1(aggregateSql).arg(QString()));
        b1 = drain(q);
    });
    report(qPrintable(QStringLiteral("cumulative GPA of %1 students").arg(n1)), all, bareAll, 2);
    // For reference: only reading the course rows the run reads, the same columns in the
    // same order, without computing anything.
    const double readAllRows = bench::best(3, [&] {
        QSqlQuery q(database.connection());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT CAST(a.KAYYIL AS BIGINT) * 10000000 + a.BIRKOD * 100000 + a.BOLKOD * 1000 + a.SIRNUM, "
                              "a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, CAST(a.AKTYIL * 10 + a.DONEM AS INTEGER), "
                              "CAST(ROUND(a.NOT4 * 100) AS INTEGER), a.HARFNOT FROM ogr.DERSALMA1 a "
                              "ORDER BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM"));
        drain(q);
    });
    std::printf("  %-52s %9.1f ms   (the run is %.2f x this read; information)\n", "  ... reading its course rows alone", readAllRows,
                readAllRows > 0 ? all / readAllRows : 0.0);

    // 2. GPA rows of one term for every student.
    const int year = lastTerm / 10, term = lastTerm % 10;
    QList<TermRow> termList;
    const double termRun = bench::best(3, [&] {
        termList.clear();
        termRows(c, {}, year, term, [&](const TermRow &t) { termList << t; });
    });
    const double bareTerm = bench::best(3, [&] {
        QSqlQuery q(database.connection());
        q.setForwardOnly(true);
        q.prepare(QString::fromLatin1(aggregateSql).arg(QStringLiteral("WHERE a.AKTYIL * 10 + a.DONEM <= ?")));
        q.addBindValue(lastTerm);
        q.exec();
        drain(q);
    });
    report(qPrintable(QStringLiteral("GPA rows of term %1 for %2 students").arg(lastTerm).arg(termList.size())), termRun, bareTerm, 2);
    Decimal termChecksum;
    for (const TermRow &t : termList)
        termChecksum += t.values.KRETOP + t.values.AOTOP + t.values.DGANO + t.values.AGANO + t.values.MGANO;
    TermStoreReport stored;
    QElapsedTimer storeTimer;
    storeTimer.start();
    stored = storeTermRows(c, termList, QStringLiteral("BENCH"));
    const double storeMs = storeTimer.nsecsElapsed() / 1e6;
    std::printf("  %-52s %9.1f ms   (%d stored, %lld failed; information)\n", "  ... and those rows stored", storeMs, stored.stored,
                static_cast<long long>(stored.failures.size()));

    // 3. One student's GPA, over a sample of students.
    QList<StudentNo> sample;
    {
        QSqlQuery q(database.connection());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 ORDER BY SIRNUM, BOLKOD, KAYYIL, BIRKOD"));
        while (q.next() && sample.size() < 300)
            sample << StudentNo{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    }
    long long readRows = 0;
    const double one = bench::best(5, [&] {
        for (const StudentNo &s : sample)
            OGRGANO(c, s.text());
    });
    // The bare read goes through the same database layer (its prepared statements kept
    // and reused like the grade queries'), every column of every row read.
    const double bareOne = bench::best(5, [&] {
        readRows = 0;
        for (const StudentNo &s : sample) {
            db::Cursor cur = database.query(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
                                            {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM});
            const int cols = cur.columnCount();
            while (cur.next().ok()) {
                for (int i = 0; i < cols; ++i)
                    cur.value(i);
                ++readRows;
            }
        }
    });
    report(qPrintable(QStringLiteral("one student's GPA (%1 students, %2 rows)").arg(sample.size()).arg(readRows)), one, bareOne, 3);
    std::printf("  (checksum of the averages %s over %lld students; bare aggregate %lld groups)\n", qPrintable(checksum.toString(2)), n1, b1);
    std::printf("  (checksum of the GPA rows of the term %s over %lld rows)\n", qPrintable(termChecksum.toString(2)),
                static_cast<long long>(termList.size()));
    Context::install(nullptr);
}

// ------------------------------------------------------------------ a plain university

// Adds rows in statements of several rows each, the statement prepared once.
class BulkInsert {
public:
    static constexpr int Rows = 16;

    BulkInsert(db::Database &db, const QString &table, const QStringList &columns)
        : m_db(db), m_table(table), m_columns(columns), m_full(db.connection())
    {
        m_full.prepare(sql(Rows));
    }
    ~BulkInsert() { flush(); }
    void add(const QVariantList &values)
    {
        m_binds += values;
        if (++m_rows == Rows)
            run(m_full);
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        QSqlQuery rest(m_db.connection());
        rest.prepare(sql(m_rows));
        run(rest);
    }
    db::Status status;

private:
    QString sql(int rows) const
    {
        const QString one = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(m_table, m_columns.join(QLatin1Char(',')), QStringList(rows, one).join(QLatin1Char(',')));
    }
    void run(QSqlQuery &q)
    {
        for (int i = 0; i < m_binds.size(); ++i)
            q.bindValue(i, m_binds[i]);
        if (status.ok() && !q.exec())
            status = db::Status::error(db::DriverError, q.lastError().text());
        m_binds.clear();
        m_rows = 0;
    }

    db::Database &m_db;
    QString m_table;
    QStringList m_columns;
    QSqlQuery m_full;
    QVariantList m_binds;
    int m_rows = 0;
};

// Letter and 4-point value of a success mark on the newest scale.
std::pair<QString, QString> letterOf(int mark)
{
    if (mark >= 90) return {QStringLiteral("AA"), QStringLiteral("4.00")};
    if (mark >= 85) return {QStringLiteral("BA"), QStringLiteral("3.50")};
    if (mark >= 80) return {QStringLiteral("BB"), QStringLiteral("3.00")};
    if (mark >= 75) return {QStringLiteral("CB"), QStringLiteral("2.50")};
    if (mark >= 70) return {QStringLiteral("CC"), QStringLiteral("2.00")};
    if (mark >= 60) return {QStringLiteral("DC"), QStringLiteral("1.50")};
    if (mark >= 50) return {QStringLiteral("DD"), QStringLiteral("1.00")};
    if (mark >= 30) return {QStringLiteral("ED"), QStringLiteral("0.50")};
    if (mark >= 1) return {QStringLiteral("EE"), QStringLiteral("0.25")};
    return {QStringLiteral("FE"), QStringLiteral("0.00")};
}

// Ten departments of eighty courses over eight terms; students of the entry years
// 2008-2011 take every course of the terms they studied up to 2011 spring; a failed
// course is taken again a year later; some failed courses have a make-up, a summer-school
// or a single-course result; one student in 97 is evaluated under article 44.
db::Status generateOwn(db::Database &db, int students)
{
    db::Status st = db.createSchema();
    if (!st.ok())
        return st;
    db::Transaction tx(db);
    if (!(st = tx.begin()).ok())
        return st;
    const int departments = 10;
    const int perDepartment = std::max(1, students / departments);
    {
        BulkInsert offers(db, QStringLiteral("ogr.DONDERSLER1"),
                          {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                           QStringLiteral("DONEM"), QStringLiteral("DERSKRE"), QStringLiteral("DEGSEK"), QStringLiteral("DERSAD")});
        BulkInsert eq(db, QStringLiteral("ogr.ESDEGER1"),
                      {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("EDBIRKOD"),
                       QStringLiteral("EDBOLKOD"), QStringLiteral("EDKOD"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM")});
        for (int u = 2; u < 2 + departments; ++u) {
            for (int sem = 1; sem <= 8; ++sem)
                for (int k = 1; k <= 10; ++k)
                    for (int y = 2008; y <= 2011; ++y)
                        offers.add({u, 1, sem * 100 + k, y, (sem - 1) % 2 + 1, QStringLiteral("%1.00").arg(2 + k % 4), 1,
                                    QStringLiteral("Ders %1").arg(sem * 100 + k)});
            // the first course of each semester replaced by the second
            for (int sem = 1; sem <= 8; ++sem)
                eq.add({u, 1, sem * 100 + 1, u, 1, sem * 100 + 2, 2008, 1});
        }
        offers.flush();
        eq.flush();
        if (!offers.status.ok() || !eq.status.ok())
            return offers.status.ok() ? eq.status : offers.status;
    }
    BulkInsert ids(db, QStringLiteral("ogr.KIMLIK1"),
                   {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"), QStringLiteral("OGRSTA"),
                    QStringLiteral("KAYSEK"), QStringLiteral("OGRADI"), QStringLiteral("OGRSOY")});
    BulkInsert rows(db, QStringLiteral("ogr.DERSALMA1"),
                    {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                     QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM"),
                     QStringLiteral("KAYITDUR"), QStringLiteral("ILKDUR"), QStringLiteral("SONDUR"), QStringLiteral("CHAARANOT"),
                     QStringLiteral("CHAYARIYIL"), QStringLiteral("CHAYILSONU"), QStringLiteral("NUMBASNOT"), QStringLiteral("CHABASNOT"),
                     QStringLiteral("SONUC"), QStringLiteral("USRNAME"), QStringLiteral("ISLEM"), QStringLiteral("NOT4"), QStringLiteral("HARFNOT"),
                     QStringLiteral("TUSR"), QStringLiteral("TEKNOT"), QStringLiteral("YHARFNOT"), QStringLiteral("YAZ"), QStringLiteral("SUBE"),
                     QStringLiteral("LOG")});
    const QStringList resultColumns{QStringLiteral("AKTYIL"), QStringLiteral("DONEM"), QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"),
                                    QStringLiteral("DKOD"), QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"),
                                    QStringLiteral("SIRNUM")};
    BulkInsert makeUp(db, QStringLiteral("ogr.butnot"), resultColumns + QStringList{QStringLiteral("ENOT4"), QStringLiteral("EHARFNOT")});
    BulkInsert single(db, QStringLiteral("ogr.teknot"), resultColumns + QStringList{QStringLiteral("ENOT4"), QStringLiteral("EHARFNOT")});
    BulkInsert summer(db, QStringLiteral("ogr.YAZ"), resultColumns + QStringList{QStringLiteral("NOT4"), QStringLiteral("HARFNOT")});
    BulkInsert art44(db, QStringLiteral("ogr.mad44"),
                     {QStringLiteral("OGRNUM"), QStringLiteral("DRSKOD"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM"), QStringLiteral("HNOT44"),
                      QStringLiteral("NOT444")});
    long long n = 0;
    for (int u = 2; u < 2 + departments; ++u) {
        for (int i = 0; i < perDepartment; ++i) {
            const int entry = 2008 + i % 4;
            const int seq = 1 + i / 4;
            const bool a44 = (i % 97) == 96;
            ids.add({entry, u, 1, seq, QStringLiteral("K"), a44 ? QStringLiteral("8") : QStringLiteral("1"), QStringLiteral("Ad"),
                     QStringLiteral("Soyad")});
            const StudentNo s{entry, u, 1, seq};
            const int terms = (2011 - entry) * 2 + 2;
            for (int t = 0; t < terms && t < 8; ++t) {
                const int year = entry + t / 2, term = t % 2 + 1;
                for (int k = 1; k <= 10; ++k) {
                    const int dkod = (t + 1) * 100 + k;
                    auto write = [&](int y, const QString &ilk, int salt) {
                        const int vize = 20 + (seq * 37 + dkod * 11 + y * 7 + salt * 13 + u) % 81;
                        const int fin = 15 + (seq * 53 + dkod * 29 + y * 3 + salt * 31 + u * 5) % 86;
                        const int bn = (4 * vize + 6 * fin + 5) / 10;
                        const auto [letter, four] = letterOf(bn);
                        rows.add({entry, u, 1, seq, u, 1, dkod, y, term, QStringLiteral("A"), ilk, QString(""), QString::number(vize),
                                  QString::number(fin), QString(""), bn, QString(""), bn >= 50 ? QStringLiteral("GEÇTİ") : QStringLiteral("KALDI"),
                                  QStringLiteral("BENCH"), QStringLiteral("E"), four, letter, QString(""), QStringLiteral("0"), letter, 0.0,
                                  QStringLiteral("1"), QStringLiteral("BENCH")});
                        ++n;
                        return bn;
                    };
                    const int bn = write(year, QStringLiteral("I"), 0);
                    if (bn >= 50)
                        continue;
                    const QVariantList key{year, term, u, 1, dkod, entry, u, 1, seq};
                    const int kind = (seq + dkod) % 10;
                    if (kind < 3)
                        makeUp.add(key + QVariantList{QStringLiteral("2.00"), QStringLiteral("CC")});
                    else if (kind == 3)
                        summer.add(key + QVariantList{QStringLiteral("2.50"), QStringLiteral("CB")});
                    else if (kind == 4)
                        single.add(key + QVariantList{QStringLiteral("1.50"), QStringLiteral("DC")});
                    else if (year < 2011)
                        write(year + 1, QStringLiteral("Y"), 1);
                    if (a44)
                        art44.add({s.text(), CourseCode{u, 1, dkod}.text(), year, term, QStringLiteral("DD"), QStringLiteral("1.00")});
                }
            }
        }
    }
    for (BulkInsert *b : {&ids, &rows, &makeUp, &single, &summer, &art44}) {
        b->flush();
        if (!b->status.ok())
            return b->status;
    }
    if (!(st = tx.commit()).ok())
        return st;
    for (const char *t : {"ogr.KIMLIK1", "ogr.DERSALMA1", "ogr.DONDERSLER1", "ogr.butnot", "ogr.YAZ", "ogr.teknot", "ogr.ESDEGER1"})
        db.exec(QStringLiteral("ANALYZE %1").arg(QString::fromLatin1(t)));
    std::printf("  %lld course rows written\n", n);
    return {};
}

int ownStudents = 0; // --own: the benchmark's own university of this many students


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == u"--own") {
        args.removeFirst();
        bool number = false;
        ownStudents = args.isEmpty() ? 0 : args[0].toInt(&number);
        if (number)
            args.removeFirst();
        else
            ownStudents = 30000;
    }
    bench::Generator generate;
    if (ownStudents > 0)
        generate = [](db::Database &db) { return generateOwn(db, ownStudents); };
    return bench::runOnDatabases(args, "bench_grading [--own [STUDENTS]] [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]", run, generate);
}
