// The intake of new students on the generated university, each side in a fresh process:
//  - a placement file of 20,000 lines imported in "YER" mode (the file read and checked,
//    one sort per programme, one prepared insert in one transaction) against bare inserts
//    of the same rows in one transaction;
//  - a "Birime Göre" transfer of 3,000 web rows (each student's control and identity rows
//    in a transaction of their own) against a bare read of the web rows and, per student,
//    bare inserts of the control and identity rows in a transaction of their own: a
//    transfer must commit each student alone, so both sides pay one commit per student
//    and the ratio measures what the program adds to that.
// The rows written are deleted after each run, outside the measured time.

#include "benchkit.h"
#include "identitynumber.h"
#include "students/exchange/osym06.h"
#include "students/kayit1.h"
#include "students/kimlik.h"
#include "students/ogrkay.h"
#include "textfile.h"

#include <QSqlDriver>

using namespace ogris;
using namespace ogris::students;
using bench::Sample;
using bench::Side;

namespace {

constexpr int Year = 2031;       // an entry year without students
constexpr int FileLines = 20000;
constexpr int WebRows = 3000;

QString folder() { return QDir(QDir::tempPath()).filePath(QStringLiteral("ogris-bench-intake")); }

void cleanUp(db::Database &database)
{
    database.exec(QStringLiteral("DELETE FROM ogr.ORCLOSYM WHERE KAYYIL = ?"), {Year});
    database.exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE KAYYIL = ?"), {Year});
    database.exec(QStringLiteral("DELETE FROM ogr.KAYITKONTROL WHERE OGRNO LIKE ?"), {QString::number(Year) + QLatin1Char('%')});
}

// The file: the students spread over every programme code of the university, scores
// written with and without their point.
QStringList prepareFile(db::Database &database)
{
    cleanUp(database);
    QStringList codes;
    db::Cursor cur = database.query(QStringLiteral("SELECT OSKODU FROM ogr.BOLUM1 WHERE OSKODU IS NOT NULL AND OSKODU <> '' ORDER BY BIRKOD, BOLKOD"));
    while (cur.next().ok())
        codes << cur.value(0).toString().trimmed();
    QByteArray bytes;
    for (int i = 0; i < FileLines; ++i) {
        const int score = 200000 + (i * 7919) % 300000;
        const QString s = i % 2 ? QStringLiteral("%1").arg(score, 7, 10, QLatin1Char('0')) : QString::number(score / 1000.0, 'f', 3);
        bytes += textfile::encodeCp1254(osym06::record({{QStringLiteral("TCKIMLIKNO"), identityNumberOf(700000000 + i)},
                                                        {QStringLiteral("KADI"), QStringLiteral("ÖĞRENCİ")},
                                                        {QStringLiteral("KSOY"), QStringLiteral("ŞAHİN %1").arg(i)},
                                                        {QStringLiteral("KADR1"), QStringLiteral("Çınar Sok. No %1").arg(i % 90)},
                                                        {QStringLiteral("KSAY"), s},
                                                        {QStringLiteral("KYPUANI"), s},
                                                        {QStringLiteral("KGBKD"), codes.value(i % codes.size())}}))
            + "\r\n";
    }
    QDir().mkpath(folder());
    textfile::writeWhole(folder(), QStringLiteral("OSYMBENCH.TXT"), bytes);
    return {};
}

Sample runImport(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    Sample s;
    if (side == Side::Ours) {
        Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
        c.kul.STATU = QStringLiteral("00");
        c.settings.placementFileFolder = folder();
        Context::install(&c);
        PlacementImport in;
        in.fileName = QStringLiteral("OSYMBENCH.TXT");
        in.scoreType = QStringLiteral("YER");
        in.year = QString::number(Year);
        PlacementOutcome o;
        s = bench::measure(server, [&] { o = importPlacementFile(c, in); });
        *note = QStringLiteral("%1 numbered").arg(o.numbered);
        Context::install(nullptr);
    } else {
        // The same rows as the program writes them, built before the clock starts.
        Context c;
        c.db = &database;
        c.settings.placementFileFolder = folder();
        const osym06::Parsed p = osym06::read(folder(), QStringLiteral("OSYMBENCH.TXT"));
        QHash<QString, QPair<int, int>> byCode;
        db::Cursor cur = database.query(QStringLiteral("SELECT OSKODU, BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE OSKODU IS NOT NULL AND OSKODU <> ''"));
        while (cur.next().ok())
            byCode.insert(cur.value(0).toString().trimmed(), {cur.value(1).toInt(), cur.value(2).toInt()});
        const db::TableDef *t = database.table(QStringLiteral("ogr.ORCLOSYM"));
        QStringList cols, marks;
        for (const db::Column &col : t->columns) {
            cols << col.dbName;
            marks << QStringLiteral("?");
        }
        QList<QVariantList> rows;
        QHash<int, int> seq;
        for (const osym06::Entry &e : p.entries) {
            const auto d = byCode.value(e.text(QStringLiteral("KGBKD")), {-1, -1});
            if (d.first < 0)
                continue;
            QVariantList v;
            const int n = ++seq[d.first * 100 + d.second];
            for (const db::Column &col : t->columns) {
                if (col.name == u"KAYYIL") v << Year;
                else if (col.name == u"BIRKOD") v << d.first;
                else if (col.name == u"BOLKOD") v << d.second;
                else if (col.name == u"SIRNUM") v << n;
                else if (col.name == u"KILILCE") v << e.text(QStringLiteral("KKAYYER"));
                else if (col.name == u"OGRNUM") v << StudentNumber{Year, d.first, d.second, n}.text();
                else if (col.type == db::ColumnType::Decimal) v << (osym06::indexOf(col.name) >= 0 ? e.number(col.name).toString() : QStringLiteral("0"));
                else v << e.text(col.name);
            }
            rows << v;
        }
        const QString sql = QStringLiteral("INSERT INTO ogr.ORCLOSYM (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        s = bench::measure(server, [&] {
            QSqlDatabase conn = database.connection();
            conn.transaction();
            QSqlQuery q(conn);
            q.prepare(sql);
            for (const QVariantList &v : rows) {
                for (int i = 0; i < v.size(); ++i)
                    q.bindValue(i, v[i]);
                q.exec();
            }
            conn.commit();
        });
        *note = QStringLiteral("%1 inserted").arg(rows.size());
    }
    cleanUp(database);
    return s;
}

// 3,000 web rows in the unit with the most departments, none confirmed yet.
QStringList prepareWeb(db::Database &database)
{
    cleanUp(database);
    database.exec(QStringLiteral("DELETE FROM ogr.WEBKIM WHERE KAYYIL = ?"), {Year});
    QList<int> depts;
    int unit = 0;
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.BOLUM1 WHERE OSKODU IS NOT NULL AND OSKODU <> ''"
                                                   " GROUP BY BIRKOD ORDER BY 2 DESC, 1"));
    if (cur.next().ok())
        unit = cur.value(0).toInt();
    cur = database.query(QStringLiteral("SELECT BOLKOD FROM ogr.BOLUM1 WHERE BIRKOD = ? AND OSKODU IS NOT NULL AND OSKODU <> '' ORDER BY BOLKOD"), {unit});
    while (cur.next().ok())
        depts << cur.value(0).toInt();
    db::Transaction tx(database);
    tx.begin();
    db::Record w(database.table(QStringLiteral("ogr.WEBKIM")));
    for (int i = 0; i < WebRows; ++i) {
        const StudentNumber n{Year, unit, depts.value(i % depts.size()), 1 + i / int(depts.size())};
        w.clear();
        n.into(w);
        w.set(QStringLiteral("OGRNUM"), n.text()).set(QStringLiteral("TCKIMLIKNO"), identityNumberOf(710000000 + i))
            .set(QStringLiteral("OGRADI"), QStringLiteral("ÖĞRENCİ")).set(QStringLiteral("OGRSOY"), QStringLiteral("ŞAHİN %1").arg(i))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRSNF"), 1).set(QStringLiteral("YARIYIL"), 1)
            .set(QStringLiteral("DOGTAR"), QStringLiteral("01.02.1994")).set(QStringLiteral("KARDES"), QStringLiteral("2"))
            .set(QStringLiteral("MEMADR1"), QStringLiteral("Çınar Sok. No %1").arg(i % 90)).set(QStringLiteral("HAZIRLIK"), i % 10 ? QString() : QStringLiteral("E"));
        database.insert(w);
    }
    tx.commit();
    return {QString::number(unit)};
}

Sample runTransfer(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const bench::ServerCpu server(database);
    const int unit = params.value(0).toInt();
    Sample s;
    if (side == Side::Ours) {
        Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
        c.kul.STATU = QStringLiteral("00");
        c.kul.BIRKODU = unit;
        Context::install(&c);
        WebTransferOutcome o;
        s = bench::measure(server, [&] { o = transferWebRows(c, WebTransfer{1, 2, QString()}); });
        *note = QStringLiteral("%1 transferred").arg(o.transferred);
        Context::install(nullptr);
    } else {
        const db::TableDef *t = database.table(QStringLiteral("ogr.KIMLIK1"));
        const QStringList copied = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                    QStringLiteral("TCKIMLIKNO"), QStringLiteral("OGRADI"), QStringLiteral("OGRSOY"), QStringLiteral("OGRSTA"),
                                    QStringLiteral("OGRSNF"), QStringLiteral("YARIYIL"), QStringLiteral("MEMADR1"), QStringLiteral("HAZIRLIK")};
        QStringList cols, marks;
        for (const db::Column &col : t->columns) {
            cols << col.dbName;
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO ogr.KIMLIK1 (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        const QString control = QStringLiteral("INSERT INTO ogr.KAYITKONTROL (OGRNO, USRNAME, OGRADI, OGRSOY) VALUES (?, ?, ?, ?)");
        const int ogradi = t->columnIndex(QStringLiteral("OGRADI")), ogrsoy = t->columnIndex(QStringLiteral("OGRSOY"));
        long long rows = 0;
        s = bench::measure(server, [&] {
            QSqlDatabase conn = database.connection();
            QSqlQuery read(conn);
            bench::bareMode(read, database);
            read.prepare(QStringLiteral("SELECT * FROM ogr.WEBKIM WHERE BIRKOD = ?"));
            read.addBindValue(unit);
            read.exec();
            QList<QVariantList> values;
            QStringList numbers;
            const int ogrnum = read.record().indexOf(QStringLiteral("OGRNUM"));
            while (read.next()) {
                QVariantList v;
                for (const db::Column &col : t->columns)
                    v << (copied.contains(col.name) ? read.value(col.dbName) : QVariant());
                values << v;
                numbers << read.value(ogrnum).toString();
            }
            read.finish();
            QSqlQuery q(conn), k(conn);
            q.prepare(insert);
            k.prepare(control);
            for (qsizetype r = 0; r < values.size(); ++r) {
                const QVariantList &v = values[r];
                conn.transaction();
                k.bindValue(0, numbers[r]);
                k.bindValue(1, QStringLiteral("Q"));
                k.bindValue(2, v[ogradi]);
                k.bindValue(3, v[ogrsoy]);
                k.exec();
                for (int i = 0; i < v.size(); ++i)
                    q.bindValue(i, v[i]);
                q.exec();
                conn.commit();
            }
            rows = values.size();
        });
        *note = QStringLiteral("%1 written").arg(rows);
    }
    cleanUp(database);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("import"), QStringLiteral("placement file of 20,000 lines, YER"), 2.0, prepareFile, runImport,
         QStringLiteral("inserts of the same rows, one transaction")},
        {QStringLiteral("transfer"), QStringLiteral("web transfer of 3,000 rows by unit"), 3.0, prepareWeb, runTransfer,
         QStringLiteral("read of the web rows, inserts per student in its own transaction")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
