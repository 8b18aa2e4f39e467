// Graduation on the generated university.
//  - grades: the GPA of every graduate (MEZGANO and MEZGANOHSP, as the diploma grade
//    chooses them) read set-wise through the grade library, against one bare SQL
//    aggregate over the same course rows. Goal 2x.
//  - move: 500 leaving students moved to the graduate tables and back one by one through
//    the move service (one transaction per student and direction), against a bare
//    INSERT ... SELECT and DELETE of the same rows per student in one transaction. Goal 3x.
// The generated university's graduates were moved to the graduate tables by the move
// service when it was generated (graduation/demo_graduates.h).

#include "benchkit.h"
#include "grading/graduategpa.h"
#include "graduation/gradesets.h"
#include "students/graduatemove.h"

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

const QString ofNumber = QStringLiteral(" WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");

// "INSERT INTO to (cols) SELECT cols FROM from" over the columns both tables have, texts
// cut to the destination's width.
QString copySql(db::Database &d, const QString &from, const QString &to)
{
    const db::TableDef *f = d.table(from), *t = d.table(to);
    QStringList into, select;
    for (const db::Column &col : t->columns) {
        const int i = f->columnIndex(col.name);
        if (i < 0)
            continue;
        const db::Column &src = f->columns[i];
        into << col.dbName;
        if (col.isText() && src.isText() && src.textWidth() > col.textWidth())
            select << QStringLiteral("SUBSTR(%1, 1, %2)").arg(src.dbName).arg(col.textWidth());
        else if (col.type == db::ColumnType::Decimal && src.type == db::ColumnType::Real)
            select << QStringLiteral("CAST(ROUND(%1) AS INTEGER)").arg(src.dbName);
        else
            select << src.dbName;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4").arg(to, into.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), from);
}

Sample grades(db::Database &d, Side side, QString *note)
{
    const bench::ServerCpu server(d);
    Sample s;
    long long graduates = 0;
    Decimal sum;
    if (side == Side::Bare) {
        // The same rows, one aggregate: credit-weighted 4-point and 100-point sums per graduate.
        s = bench::measure(server, [&] {
            QSqlQuery q(d.connection());
            bench::bareMode(q, d);
            q.exec(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, k.MEZTAR, SUM(o.DERSKRE * m.NOT4), SUM(o.DERSKRE * m.NUMBASNOT), "
                                  "SUM(o.DERSKRE) FROM ogr.MEZUNKIM1 k JOIN ogr.MEZUNNOT1 m ON m.KAYYIL = k.KAYYIL AND m.BIRKOD = k.BIRKOD "
                                  "AND m.BOLKOD = k.BOLKOD AND m.SIRNUM = k.SIRNUM LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = m.DBIRKOD "
                                  "AND o.DBOLKOD = m.DBOLKOD AND o.DKOD = m.DKOD AND o.AKTYIL = m.AKTYIL AND o.DONEM = m.DONEM "
                                  "GROUP BY m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, k.MEZTAR ORDER BY m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM"));
            graduates = bench::drain(q);
            q.exec(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*), MAX(NUMBASNOT) FROM ogr.MKOMNOT1 WHERE BIRKOD = 1 "
                                  "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
            graduates += bench::drain(q);
            q.exec(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*), MAX(NUMBASNOT) FROM ogr.MKOMDNOT1 WHERE BIRKOD = 1 "
                                  "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
            bench::drain(q);
            q.exec(QStringLiteral("SELECT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, SUM(o.DERSKRE * n.NUMBASNOT), SUM(o.DERSKRE), SUM(o.ECTS) "
                                  "FROM ogr.EMEZUNNOT1 n LEFT JOIN ogr.EDONDERSLER1 o ON o.DBIRKOD = n.DBIRKOD AND o.DBOLKOD = n.DBOLKOD "
                                  "AND o.DALTKOD = n.DALTKOD AND o.DKOD = n.DKOD AND o.AKTYIL = n.AKTYIL AND o.DONEM = n.DONEM "
                                  "WHERE n.BIRKOD > 50 GROUP BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM ORDER BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM"));
            graduates += bench::drain(q);
        });
        *note = QStringLiteral("%1 graduates").arg(graduates);
        return s;
    }
    Context c;
    c.db = &d;
    int medical = 0, institute = 0;
    s = bench::measure(server, [&] {
        grading::graduateGpas(c, grading::GraduateSelection{}, [&](const grading::GraduateGpa &g) {
            ++graduates;
            sum += g.byDate().average;
        });
        // The medical faculty by both rules and the graduate schools, from memory after one
        // read of each table.
        graduation::GradeChart chart;
        graduation::GradeChart::load(c, &chart);
        graduation::MedicalCatalogue cat;
        graduation::MedicalCatalogue::load(c, &cat);
        graduation::forEachMedicalGraduate(c, 1, [&](const grading::StudentNo &, const graduation::MedicalRows &rows) {
            ++medical;
            for (const Decimal &mean : {graduation::oldSystemMean(rows, cat).mean, graduation::yearEndMean(rows, cat).mean}) {
                Decimal four;
                if (chart.value(graduation::chartKeyOf(mean), &four))
                    sum += four;
            }
        });
        graduation::forEachInstituteGraduate(c, -1, [&](const grading::StudentNo &n, const QVector<graduation::InstituteRow> &rows) {
            ++institute;
            sum += graduation::instituteGrade(rows, n.KAYYIL, graduation::InstituteForm::General,
                                              [&](const Decimal &v, Decimal *f) { return chart.value(v, f); })
                       .grade;
        });
    });
    graduates += medical + institute;
    *note = QStringLiteral("%1 graduates (%2 medical, %3 graduate-school), sum %4").arg(graduates).arg(medical).arg(institute).arg(sum.toString());
    return s;
}

QStringList leavers(db::Database &d)
{
    QStringList out;
    db::Cursor cur = d.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE OGRSTA IN ('S', 'A') AND BIRKOD > 1 "
                                            "ORDER BY SIRNUM, KAYYIL, BIRKOD, BOLKOD"));
    while (out.size() < 500 && cur.next().ok())
        out << QStringLiteral("%1%2%3%4").arg(cur.value(0).toInt()).arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0')).arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
    return out;
}

Sample move(db::Database &d, Side side, const QStringList &numbers, QString *note)
{
    const bench::ServerCpu server(d);
    Sample s;
    int moved = 0, rows = 0;
    if (side == Side::Bare) {
        const QString pairs[][2] = {{QStringLiteral("ogr.KIMLIK1"), QStringLiteral("ogr.MEZUNKIM1")},
                                    {QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ogr.MEZUNNOT1")}};
        QStringList forward, back;
        for (const auto &p : pairs) {
            forward << copySql(d, p[0], p[1]) + ofNumber;
            back << copySql(d, p[1], p[0]) + ofNumber;
        }
        s = bench::measure(server, [&] {
            for (const bool toGraduates : {true, false})
                for (const QString &n : numbers) {
                    const QVariantList b = students::StudentNumber::parse(n)->binds();
                    db::Transaction tx(d);
                    tx.begin();
                    for (int i = 0; i < 2; ++i) {
                        d.exec((toGraduates ? forward : back)[i], b);
                        d.exec(QStringLiteral("DELETE FROM ") + pairs[i][toGraduates ? 0 : 1] + ofNumber, b);
                    }
                    tx.commit();
                    ++moved;
                }
        });
        *note = QStringLiteral("%1 moves").arg(moved);
        return s;
    }
    Context c;
    c.db = &d;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    const students::MoveSpec forward = students::graduationMove(students::MoveDirection::ToGraduates);
    const students::MoveSpec back = students::graduationMove(students::MoveDirection::FromGraduates);
    s = bench::measure(server, [&] {
        for (const students::MoveSpec *decl : {&forward, &back})
            for (const QString &n : numbers) {
                const students::MoveResult r = students::moveStudent(c, *decl, *students::StudentNumber::parse(n));
                moved += r.moved();
                rows += r.rowsMoved;
            }
    });
    *note = QStringLiteral("%1 moves, %2 rows").arg(moved).arg(rows);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("grades"), QStringLiteral("graduation grade of every graduate, set-wise"), 2, {},
         [](db::Database &d, Side s, const QStringList &, QString *n) { return grades(d, s, n); }},
        {QStringLiteral("move"), QStringLiteral("500 leavers moved forward and back"), 3, leavers,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return move(d, s, p, n); }},
    };
    return bench::runPaths(argc, argv, paths, false);
}
