// Start-up: messages to users, the version check, and the opening of the catalogue at login.

#include "fileizle.h"
#include "progbasla.h"
#include "testkit.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// Runs the start-up and the opening of the catalogue against a database and reads the outcome from
// the messages the harness recorded. init builds a harness before each test and cleanup drops it.
// Most tests first change the database, by adding messages or dropping a table, then call start,
// which runs PROGBASLA, or dosyaac directly. What they compare is whether the work goes on or
// stops, and which texts were shown on the way.
class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void addMessage(const QString &text)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.ILETILER")));
        r.set(QStringLiteral("ILETI"), text);
        // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test
        // runs on.
        QVERIFY(h->db->insert(r).ok());
    }
    // Tells how far PROGBASLA came: whether it reached the login and, after that, the frame.
    struct Run {
        bool loginCalled = false;
        bool frameCalled = false;
    };
    Run start(bool loginResult)
    {
        Run run;
        // Both callbacks only note their call in run, and the login answers what the test passed
        // in. run is returned once PROGBASLA is back, so the flags cover the calls made until
        // then.
        PROGBASLA(h->ctx, [&](Context &) { run.loginCalled = true; return loginResult; },
                  [&](Context &) { run.frameCalled = true; });
        return run;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
    }
    // Dropping the harness here means the old one is gone before init builds the next; the
    // assignment there would otherwise create the new one while the old still lives.
    void cleanup() { h.reset(); }

    // A database that cannot be opened at start is explained in Turkish (what, which
    // setting, what to check) with the driver's text only below it.
    void unopenableDatabaseIsExplained_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("says");
        // The rows follow the engine under test: a wrong host, database name or user needs a
        // server, while SQLite can fail on its folder.
        if (qEnvironmentVariable("OGRIS_TEST_ENGINE") != u"postgresql") {
            QTest::newRow("folder under a file") << "folder" << "folder= ayarını denetleyin";
        } else {
            QTest::newRow("server down") << "port" << "host= ve port= ayarlarını denetleyin";
            QTest::newRow("no such database") << "name" << "name= ayarını denetleyin";
            QTest::newRow("no such user") << "user" << "user= ayarını denetleyin";
        }
    }
    void unopenableDatabaseIsExplained()
    {
        QFETCH(QString, change);
        QFETCH(QString, says);
        QTemporaryDir tmp;
        // Starts from the settings that work and spoils a single one, so that the failure has one
        // cause.
        db::ConnectionConfig cfg = h->db->config();
        if (change == u"folder") {
            // A regular file takes the place of the parent folder, so dosya/db cannot be created
            // whatever rights the test runs with.
            QFile blocker(tmp.filePath(QStringLiteral("dosya")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            cfg.sqliteFolder = tmp.filePath(QStringLiteral("dosya/db"));
        } else if (change == u"port") {
            cfg.host = QStringLiteral("127.0.0.1");
            cfg.port = 1;
        } else if (change == u"name") {
            cfg.databaseName = QStringLiteral("ogris_yok");
        } else {
            cfg.user = QStringLiteral("ogris_yok");
        }
        db::Status st;
        QVERIFY(!db::Database::open(cfg, &st));
        const QString text = databaseOpenFailure(cfg, st, QStringLiteral("/ev/ofis/ogris.ini"));
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("Veritabanı")));
        QVERIFY(text.endsWith(QStringLiteral("Ayarlar dosyası: /ev/ofis/ogris.ini")));
        // st.text must not be empty, or the second half of the check would say nothing about the
        // driver's words being kept out.
        QVERIFY2(!st.text.isEmpty() && !text.contains(st.text), qPrintable(st.text)); // the driver's words only as detail
        showFailure(text, st, QStringLiteral("Veritabanı"));
        // The first line of the explanation becomes the headline.
        QCOMPARE(h->ui.headlines().value(0), text.section(QLatin1Char('\n'), 0, 0));
        // The driver's text closes the full message, compared without the blanks and line ends
        // around it.
        QVERIFY(h->ui.texts().value(0).endsWith(st.text.trimmed()));
    }

    // A refused password is told as such, whatever the driver's language for it.
    void refusedPasswordIsExplained()
    {
        db::ConnectionConfig cfg;
        cfg.engine = db::Engine::PostgreSQL;
        cfg.host = QStringLiteral("ogrsunucu");
        cfg.port = 5432;
        cfg.user = QStringLiteral("ogr");
        // No connection is tried: the status is built by hand, so the test runs under any engine.
        // 28P01 is PostgreSQL's code for a wrong password and stays the same when the server's
        // message is in another language.
        const db::Status st = db::Status::error(db::DriverError, QStringLiteral("FATAL:  password authentication failed for user \"ogr\""),
                                                QStringLiteral("28P01"));
        const QString text = databaseOpenFailure(cfg, st, QStringLiteral("ogris.ini"));
        QVERIFY2(text.startsWith(QStringLiteral("Veritabanı sunucusu (ogrsunucu:5432) \"ogr\" kullanıcısının parolasını kabul etmedi.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("user= ve password= ayarlarını denetleyin")));
    }

    void noMessages()
    {
        const Run run = start(true);
        QVERIFY(h->ui.texts().isEmpty());
        QVERIFY(run.loginCalled);
        QVERIFY(run.frameCalled);
    }

    void threeMessagesThenLogin()
    {
        // 3990 letters and 10 more make 4000 characters, but 4009 bytes in UTF-8, as nine of the
        // last ten take two bytes. A limit counted in bytes would cut the end.
        const QString longText = QString(3990, QLatin1Char('a')) + QStringLiteral("ğüşiöçĞÜŞİ");
        addMessage(QStringLiteral("Kayıt yenileme 20 Eylül'de başlar."));
        addMessage(QStringLiteral("Sistem cuma 18:00'de kapanacaktır."));
        addMessage(longText);
        const Run run = start(false);
        QStringList shown = h->ui.texts();
        QCOMPARE(shown.size(), 3);
        // Only membership is checked, so the order in which the messages appear is left open.
        QVERIFY(shown.contains(longText)); // 4000 characters shown whole
        QVERIFY(run.loginCalled);
        QVERIFY(!run.frameCalled); // a failed login shows no frame
    }

    void missingVersionTableEndsTheProgram()
    {
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.VER")).ok());
        const Run run = start(true);
        // The whole list is compared, so no second message may follow. Unlike a missing messages
        // table, a missing version table stops the start before the login.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("ogr.VER...2")});
        QVERIFY(!run.loginCalled);
    }

    // A broken messages table is reported once and start-up goes on.
    void unreadableMessagesAreReportedOnce()
    {
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.ILETILER")).ok());
        const Run run = start(true);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("ogr.ILETILER...2")});
        QVERIFY(run.loginCalled);
    }

    void catalogueOpensInSeventyOneSteps()
    {
        QCOMPARE(catalogueSteps(), 71);
        QVector<int> steps;
        QVERIFY(dosyaac(h->ctx, [&](int s) { steps << s; }));
        QCOMPARE(steps.size(), 71);
        // With 71 calls and 71 as the last number, the progress ends exactly at the total that
        // catalogueSteps gives.
        QCOMPARE(steps.last(), 71);
        QVERIFY(h->ui.texts().isEmpty());
        // Every table of the catalogue is declared.
        for (const CatalogueEntry &e : loginCatalogue())
            QVERIFY2(e.localFile || h->db->table(QString::fromLatin1(e.table)), e.table);
    }

    void missingWorkTableIsCreatedSilently()
    {
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.kodlar")).ok());
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.gano")).ok());
        QVERIFY(dosyaac(h->ctx));
        QVERIFY(h->ui.texts().isEmpty());
        // The probes show that dosyaac created both tables anew; its true result alone would also
        // fit tables that were merely skipped.
        QVERIFY(h->db->probe(QStringLiteral("ogr.kodlar")).ok());
        QVERIFY(h->db->probe(QStringLiteral("ogr.gano")).ok());
    }

    void missingStopTableEndsTheLogin()
    {
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.FAKULTE1")).ok());
        int lastStep = 0;
        QVERIFY(!dosyaac(h->ctx, [&](int s) { lastStep = s; }));
        QCOMPARE(h->ui.shown.size(), 1);
        QCOMPARE(h->ui.shown[0].caption, QStringLiteral("FAKFILE"));
        QVERIFY(!h->ui.shown[0].text.isEmpty());
        // Stopped at the units: the steps of the departments and later tables never came.
        int before = 0;
        // Counts the entries with a step that stand before ogr.FAKULTE1, leaving the loop before
        // that table adds its own. With three such entries the last step told must be 3, so the
        // table that fails does not announce its step.
        for (const CatalogueEntry &e : loginCatalogue()) {
            if (QString::fromLatin1(e.table) == u"ogr.FAKULTE1")
                break;
            before += e.step ? 1 : 0;
        }
        QCOMPARE(lastStep, before);
    }

    void missingIgnoredTableIsNotReported()
    {
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.STAJDERS")).ok());
        // The opening succeeds without this table, where a missing ogr.FAKULTE1 ends it.
        QVERIFY(dosyaac(h->ctx));
        QVERIFY(h->ui.texts().isEmpty());
    }

    void progressWindow()
    {
        // Nothing is dropped beforehand, so this is the outcome for a complete database; the tests
        // of missing tables call dosyaac directly.
        QVERIFY(FILEIZLE(h->ctx));
        QVERIFY(h->ui.texts().isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
