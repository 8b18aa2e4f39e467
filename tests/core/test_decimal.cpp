// Exact decimal arithmetic: parsing, the four operations and rounding as documents use it.

#include "db/decimal.h"

#include <QTest>

using ogris::Decimal;

// Checks Decimal values by their exact printed text, so a wrong digit or a lost sign fails the
// comparison. Qt Test runs parseAndPrint and squareRoot once for each row of the slot with the
// same name plus _data, and the remaining slots hold fixed cases. No slot shares state with
// another, so they can run in any order. Where an operation reports success through a flag, the
// test first sets that flag to the opposite of the expected answer.
class TestDecimal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Column names and types must match the QFETCH lines in parseAndPrint, and each row streams
    // its values in column order.
    void parseAndPrint_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shortest");
        QTest::addColumn<QString>("two");
        QTest::newRow("integer") << "12" << true << "12" << "12.00";
        QTest::newRow("negative") << "-3.25" << true << "-3.25" << "-3.25";
        QTest::newRow("comma and blanks") << " 0,5 " << true << "0.5" << "0.50";
        QTest::newRow("trailing zeros") << "2.500" << true << "2.5" << "2.50";
        QTest::newRow("half up on print") << "2.345" << true << "2.345" << "2.35";
        QTest::newRow("half away from zero") << "-2.345" << true << "-2.345" << "-2.35";
        QTest::newRow("below one") << "0.05" << true << "0.05" << "0.05";
        QTest::newRow("negative below one") << "-0,5" << true << "-0.5" << "-0.50";
        // The value itself fits a signed 64-bit integer, but two decimals multiply it by 100 to 9
        // x 10^20, which does not.
        QTest::newRow("beyond 64 bits when scaled") << "9000000000000000000" << true << "9000000000000000000"
                                                    << "9000000000000000000.00";
        // Refused input still yields a usable value: zero, printed as 0 and 0.00.
        QTest::newRow("empty") << "" << false << "0" << "0.00";
        QTest::newRow("letters") << "1a" << false << "0" << "0.00";
    }
    void parseAndPrint()
    {
        QFETCH(QString, in);
        QFETCH(bool, ok);
        QFETCH(QString, shortest);
        QFETCH(QString, two);
        // Starts wrong on purpose, so fromString must write the flag on success as well as on
        // failure.
        bool good = !ok;
        const Decimal d = Decimal::fromString(in, &good);
        QCOMPARE(good, ok);
        QCOMPARE(d.toString(), shortest);
        QCOMPARE(d.toString(2), two);
    }

    // A GPA: sum(credit x 4-point value) / sum(credit), rounded to 0.01. Binary floating
    // point gets 2.675 wrong (2.67); the decimal type must not.
    void averageRounding()
    {
        // 10.5 + 5 + 6 = 21.5, and 21.5 / 8 = 2.6875, which rounds to 2.69.
        const Decimal sum = Decimal::fromString(u"3.5") * 3 + Decimal::fromString(u"2.5") * 2 + Decimal(2) * 3;
        QCOMPARE((sum / Decimal(8)).rounded(2).toString(2), QStringLiteral("2.69"));
        QCOMPARE(Decimal::fromString(u"2.675").rounded(2).toString(), QStringLiteral("2.68"));
        QCOMPARE((Decimal(2) / Decimal(3)).rounded(2).toString(), QStringLiteral("0.67"));
        QCOMPARE((Decimal(-2) / Decimal(3)).rounded(2).toString(), QStringLiteral("-0.67"));
        QCOMPARE((Decimal(10) / Decimal(4)).toString(), QStringLiteral("2.5"));
        // A tie whose carry runs through both nines into the whole part.
        QCOMPARE(Decimal::fromString(u"74.995").rounded(2).toString(2), QStringLiteral("75.00"));
        QCOMPARE(Decimal::fromString(u"84.994").truncated(2).toString(2), QStringLiteral("84.99"));
    }

    void compareAcrossScales()
    {
        QVERIFY(Decimal::fromString(u"75.00") == Decimal(75));
        QVERIFY(Decimal::fromString(u"84.999") < Decimal(85));
        QVERIFY(Decimal::fromString(u"-0.01") < Decimal());
        // Starts true, so the division by zero has to clear it; the quotient is then zero.
        bool ok = true;
        QCOMPARE(Decimal(1).divided(Decimal(), &ok), Decimal());
        QVERIFY(!ok);
    }

    void doubleFromDatabaseIsRoundedToColumnScale()
    {
        // The binary sum is slightly above 0.3; rounding to two places removes the excess.
        QCOMPARE(Decimal::fromDouble(0.1 + 0.2, 2).toString(), QStringLiteral("0.3"));
        QCOMPARE(Decimal::fromDouble(3.25, 2).toString(2), QStringLiteral("3.25"));
    }

    void squareRoot_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("root");
        QTest::newRow("exact") << "144" << "12";
        QTest::newRow("two") << "2" << "1.414213562373";
        QTest::newRow("rounded up at the last place") << "3" << "1.732050807569";
        QTest::newRow("fraction") << "0.0625" << "0.25";
        QTest::newRow("sample variance") << "212.5" << "14.577379737113";
        QTest::newRow("twelve places in the value") << "0.000000000001" << "0.000001";
        // Ten decimals here, against twelve in the rows for 2 and 3.
        QTest::newRow("large value keeps fewer places") << "8000000000000000" << "89442719.0999915879";
        QTest::newRow("zero") << "0" << "0";
    }
    void squareRoot()
    {
        QFETCH(QString, value);
        QFETCH(QString, root);
        bool ok = false;
        QCOMPARE(Decimal::fromString(value).squareRoot(&ok).toString(), root);
        QVERIFY(ok);
    }
    void squareRootOfNegativeIsRefused()
    {
        // A refused root answers zero, so only the flag tells it from the root of zero.
        bool ok = true;
        QCOMPARE(Decimal(-4).squareRoot(&ok), Decimal());
        QVERIFY(!ok);
    }
};

// No application object is created, so slots added here cannot rely on one.
QTEST_APPLESS_MAIN(TestDecimal)
#include "test_decimal.moc"
