// Typed queries can only read, on both engines: statements that write, change the
// connection, read or write server files or end other sessions are refused with a Turkish
// line first, nothing changes, no file is left and the program's own connection lives on;
// a plain SELECT still lists its rows. On PostgreSQL the refusals come from the rights of
// the read-only login, not only from the read-only transaction, and without that login
// nothing runs.

#include "db/freequery.h"
#include "db/freequerylogin.h"
#include "readonlylogin.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestFreeQuery : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    std::unique_ptr<ReadOnlyLogin> login;
    db::FreeQueryLimits limits;
    QString reader;

    QVariant scalar(const QString &sql)
    {
        QVariant v;
        return h->db->scalar(sql, {}, &v).ok() ? v : QVariant();
    }
    db::Status run(const QString &sql, QStringList *rows = nullptr)
    {
        return db::runFreeQuery(*h->db, limits, sql, h->db->table(QStringLiteral("ogr.ILETILER")), [&](const db::Record &r) {
            if (rows)
                *rows << r.text(QStringLiteral("ILETI"));
            return true;
        });
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(h->db->exec(QStringLiteral("INSERT INTO ogr.ILETILER (ILETI) VALUES ('DUYURU')")).ok());
        login = std::make_unique<ReadOnlyLogin>(*h);
        QVERIFY2(login->status.ok(), qPrintable(login->status.text));
        limits = h->ctx.settings.freeQuery;
        reader = login->login;
        if (h->db->engine() == db::Engine::PostgreSQL) {
            QCOMPARE(reader, db::readOnlyLoginName(h->db->config().databaseName));
            QVERIFY(!login->password.isEmpty());
        }
    }
    void cleanup()
    {
        login.reset();
        h.reset();
    }

    void plainSelectLists()
    {
        QStringList rows;
        const db::Status st = run(QStringLiteral("SELECT * FROM ogr.ILETILER WHERE ILETI LIKE 'DUY%' ORDER BY ILETI;"), &rows);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(rows, QStringList{QStringLiteral("DUYURU")});
    }

    // %1: a file in a fresh folder; %2: the program's own session (PostgreSQL), %3 its login.
    void refused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("byRights"); // PostgreSQL: refused by the login's rights
        QTest::newRow("end every session") << "SELECT pg_terminate_backend(pid) FROM pg_stat_activity" << false;
        QTest::newRow("end the program's session") << "SELECT pg_terminate_backend(%2)" << true;
        QTest::newRow("back to the login's role") << "SELECT set_config('role', '%3', true), pg_terminate_backend(%2)" << true;
        QTest::newRow("read a server file") << "SELECT pg_read_file('/etc/hostname')" << true;
        QTest::newRow("large object to a file") << "SELECT lo_export(1, '%1')" << true;
        QTest::newRow("copy to a file") << "COPY ogr.ILETILER TO '%1'" << false; // the driver cannot even prepare it
        QTest::newRow("vacuum into a file") << "VACUUM INTO '%1'" << false;
        QTest::newRow("attach a file") << "ATTACH DATABASE '%1' AS x" << false;
        QTest::newRow("delete") << "DELETE FROM ogr.ILETILER" << false;
        QTest::newRow("update") << "UPDATE ogr.ILETILER SET ILETI = 'X'" << false;
        QTest::newRow("insert") << "INSERT INTO ogr.ILETILER (ILETI) VALUES ('X')" << false;
        QTest::newRow("pragma write") << "PRAGMA query_only = 0" << false;
        QTest::newRow("write in a common table expression") << "WITH d AS (DELETE FROM ogr.ILETILER RETURNING *) SELECT * FROM d" << false;
        QTest::newRow("write through a function") << "SELECT load_extension('/tmp/x')" << false;
    }
    void refused()
    {
        QFETCH(QString, sql);
        QFETCH(bool, byRights);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadOther));
        const QString file = dir.filePath(QStringLiteral("disari.db"));
        const bool pg = h->db->engine() == db::Engine::PostgreSQL;
        const QString pid = pg ? scalar(QStringLiteral("SELECT pg_backend_pid()")).toString() : QStringLiteral("1");
        const QString login = pg ? scalar(QStringLiteral("SELECT session_user")).toString() : QStringLiteral("x");
        sql.replace(QStringLiteral("%1"), file).replace(QStringLiteral("%2"), pid).replace(QStringLiteral("%3"), login);

        const db::Status st = run(sql);
        QVERIFY2(!st.ok(), qPrintable(sql));
        const QString first = st.text.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(first.startsWith(QStringLiteral("Komut")) || first.startsWith(QStringLiteral("Veritabanı komutu")), qPrintable(st.text));
        if (pg && byRights)
            QVERIFY2(st.nativeCode == u"42501", qPrintable(st.nativeCode + QLatin1Char(' ') + st.text));

        QVERIFY2(!QFileInfo::exists(file), qPrintable(sql));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The program's own connection lives on, and nothing changed.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.ILETILER WHERE ILETI = 'DUYURU'")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.ILETILER")).toInt(), 1);
        if (pg)
            QCOMPARE(scalar(QStringLiteral("SELECT pg_backend_pid()")).toString(), pid);
        QStringList rows;
        QVERIFY(run(QStringLiteral("SELECT * FROM ogr.ILETILER"), &rows).ok());
        QCOMPARE(rows.size(), 1);
    }

    // What failed, in Turkish before the driver's text: a command that is no query is
    // refused because the window only reads, whatever form the engine refuses it in (on
    // PostgreSQL the driver prepares every text, and one that cannot be prepared comes back
    // as a typing fault); a real typing fault says so; a query runs.
    void faultsSayWhatFailed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("first"); // the first line of the answer; empty: it runs
        const QString readsOnly = QStringLiteral("Komut reddedildi: yazılan SQL komutu yalnızca okuyabilir.");
        const QString typing = QStringLiteral("Komutta yazım hatası var.");
        QTest::newRow("drop table") << "DROP TABLE ogr.ILETILER" << readsOnly;
        QTest::newRow("create table") << "create table ogr.YENI (A INTEGER)" << readsOnly;
        QTest::newRow("create after a comment") << "/* yeni */ -- tablo\n CREATE TABLE ogr.YENI (A INTEGER)" << readsOnly;
        QTest::newRow("read write transaction") << "SET TRANSACTION READ WRITE" << readsOnly;
        QTest::newRow("copy to") << "COPY ogr.ILETILER TO '/tmp/ogris-freequery-copy.txt'" << readsOnly;
        QTest::newRow("typing fault") << "SELEC * FROM ogr.ILETILER" << typing;
        QTest::newRow("typing fault inside a query") << "SELECT * FROM WHERE ILETI = 'X'" << typing;
        QTest::newRow("query") << "SELECT * FROM ogr.ILETILER" << QString();
    }
    void faultsSayWhatFailed()
    {
        QFETCH(QString, sql);
        QFETCH(QString, first);
        QStringList rows;
        const db::Status st = run(sql, &rows);
        if (first.isEmpty()) {
            QVERIFY2(st.ok(), qPrintable(st.text));
            QCOMPARE(rows, QStringList{QStringLiteral("DUYURU")});
            return;
        }
        QVERIFY(!st.ok());
        QCOMPARE(st.text.section(QLatin1Char('\n'), 0, 0), first);
        QVERIFY2(!st.text.section(QLatin1Char('\n'), 1).trimmed().isEmpty(), qPrintable(st.text)); // the driver's text below
        QVERIFY(rows.isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/ogris-freequery-copy.txt")));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.ILETILER")).toInt(), 1);
    }

    // PostgreSQL without the read-only login in the settings: nothing is sent.
    void noReadOnlyLoginRunsNothing()
    {
        if (h->db->engine() != db::Engine::PostgreSQL)
            QSKIP("SQLite needs no login");
        limits.user.clear();
        QStringList rows;
        const db::Status st = run(QStringLiteral("SELECT * FROM ogr.ILETILER"), &rows);
        QVERIFY(!st.ok());
        QVERIFY(rows.isEmpty());
        QVERIFY2(st.text.contains(QStringLiteral("[freeQuery] kullanıcısı yok. Komut çalıştırılmadı.")), qPrintable(st.text));
        QVERIFY(st.text.contains(reader));
    }
};

QTEST_MAIN(TestFreeQuery)
#include "test_freequery.moc"
