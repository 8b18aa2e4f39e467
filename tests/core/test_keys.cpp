// The student number check every window shares: what it refuses, and which message each
// wording gives.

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
};

QTEST_APPLESS_MAIN(TestKeys)
#include "test_keys.moc"
