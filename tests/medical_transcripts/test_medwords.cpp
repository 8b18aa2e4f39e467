// Grades and averages in Turkish words: the worked results of the graduation transcripts,
// zeros, hundreds, blanks and stray characters, and the form with "YÜZ" that writes no dot
// for a whole average.

#include "medical_transcripts/words.h"

#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;

// Spells numbers through NOTYAZI and ORTYAZI from a table of texts, then repeats some of them
// through gradeWords, averageWords and pointsWords. The scale differs by function: tenths for
// grades, hundredths for the text form of averages, plain points for averageWords and pointsWords.
// The two word forms differ in "YUZ" against "YÜZ" and in the dot after a whole average.
class TestMedWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        // Picks the function and with it the scale: false reads the input as tenths, true as
        // hundredths. Each row below must stream its four values in the order of these columns.
        QTest::addColumn<bool>("average");
        QTest::addColumn<bool>("dotted"); // the form with "YÜZ" and no dot for a whole average
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("words");
        // Grades in tenths.
        QTest::newRow("78.5") << false << false << "785" << "YETMİŞSEKİZ.BEŞ";
        QTest::newRow("78") << false << false << "780" << "YETMİŞSEKİZ";
        // A single hundred is just "YUZ" with no word for one before it, while 2150 below does
        // name its hundreds digit: "İKİYUZONBEŞ".
        QTest::newRow("100") << false << false << "1000" << "YUZ";
        QTest::newRow("11") << false << false << "110" << "ONBİR";
        // With no whole part, nothing is written before the dot; a zero grade, next, gives no text
        // at all.
        QTest::newRow("0.5") << false << false << "5" << ".BEŞ";
        QTest::newRow("0") << false << false << "0" << "";
        QTest::newRow("trailing blanks") << false << false << "785  " << "YETMİŞSEKİZ.BEŞ";
        // The digits are placed from the right: 5 is the tenths, x the units and 7 the tens. The
        // unreadable units add no word, which leaves "YETMİŞ" and ".BEŞ".
        QTest::newRow("leading blanks and stray letter") << false << false << " 7x5" << "YETMİŞ.BEŞ";
        QTest::newRow("hundreds digit 2") << false << false << "2150" << "İKİYUZONBEŞ";
        QTest::newRow("100 dotted") << false << true << "1000" << "YÜZ";
        QTest::newRow("90.5 dotted") << false << true << "905" << "DOKSAN.BEŞ";
        QTest::newRow("101.1") << false << false << "1011" << "YUZBİR.BİR";
        // Averages times 100.
        QTest::newRow("78.50") << true << false << "7850" << "YETMİŞSEKİZ.ELLİ";
        QTest::newRow("78.25") << true << false << "7825" << "YETMİŞSEKİZ.YİRMİBEŞ";
        // The fraction 05 is spelled as the number five, so 78.05 as an average reads the same as
        // 78.5 as a grade.
        QTest::newRow("78.05") << true << false << "7805" << "YETMİŞSEKİZ.BEŞ";
        // The graduation form keeps the dot for a whole average, even for zero, which becomes a
        // lone "."; the dotted form drops it.
        QTest::newRow("78.00") << true << false << "7800" << "YETMİŞSEKİZ.";
        QTest::newRow("100.00") << true << false << "10000" << "YUZ.";
        QTest::newRow("0.00") << true << false << "0" << ".";
        QTest::newRow("300.10") << true << false << "30010" << "ÜÇYUZ.ON";
        QTest::newRow("85.50 dotted") << true << true << "8550" << "SEKSENBEŞ.ELLİ";
        QTest::newRow("85.05 dotted") << true << true << "8505" << "SEKSENBEŞ.BEŞ";
        QTest::newRow("85.00 dotted") << true << true << "8500" << "SEKSENBEŞ";
        QTest::newRow("100 dotted") << true << true << "10000" << "YÜZ";
        QTest::newRow("0 dotted") << true << true << "0" << "";
    }
    void words()
    {
        QFETCH(bool, average);
        QFETCH(bool, dotted);
        QFETCH(QString, input);
        QFETCH(QString, words);
        const WordForm form = dotted ? WordForm::dotted() : WordForm::graduation();
        const QString got = average ? ORTYAZI(input, form) : NOTYAZI(input, form);
        QCOMPARE(got, words);
        // The parts of a number are joined without blanks, whatever blanks the input had.
        QVERIFY(!got.contains(QLatin1Char(' ')));
    }

    // Exact values and grades given in points spell as their text forms do.
    void fromValues()
    {
        QCOMPARE(gradeWords(Decimal::fromString(u"785")), QStringLiteral("YETMİŞSEKİZ.BEŞ"));
        // The same 78.5 ends in "ELLİ" here, as the average is spelled with two decimals (50), but
        // in "BEŞ" through pointsWords below, which spells one.
        QCOMPARE(averageWords(Decimal::fromString(u"78.5")), QStringLiteral("YETMİŞSEKİZ.ELLİ"));
        QCOMPARE(averageWords(Decimal::fromString(u"78.05")), QStringLiteral("YETMİŞSEKİZ.BEŞ"));
        QCOMPARE(averageWords(Decimal()), QStringLiteral("."));
        QCOMPARE(pointsWords(QStringLiteral("78.5"), WordForm::dotted()), QStringLiteral("YETMİŞSEKİZ.BEŞ"));
        QCOMPARE(pointsWords(QStringLiteral("78"), WordForm::dotted()), QStringLiteral("YETMİŞSEKİZ"));
        QCOMPARE(pointsWords(QStringLiteral("100"), WordForm::dotted()), QStringLiteral("YÜZ"));
        QCOMPARE(pointsWords(QStringLiteral("0"), WordForm::dotted()), QString());
        // A letter grade has no number to spell and gives an empty text, as zero does.
        QCOMPARE(pointsWords(QStringLiteral("G"), WordForm::dotted()), QString());
    }
};

// Only text is handled, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestMedWords)
#include "test_medwords.moc"
