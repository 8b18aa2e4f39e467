// The grade rules that need no database: mark and result code conversions, the three
// fixed scales at every band edge and their choice, the rounding of averages, the lock
// rule and the final letter decision step by step.

#include "grading/average.h"
#include "grading/gradelookups.h"
#include "grading/letters.h"
#include "grading/marks.h"
#include "grading/scales.h"

#include <QTest>

#include <cmath>

using namespace ogris;
using namespace ogris::grading;

namespace {
// Takes the number as text, so a value such as 2.675 reaches the rules exactly as written instead
// of as the nearest binary fraction, which would move cases that sit on a rounding edge.
Decimal d(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// One case of the final letter decision: the entry, what the tables hold, the arguments and
// the letter expected.
struct LetterEntryCase {
    // The entry and the facts are held by value, so a case already added does not change when its
    // block goes on to alter the entry for the next one.
    LetterEntry e;
    LetterFacts facts;
    Decimal agano, mgano;
    QString sondur, ilkdur, kaysek;
    QString expected;
};
} // namespace

// Lets the struct travel in a QVariant, which addColumn and QFETCH need. The macro specialises a
// Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LetterEntryCase)

class TestGradeRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ------------------------------------------------------------ mark codes

    void storedToScreen_data()
    {
        // The column names must match the variable names in the QFETCH calls, and the values of a
        // row must be streamed in the order the columns are added.
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("screen");
        const QList<QPair<const char *, const char *>> cases = {
            {"U", "BC"}, {"X", "UB"}, {"G", "SG"}, {"M", "SD"}, {"D", "D"}, {"K", "K"}, {"U  ", "BC"},
            {"85", "85"}, {"1", "1"}, {"100", "100"},
            // a zero mark and a blank one cannot be told apart
            {"0", ""}, {"", ""}, {"   ", ""},
            // a screen code or an unknown letter given as a stored mark comes out blank
            {"BC", ""}, {"UB", ""}, {"Z", ""}, {"u", ""},
            // only numbers outside 0..100 keep the first step's "?"
            {"150", "?"}, {"101", "?"}, {"-5", "?"},
        };
        // The input serves as the row's name, so a failure is reported by its mark; the rows for
        // blank marks therefore have a name that is empty or only spaces.
        for (const auto &[in, out] : cases)
            QTest::newRow(in) << QString::fromLatin1(in) << QString::fromLatin1(out);
    }
    // Qt Test pairs this with the function of the same name ending in _data and runs it once per
    // row. The row "U  " shows that trailing blanks do not stop a stored letter from being
    // recognised.
    void storedToScreen()
    {
        QFETCH(QString, mark);
        QFETCH(QString, screen);
        QCOMPARE(SNVKODGOS(mark), screen);
    }

    // The way back from the screen. Two-letter screen codes shrink to the stored letter (UB to X),
    // while most one-letter codes are also accepted as typed. A typed 0 is refused like a blank,
    // although 7 and 100 pass.
    void typedToStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QList<QPair<const char *, const char *>> cases = {
            {"UB", "X"}, {"BC", "U"}, {"U", "U"}, {"SG", "G"}, {"G", "G"}, {"SD", "M"}, {"M", "M"}, {"K", "K"}, {"B", "B"},
            {"100", "100"}, {"7", "7"},
            // X typed as such is not accepted; letters are compared upper case exactly
            {"X", ""}, {"bc", ""}, {"Q", ""},
            {"101", ""}, {"0", ""}, {"", ""}, {"-3", ""},
        };
        for (const auto &[in, out] : cases)
            QTest::newRow(in) << QString::fromLatin1(in) << QString::fromLatin1(out);
    }
    void typedToStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(SNVGOSKOD(typed), stored);
    }

    // Stored and screen spellings meet in one number: U and BC both give 902. Blank, "0" and an
    // unknown letter give 900, while a number outside the range gives 0, so an answer of 0 does
    // not mean a mark of zero.
    void codeToNumber_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<Decimal>("number");
        const QList<QPair<const char *, const char *>> cases = {
            {"", "900"}, {"0", "900"}, {"Z", "900"}, {"100", "100"}, {"85.5", "85.5"}, {"101", "0"}, {"-5", "0"},
            {"U", "902"}, {"BC", "902"}, {"G", "908"}, {"SG", "908"}, {"M", "907"}, {"SD", "907"}, {"X", "916"}, {"UB", "916"},
            {"B", "901"}, {"K", "915"},
        };
        for (const auto &[in, out] : cases)
            QTest::newRow(in) << QString::fromLatin1(in) << d(out);
    }
    void codeToNumber()
    {
        QFETCH(QString, mark);
        QFETCH(Decimal, number);
        QCOMPARE(SNVKODSAY(mark), number);
    }

    // Not a plain inverse of SNVKODSAY: that one turns U into 902, and 902 comes back as BC, while
    // the stored letter U belongs to 910. A number with no code, such as 917 or 899, gives a
    // blank.
    void numberToCode_data()
    {
        QTest::addColumn<Decimal>("number");
        QTest::addColumn<QString>("mark");
        const QList<QPair<const char *, const char *>> cases = {
            {"0", ""}, {"85", "85"}, {"100", "100"}, {"900", ""}, {"901", "B"}, {"902", "BC"},
            // 904, 906 and 910 give stored letters; 908, 907 and 902 the screen codes
            {"904", "G"}, {"908", "SG"}, {"906", "M"}, {"907", "SD"}, {"910", "U"}, {"916", "UB"},
            {"917", ""}, {"899", ""}, {"-1", ""},
            // a fraction is written and cut to three characters
            {"100.5", "100"},
        };
        // For the last row the number is written as "100.5", five characters, and the cut to three
        // leaves "100"; the fraction is dropped, not rounded.
        for (const auto &[in, out] : cases)
            QTest::newRow(in) << d(in) << QString::fromLatin1(out);
    }
    void numberToCode()
    {
        QFETCH(Decimal, number);
        QFETCH(QString, mark);
        QCOMPARE(SNVSAYKOD(number), mark);
    }

    // Chains the conversions, because a pair can be right one call at a time and still not fit
    // together.
    void conversionsInSequence()
    {
        // A stored letter through its number comes back as its screen code.
        QCOMPARE(SNVSAYKOD(SNVKODSAY(u"U")), QStringLiteral("BC"));
        // G becomes 908 and 908 becomes SG. Only 904 would give the stored letter G, and SNVKODSAY
        // does not produce it for this input.
        QCOMPARE(SNVSAYKOD(SNVKODSAY(u"G")), QStringLiteral("SG"));
        // What the screen shows, typed back, is what was stored.
        for (const char *stored : {"B", "U", "D", "G", "I", "M", "O", "Y", "A", "T", "C", "K", "85"})
            if (QString::fromLatin1(stored) != QLatin1String("X"))
                QCOMPARE(SNVGOSKOD(SNVKODGOS(QString::fromLatin1(stored))), QString::fromLatin1(stored));
        // ... except X, whose screen code UB is accepted but X typed is not.
        QCOMPARE(SNVGOSKOD(SNVKODGOS(u"X")), QStringLiteral("X"));
        QCOMPARE(SNVGOSKOD(u"X"), QString());
    }

    // Letters share a style in groups, and "+" falls in the group of ED, EE and FF. FE is not in
    // that group: it gets no style, just like an unknown letter, while an empty letter has a style
    // of its own.
    void listStyles()
    {
        const QList<QPair<const char *, const char *>> cases = {
            {"", "0F4F4FFH"}, {"AA", "1"}, {"BA", "1"}, {"BB", "1"}, {"CB", "2"}, {"CC", "2"}, {"DC", "3"}, {"DD", "3"},
            {"ED", "4"}, {"EE", "4"}, {"FF", "4"}, {"+", "4"}, {"FE", ""}, {"XY", ""},
        };
        // This loop has no data rows, so the letter is passed as the failure message to show which
        // case broke. The first failure ends the test and the letters after it are not tried.
        for (const auto &[letter, style] : cases)
            QVERIFY2(HNSTIL(QString::fromLatin1(letter)) == QString::fromLatin1(style), letter);
    }

    // ------------------------------------------------------------ scales

    // The range check a run puts every mark through before it grades: whatever form the
    // mark comes in (a stored text, a decimal column, a floating column, a whole number),
    // only a number from 0 to 100 is a mark; codes and blanks pass as what they are.
    void markRange_data()
    {
        // A QVariant column lets one table carry text, Decimal, floating and whole values, so the
        // same check is tried on the different forms a mark can arrive in.
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QString>("fault");
        const QString outside = QStringLiteral("0 ile 100 arasında olmalı");
        // The value is wrapped in QVariant explicitly because a test row accepts an item only in
        // the type its column was declared with. An empty fault, as in the rows further down,
        // means the mark is accepted.
        QTest::newRow("text 150") << QVariant(QStringLiteral("150")) << outside;
        QTest::newRow("text -5") << QVariant(QStringLiteral("-5")) << outside;
        QTest::newRow("text 100.5") << QVariant(QStringLiteral("100.5")) << outside;
        QTest::newRow("text 100") << QVariant(QStringLiteral("100")) << QString();
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << QString();
        // Blanks around a number are ignored: " 85 " is judged as 85 and not as an unknown code.
        QTest::newRow("text with blanks") << QVariant(QStringLiteral(" 85 ")) << QString();
        QTest::newRow("code") << QVariant(QStringLiteral("U")) << QString();
        QTest::newRow("screen code") << QVariant(QStringLiteral("BC")) << QString();
        QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << QString();
        QTest::newRow("null") << QVariant() << QString();
        // With 99.99 below, this closes in on the upper edge: a hundredth above 100 is already
        // refused, so the value is not rounded to a whole mark before the check.
        QTest::newRow("decimal 100.01") << QVariant::fromValue(d("100.01")) << outside;
        QTest::newRow("decimal -0.01") << QVariant::fromValue(d("-0.01")) << outside;
        QTest::newRow("decimal 99.99") << QVariant::fromValue(d("99.99")) << QString();
        QTest::newRow("floating 100.5") << QVariant(100.5) << outside;
        QTest::newRow("floating 100") << QVariant(100.0) << QString();
        // NaN compares false with both 0 and 100, so a test for "below 0 or above 100" alone would
        // let it through. It has a fault text of its own.
        QTest::newRow("floating not a number") << QVariant(std::nan("")) << QStringLiteral("bir sayı değil");
        QTest::newRow("whole 101") << QVariant(101) << outside;
        // A 64-bit whole number is a different QVariant type from int and has to be recognised as
        // a number too.
        QTest::newRow("whole -1") << QVariant(qlonglong(-1)) << outside;
        QTest::newRow("whole 0") << QVariant(0) << QString();
    }
    void markRange()
    {
        QFETCH(QVariant, mark);
        QFETCH(QString, fault);
        // markFault gives only the reason. The name of the row, the column and the value are put
        // in front by markRefusal, tested next.
        QCOMPARE(markFault(mark), fault);
    }

    // The first mark that is no mark names the row, its column and its value.
    void markRefusalNamesTheFirst()
    {
        // Both 150 and -5 are out of range, but only the one earlier in the list is named. The
        // order in which a caller lists the columns thus decides which fault the user sees.
        QCOMPARE(markRefusal(QStringLiteral("X"), {{"CHAARANOT", QStringLiteral("40")}, {"CHAYARIYIL", QStringLiteral("150")}, {"NUMBASNOT", -5}}),
                 QStringLiteral("X, CHAYARIYIL: \"150\" 0 ile 100 arasında olmalı"));
        // 40 is in range and G is a code, so nothing is refused; callers can take an empty text as
        // "go on".
        QCOMPARE(markRefusal(QStringLiteral("X"), {{"CHAARANOT", QStringLiteral("40")}, {"CHAYARIYIL", QStringLiteral("G")}}), QString());
        const GradeKey k{StudentNumber::fromTextLenient(QStringLiteral("20090502001")), 2011, 1, CourseCode::fromTextLenient(QStringLiteral("0502101"))};
        // Given a key instead of a ready name, markRefusal builds the name itself from student
        // number, course, year and term, and adds "yandal" for minor rows. The floating value is
        // shown as 100.5, without trailing zeros.
        QCOMPARE(markRefusal(k, {{"YAZ", 100.5}}, CourseRows::Minor),
                 QStringLiteral("20090502001 numaralı öğrencinin 0502101 dersi (2011/1, yandal), YAZ: \"100.5\" 0 ile 100 arasında olmalı"));
    }

    // Half points sit beside the band edges to show that marks are not rounded first: 89.5 is
    // still BA. The scales part in the middle, where 65 is CC, CC and DC, and at the bottom, where
    // 0 is EE on the first and FE on the other two. They have no upper limit, so 150 gives AA;
    // refusing such a mark is the task of markFault.
    void scaleBands_data()
    {
        QTest::addColumn<Decimal>("mark");
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("gecis");
        QTest::addColumn<QString>("yeni");
        const QList<std::tuple<const char *, const char *, const char *, const char *>> cases = {
            {"150", "AA", "AA", "AA"}, {"100", "AA", "AA", "AA"}, {"90", "AA", "AA", "AA"},
            {"89.5", "BA", "BA", "BA"}, {"89", "BA", "BA", "BA"}, {"85", "BA", "BA", "BA"},
            {"84.5", "BB", "BB", "BB"}, {"80", "BB", "BB", "BB"}, {"79.5", "BB", "CB", "CB"},
            {"76", "BB", "CB", "CB"}, {"75.5", "CB", "CB", "CB"}, {"75", "CB", "CB", "CB"},
            {"74.5", "CB", "CC", "CC"}, {"70", "CB", "CC", "CC"}, {"69.5", "CB", "CC", "DC"},
            {"66", "CB", "CC", "DC"}, {"65.5", "CC", "CC", "DC"}, {"65", "CC", "CC", "DC"},
            {"60", "CC", "CC", "DC"}, {"59.5", "DC", "DD", "DD"}, {"50", "DC", "DD", "DD"},
            {"49.5", "DC", "ED", "ED"}, {"45", "DC", "ED", "ED"}, {"44.5", "DD", "ED", "ED"},
            {"30", "DD", "ED", "ED"}, {"29.5", "ED", "EE", "EE"}, {"15", "ED", "EE", "EE"},
            {"14.5", "EE", "EE", "EE"}, {"1", "EE", "EE", "EE"}, {"0.5", "EE", "EE", "EE"},
            {"0", "EE", "FE", "FE"}, {"-0.5", "", "", ""}, {"-1", "", "", ""},
        };
        for (const auto &[mark, e, g, y] : cases)
            QTest::newRow(mark) << d(mark) << QString::fromLatin1(e) << QString::fromLatin1(g) << QString::fromLatin1(y);
    }
    // The scales answer with a text, so Grade::fromAnswer takes the letter out of it before the
    // comparison. An expected empty letter stands for a mark below the lowest band.
    void scaleBands()
    {
        QFETCH(Decimal, mark);
        QFETCH(QString, eski);
        QFETCH(QString, gecis);
        QFETCH(QString, yeni);
        QCOMPARE(Grade::fromAnswer(HARFESKI(mark)).letter, eski);
        QCOMPARE(Grade::fromAnswer(HARFGECIS(mark)).letter, gecis);
        QCOMPARE(Grade::fromAnswer(HARFYENI(mark)).letter, yeni);
    }

    // Fixes the text form of the answers: the value with two decimals, a blank and the letter in
    // brackets, or four question marks when no band fits. Grade::fromAnswer relies on this form,
    // so the two have to change together.
    void scaleAnswers()
    {
        QCOMPARE(HARFYENI(d("89.5")), QStringLiteral("3.50 (BA)"));
        QCOMPARE(HARFGECIS(d("65")), QStringLiteral("2.00 (CC)"));
        QCOMPARE(HARFYENI(d("65")), QStringLiteral("1.50 (DC)"));
        QCOMPARE(HARFESKI(d("0")), QStringLiteral("0.25 (EE)"));
        QCOMPARE(HARFYENI(d("0")), QStringLiteral("0.00 (FE)"));
        QCOMPARE(HARFYENI(d("-1")), QStringLiteral("????"));
        // No band: no letter, value 0.
        QCOMPARE(Grade::fromAnswer(QStringLiteral("????")), (Grade{QString(), Decimal()}));
        // The whole chain for one mark: 50 lies in the first scale's DC band, and the answer is
        // split into the letter DC and the value 1.5. The trailing zeros do not matter to the
        // Decimal comparison.
        QCOMPARE(Grade::fromAnswer(HARFESKI(d("50"))), (Grade{QStringLiteral("DC"), d("1.5")}));
        QCOMPARE(Grade::fromAnswer(HARFGECIS(d("55"))), (Grade{QStringLiteral("DD"), d("1")}));
    }

    // The first argument is the term's year, the second the year of entry. A term before 2005
    // takes Eski whatever the entry year; from 2005 on, entry before 2005 takes Gecis and later
    // entry Yeni. So 2011 with entry in 2003 is still Gecis.
    void scaleChoice()
    {
        QCOMPARE(absoluteScale(2004, 2000), Scale::Eski);
        QCOMPARE(absoluteScale(2004, 2006), Scale::Eski); // term year decides first
        QCOMPARE(absoluteScale(2005, 2004), Scale::Gecis);
        QCOMPARE(absoluteScale(2005, 2005), Scale::Yeni);
        QCOMPARE(absoluteScale(2011, 2003), Scale::Gecis);
        // The same mark, three course rows.
        QCOMPARE(absoluteGrade(2004, 2001, d("60")).letter, QStringLiteral("CC"));
        // 60 is CC on both Eski and Gecis, so of these three letters only the next one, DC, tells
        // a wrong choice of Yeni from the others.
        QCOMPARE(absoluteGrade(2005, 2004, d("60")).letter, QStringLiteral("CC"));
        QCOMPARE(absoluteGrade(2005, 2005, d("60")).letter, QStringLiteral("DC"));
    }

    // The fields of a row are the lower and upper class average, the lower and upper T-score, the
    // letter and its value. All bounds are inclusive, and where rows overlap the last match wins,
    // so the order of reading is part of the rule.
    void relativeLetterTable()
    {
        // Read order "alt, not1": the overlapping row with ALT 65 comes last and wins.
        const LetterTable t({
            {d("0"), d("100"), d("0"), d("100"), QStringLiteral("CC"), d("2")},
            {d("60"), d("70"), d("50"), d("59.99"), QStringLiteral("BB"), d("3")},
            {d("60"), d("70"), d("60"), d("100"), QStringLiteral("AA"), d("4")},
            {d("65"), d("65"), d("50"), d("55"), QStringLiteral("BA"), d("3.5")},
        });
        // The average becomes 65 and the T-score 52.35 (or 52.34), which fits the CC, BB and BA
        // rows; BA is the last of them. In the next check 64.4 becomes 64, the BA row no longer
        // fits and BB wins.
        QCOMPARE(t.letter(d("64.5"), d("52.345")), QStringLiteral("3.50 (BA)")); // 64.5 rounds to 65
        QCOMPARE(t.letter(d("64.4"), d("52.345")), QStringLiteral("3.00 (BB)"));
        // Rounding the T-score to two decimals closes the gap between a band ending at 59.99 and
        // one starting at 60: 59.994 becomes 59.99 and stays in the BB row.
        QCOMPARE(t.letter(d("64.4"), d("59.994")), QStringLiteral("3.00 (BB)"));
        QCOMPARE(t.letter(d("64.4"), d("59.995")), QStringLiteral("4.00 (AA)")); // T-score rounds to 60.00
        // An average of 80 lies outside the three narrow rows, so only the wide first row is left
        // to answer.
        QCOMPARE(t.letter(d("80"), d("52")), QStringLiteral("2.00 (CC)"));
        QCOMPARE(t.letter(d("100.5"), d("52")), QString()); // average 101: no row
        QCOMPARE(Grade::fromAnswer(t.letter(d("65"), d("51"))), (Grade{QStringLiteral("BA"), d("3.5")}));
    }

    // ------------------------------------------------------------ averages

    void averages()
    {
        // The arguments are the weighted points and the credits. The quotient is rounded once, to
        // two decimals, with halves going away from zero.
        QCOMPARE(average(d("39.5"), d("16")), d("2.47"));   // 2.46875
        QCOMPARE(average(d("17"), d("8")), d("2.13"));      // 2.125: half away from zero
        QCOMPARE(average(d("53.5"), d("20")), d("2.68"));   // 2.675, which a binary fraction would round down
        QCOMPARE(average(d("10"), d("3")), d("3.33"));
        // Zero credits give an average of 0 and no division is tried, which is what a student
        // without counted courses needs.
        QCOMPARE(average(d("5"), d("0")), Decimal());       // no counted course
        QCOMPARE(roundAverage(d("7.875")), d("7.88"));
        // The text is padded on the left to five characters so that values line up in a column. A
        // longer one is not cut: 100 comes out as "100.00", six characters.
        QCOMPARE(averageText(d("2.57")), QStringLiteral(" 2.57"));
        QCOMPARE(averageText(d("78.45")), QStringLiteral("78.45"));
        QCOMPARE(averageText(d("3")), QStringLiteral(" 3.00"));
        QCOMPARE(averageText(Decimal()), QStringLiteral(" 0.00"));
        QCOMPARE(averageText(d("100")), QStringLiteral("100.00"));
    }

    // ------------------------------------------------------------ lock rule

    void lockRule_data()
    {
        // Code 00 leaves all terms open, 12 closes the whole working year and 02 only its second
        // term. Years before the working year stay open under both. Any other code tried here, the
        // blank one too, closes nothing.
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<bool>("counts");
        // working year 2011
        const QList<std::tuple<const char *, int, int, bool>> cases = {
            {"00", 2011, 2, true}, {"00", 2010, 1, true},
            {"12", 2010, 2, true}, {"12", 2011, 1, false}, {"12", 2011, 2, false},
            {"02", 2011, 1, true}, {"02", 2011, 2, false}, {"02", 2010, 2, true},
            {"10", 2011, 2, true}, {"99", 2011, 2, true}, {"", 2011, 2, true},
        };
        // The row name joins lock, year and term, for example "12 20111", because the lock alone
        // repeats and would not tell the cases apart.
        for (const auto &[lock, year, term, counts] : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(QString::fromLatin1(lock)).arg(year).arg(term)))
                << QString::fromLatin1(lock) << year << term << counts;
    }
    void lockRule()
    {
        QFETCH(QString, lock);
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(bool, counts);
        // The working year is fixed at 2011 here, so a year of 2010 in the table stands for an
        // earlier year.
        QCOMPARE(lockAllowsTerm(lock, year, term, 2011), counts);
    }

    // ------------------------------------------------------------ final letter

    void finalLetter_data()
    {
        // The whole case goes into one column, since an entry and its facts have too many fields
        // to list as columns of their own.
        QTest::addColumn<LetterEntryCase>("k");
        // The base entry is an ordinary one: entry in 2006, course 0502101 and marks of 40, 50 and
        // 46 that trip none of the later steps. A case changes only what its step looks at, so the
        // expected letter can be traced to that step.
        const auto row = [](int year, int term, const char *harf) {
            LetterEntry e;
            e.OGR_NUM = QStringLiteral("20060502001");
            e.KAYYIL = 2006;
            e.BIRKOD = 5;
            e.BOLKOD = 2;
            e.SIRNUM = 1;
            e.AKTYIL = year;
            e.DONEM = term;
            e.DBIRKOD = 5;
            e.DBOLKOD = 2;
            e.DKOD = 101;
            e.VIZE = QStringLiteral("40");
            e.FINAL = QStringLiteral("50");
            e.BASNOT = QStringLiteral("46");
            e.HARFNOT = QString::fromLatin1(harf);
            e.YHARFNOT = QStringLiteral("??");
            return e;
        };
        // Facts with only the row's own result present. Its value is left at 0 because these cases
        // compare letters only. The working year is set for the lock rule used by registration
        // type 8.
        const auto own = [](const char *letter) {
            LetterFacts f;
            f.results.own = {true, Decimal(), QString::fromLatin1(letter)};
            f.workingYear = 2011;
            return f;
        };
        // Entry and facts are taken by value, so a block can add a case, change a field and add
        // the next. The five texts before the expected letter are the two GPAs, the end status,
        // the enrolment status and the registration type.
        auto add = [](const char *name, LetterEntry e, LetterFacts f, const char *agano, const char *mgano, const char *sondur,
                      const char *ilkdur, const char *kaysek, const char *expected) {
            QTest::newRow(name) << LetterEntryCase{e, f, d(agano), d(mgano), QString::fromLatin1(sondur), QString::fromLatin1(ilkdur),
                                                   QString::fromLatin1(kaysek), QString::fromLatin1(expected)};
        };

        // 1. first letter: before 2005 the row's letter, whatever the results say
        {
            // The results hold a make-up AA beside the row's own DD. In 2004 the AA is ignored: DD
            // is taken, and the GPA of 2.10 then lifts it to CC. In 2005 the same facts give AA,
            // which the GPA rule leaves as it is.
            LetterFacts f = own("DD");
            f.results.makeUp = {true, d("4"), QStringLiteral("AA")};
            LetterEntry e = row(2004, 2, "DD");
            e.KAYYIL = 2001;
            add("20042 row letter, then GPA rule", e, f, "2.10", "1.00", "", "I", "1", "CC");
            add("20052 effective letter", row(2005, 2, "DD"), f, "2.10", "1.00", "", "I", "1", "AA");
        }
        // 2. conditional letters
        add("DD 1.95/2.50 -> CC", row(2006, 1, "DD"), own("DD"), "1.95", "2.50", "", "I", "1", "CC");
        // The first GPA, 1.95, is below 2.00, so the second one decides: 2.50 lifts DD to CC in
        // the case above, and 2.49 drops it to FF.
        add("DD 1.95/2.49 -> FF", row(2006, 1, "DD"), own("DD"), "1.95", "2.49", "", "I", "1", "FF");
        // EE has a middle range in which it stays. With 2.30 and 2.80 nothing happens; raising the
        // first GPA to 2.50 or the second to 3.00 is enough for CC, and 1.90 with 2.40 falls to
        // FF.
        add("EE 2.30/2.80 stays", row(2006, 1, "EE"), own("EE"), "2.30", "2.80", "", "I", "1", "EE");
        add("EE 2.50/2.80 -> CC", row(2006, 1, "EE"), own("EE"), "2.50", "2.80", "", "I", "1", "CC");
        add("EE 2.30/3.00 -> CC", row(2006, 1, "EE"), own("EE"), "2.30", "3.00", "", "I", "1", "CC");
        add("EE 1.90/2.40 -> FF", row(2006, 1, "EE"), own("EE"), "1.90", "2.40", "", "I", "1", "FF");
        // A first GPA of exactly 2.00 is enough for DC even when the second is 0, so the edge is
        // inclusive and one GPA suffices.
        add("DC 2.00/0 -> CC", row(2006, 1, "DC"), own("DC"), "2.00", "0", "", "I", "1", "CC");
        // CB is not a conditional letter: GPAs of 0 would turn a DC into FF but do not touch it.
        add("CB untouched", row(2006, 1, "CB"), own("CB"), "0", "0", "", "I", "1", "CB");
        {
            // Two exceptions for unit 99 in one case. The make-up AA is passed over for the row's
            // DC, and the GPAs of 3.50 are treated as 0, so the DC falls to FF where elsewhere it
            // would rise to CC.
            LetterEntry e = row(2006, 1, "DC");
            e.BIRKOD = 99;
            e.OGR_NUM = QStringLiteral("20069902001");
            LetterFacts f = own("DC");
            f.results.makeUp = {true, d("4"), QStringLiteral("AA")};
            add("unit 99: row letter, GPAs count 0", e, f, "3.50", "3.50", "", "I", "1", "FF");
            e.HARFNOT = QStringLiteral("EE");
            add("unit 99: EE -> FF", e, f, "3.50", "3.50", "", "I", "1", "FF");
        }
        // 3. no exam taken
        {
            LetterEntry e = row(2006, 1, "FF");
            // All marks are emptied, the success mark too, so that the entry counts as one for
            // which no exam was taken.
            e.VIZE = e.FINAL = e.BASNOT = QString();
            add("2006 nothing, absent -> FE", e, own("FF"), "3", "3", "D", "I", "1", "FE");
            add("2006 nothing, failed coursework -> FE", e, own("FF"), "3", "3", "U", "I", "1", "FE");
            // The results hold FE here, so the expected FF cannot be the effective letter simply
            // passed through: without absence or failed coursework the step itself has to turn it
            // into FF.
            add("2006 nothing -> FF", e, own("FE"), "3", "3", "", "I", "1", "FF");
            // Only the year changes. The minimum marks, which apply in 2010 but not in 2006, are
            // looked at after this step and replace its FE with FF.
            e.AKTYIL = 2010;
            add("2010 nothing, absent: FF by the minimum marks", e, own("FF"), "3", "3", "D", "I", "1", "FF");
            LetterEntry summer = row(2006, 1, "FF");
            summer.VIZE = summer.FINAL = QString();
            // With a summer mark the entry no longer counts as "no exam taken", so the end status
            // D does not lead to FE as it does in the first case of this block.
            summer.YAZ = d("70");
            add("summer mark: an exam was taken", summer, own("FF"), "3", "3", "D", "I", "1", "FF");
        }
        // 4. enrolment status M: the success mark on the row's scale
        {
            // Status M sets the stored letter aside and reads the success mark on the scale for
            // the term and entry year: 72 is CC on Yeni. The GPAs are 0 to show that they do not
            // pull the new letter down.
            LetterEntry e = row(2006, 1, "FF");
            e.BASNOT = QStringLiteral("72");
            add("M, 72 in 2006, entered 2006 -> CC", e, own("FF"), "0", "0", "", "M", "1", "CC");
            e.KAYYIL = 2003;
            e.OGR_NUM = QStringLiteral("20030502001");
            // The lambda changes a copy, so e keeps its 72. With entry in 2003 the scale is Gecis,
            // where 65 is CC; on Yeni it would be DC, so the case also checks which scale was
            // chosen.
            add("M, 65 in 2006, entered 2003 -> CC", [&] { LetterEntry x = e; x.BASNOT = QStringLiteral("65"); return x; }(), own("FF"),
                "3", "3", "", "M", "1", "CC");
        }
        // 5. registration types 4 and 0
        {
            // The row's own FF is replaced by the letter of the summer result. A blank
            // registration type is handled like type 4.
            LetterFacts f = own("FF");
            f.results.summer = {true, d("3"), QStringLiteral("BB")};
            LetterEntry e = row(2010, 1, "FF");
            e.YAZ = d("80");
            add("type 4, summer row -> its letter", e, f, "0", "0", "", "I", "4", "BB");
            add("blank type, summer row -> its letter", e, f, "0", "0", "", "I", "", "BB");
            LetterEntry b = row(2010, 1, "FF");
            b.BUT = QStringLiteral("55");
            LetterFacts mf = own("FF");
            mf.results.makeUp = {true, d("1"), QStringLiteral("DD")};
            // The make-up DD stays DD although both GPAs are 0, which would turn a DD into FF in
            // step 2. A letter taken over in step 5 does not go through the GPA rule again.
            add("type 0, make-up row -> its letter", b, mf, "0", "0", "", "I", "0", "DD");
            // A summer mark but no summer result. The GPAs lift DD to CC, and type 1 ends there,
            // which also shows that the final mark of 15 does not fail an entry with a summer mark
            // in step 8. The FF under type 4 must therefore come from step 5.
            LetterEntry nb = row(2010, 1, "DD");
            nb.YAZ = d("80");
            nb.FINAL = QStringLiteral("15");
            add("type 4, summer mark without row, final 15 -> FF", nb, own("DD"), "3", "3", "", "I", "4", "FF");
            add("type 1: step 5 does not apply", nb, own("DD"), "3", "3", "", "I", "1", "CC");
        }
        // 6. absence, failed coursework, no right to the exam
        {
            LetterEntry e = row(2006, 1, "CC");
            e.VIZE = QStringLiteral("D");
            add("midterm D -> FE", e, own("CC"), "3", "3", "", "I", "1", "FE");
            // The midterm is put back before the final is changed, so that the next cases test one
            // cause at a time. BC in the final leads to FE, UB to FF.
            e.VIZE = QStringLiteral("40");
            e.FINAL = QStringLiteral("BC");
            add("final BC -> FE", e, own("CC"), "3", "3", "", "I", "1", "FE");
            e.FINAL = QStringLiteral("UB");
            add("final UB -> FF", e, own("CC"), "3", "3", "", "I", "1", "FF");
            e.FINAL = QStringLiteral("50");
            add("end status X -> FF", e, own("CC"), "3", "3", "X", "I", "1", "FF");
            // Both causes at once: the midterm D asks for FE, then UB in the final overwrites it
            // with FF. Swapping the two tests in decideLetter would change this result.
            e.VIZE = QStringLiteral("D");
            e.FINAL = QStringLiteral("UB");
            add("midterm D and final UB: the later test wins", e, own("CC"), "3", "3", "", "I", "1", "FF");
            LetterEntry old = row(2004, 1, "CC");
            old.VIZE = QStringLiteral("D");
            add("before 2005 step 6 does not apply", old, own("CC"), "3", "3", "D", "I", "1", "CC");
        }
        // 7. courses 8xx outside unit 15 keep the row's letter
        {
            LetterEntry e = row(2006, 1, "AA");
            e.DKOD = 801;
            e.VIZE = QStringLiteral("D");
            add("0502801 keeps AA", e, own("AA"), "3", "3", "D", "I", "1", "AA");
            // Only the course's unit changes, from 5 to 15. The exception for 8xx courses no
            // longer holds, and the same absence now gives FE.
            e.DBIRKOD = 15;
            add("1502801 absent -> FE", e, own("AA"), "3", "3", "D", "I", "1", "FE");
        }
        // 8. minimum marks
        {
            // The GPAs first lift DD to CC, then the success mark of 15 brings it down to FF. The
            // same entry in 2008 keeps the CC, since the minimum does not apply to that year.
            LetterEntry e = row(2010, 1, "DD");
            e.BASNOT = QStringLiteral("15");
            e.VIZE = QStringLiteral("10");
            e.FINAL = QStringLiteral("20");
            add("2010 success 15 -> FF", e, own("DD"), "3", "3", "", "I", "1", "FF");
            e.AKTYIL = 2008;
            add("2008 success 15: no minimum", e, own("DD"), "3", "3", "", "I", "1", "CC");
            // The success mark is a comfortable 60, so only the final of 19 can cause the FF. Once
            // a make-up mark is present, the final is no longer held to its minimum and CB stays.
            LetterEntry f = row(2010, 1, "CB");
            f.FINAL = QStringLiteral("19");
            f.BASNOT = QStringLiteral("60");
            add("2010 final 19 -> FF", f, own("CB"), "3", "3", "", "I", "1", "FF");
            f.BUT = QStringLiteral("60");
            add("2010 final 19 with a make-up mark", f, own("CB"), "3", "3", "", "I", "1", "CB");
        }
        // 1 and 8 for registration type 8
        {
            // The cases in this block build on one another: entry and facts are changed step by
            // step and not reset, so moving or removing one alters those after it.
            LetterEntry e = row(2011, 1, "CC");
            e.OGR_NUM = QStringLiteral("20030502001");
            e.KAYYIL = 2003;
            LetterFacts f = own("CC");
            f.lock = QStringLiteral("12");
            add("type 8, 20111, lock 12 in the working year -> blank", e, f, "3", "3", "", "I", "8", "");
            f.lock = QStringLiteral("00");
            add("type 8, lock 00 -> effective", e, f, "3", "3", "", "I", "8", "CC");
            f.lock = QStringLiteral("02");
            add("type 8, lock 02, term 1 -> effective", e, f, "3", "3", "", "I", "8", "CC");
            e.DONEM = 2;
            add("type 8, lock 02, term 2 of the working year -> blank", e, f, "3", "3", "", "I", "8", "");
            f.lock = QStringLiteral("99");
            add("type 8, other lock keeps the entry's letter", e, f, "3", "3", "", "I", "8", "??");
            // The lock is still 99, yet the article-44 result supplies the letter; it does not
            // depend on the lock code.
            f.results.article44 = {true, d("3"), QStringLiteral("BB")};
            add("type 8, article-44 row -> its letter", e, f, "3", "3", "", "I", "8", "BB");
            // A success mark of 10 fails the entry in term 2 of 2011. One term earlier the same
            // entry keeps its BB, so for type 8 the minimum marks start only with 20112.
            e.BASNOT = QStringLiteral("10");
            add("type 8, 20112, minimum marks apply", e, f, "3", "3", "", "I", "8", "FF");
            e.DONEM = 1;
            add("type 8, 20111, no minimum marks", e, f, "3", "3", "", "I", "8", "BB");
        }
        // 9. no right to either exam
        {
            // The year 2006 keeps the minimum marks of step 8 out of play, so the FF can come only
            // from the two K codes.
            LetterEntry e = row(2006, 1, "AA");
            e.VIZE = e.FINAL = QStringLiteral("K");
            e.BUT = QStringLiteral("70"); // an exam mark, so that only this step decides
            add("K and K -> FF", e, own("AA"), "3", "3", "", "I", "1", "FF");
        }
    }
    void finalLetter()
    {
        QFETCH(LetterEntryCase, k);
        const LetterEntry q = decideLetter(k.e, k.facts, k.agano, k.mgano, k.sondur, k.ilkdur, k.kaysek);
        QCOMPARE(q.YHARFNOT, k.expected);
        // ST marks a decided letter that differs from the (possibly recomputed) row letter.
        QCOMPARE(q.ST, q.HARFNOT == q.YHARFNOT ? QString() : QStringLiteral("X"));
    }

    // Checks the fields around the letter: those that merely pass through and those the decision
    // fills in. The facts are left empty, which status M allows, because it takes the letter from
    // the success mark.
    void finalLetterKeepsTheEntry()
    {
        LetterEntry e;
        e.S = 7;
        e.OGR_NUM = QStringLiteral("20060502001");
        e.AD_SOY = QStringLiteral("Ayşe Yılmaz");
        e.AKTYIL = 2006;
        e.DONEM = 1;
        e.KAYYIL = 2006;
        e.BASNOT = QStringLiteral("72");
        e.HARFNOT = QStringLiteral("FF");
        LetterFacts f;
        const LetterEntry q = decideLetter(e, f, d("1.234"), d("2.5"), QString(), QStringLiteral("M"), QStringLiteral("1"));
        // The literal is 64 bits wide to match the field, since QCOMPARE is strict about comparing
        // values of the same type.
        QCOMPARE(q.S, 7LL);
        QCOMPARE(q.AD_SOY, e.AD_SOY);
        // 72 gives "2.00 (CC)" on Yeni, so the row letter itself is rewritten from FF to CC and
        // NOT4 becomes 2. The decided letter then equals the new row letter, which is why ST stays
        // empty two checks further down.
        QCOMPARE(q.HARFNOT, QStringLiteral("CC"));
        QCOMPARE(q.NOT4, d("2"));
        QCOMPARE(q.YHARFNOT, QStringLiteral("CC"));
        QCOMPARE(q.ST, QString());
        // The GPAs are copied into the entry as given: 1.234 keeps its third decimal and is not
        // rounded like a computed average.
        QCOMPARE(q.AGANO, d("1.234"));
        QCOMPARE(q.MGANO, d("2.5"));
    }

    // The student number is cut into 2011, 05, 02 and 013, the course code into 00, 00 and 105,
    // and leading zeros vanish in the whole numbers. A blank course code is allowed and gives 0
    // for its parts.
    void currentCourse()
    {
        const NotPrm p = NOTPRMKUR(QStringLiteral("20110502013"), QStringLiteral("0000105"), 2011, 2);
        QCOMPARE(p.KAYYIL, 2011);
        QCOMPARE(p.BIRKOD, 5);
        QCOMPARE(p.BOLKOD, 2);
        QCOMPARE(p.SIRNUM, 13);
        QCOMPARE(p.DBIRKOD, 0);
        QCOMPARE(p.DBOLKOD, 0);
        QCOMPARE(p.DKOD, 105);
        QCOMPARE(p.AKTYIL, 2011);
        QCOMPARE(p.DONEM, 2);
        const NotPrm blank = NOTPRMKUR(QStringLiteral("20110502013"), QString(), 2011, 1);
        QCOMPARE(blank.DBIRKOD + blank.DBOLKOD + blank.DKOD, 0);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include below has to
// stay because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestGradeRules)
#include "test_grade_rules.moc"
