// The keys every subsystem shares: what the student number check refuses and which message
// each wording gives, the strict and the lenient reading of a number or course code, and the
// year and term check.

#include "keys/keys.h"

#include <QTest>

using namespace ogris;

Q_DECLARE_METATYPE(ogris::StudentNumberFault)

class TestKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void studentNumber_data()
    {
        const QString length = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");
        const QString digits = QStringLiteral("Öğrenci Numarası Sadece Sayısal Bir Değer Olmalıdır...");
        const QString digitsShort = QStringLiteral("Öğrenci Numarası Sayısal Bir Değer Olmalıdır...");
        QTest::addColumn<QString>("clipped");
        QTest::addColumn<StudentNumberFault>("fault");
        QTest::addColumn<QString>("listMessage");
        QTest::addColumn<QString>("tabsMessage");
        QTest::addColumn<bool>("typedGood"); // the documents' check, blanks around ignored
        QTest::newRow("good") << "20100501001" << StudentNumberFault::None << "" << "" << true;
        QTest::newRow("empty") << "" << StudentNumberFault::Length << length << length << false;
        QTest::newRow("ten digits") << "2010050100" << StudentNumberFault::Length << length << length << false;
        QTest::newRow("twelve digits") << "201005010011" << StudentNumberFault::Length << length << length << false;
        QTest::newRow("letter") << "2010050100X" << StudentNumberFault::NotDigits << digits << digitsShort << false;
        QTest::newRow("inner blank") << "2010 501001" << StudentNumberFault::NotDigits << digits << digitsShort << false;
        QTest::newRow("sign") << "-2010050100" << StudentNumberFault::NotDigits << digits << digitsShort << false;
        // Digits of other scripts are not the office's digits.
        QTest::newRow("arabic-indic digit") << QStringLiteral("2010050100") + QChar(0x0661) << StudentNumberFault::NotDigits
                                            << digits << digitsShort << false;
        // Blanks count: the window clips them, the check does not.
        QTest::newRow("trailing blank") << "20100501001 " << StudentNumberFault::Length << length << length << true;
    }
    void studentNumber()
    {
        QFETCH(QString, clipped);
        QFETCH(StudentNumberFault, fault);
        QFETCH(QString, listMessage);
        QFETCH(QString, tabsMessage);
        QCOMPARE(studentNumberFault(clipped), fault);
        QCOMPARE(studentNumberDigitsMessage(clipped), listMessage);
        QCOMPARE(studentNumberDigitsMessageShort(clipped), tabsMessage);
        QFETCH(bool, typedGood);
        // The documents' check: one message for every fault.
        const QString typed = QStringLiteral("  ") + clipped + QStringLiteral("\t");
        QCOMPARE(studentNumberMessage(typed), typedGood ? QString() : studentNumberMessage());
    }

    // A typed number is read strictly (nothing unless 11 digits); a stored one the lenient
    // way (a part that is not a number is 0). Both print with leading zeros.
    void studentNumberReadings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("strict"); // empty: refused
        QTest::addColumn<QString>("lenient");
        QTest::newRow("good") << "20100501001" << "20100501001" << "20100501001";
        QTest::newRow("trailing blanks") << "20100501001  " << "20100501001" << "20100501001";
        QTest::newRow("letter in the sequence") << "2010050100X" << "" << "20100501000";
        QTest::newRow("short") << "201005" << "" << "20100500000";
        QTest::newRow("empty") << "" << "" << "00000000000";
    }
    void studentNumberReadings()
    {
        QFETCH(QString, text);
        QFETCH(QString, strict);
        QFETCH(QString, lenient);
        const std::optional<StudentNumber> typed = StudentNumber::parse(text);
        QCOMPARE(typed ? typed->text() : QString(), strict);
        const StudentNumber stored = StudentNumber::fromTextLenient(text);
        QCOMPARE(stored.text(), lenient);
        QCOMPARE(StudentNumber::fromPacked(stored.packed()), stored);
    }

    // The SQL condition of a number, one text on both engines; an alias names each of the
    // four columns (the texts the queries that use it were written with).
    void numberCondition_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("condition");
        QTest::newRow("no alias") << "" << "KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?";
        QTest::newRow("alias") << "k" << "k.KAYYIL = ? AND k.BIRKOD = ? AND k.BOLKOD = ? AND k.SIRNUM = ?";
    }
    void numberCondition()
    {
        QFETCH(QString, alias);
        QFETCH(QString, condition);
        QCOMPARE(StudentNumber::condition(alias), condition);
    }

    void courseCodeReadings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lenient");
        QTest::newRow("good") << "0502101" << "0502101";
        QTest::newRow("letter in the department") << "05A2101" << "0500101";
        QTest::newRow("blank") << "       " << "0000000";
    }
    void courseCodeReadings()
    {
        QFETCH(QString, text);
        QFETCH(QString, lenient);
        const CourseCode code = CourseCode::fromTextLenient(text);
        QCOMPARE(code.text(), lenient);
        QCOMPARE(CourseCode::fromPacked(code.packed()), code);
    }

    void yearAndTerm_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<bool>("good");
        QTest::addColumn<QString>("text");
        QTest::newRow("autumn") << 2011 << 1 << true << "20111";
        QTest::newRow("spring") << 2011 << 2 << true << "20112";
        QTest::newRow("summer term") << 2011 << 3 << false << "20113";
        QTest::newRow("no term") << 2011 << 0 << false << "20110";
        QTest::newRow("three-digit year") << 999 << 1 << false << "09991";
        QTest::newRow("five-digit year") << 10000 << 2 << false << "100002";
    }
    void yearAndTerm()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(bool, good);
        QCOMPARE(isYearAndTerm(year, term), good);
        QFETCH(QString, text);
        QCOMPARE(termText(year, term), text);
    }
};

QTEST_APPLESS_MAIN(TestKeys)
#include "test_keys.moc"
