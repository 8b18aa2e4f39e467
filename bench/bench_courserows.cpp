// The by-course lists of the course rows kept outside the main table and of the
// foreign-language results, on the generated university, each in a fresh process against a
// bare read of the same rows by the course index:
//   - the main major's list of the course with the most rows of the working term, against
//     one read of its rows with their students' names and departments;
//   - the minor programme's list of the same course (its make-up, summer-school and
//     single-course results read with it), against one read of the three result tables
//     joined to its rows and one read of its rows with their students' names and departments;
//   - the foreign-language midterm list of the same course, against a read of every column
//     of the same rows.
// The twins' rows are the course's rows of the main table copied into the twin inside a
// transaction that is rolled back (not timed), so the database stays as generated.

#include "benchkit.h"
#include "enrolment/dersnot.h"
#include "grading/ydsinav.h"

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

// The course with the most rows in the newest term with course rows: code, year, term.
QStringList largestCourse(db::Database &database)
{
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1"), {}, &last);
    const int year = last.toInt() / 10, term = last.toInt() % 10;
    db::Cursor cur = database.query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, COUNT(*) FROM ogr.DERSALMA1 WHERE AKTYIL = ? AND DONEM = ?"
                                                   " GROUP BY DBIRKOD, DBOLKOD, DKOD ORDER BY COUNT(*) DESC, DBIRKOD, DBOLKOD, DKOD"),
                                    {year, term});
    if (!cur.next().ok())
        return {};
    const CourseCode k{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()};
    return {k.text(), QString::number(year), QString::number(term)};
}

// The bare read of a twin's by-course list: the course's rows by the course index with the
// names of their students (a row without its student is no line) and their departments'
// codes.
QString twinSelect(const QString &table)
{
    return QStringLiteral("SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD, d.CHAARANOT,"
                          " d.CHAYARIYIL, d.CHAYILSONU, d.NUMBASNOT, d.TNOT, d.NOT4, d.HARFNOT, d.YHARFNOT, d.SONUC, k.OGRADI, k.OGRSOY, b.ESDBLKD"
                          " FROM %1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD"
                          " AND k.SIRNUM = d.SIRNUM LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = d.BIRKOD AND b.BOLKOD = d.BOLKOD"
                          " WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ?"
                          " ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM")
        .arg(table);
}

// The make-up, summer-school and single-course results of the same rows (tag 0, 1, 2, the
// student, five values), one read of the three tables joined to the rows by their key.
QString twinResultsSelect(const QString &table)
{
    QStringList branches;
    const char *tables[] = {"butnot", "YAZ", "teknot"};
    const char *values[] = {"x.NUMBASNOT, x.BUTNOT, 0, x.ENOT4, x.EHARFNOT", "x.BASNOT, x.VIZE, x.FINALL, x.NOT4, x.HARFNOT",
                            "x.NUMBASNOT, x.TEKNOT, 0, x.ENOT4, x.EHARFNOT"};
    for (int i = 0; i < 3; ++i)
        branches << QStringLiteral("SELECT %1, d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, %2 FROM ogr.%3 x JOIN %4 d ON x.AKTYIL = d.AKTYIL"
                                   " AND x.DONEM = d.DONEM AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD AND x.DKOD = d.DKOD"
                                   " AND x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD AND x.SIRNUM = d.SIRNUM"
                                   " WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ?")
                        .arg(i)
                        .arg(QLatin1String(values[i]), QLatin1String(tables[i]), table);
    return branches.join(QStringLiteral(" UNION ALL "));
}

Context *context(db::Database &database, int year, int term)
{
    static Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
    c.kul.STATU = QStringLiteral("01");
    c.kul.BIRKODU = 0;
    c.scr.AKTYIL = year;
    c.scr.DONEM = term;
    Context::install(&c);
    return &c;
}

// One side of a by-course list of `table` (a twin or the main table itself).
Sample byCourse(db::Database &database, Side side, const QStringList &p, QString *note, grading::CourseRows rows, bool language)
{
    const CourseCode k = CourseCode::fromTextLenient(p.value(0));
    const int year = p.value(1).toInt(), term = p.value(2).toInt();
    const QString table = language ? QStringLiteral("ogr.DERSALMA1") : grading::tableName(rows);
    const bench::ServerCpu server(database);
    db::Transaction outer(database);
    outer.begin();
    if (!language)
        database.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM ogr.DERSALMA1 WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?")
                          .arg(table),
                      {k.DBIRKOD, k.DBOLKOD, k.DKOD, year, term});
    Sample s;
    if (side == Side::Bare) {
        qsizetype n = 0;
        const QVariantList course{k.DBIRKOD, k.DBOLKOD, k.DKOD, year, term};
        s = bench::measure(server, [&] {
            if (language) {
                QSqlQuery q = bench::bareQuery(database,
                                               QStringLiteral("SELECT * FROM %1 WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ?"
                                                              " AND DONEM = ? ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM")
                                                   .arg(table),
                                               course);
                n = bench::drainRows(q).size();
                return;
            }
            // The minor programme's results first, by student (the course and term are the
            // list's), then the lines, each with its results beside it.
            QHash<qint64, QVector<QVariant>> results;
            if (rows == grading::CourseRows::Minor) {
                QSqlQuery r = bench::bareQuery(database, twinResultsSelect(table), course + course + course);
                while (r.next()) {
                    QVector<QVariant> &v = results[StudentNumber{r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt(), r.value(4).toInt()}.packed()];
                    v.resize(15);
                    for (int i = 0; i < 5; ++i)
                        v[r.value(0).toInt() * 5 + i] = r.value(5 + i);
                }
            }
            QSqlQuery q = bench::bareQuery(database, twinSelect(table), course);
            QVector<QVector<QVariant>> lines;
            while (q.next()) {
                QVector<QVariant> line(21);
                for (int i = 0; i < 21; ++i)
                    line[i] = q.value(i);
                if (rows == grading::CourseRows::Minor)
                    line += results.value(StudentNumber{line[0].toInt(), line[1].toInt(), line[2].toInt(), line[3].toInt()}.packed());
                lines.append(std::move(line));
            }
            n = lines.size();
        });
        *note = QStringLiteral("%1 lines of %2").arg(n).arg(k.text());
    } else {
        Context &c = *context(database, year, term);
        qsizetype n = 0;
        if (language) {
            grading::LanguageSelection sel;
            sel.AKTYIL = year;
            sel.DONEM = term;
            sel.DBIRKOD = QString::number(k.DBIRKOD);
            sel.DBOLKOD = QString::number(k.DBOLKOD);
            sel.DKOD = QString::number(k.DKOD);
            sel.exam = grading::LanguageExam::Midterm;
            s = bench::measure(server, [&] { n = grading::listLanguageExam(c, sel).lines.size(); });
        } else {
            enrolment::ListRequest req;
            req.derskod = k.text();
            req.selection = 2;
            req.year = year;
            req.term = term;
            req.rows = rows;
            // As the twins' window reads them: into a file, the rows shown read from it.
            enrolment::SpooledLines lines;
            s = bench::measure(server, [&] {
                enrolment::loadCourseLines(c, req, &lines);
                n = lines.size();
            });
        }
        *note = QStringLiteral("%1 lines of %2").arg(n).arg(k.text());
        Context::install(nullptr);
    }
    outer.rollback();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("anadal"), QStringLiteral("main-major list by course"), 2, largestCourse,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return byCourse(d, s, p, n, grading::CourseRows::MainMajor, false); },
         QStringLiteral("the same rows by the course index with students and departments, one read")},
        {QStringLiteral("yandal"), QStringLiteral("minor-programme list by course"), 2, largestCourse,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return byCourse(d, s, p, n, grading::CourseRows::Minor, false); },
         QStringLiteral("the same rows by the course index with students and departments; the 3 result tables joined to them, one read")},
        {QStringLiteral("ydsinav"), QStringLiteral("foreign-language midterm list"), 2, largestCourse,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return byCourse(d, s, p, n, grading::CourseRows::Main, true); },
         QStringLiteral("every column of the same rows by the course index")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
