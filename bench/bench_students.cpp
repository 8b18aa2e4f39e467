// The identity list KIMLIKIZLE as the office meets it, on the generated university: the
// window built offscreen and drawn, the search kind chosen and its entries filled, "BUL"
// clicked and timed until the list is filled and drawn (the first search in a fresh
// process). Searches: the most common first letter of the surnames, and the largest
// department group. Against a bare read of the list's columns as a hand-written query
// makes it (the surname's letter as a range of the surname key, the group through its
// departments) shown in a plain list as large as the window's, drawn.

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
#include <QTableView>
#include <QThread>

#include <atomic>
#include <thread>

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
        // The list's columns as a hand-written query reads them: a surname's first letter as
        // a range of the surname key up to the next letter, a department group by its
        // departments' key.
        QString sql = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA, k.OGRSNF, k.OGRCINS, k.DOGTAR "
                                     "FROM ogr.KIMLIK1 k ");
        QVariantList binds;
        if (kind == SearchKind::Surname) {
            sql += QStringLiteral("WHERE k.OGRSOY >= ? AND k.OGRSOY < ?");
            binds = {in.surname, bench::nextPrefix(in.surname)};
        } else {
            sql += QStringLiteral("JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE b.ESDBLKD = ?");
            binds = {params.value(0) + params.value(1)};
        }
        sql += QStringLiteral(" ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
        QSize size;
        bench::withWindow(
            database, [](Context &c) { KIMLIKANA(c); },
            [&](QDialog *d) { size = d->findChild<QTableView *>(QStringLiteral("KIMLIKLISTE"))->size(); });
        return bench::bareList(database, size, sql, binds, note);
    }
    bench::withWindow(database, [](Context &c) { KIMLIKANA(c); }, [&](QDialog *d) {
        const QList<QRadioButton *> kinds = d->findChild<QGroupBox *>(QStringLiteral("SC"))->findChildren<QRadioButton *>();
        kinds.value(int(kind) - 1)->click();
        if (kind == SearchKind::Surname) {
            d->findChild<QLineEdit *>(QStringLiteral("SOYAD"))->setText(in.surname);
        } else {
            d->findChild<QLineEdit *>(QStringLiteral("BIRKOD"))->setText(params.value(0));
            d->findChild<QLineEdit *>(QStringLiteral("BOLKOD"))->setText(params.value(1));
        }
        bench::settle();
        auto *find = d->findChild<QPushButton *>(QStringLiteral("BBUL"));
        s = bench::measure(server, [&] {
            find->click();
            bench::settle();
        });
        *note = QStringLiteral("%1 rows").arg(d->findChild<QLabel *>(QStringLiteral("KISI"))->text().trimmed());
    });
    return s;
}

// The registered class of an equivalence group nearest to 200 students (a run at the
// program's hash cost takes a good third of a second of CPU a student), and an advisor.
QStringList classOf200(db::Database &database)
{
    QStringList out;
    {
        db::Cursor cur = database.query(QStringLiteral("SELECT b.ESDBLKD, k.OGRSNF, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b "
                                                       "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE k.OGRSTA = 'K' AND k.OGRSNF > 0 "
                                                       "GROUP BY b.ESDBLKD, k.OGRSNF ORDER BY ABS(COUNT(*) - 200), 1, 2"));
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

// The hash workers a machine can run at once: one a core, as many as the 64 MiB work areas
// of the interactive cost fit in half the memory that is free.
int hashWorkers()
{
    long long freeKb = 0;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly))
        for (const QByteArray &line : meminfo.readAll().split('\n'))
            if (line.startsWith("MemAvailable:"))
                freeKb = line.mid(13).trimmed().split(' ').value(0).toLongLong();
    const int byMemory = freeKb > 0 ? int(std::max<long long>(1, freeKb / 2 / (64 * 1024))) : 1;
    return std::max(1, std::min(QThread::idealThreadCount(), byMemory));
}

// The bulk account run over that class at the program's hash cost (the interactive one)
// against a bare program that reads the same students and accounts, hashes as many
// generated passwords at the same cost on every core (the machine's limit) and inserts the
// rows with one prepared statement in one transaction; the rows are removed after.
Sample accounts(db::Database &database, Side side, const QStringList &params, QString *note)
{
    setHashCost(HashCost::Interactive);
    const QString writer = QStringLiteral("BENCH");
    const auto clean = [&] { database.exec(QStringLiteral("DELETE FROM ogr.OGRKULLANICI1 WHERE UKOD = ?"), {writer}); };
    clean();
    const bench::ServerCpu server(database);
    Sample s;
    int rows = 0;
    if (side == Side::Bare) {
        const int workers = hashWorkers();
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
            QSqlQuery existing(conn);
            bench::bareMode(existing, database);
            existing.prepare(QStringLiteral("SELECT a.OGRNO FROM ogr.OGRKULLANICI1 a JOIN ogr.BOLUM1 b ON b.BIRKOD = CAST(SUBSTR(a.OGRNO, 5, 2) AS INTEGER) "
                                            "AND b.BOLKOD = CAST(SUBSTR(a.OGRNO, 7, 2) AS INTEGER) WHERE b.ESDBLKD = ?"));
            existing.addBindValue(params.value(0));
            existing.exec();
            bench::drain(existing);
            // Every core hashes its share of the passwords.
            const QStringList passwords = generatePasswords(int(students.size()));
            QStringList hashes(passwords.size());
            std::atomic<qsizetype> next{0};
            std::vector<std::thread> pool;
            for (int w = 0; w < workers; ++w)
                pool.emplace_back([&] {
                    for (qsizetype i = next++; i < passwords.size(); i = next++)
                        hashes[i] = hashPassword(passwords[i]);
                });
            for (std::thread &t : pool)
                t.join();
            ins.prepare(QStringLiteral("INSERT INTO ogr.OGRKULLANICI1 (OGRNO, SIFREADI, ADI, SOYADI, DOGTAR, BABAADI, STATU, SICILNO, UKOD, ISLEM, LOG) "
                                       "VALUES (?, ?, ?, ?, ?, ?, '33', ?, ?, 'E', ?)"));
            conn.transaction();
            for (qsizetype i = 0; i < students.size(); ++i) {
                const QVariantList &st = students[i];
                ins.addBindValue(st[0]);
                ins.addBindValue(hashes[i]);
                for (int c = 1; c < st.size(); ++c)
                    ins.addBindValue(st[c]);
                ins.addBindValue(params.value(2));
                ins.addBindValue(writer);
                ins.addBindValue(QStringLiteral("BENCH&07/03/2011&OGRSIFRE(kaydet)"));
                ins.exec();
                ++rows;
            }
            conn.commit();
        });
        *note = QStringLiteral("%1 rows, %2 hash workers").arg(rows).arg(workers);
    } else {
        static Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = writer;
        c.kul.STATU = QStringLiteral("00");
        Context::install(&c);
        BulkAccountResult r;
        s = bench::measure(server, [&] { r = kaydet(c, {params.value(0), params.value(1).toInt(), params.value(2)}); });
        *note = QStringLiteral("%1 rows, %2 failed, %3 passwords hashed").arg(r.written).arg(r.failed.size()).arg(r.issued.size());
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
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, SearchKind::Surname); },
         QStringLiteral("list columns by a range of the surname key up to the next letter; plain list")},
        {QStringLiteral("department"), QStringLiteral("identity list, largest department"), 2, largestGroup,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return run(d, s, p, n, SearchKind::Department); },
         QStringLiteral("list columns joined with the departments of the group; plain list")},
        {QStringLiteral("accounts"), QStringLiteral("student accounts at the program's hash cost, a class of ~200"), 1.3, classOf200, accounts,
         QStringLiteral("same reads; the same count of passwords hashed at the same cost on every core; one prepared INSERT, one transaction")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
