// The identity list KIMLIKIZLE as the office meets it, on the generated university: the
// window built offscreen, the search kind chosen and its entries filled, "BUL" clicked and
// timed until the list is filled (the first search in a fresh process). Searches: the most
// common first letter of the surnames, and the largest department group. Against the same
// query text read bare, every column.

#include "benchkit.h"
#include "students/kimlik.h"
#include "students/kimlikwindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ogris;
using namespace ogris::students;
using bench::Sample;
using bench::Side;

namespace {

QStringList commonPrefix(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT SUBSTR(OGRSOY, 1, 1), COUNT(*) FROM ogr.KIMLIK1 GROUP BY SUBSTR(OGRSOY, 1, 1) "
                                                   "ORDER BY 2 DESC, 1"));
    return cur.next().ok() ? QStringList{cur.value(0).toString()} : QStringList{};
}

QStringList largestGroup(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT b.ESDBLKD, COUNT(*) FROM ogr.KIMLIK1 k, ogr.BOLUM1 b "
                                                   "WHERE b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD GROUP BY b.ESDBLKD ORDER BY 2 DESC, 1"));
    if (!cur.next().ok())
        return {};
    const QString esd = cur.value(0).toString();
    return {esd.left(2), esd.mid(2, 2)};
}

Sample run(db::Database &database, Side side, const QStringList &params, QString *note, SearchKind kind)
{
    SearchInput in;
    in.kind = kind;
    if (kind == SearchKind::Surname) {
        in.surname = params.value(0);
    } else {
        in.birkod = params.value(0).toInt();
        in.bolkod = params.value(1).toInt();
    }
    const bench::ServerCpu server(database);
    Sample s;
    if (side == Side::Bare) {
        const std::optional<SearchQuery> q = searchQuery(in);
        long long rows = 0;
        s = bench::measure(server, [&] {
            QSqlQuery sql(database.connection());
            bench::bareMode(sql, database);
            sql.prepare(q->sql);
            for (const QVariant &b : q->binds)
                sql.addBindValue(b);
            sql.exec();
            rows = bench::drain(sql);
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    Context::install(&c);
    auto *silent = static_cast<bench::SilentInteraction *>(&ui());
    silent->modal = [&](QDialog *d) {
        QApplication::processEvents();
        const QList<QRadioButton *> kinds = d->findChild<QGroupBox *>(QStringLiteral("SC"))->findChildren<QRadioButton *>();
        kinds.value(int(kind) - 1)->click();
        if (kind == SearchKind::Surname) {
            d->findChild<QLineEdit *>(QStringLiteral("SOYAD"))->setText(in.surname);
        } else {
            d->findChild<QLineEdit *>(QStringLiteral("BIRKOD"))->setText(params.value(0));
            d->findChild<QLineEdit *>(QStringLiteral("BOLKOD"))->setText(params.value(1));
        }
        QApplication::processEvents();
        auto *find = d->findChild<QPushButton *>(QStringLiteral("BBUL"));
        s = bench::measure(server, [&] {
            find->click();
            QApplication::processEvents();
        });
        *note = QStringLiteral("%1 rows").arg(d->findChild<QLabel *>(QStringLiteral("KISI"))->text().trimmed());
        return 0;
    };
    KIMLIKANA(c);
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("surname"), QStringLiteral("identity list, commonest surname letter"), 2, commonPrefix,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, SearchKind::Surname); }},
        {QStringLiteral("department"), QStringLiteral("identity list, largest department"), 2, largestGroup,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, SearchKind::Department); }},
    };
    return bench::runPaths(argc, argv, paths, true);
}
