// The settings file: a value the program cannot take (an unknown engine, a port, a number
// outside its range, a code of the wrong shape, a key outside its set) is refused, named by
// the file, the key and the value, never read as some other value, cut or passed over.

#include "settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;

// Writes small settings files, reads each back through Settings::load and checks the values taken
// and the list of faults. Every test goes through loadFile, directly or by way of load, which puts
// the [database] heading in front. The file is handed over in the OGRIS_SETTINGS environment
// variable, which is set only around the load. Two table-driven tests try one fault at a time, and
// the last two tests read several values or faults from one file.
class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Raised before a name is built, so the first file is ogris1.ini. Qt Test runs all tests and
    // rows on one object, so the count goes on through them and no name comes twice.
    int files = 0;

    // The settings of a file whose [database] section holds `lines`; `path` gets its name,
    // a new one each time (Qt keeps what it read of a settings file by its name).
    Settings load(const QString &lines, QString *path) { return loadFile(QStringLiteral("[database]\n") + lines, path); }
    // The settings of a file holding `text`.
    Settings loadFile(const QString &text, QString *path)
    {
        *path = dir.filePath(QStringLiteral("ogris%1.ini").arg(++files));
        QFile f(*path);
        // The caller then gets a default-built Settings, and the environment is left as it was.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        // The rows hold Turkish names, so the bytes are UTF-8; the added line feed ends the last
        // line, which the rows leave open.
        f.write(text.toUtf8() + QByteArrayLiteral("\n"));
        // Closing flushes what QFile still buffers; without it the load could find an empty or
        // partial file.
        f.close();
        // The variable belongs to the whole process, so its earlier value is kept here and put
        // back straight after the load.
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
        // Holds the middle of the expected message, such as database/port değeri "0";
        // engineAndPort puts the path before it and the closing words after it.
        QTest::addColumn<QString>("fault");  // the key refused with its value; empty: none
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("port");
        // The engines travel as int, a type that Qt Test can store in a column and print on a
        // mismatch without more declarations.
        const int sqlite = int(db::Engine::SQLite), pg = int(db::Engine::PostgreSQL), odbc = int(db::Engine::Odbc);
        // Fixes the defaults for absent keys: SQLite and port 5432.
        QTest::newRow("nothing set") << "" << "" << sqlite << 5432;
        QTest::newRow("postgresql") << "engine=postgresql\nport=5433" << "" << pg << 5433;
        // The short name postgres is taken too, and case does not matter; postgre, one letter
        // shorter, is refused below.
        QTest::newRow("postgres in capitals") << "engine=Postgres" << "" << pg << 5432;
        // The engine name oracle selects the ODBC engine.
        QTest::newRow("odbc") << "engine=oracle\nport=1521" << "" << odbc << 1521;
        QTest::newRow("lowest and highest port") << "engine=sqlite\nport=1" << "" << sqlite << 1;
        QTest::newRow("highest port") << "port=65535" << "" << sqlite << 65535;
        // A refused engine does not disturb the port, which keeps its default of 5432.
        QTest::newRow("unknown engine") << "engine=mysql" << "database/engine değeri \"mysql\"" << sqlite << 5432;
        QTest::newRow("misspelt engine") << "engine=postgre" << "database/engine değeri \"postgre\"" << sqlite << 5432;
        QTest::newRow("empty engine") << "engine=" << "database/engine değeri \"\"" << sqlite << 5432;
        // A refused port is left at 0 and not at the default 5432, so it cannot be taken for a
        // usable one. The range is 1 to 65535, and 0 and 65536 lie just outside it.
        QTest::newRow("port 0") << "engine=postgresql\nport=0" << "database/port değeri \"0\"" << pg << 0;
        QTest::newRow("port too high") << "engine=postgresql\nport=65536" << "database/port değeri \"65536\"" << pg << 0;
        QTest::newRow("negative port") << "port=-5432" << "database/port değeri \"-5432\"" << sqlite << 0;
        // Reading must not stop at the first bad character, which would give port 54.
        QTest::newRow("port not a number") << "port=54x32" << "database/port değeri \"54x32\"" << sqlite << 0;
        // A key that is present but empty is a fault, while an absent key gives the default.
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
        // Exactly one: a refused value must not bring a second fault with it. The check also
        // guards the call to first() below, since QCOMPARE leaves the function when it fails.
        QCOMPARE(s.faults.size(), 1);
        const QString text = s.faults.first();
        // Only the start is compared; the reason that follows the colon is left free.
        QVERIFY2(text.startsWith(path + QStringLiteral(" ayar dosyasında ") + fault + QStringLiteral(" alınamadı: ")), qPrintable(text));
        QCOMPARE(s.connection.port, port);
    }

    // Every other value with a range, a shape or a set: taken when it fits, refused by its
    // key and value when it does not (never cut, passed over or read as a default).
    void valuesOutsideTheirSet_data()
    {
        QTest::addColumn<QString>("text"); // the file
        QTest::addColumn<QString>("fault"); // the key refused with its value; empty: none
        QTest::newRow("workbook limit") << "[import]\nworkbookLimitMB=200" << "";
        // Zero is refused like a negative number and not read as "no limit".
        QTest::newRow("workbook limit 0") << "[import]\nworkbookLimitMB=0" << "import/workbookLimitMB değeri \"0\"";
        QTest::newRow("workbook limit negative") << "[import]\nworkbookLimitMB=-5" << "import/workbookLimitMB değeri \"-5\"";
        QTest::newRow("workbook limit not a number") << "[import]\nworkbookLimitMB=50MB" << "import/workbookLimitMB değeri \"50MB\"";
        QTest::newRow("statement time limit") << "[freeQuery]\nseconds=120" << "";
        QTest::newRow("statement time limit 0") << "[freeQuery]\nseconds=0" << "freeQuery/seconds değeri \"0\"";
        QTest::newRow("statement time limit not a number") << "[freeQuery]\nseconds=otuz" << "freeQuery/seconds değeri \"otuz\"";
        QTest::newRow("loan code") << "[loanFile]\nunit10Dept3=1109993" << "";
        // An empty loan code is accepted, unlike an empty port or engine.
        QTest::newRow("loan code empty") << "[loanFile]\nunit10Dept4=" << "";
        QTest::newRow("loan code too long") << "[loanFile]\nunit10Dept5=12345678901" << "loanFile/unit10Dept5 değeri \"12345678901\"";
        // The third character is the letter O, not a zero.
        QTest::newRow("loan code with letters") << "[loanFile]\nunit10Dept6=11O9993" << "loanFile/unit10Dept6 değeri \"11O9993\"";
        QTest::newRow("label paper") << "[documents]\nlabelStock=letter" << "";
        QTest::newRow("unknown label paper") << "[documents]\nlabelStock=A7" << "documents/labelStock değeri \"A7\"";
        QTest::newRow("register marker") << "[documents]\nregisterMarker=OGRISB" << "";
        // The marker is six letters: OGRIS has five, OGRISAB seven, and OGR123 has the length but
        // not the letters.
        QTest::newRow("register marker of five") << "[documents]\nregisterMarker=OGRIS" << "documents/registerMarker değeri \"OGRIS\"";
        QTest::newRow("register marker of seven") << "[documents]\nregisterMarker=OGRISAB" << "documents/registerMarker değeri \"OGRISAB\"";
        QTest::newRow("register marker with digits") << "[documents]\nregisterMarker=OGR123" << "documents/registerMarker değeri \"OGR123\"";
        QTest::newRow("town of unit 16") << "[documents]\ntownUnit16=GEBZE" << "";
        // Here the key is at fault, not the town: unit 16 has a place for one, units 12 and 07 do
        // not. The message still quotes the value.
        QTest::newRow("town of a unit no page prints") << "[documents]\ntownUnit12=ÇAYIROVA" << "documents/townUnit12 değeri \"ÇAYIROVA\"";
        QTest::newRow("town of unit 07") << "[documents]\ntownUnit07=GEBZE" << "documents/townUnit07 değeri \"GEBZE\"";
        QTest::newRow("branch codes") << "[bankIdentity]\nbranchBefore2001=0123\nbranchFrom2001=4567" << "";
        QTest::newRow("branch code of three") << "[bankIdentity]\nbranchBefore2001=123" << "bankIdentity/branchBefore2001 değeri \"123\"";
        QTest::newRow("branch code of five") << "[bankIdentity]\nbranchFrom2001=12345" << "bankIdentity/branchFrom2001 değeri \"12345\"";
        // The doubled backslash is one in the file, where the ini format of QSettings uses it to
        // separate groups; the faults below therefore spell the key bankUnits/05/name.
        QTest::newRow("bank unit") << "[bankUnits]\n05\\name=MÜHENDİSLİK FAK.\n05\\branch=0555" << "";
        // The unit may be written 5 as well as 05, and its branch may be left out.
        QTest::newRow("bank unit without a branch") << "[bankUnits]\n5\\name=MÜHENDİSLİK FAK." << "";
        // The name of the group is what is refused, so it stands both as the key and as the value.
        QTest::newRow("bank unit not a number") << "[bankUnits]\nmuh\\name=MÜHENDİSLİK FAK." << "bankUnits/muh değeri \"muh\"";
        QTest::newRow("bank unit 100") << "[bankUnits]\n100\\name=MÜHENDİSLİK FAK." << "bankUnits/100 değeri \"100\"";
        QTest::newRow("bank unit name of 21") << "[bankUnits]\n05\\name=MÜHENDİSLİK FAKÜLTESİ." << "bankUnits/05/name değeri \"MÜHENDİSLİK FAKÜLTESİ.\"";
        QTest::newRow("bank unit branch of letters") << "[bankUnits]\n05\\branch=ABCD" << "bankUnits/05/branch değeri \"ABCD\"";
    }
    void valuesOutsideTheirSet()
    {
        QFETCH(QString, text);
        QFETCH(QString, fault);
        QString path;
        // loadFile and not load, because each row brings its own section heading.
        const Settings s = loadFile(text, &path);
        if (fault.isEmpty()) {
            QVERIFY2(s.faults.isEmpty(), qPrintable(s.faults.join(QLatin1Char('\n'))));
            return;
        }
        QCOMPARE(s.faults.size(), 1);
        const QString line = s.faults.first();
        QVERIFY2(line.startsWith(path + QStringLiteral(" ayar dosyasında ") + fault + QStringLiteral(" alınamadı: ")), qPrintable(line));
    }

    // What is taken is the value as written: numbers, codes and a unit's row.
    void valuesTaken()
    {
        QString path;
        // The blank after unit10Dept3= is not part of the value, which must arrive as 1109993.
        const Settings s = loadFile(QStringLiteral("[import]\nworkbookLimitMB=200\n[freeQuery]\nseconds=120\n[loanFile]\nunit10Dept3= 1109993\n"
                                                   "[bankIdentity]\nbranchBefore2001=0123\n[bankUnits]\n05\\name=MÜHENDİSLİK FAK.\n05\\branch=0555"),
                                    &path);
        QVERIFY2(s.faults.isEmpty(), qPrintable(s.faults.join(QLatin1Char('\n'))));
        QCOMPARE(s.workbookLimitMB, 200);
        QCOMPARE(s.freeQuery.seconds, 120);
        // The 3 at the end of unit10Dept3 becomes the key of the map.
        QCOMPARE(s.loanUnit10Codes.value(3), QStringLiteral("1109993"));
        // Branch codes stay text, since as a number 0123 would lose its leading zero.
        QCOMPARE(s.bankIdentity.branchBefore2001, QStringLiteral("0123"));
        // The group 05 is found under the number 5.
        QCOMPARE(s.bankIdentity.units.value(5).shortName, QStringLiteral("MÜHENDİSLİK FAK."));
        QCOMPARE(s.bankIdentity.units.value(5).branch, QStringLiteral("0555"));
    }

    // Both at fault: both are named.
    void everyFaultIsNamed()
    {
        QString path;
        const Settings s = load(QStringLiteral("engine=sqlserver\nport=99999"), &path);
        // Checked before the list is indexed, as a shorter list would make faults[1] invalid. The
        // order counts too: the engine's fault comes before the port's.
        QCOMPARE(s.faults.size(), 2);
        QVERIFY(s.faults[0].contains(QStringLiteral("database/engine değeri \"sqlserver\"")));
        QVERIFY(s.faults[1].contains(QStringLiteral("database/port değeri \"99999\"")));
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
