// The course-and-grade window DERSNOT as the office meets it, on the generated university:
// the window built offscreen, the student number of the student with the most course rows
// typed, "BUL" clicked and timed until the list is filled; the first click in a fresh
// process and a second click, each until the window is drawn. Against a bare read of the
// same rows: the student's course rows joined with their term GPA rows, term offers and
// identity, the make-up, summer-school and single-course results of those rows and the
// article-44 results, first prepared and read, then read again with the same statements,
// the course rows shown in a plain list of the same size, with the columns the window's
// list shows of them fitted to their contents, as the window fits its list.

#include "benchkit.h"
#include "enrolment/dersnot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

QStringList mostRows(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.DERSALMA1 "
                                                   "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM ORDER BY COUNT(*) DESC, KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    if (!cur.next().ok())
        return {};
    return {QStringLiteral("%1%2%3%4")
                .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0')),
            cur.value(4).toString()};
}

// The working period of the office: the newest term with course rows.
void workingPeriod(db::Database &database, Context &c)
{
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1"), {}, &last);
    c.scr.AKTYIL = last.toInt() / 10;
    c.scr.DONEM = last.toInt() % 10;
}

// Opens the window as the office has it (the working period set, the window shown and
// drawn) and hands it to `use`.
void withWindow(db::Database &database, const std::function<void(QDialog *)> &use)
{
    bench::withWindow(database, [](Context &c) { enrolment::DERSNOT(c); }, use, [&](Context &c) { workingPeriod(database, c); });
}

// One side of a path: `clicks` searches of the student, the last one timed from the click
// until the window is drawn (settled). The bare side reads the same student's rows with
// plain QtSql and shows them in a plain QTableView as large as the window's list, its
// columns fitted by the view itself (resizeColumnsToContents), so that both sides fit and
// draw their rows; a read that finds the rows already shown leaves both lists
// as they are. The notes give each side's drawing time apart.
Sample run(db::Database &database, Side side, const QStringList &params, QString *note, int clicks)
{
    const QString student = params.value(0);
    const bench::ServerCpu server(database);
    Sample s;
    QElapsedTimer paint;
    double paintMs = 0;
    if (side == Side::Bare) {
        QSize size;
        withWindow(database, [&](QDialog *d) { size = d->findChild<QTableView *>(QStringLiteral("DERSLISTE"))->size(); });
        bench::PlainList list(size);
        // The same rows as the window: the course rows with their term GPA row, the
        // course's name in the term's offer and the student's identity in one join; the
        // make-up, summer-school and single-course results of those rows; the student's
        // article-44 results. Three prepared statements, prepared on the first search.
        QSqlQuery lines(database.connection()), results(database.connection()), article44(database.connection());
        for (QSqlQuery *q : {&lines, &results, &article44})
            bench::bareMode(*q, database);
        const bench::StudentCourseSql sql{QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ogr.KIMLIK1")};
        const QVariantList key{student.left(4).toInt(), student.mid(4, 2).toInt(), student.mid(6, 2).toInt(), student.mid(8, 3).toInt()};
        // The columns of the read rows that the window's list shows (its other columns come
        // from the results and the article-44 rows, or are worked out).
        const QStringList shown{QStringLiteral("AKTYIL"),    QStringLiteral("DONEM"),     QStringLiteral("DBIRKOD"),    QStringLiteral("DBOLKOD"),
                                QStringLiteral("DKOD"),      QStringLiteral("CHAARANOT"), QStringLiteral("CHAYARIYIL"), QStringLiteral("CHAYILSONU"),
                                QStringLiteral("TEKNOT"),    QStringLiteral("NUMBASNOT"), QStringLiteral("TNOT"),       QStringLiteral("NOT4"),
                                QStringLiteral("HARFNOT"),   QStringLiteral("YHARFNOT"),  QStringLiteral("DGANO"),      QStringLiteral("AGANO"),
                                QStringLiteral("MGANO"),     QStringLiteral("DERSAD"),    QStringLiteral("KAYSEK")};
        qsizetype rows = 0;
        long long others = 0;
        auto search = [&](bool prepare) {
            if (prepare) {
                lines.prepare(sql.lines(QStringLiteral("d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD")));
                results.prepare(sql.results());
                article44.prepare(QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, S1, BUT, BORT, NOT444 FROM ogr.mad44 WHERE OGRNUM = ?"));
            }
            for (int i = 0; i < 3; ++i)
                for (const QVariant &v : key)
                    results.addBindValue(v);
            results.exec();
            others = bench::drain(results);
            for (const QVariant &v : key)
                lines.addBindValue(v);
            lines.exec();
            if (prepare)
                list.fitToContents(lines.record(), shown);
            QVector<QVector<QVariant>> read = bench::drainRows(lines);
            article44.addBindValue(student);
            article44.exec();
            others += bench::drain(article44);
            rows = read.size();
            list.model.setRows(std::move(read));
            paint.start();
            bench::settle();
            paintMs = paint.nsecsElapsed() / 1e6;
        };
        if (clicks > 1)
            search(true);
        s = bench::measure(server, [&] { search(clicks == 1); });
        *note = QStringLiteral("%1 rows, %2 result rows, drawing %3 ms").arg(rows).arg(others).arg(paintMs, 0, 'f', 1);
        return s;
    }
    withWindow(database, [&](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("SCR:OGRNO"))->setText(student);
        auto *find = d->findChild<QPushButton *>(QStringLiteral("BUL"));
        for (int i = 1; i < clicks; ++i) {
            find->click();
            bench::settle();
        }
        s = bench::measure(server, [&] {
            find->click();
            paint.start();
            bench::settle();
            paintMs = paint.nsecsElapsed() / 1e6;
        });
        *note = QStringLiteral("%1 lines, drawing %2 ms")
                    .arg(d->findChild<QLabel *>(QStringLiteral("KISI"))->text().trimmed())
                    .arg(paintMs, 0, 'f', 1);
    });
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QString bareSide = QStringLiteral("course rows joined with GPA rows, offers and identity; results of 3 tables; art. 44; plain list, its shown columns fitted");
    const QList<bench::Path> paths = {
        {QStringLiteral("first"), QStringLiteral("course-and-grade window, first BUL"), 2, mostRows,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, 1); }, bareSide},
        {QStringLiteral("again"), QStringLiteral("course-and-grade window, BUL again"), 2, mostRows,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, 2); }, bareSide},
    };
    return bench::runPaths(argc, argv, paths, true);
}
