// The grade engine's runs on the generated university, each in a fresh process, against a
// bare SQL statement over the same rows:
//   - the cumulative GPA of every student (a set-wise run), against one aggregate over the
//     course rows joined with their term offers, grouped by student;
//   - the GPA rows of the newest graded term for every student (term values, AGANO over
//     the term totals, MGANO over the course rows), against the same aggregate over the
//     rows up to that term;
//   - the GPA of one student, over a sample of students, against a bare indexed read of
//     each student's course rows (every column) through one prepared statement.
// The bare aggregate may use as many parallel workers on the server as the run uses
// connections. The notes carry checksums of the computed values, which no change of speed
// may move.

#include "benchkit.h"
#include "grading/gpa.h"
#include "grading/history.h"
#include "grading/termgpa.h"

using namespace ogris;
using namespace ogris::grading;
using bench::Sample;
using bench::Side;

namespace {

const char *aggregateSql = "SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, SUM(d.DERSKRE * a.NOT4), SUM(d.DERSKRE) "
                           "FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD "
                           "AND d.DKOD = a.DKOD AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM %1 "
                           "GROUP BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM";

QStringList lastTerm(db::Database &database)
{
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1 WHERE NOT4 > 0"), {}, &last);
    return {last.toString()};
}

// The bare aggregate, allowed the parallelism of the run it is compared with.
Sample aggregate(db::Database &database, const QString &where, const QVariantList &binds, QString *note)
{
    const bench::ServerCpu server(database);
    if (database.engine() == db::Engine::PostgreSQL)
        QSqlQuery(database.connection()).exec(QStringLiteral("SET max_parallel_workers_per_gather = %1").arg(runConnections(database)));
    long long groups = 0;
    const Sample s = bench::measure(server, [&] {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.prepare(QString::fromLatin1(aggregateSql).arg(where));
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        groups = bench::drain(q);
    });
    *note = QStringLiteral("%1 groups, server workers up to %2").arg(groups).arg(runConnections(database));
    return s;
}

Sample allGpas(db::Database &database, Side side, const QStringList &, QString *note)
{
    if (side == Side::Bare)
        return aggregate(database, QString(), {}, note);
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    long long n = 0;
    Decimal checksum;
    const Sample s = bench::measure(server, [&] {
        cumulativeGpas(c, {}, GpaMode::All, 0, 0, [&](const StudentNo &, const GpaResult &r) {
            ++n;
            checksum += r.average;
        });
    });
    *note = QStringLiteral("%1 students, checksum %2").arg(n).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

Sample termGpas(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int last = params.value(0).toInt();
    if (side == Side::Bare)
        return aggregate(database, QStringLiteral("WHERE a.AKTYIL * 10 + a.DONEM <= ?"), {last}, note);
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    long long n = 0;
    Decimal checksum;
    const Sample s = bench::measure(server, [&] {
        termRows(c, {}, last / 10, last % 10, [&](const TermRow &t) {
            ++n;
            checksum += t.values.KRETOP + t.values.AOTOP + t.values.DGANO + t.values.AGANO + t.values.MGANO;
        });
    });
    *note = QStringLiteral("%1 rows of term %2, checksum %3").arg(n).arg(last).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

QStringList sampleStudents(db::Database &database)
{
    QStringList out;
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 ORDER BY SIRNUM, BOLKOD, KAYYIL, BIRKOD"));
    while (cur.next().ok() && out.size() < 300)
        out << StudentNo{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
    return out;
}

Sample oneStudent(db::Database &database, Side side, const QStringList &students, QString *note)
{
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"));
            for (const QString &t : students) {
                const StudentNo st = StudentNo::fromText(t);
                q.addBindValue(st.KAYYIL);
                q.addBindValue(st.BIRKOD);
                q.addBindValue(st.BOLKOD);
                q.addBindValue(st.SIRNUM);
                q.exec();
                rows += bench::drain(q);
            }
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    Decimal checksum;
    const Sample s = bench::measure(server, [&] {
        for (const QString &t : students)
            checksum += OGRGANO(c, t).average;
    });
    *note = QStringLiteral("%1 students, checksum %2").arg(students.size()).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("all"), QStringLiteral("cumulative GPA of every student"), 2, {}, allGpas},
        {QStringLiteral("term"), QStringLiteral("GPA rows of one term, every student"), 2, lastTerm, termGpas},
        {QStringLiteral("one"), QStringLiteral("one student's GPA, 300 students"), 3, sampleStudents, oneStudent},
    };
    return bench::runPaths(argc, argv, paths, false);
}
