// The course-and-grade window DERSNOT as the office meets it, on the generated university:
// the window built offscreen, the student number of the student with the most course rows
// typed, "BUL" clicked and timed until the list is filled; the first click in a fresh
// process and a second click. Against a bare indexed read of the same student's course rows
// (every column), first prepared and read, then read again with the same statement.

#include "benchkit.h"
#include "enrolment/dersnot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

Sample run(db::Database &database, Side side, const QStringList &params, QString *note, int clicks)
{
    const QString student = params.value(0);
    const bench::ServerCpu server(database);
    Sample s;
    if (side == Side::Bare) {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        long long rows = 0;
        auto read = [&](bool prepare) {
            if (prepare)
                q.prepare(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? "
                                         "ORDER BY AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD"));
            q.addBindValue(student.left(4).toInt());
            q.addBindValue(student.mid(4, 2).toInt());
            q.addBindValue(student.mid(6, 2).toInt());
            q.addBindValue(student.mid(8, 3).toInt());
            q.exec();
            rows = bench::drain(q);
        };
        if (clicks > 1)
            read(true);
        s = bench::measure(server, [&] { read(clicks == 1); });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    workingPeriod(database, c);
    Context::install(&c);
    auto *silent = static_cast<bench::SilentInteraction *>(&ui());
    silent->modal = [&](QDialog *d) {
        d->show();
        QApplication::processEvents();
        d->findChild<QLineEdit *>(QStringLiteral("SCR:OGRNO"))->setText(student);
        auto *find = d->findChild<QPushButton *>(QStringLiteral("BUL"));
        for (int i = 1; i < clicks; ++i) {
            find->click();
            QApplication::processEvents();
        }
        s = bench::measure(server, [&] {
            find->click();
            QApplication::processEvents();
        });
        *note = QStringLiteral("%1 lines").arg(d->findChild<QLabel *>(QStringLiteral("KISI"))->text().trimmed());
        return 0;
    };
    enrolment::DERSNOT(c);
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("first"), QStringLiteral("course-and-grade window, first BUL"), 3, mostRows,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, 1); }},
        {QStringLiteral("again"), QStringLiteral("course-and-grade window, BUL again"), 3, mostRows,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, 2); }},
    };
    return bench::runPaths(argc, argv, paths, true);
}
