// The settings file: a database engine or port the program cannot take is refused, named by
// the file, the key and the value, never read as some other engine or as port 0.

#include "settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int files = 0;

    // The settings of a file whose [database] section holds `lines`; `path` gets its name,
    // a new one each time (Qt keeps what it read of a settings file by its name).
    Settings load(const QString &lines, QString *path)
    {
        *path = dir.filePath(QStringLiteral("ogris%1.ini").arg(++files));
        QFile f(*path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(QByteArrayLiteral("[database]\n") + lines.toUtf8() + QByteArrayLiteral("\n"));
        f.close();
        const QByteArray before = qgetenv("OGRIS_SETTINGS");
        qputenv("OGRIS_SETTINGS", path->toUtf8());
        Settings s = Settings::load();
        qputenv("OGRIS_SETTINGS", before);
        return s;
    }

private Q_SLOTS:
    void engineAndPort_data()
    {
        QTest::addColumn<QString>("lines");  // the [database] section's lines
        QTest::addColumn<QString>("fault");  // the key refused with its value; empty: none
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("port");
        const int sqlite = int(db::Engine::SQLite), pg = int(db::Engine::PostgreSQL), odbc = int(db::Engine::Odbc);
        QTest::newRow("nothing set") << "" << "" << sqlite << 5432;
        QTest::newRow("postgresql") << "engine=postgresql\nport=5433" << "" << pg << 5433;
        QTest::newRow("postgres in capitals") << "engine=Postgres" << "" << pg << 5432;
        QTest::newRow("odbc") << "engine=oracle\nport=1521" << "" << odbc << 1521;
        QTest::newRow("lowest and highest port") << "engine=sqlite\nport=1" << "" << sqlite << 1;
        QTest::newRow("highest port") << "port=65535" << "" << sqlite << 65535;
        QTest::newRow("unknown engine") << "engine=mysql" << "database/engine değeri \"mysql\"" << sqlite << 5432;
        QTest::newRow("misspelt engine") << "engine=postgre" << "database/engine değeri \"postgre\"" << sqlite << 5432;
        QTest::newRow("empty engine") << "engine=" << "database/engine değeri \"\"" << sqlite << 5432;
        QTest::newRow("port 0") << "engine=postgresql\nport=0" << "database/port değeri \"0\"" << pg << 0;
        QTest::newRow("port too high") << "engine=postgresql\nport=65536" << "database/port değeri \"65536\"" << pg << 0;
        QTest::newRow("negative port") << "port=-5432" << "database/port değeri \"-5432\"" << sqlite << 0;
        QTest::newRow("port not a number") << "port=54x32" << "database/port değeri \"54x32\"" << sqlite << 0;
        QTest::newRow("empty port") << "port=" << "database/port değeri \"\"" << sqlite << 0;
    }
    void engineAndPort()
    {
        QFETCH(QString, lines);
        QFETCH(QString, fault);
        QFETCH(int, engine);
        QFETCH(int, port);
        QString path;
        const Settings s = load(lines, &path);

        if (fault.isEmpty()) {
            QVERIFY2(s.faults.isEmpty(), qPrintable(s.faults.join(QLatin1Char('\n'))));
            QCOMPARE(int(s.connection.engine), engine);
            QCOMPARE(s.connection.port, port);
            return;
        }
        QCOMPARE(s.faults.size(), 1);
        const QString text = s.faults.first();
        QVERIFY2(text.startsWith(path + QStringLiteral(" ayar dosyasında ") + fault + QStringLiteral(" alınamadı: ")), qPrintable(text));
        QCOMPARE(s.connection.port, port);
    }

    // Both at fault: both are named.
    void everyFaultIsNamed()
    {
        QString path;
        const Settings s = load(QStringLiteral("engine=sqlserver\nport=99999"), &path);
        QCOMPARE(s.faults.size(), 2);
        QVERIFY(s.faults[0].contains(QStringLiteral("database/engine değeri \"sqlserver\"")));
        QVERIFY(s.faults[1].contains(QStringLiteral("database/port değeri \"99999\"")));
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
