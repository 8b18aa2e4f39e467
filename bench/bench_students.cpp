// The identity list KIMLIKIZLE as the office meets it, on the generated university: the
// window built offscreen, the search kind chosen and its entries filled, "BUL" clicked and
// timed until the list is filled (the first search in a fresh process). Searches: the most
// common first letter of the surnames, and the largest department group. Against the same
// query text read bare, every column.

#include "benchkit.h"
#include "students/kimlik.h"
#include "students/kimlikwindows.h"
#include "students/ogrsifre.h"
#include "passwords.h"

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

// The largest registered class of an equivalence group, and an advisor.
QStringList largestClass(db::Database &database)
{
    QStringList out;
    {
        db::Cursor cur = database.query(QStringLiteral("SELECT b.ESDBLKD, k.OGRSNF, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b "
                                                       "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE k.OGRSTA = 'K' AND k.OGRSNF > 0 "
                                                       "GROUP BY b.ESDBLKD, k.OGRSNF ORDER BY 3 DESC, 1, 2"));
        if (!cur.next().ok())
            return {};
        out << cur.value(0).toString() << QString::number(cur.value(1).toInt());
    }
    db::Cursor cur = database.query(QStringLiteral("SELECT SIC_NUM FROM personel.pkimlik ORDER BY SIC_NUM"));
    if (!cur.next().ok())
        return {};
    out << registryDigits(cur.value(0).toDouble());
    return out;
}

// The bulk account run over that class (the minimal hash cost) against bare inserts of the
// same rows, each side in one transaction as the run writes them; the rows are removed after.
Sample accounts(db::Database &database, Side side, const QStringList &params, QString *note)
{
    setHashCost(HashCost::Minimal);
    const QString writer = QStringLiteral("BENCH");
    const auto clean = [&] { database.exec(QStringLiteral("DELETE FROM ogr.OGRKULLANICI1 WHERE UKOD = ?"), {writer}); };
    clean();
    const bench::ServerCpu server(database);
    Sample s;
    int rows = 0;
    if (side == Side::Bare) {
        s = bench::measure(server, [&] {
            QSqlDatabase conn = database.connection();
            QSqlQuery read(conn), ins(conn);
            bench::bareMode(read, database);
            read.prepare(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.DOGTAR, k.TCKIMLIKNO "
                                        "FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                        "WHERE b.ESDBLKD = ? AND k.OGRSNF = ? AND k.OGRSTA = 'K' ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM"));
            read.addBindValue(params.value(0));
            read.addBindValue(params.value(1).toInt());
            read.exec();
            QList<QVariantList> students;
            while (read.next())
                students << QVariantList{QStringLiteral("%1%2%3%4").arg(read.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                             .arg(read.value(1).toInt(), 2, 10, QLatin1Char('0')).arg(read.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                             .arg(read.value(3).toInt(), 3, 10, QLatin1Char('0')),
                                         read.value(4).toString().left(14), read.value(5).toString().left(16), read.value(6),
                                         read.value(7).toString().left(14)};
            ins.prepare(QStringLiteral("INSERT INTO ogr.OGRKULLANICI1 (OGRNO, SIFREADI, ADI, SOYADI, DOGTAR, BABAADI, STATU, SICILNO, UKOD, ISLEM, LOG) "
                                       "VALUES (?, ?, ?, ?, ?, ?, '33', ?, ?, 'E', ?)"));
            conn.transaction();
            for (const QVariantList &st : students) {
                ins.addBindValue(st[0]);
                ins.addBindValue(QStringLiteral("$argon2id$stand-in"));
                for (int i = 1; i < st.size(); ++i)
                    ins.addBindValue(st[i]);
                ins.addBindValue(params.value(2));
                ins.addBindValue(writer);
                ins.addBindValue(QStringLiteral("BENCH&07/03/2011&OGRSIFRE(kaydet)"));
                ins.exec();
                ++rows;
            }
            conn.commit();
        });
        *note = QStringLiteral("%1 rows").arg(rows);
    } else {
        static Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = writer;
        c.kul.STATU = QStringLiteral("00");
        Context::install(&c);
        BulkAccountResult r;
        s = bench::measure(server, [&] { r = kaydet(c, {params.value(0), params.value(1).toInt(), params.value(2)}); });
        // What the run's new passwords cost to hash again at the minimal cost, and one hash
        // at the program's cost, beside the run.
        QElapsedTimer t;
        t.start();
        for (qsizetype i = 0; i < r.issued.size(); ++i)
            hashPassword(QStringLiteral("ABCD1234"));
        const qint64 minimal = t.elapsed();
        setHashCost(HashCost::Interactive);
        t.restart();
        hashPassword(QStringLiteral("ABCD1234"));
        const qint64 perHash = t.elapsed();
        *note = QStringLiteral("%1 rows, %2 failed; %3 hashes at the minimal cost alone: %4 ms; argon2id at the program's cost: %5 ms a hash")
                    .arg(r.written)
                    .arg(r.failed.size())
                    .arg(r.issued.size())
                    .arg(minimal)
                    .arg(perHash);
        Context::install(nullptr);
    }
    clean();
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
        {QStringLiteral("accounts"), QStringLiteral("student accounts, bulk run over the largest class"), 2, largestClass, accounts},
    };
    return bench::runPaths(argc, argv, paths, true);
}
