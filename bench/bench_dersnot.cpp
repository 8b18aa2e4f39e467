// Benchmark of the course-and-grade window's list on a university-scale database: loading
// a student's lines (course rows with their make-up, summer-school, single-course, GPA,
// offer and identity values, then the article-44 rows) against a bare indexed read of the
// same student's course rows (every column), over the students with the most course rows.
// Usage:
//   bench_dersnot [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]
// The SQLite folder is filled with the demo's university generator when it holds no
// database; so is the PostgreSQL database when it has no course rows.

#include "benchkit.h"
#include "context.h"
#include "demo/demodata.h"
#include "enrolment/dersnot.h"
#include "interaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <cstdio>

using namespace ogris;

namespace {




void run(db::Database &database, const char *engine)
{
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
    c.kul.STATU = QStringLiteral("01");
    Context::install(&c);

    // The students with the most course rows (about 60 each on the generated university).
    QStringList sample;
    long long rowsOfSample = 0;
    {
        db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.DERSALMA1 "
                                                       "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM ORDER BY COUNT(*) DESC"));
        while (cur.next().ok() && sample.size() < 200) {
            sample << QStringLiteral("%1%2%3%4")
                          .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                          .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
            rowsOfSample += cur.value(4).toLongLong();
        }
    }
    std::printf("%s: %lld students, %lld course rows (%.1f per student)\n", engine, qlonglong(sample.size()), rowsOfSample,
                sample.isEmpty() ? 0.0 : double(rowsOfSample) / sample.size());

    long long lines = 0;
    const double ours = bench::best(3, [&] {
        lines = 0;
        for (const QString &s : sample) {
            QVector<enrolment::CourseLine> out;
            enrolment::loadCourseLines(c, {s, QString(), 1, 0, 0}, &out);
            lines += out.size();
        }
    });
    long long bareRows = 0;
    const double bare = bench::best(3, [&] {
        bareRows = 0;
        // Each opening of the window sends its statements afresh, so does the bare read.
        for (const QString &s : sample) {
            QSqlQuery q(database.connection());
            q.prepare(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? "
                                     "ORDER BY AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD"));
            q.addBindValue(s.left(4).toInt());
            q.addBindValue(s.mid(4, 2).toInt());
            q.addBindValue(s.mid(6, 2).toInt());
            q.addBindValue(s.mid(8, 3).toInt());
            q.exec();
            const int cols = q.record().count();
            while (q.next()) {
                for (int i = 0; i < cols; ++i)
                    q.value(i);
                ++bareRows;
            }
        }
    });
    const double ratio = bare > 0 ? ours / bare : 0.0;
    std::printf("  %-40s %9.1f ms   bare %9.1f ms   ratio %5.2f  (goal <= 3)%s\n", "course lists of the sample", ours, bare, ratio,
                ratio <= 3 ? "" : "  OVER");
    std::printf("  %lld lines, %lld bare rows\n", lines, bareRows);
    Context::install(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return bench::runOnDatabases(app.arguments().mid(1), "bench_dersnot [SQLITE-FOLDER] [postgresql HOST PORT DBNAME USER]", run);
}
