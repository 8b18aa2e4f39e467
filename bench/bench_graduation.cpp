// Graduation on the generated university.
//  - grades: the GPA of every graduate (MEZGANO and MEZGANOHSP, as the diploma grade
//    chooses them) read set-wise through the grade library, against one bare SQL
//    aggregate over the same course rows (OGRIS_BENCH_DIGEST: with a SHA-1 of every
//    graduate's grades). Goal 2x.
//  - move: 500 leaving students moved to the graduate tables and back one by one through
//    the move service (one transaction per student and direction), against a bare
//    INSERT ... SELECT and DELETE of the same rows per student in one transaction. Goal 3x.
//  - surname: the graduates' identity list MEZKIM with the most common first letter of the
//    graduates' surnames typed above the list, from the click on "Soyada Göre Arama" until
//    the list is drawn, against the same query read bare into a plain list. Goal 2x.
//  - courses: the graduates' course list MEZNOT of the graduate whose course rows come
//    nearest to 60, from the click on "ARA" until the list is drawn, against bare reads of
//    what the search reads (the graduate's identity, the results of the three result
//    tables, the rows with their GPA rows, course names and identity) into a plain list.
//    Goal 2x.
// The generated university's graduates were moved to the graduate tables by the move
// service when it was generated (graduation/demo_graduates.h).

#include "benchkit.h"
#include "grading/graduategpa.h"
#include "graduation/gradesets.h"
#include "graduation/mezkim.h"
#include "graduation/meznot.h"
#include "students/graduatemove.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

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
    bench::ValueDigest digest;
    s = bench::measure(server, [&] {
        grading::graduateGpas(c, grading::GraduateSelection{}, [&](const grading::GraduateGpa &g) {
            ++graduates;
            sum += g.byDate().average;
            digest.add({g.ogr.text(), g.MEZTAR.toString(Qt::ISODate), g.MEZGANO.average.toString(), g.MEZGANO.credits.toString(),
                        g.MEZGANO.points.toString(), QString::number(g.MEZGANO.courses), g.MEZGANOHSP.average.toString(),
                        g.MEZGANOHSP.credits.toString(), g.MEZGANOHSP.points.toString(), QString::number(g.MEZGANOHSP.courses)});
        });
        // The medical faculty by both rules and the graduate schools, from memory after one
        // read of each table.
        graduation::GradeChart chart;
        graduation::GradeChart::load(c, &chart);
        graduation::MedicalCatalogue cat;
        graduation::MedicalCatalogue::load(c, &cat);
        graduation::forEachMedicalGraduate(c, 1, [&](const StudentNumber &, const graduation::MedicalRows &rows) {
            ++medical;
            for (const Decimal &mean : {graduation::oldSystemMean(rows, cat).mean, graduation::yearEndMean(rows, cat).mean}) {
                Decimal four;
                if (chart.value(graduation::chartKeyOf(mean), &four))
                    sum += four;
            }
        });
        graduation::forEachInstituteGraduate(c, -1, [&](const StudentNumber &n, const QVector<graduation::InstituteRow> &rows) {
            ++institute;
            sum += graduation::instituteGrade(rows, n.KAYYIL, graduation::InstituteForm::General,
                                              [&](const Decimal &v, Decimal *f) { return chart.value(v, f); })
                       .grade;
        });
    });
    graduates += medical + institute;
    *note = QStringLiteral("%1 graduates (%2 medical, %3 graduate-school), sum %4").arg(graduates).arg(medical).arg(institute).arg(sum.toString())
            + digest.note();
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
                    const QVariantList b = StudentNumber::parse(n)->binds();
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
                const students::MoveResult r = students::moveStudent(c, *decl, *StudentNumber::parse(n));
                moved += r.moved();
                rows += r.rowsMoved;
            }
    });
    *note = QStringLiteral("%1 moves, %2 rows").arg(moved).arg(rows);
    return s;
}

// ------------------------------------------------------------------ the graduate windows

QStringList commonSurnameLetter(db::Database &d)
{
    db::Cursor cur = d.query(QStringLiteral("SELECT SUBSTR(OGRSOY, 1, 1), COUNT(*) FROM ogr.MEZUNKIM1 GROUP BY SUBSTR(OGRSOY, 1, 1) "
                                            "ORDER BY 2 DESC, 1"));
    return cur.next().ok() ? QStringList{cur.value(0).toString()} : QStringList{};
}

QStringList nearSixtyRows(db::Database &d)
{
    db::Cursor cur = d.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.MEZUNNOT1 GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM "
                                            "ORDER BY ABS(COUNT(*) - 60), KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    if (!cur.next().ok())
        return {};
    return {QStringLiteral("%1%2%3%4")
                .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'))};
}

Sample surname(db::Database &d, Side side, const QStringList &p, QString *note)
{
    const QString letter = p.value(0);
    auto open = [](Context &c) { engine::runList(c, graduation::mezkimSpec()); };
    if (side == Side::Bare) {
        QSize size;
        bench::withWindow(d, open, [&](QDialog *w) { size = w->findChild<QTableView *>(QStringLiteral("MEZKIMLISTE"))->size(); });
        // As a hand-written query reads a surname's first letter: a range of the surname
        // key, up to the next letter.
        return bench::bareList(d, size,
                        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA FROM ogr.MEZUNKIM1 k "
                                       "JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                       "LEFT JOIN ogr.ESDBOL2 e ON e.BIRKOD = k.BIRKOD AND e.BOLKOD = k.BOLKOD "
                                       "WHERE k.OGRSOY >= ? AND k.OGRSOY < ? ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"),
                        {letter, bench::nextPrefix(letter)}, note);
    }
    const bench::ServerCpu server(d);
    Sample s;
    bench::withWindow(d, open, [&](QDialog *w) {
        if (w->objectName() != u"MEZKIMIZLE")
            return;
        w->findChild<QLineEdit *>(QStringLiteral("SCR:SOYAD"))->setText(letter);
        auto *find = w->findChild<QPushButton *>(QStringLiteral("SOYAD"));
        s = bench::measure(server, [&] {
            find->click();
            bench::settle();
        });
        *note = QStringLiteral("%1 rows").arg(w->findChild<QTableView *>(QStringLiteral("MEZKIMLISTE"))->model()->rowCount());
    });
    return s;
}

Sample courses(db::Database &d, Side side, const QStringList &p, QString *note)
{
    const QString number = p.value(0);
    auto open = [](Context &c) { graduation::MEZNOT(c); };
    if (side == Side::Bare) {
        QSize size;
        bench::withWindow(d, open, [&](QDialog *w) { size = w->findChild<QTableView *>(QStringLiteral("DERSALMALISTE"))->size(); });
        // What the window reads on a search: the graduate's identity (the name beside the
        // number), the make-up, summer-school and single-course results of the graduate's
        // rows, and the rows with their term GPA, the course's name in the term's offer and
        // the identity in one join.
        const QVariantList binds = StudentNumber::parse(number)->binds();
        const bench::StudentCourseSql sql{QStringLiteral("ogr.MEZUNNOT1"), QStringLiteral("ogr.MEZUNKIM1")};
        const bench::ServerCpu server(d);
        bench::PlainList list(size);
        qsizetype rows = 0;
        long long others = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery identity(d.connection()), results(d.connection()), lines(d.connection());
            for (QSqlQuery *q : {&identity, &results, &lines})
                bench::bareMode(*q, d);
            identity.prepare(QStringLiteral("SELECT OGRADI, OGRSOY, MEZTAR FROM ogr.MEZUNKIM1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"));
            for (const QVariant &b : binds)
                identity.addBindValue(b);
            identity.exec();
            others = bench::drain(identity);
            results.prepare(sql.results());
            for (int i = 0; i < 3; ++i)
                for (const QVariant &b : binds)
                    results.addBindValue(b);
            results.exec();
            others += bench::drain(results);
            lines.prepare(sql.lines(QStringLiteral("d.DBIRKOD, d.DBOLKOD, d.DKOD, d.AKTYIL, d.DONEM")));
            for (const QVariant &b : binds)
                lines.addBindValue(b);
            lines.exec();
            QVector<QVector<QVariant>> read = bench::drainRows(lines);
            rows = read.size();
            list.model.setRows(std::move(read));
            bench::settle();
        });
        *note = QStringLiteral("%1 rows, %2 other rows").arg(rows).arg(others);
        return s;
    }
    const bench::ServerCpu server(d);
    Sample s;
    bench::withWindow(d, open, [&](QDialog *w) {
        if (w->objectName() != u"MEZNOTIZLE")
            return;
        w->findChild<QLineEdit *>(QStringLiteral("SCR:OGRNO"))->setText(number);
        auto *find = w->findChild<QPushButton *>(QStringLiteral("SKABUL"));
        s = bench::measure(server, [&] {
            find->click();
            bench::settle();
        });
        *note = QStringLiteral("%1 lines").arg(w->findChild<QTableView *>(QStringLiteral("DERSALMALISTE"))->model()->rowCount());
    });
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("grades"), QStringLiteral("graduation grade of every graduate, set-wise"), 2, {},
         [](db::Database &d, Side s, const QStringList &, QString *n) { return grades(d, s, n); },
         QStringLiteral("one aggregate over the same course rows")},
        {QStringLiteral("move"), QStringLiteral("500 leavers moved forward and back"), 3, leavers,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return move(d, s, p, n); },
         QStringLiteral("INSERT ... SELECT and DELETE per student, one transaction")},
        {QStringLiteral("surname"), QStringLiteral("graduates' list, surname search"), 2, commonSurnameLetter, surname,
         QStringLiteral("same joins, a range of the surname key up to the next letter; plain list")},
        {QStringLiteral("courses"), QStringLiteral("graduate's course list of about 60 rows"), 2, nearSixtyRows, courses,
         QStringLiteral("identity; results of 3 tables; course rows joined with GPA rows, offers and identity; plain list")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
