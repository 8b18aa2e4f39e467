// The success marks of the article-23, article-44 and make-up evaluations as pure functions:
// each branch of the midterm-final, make-up and single-course rules with its refusals and
// result codes, the older rule before 2005, the weights of the preparatory class, halves
// rounded upward and the scale chosen by the term and the entry year.

#include "grading/article23.h"
#include "grading/article44.h"
#include "grading/makeupeval.h"
#include "grading/scales.h"
#include "grading/marks.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;


namespace {

// In each group the midterm share and an exam share add up to 100: 40 with 60, and 30 with 70 for
// the preparatory class. The expected marks in the tables below are worked out from these numbers,
// so a change here means recalculating them.
ExamWeights weights()
{
    ExamWeights w;
    w.ASY = 40;
    w.FSY = 60;
    w.BSY = 60;
    w.TSY = 60;
    w.HASY = 30;
    w.HFSY = 70;
    w.HBSY = 70;
    return w;
}

// Appears inside the refusal text for a course already passed, so the expected texts in
// article23_data() repeat it.
const QString code = QStringLiteral("0502101");

} // namespace

// Each test fills an input from a table row, calls one evaluation and compares the outcome joined
// into a single string, so a mismatch shows all parts at once. No database or user context is
// involved.
class TestArticleMarks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void article23_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("marks"); // midterm|final|make-up|single, stored codes
        QTest::addColumn<QString>("SD");
        QTest::addColumn<QString>("L0");
        QTest::addColumn<int>("P");
        QTest::addColumn<QString>("flags"); // h: preparatory, w: summer web
        QTest::addColumn<QString>("expect"); // "V U T W RC letter shown" or the refusal, "+" when the make-up is cleared

        // Midterm and final.
        QTest::newRow("both numbers") << 2007 << 2007 << "40|70||" << "" << "FF" << 0 << "" << "58 0 0 58 - DD DD";
        QTest::newRow("final absent: no FF") << 2007 << 2007 << "40|D||" << "" << "FF" << 0 << "" << "0 0 0 0 D FE FE";
        // The earlier midterm P = 50 would give 20 + 42 = 62. It is not used for the final, so 42
        // remains.
        QTest::newRow("midterm blank, P ignored") << 2007 << 2007 << "|70||" << "" << "" << 50 << "" << "42 0 0 42 - ED ED";
        QTest::newRow("midterm failed coursework") << 2007 << 2007 << "U|70||" << "" << "" << 0 << "" << "42 0 0 42 U ED ED";
        QTest::newRow("final SG, midterm only") << 2007 << 2007 << "50|G||" << "" << "" << 0 << "" << "20 0 0 20 - EE EE";
        // Nothing entered gives 1, not 0, and with it EE. A few rows below, the same empty marks
        // with the stored code U give 0 and FE.
        QTest::newRow("nothing entered") << 2007 << 2007 << "|||" << "" << "" << 0 << "" << "1 0 0 1 - EE EE";
        // K in both places gives FF although no result code is set, while an absent final gives FE
        // with the code D.
        QTest::newRow("both K: FF") << 2007 << 2007 << "K|K||" << "" << "" << 0 << "" << "0 0 0 0 - FF FF";
        QTest::newRow("W 0 with code U: scale letter") << 2007 << 2007 << "|||" << "U" << "" << 0 << "" << "0 0 0 0 U FE FE";
        QTest::newRow("not responsible kept") << 2007 << 2007 << "40|70||" << "M" << "" << 0 << "" << "58 0 0 58 M DD DD";
        // 45 * 0.30 + 70 * 0.70 = 13.5 + 49 = 62.5, rounded up to 63. The ordinary weights would
        // give 60.
        QTest::newRow("preparatory weights, half up") << 2007 << 2007 << "45|70||" << "" << "" << 0 << "h" << "63 0 0 63 - DC DC";
        // 35 * 0.40 + 80 * 0.60 = 14 + 48 = 62. This row and the next differ in the entry year
        // alone: the same 62 is CC for 2003 and DC for 2007.
        QTest::newRow("entered before 2005: transition scale") << 2007 << 2003 << "35|80||" << "" << "" << 0 << "" << "62 0 0 62 - CC CC";
        QTest::newRow("entered from 2005: new scale") << 2007 << 2007 << "35|80||" << "" << "" << 0 << "" << "62 0 0 62 - DC DC";

        // The make-up.
        QTest::newRow("make-up with earlier midterm") << 2007 << 2007 << "||60|" << "" << "FF" << 50 << "" << "1 56 0 56 - DD DD";
        // V comes from the final, 16 + 18 = 34, and U from the make-up, 16 + 42 = 58. W is U, and
        // so are both letters.
        QTest::newRow("make-up with midterm") << 2007 << 2007 << "40|30|70|" << "" << "FF" << 0 << "" << "34 58 0 58 - DD DD";
        QTest::newRow("make-up on a blank letter") << 2007 << 2007 << "40|30|70|" << "" << "" << 0 << "" << "34 58 0 58 - DD DD";
        QTest::newRow("make-up refused on CC") << 2007 << 2007 << "40|30|70|" << "" << "CC" << 0 << ""
                                               << "+Öğrenci 0502101 kodlu dersten başarılı olmuştur...";
        QTest::newRow("make-up refused on AA") << 2008 << 2007 << "40|30|70|" << "" << "AA" << 0 << ""
                                               << "+Öğrenci 0502101 kodlu dersten başarılı olmuştur...";
        // In 2005 a make-up on a CC is evaluated, 16 + 36 = 52, and the letter may drop to DD; the
        // 2007 row above refuses the same case.
        QTest::newRow("2005 make-up on CC accepted") << 2005 << 2003 << "40|30|60|" << "" << "CC" << 0 << "" << "34 52 0 52 - DD DD";
        // The same text as in the 2007 row below, but without the plus sign: in 2005 the make-up
        // is refused and not cleared.
        QTest::newRow("2005 make-up not responsible") << 2005 << 2003 << "40|G|60|" << "M" << "" << 0 << ""
                                                      << "Öğrenci bu dersten sorumlu değil";
        QTest::newRow("make-up not responsible") << 2007 << 2007 << "40|30|70|" << "M" << "FF" << 0 << ""
                                                 << "+Öğrenci bu dersten sorumlu değil";
        QTest::newRow("make-up after absence") << 2007 << 2007 << "40|D|70|" << "D" << "FF" << 0 << ""
                                               << "+Öğrenci Bu Dersten Devamsız yada Ugulamada Başarısız olmuşsa \nBütünleme Notu Girilemez.";
        QTest::newRow("make-up after summer school") << 2007 << 2007 << "40|30|70|" << "" << "FF" << 0 << "w"
                                                     << "+Bu öğrenci yaz okluna devam etmiştir...";
        // The absence stands in the midterm itself and not in the stored code SD. The text matches
        // the row for absence above, yet the make-up is not cleared.
        QTest::newRow("make-up with midterm absent") << 2007 << 2007 << "D||70|" << "" << "FF" << 0 << ""
                                                     << "Öğrenci Bu Dersten Devamsız yada Ugulamada Başarısız olmuşsa \nBütünleme Notu Girilemez.";

        // The single-course exam.
        QTest::newRow("single course wins") << 2007 << 2007 << "40|30||80" << "" << "FF" << 0 << "" << "34 0 64 64 - ED DC";
        // With both exams present U is still worked out as 58, but W is the single-course 64, and
        // the main letter goes back to the ED of V instead of the DD of U.
        QTest::newRow("single course over make-up") << 2007 << 2007 << "40|30|70|80" << "" << "FF" << 0 << "" << "34 58 64 64 - ED DC";
        QTest::newRow("single course after failed coursework") << 2007 << 2007 << "40|U||80" << "U" << "FF" << 0 << ""
                                                               << "Öğrenci Bu Dersten Devamsız yada Ugulamada Başarısız olmuşsa \nTekders Notu Girilemez.";
        QTest::newRow("single course not responsible") << 2007 << 2007 << "40|G||80" << "M" << "FF" << 0 << ""
                                                       << "Öğrenci bu dersten sorumlu değil";
    }

    void article23()
    {
        QFETCH(int, year);
        QFETCH(int, entry);
        QFETCH(QString, marks);
        QFETCH(QString, SD);
        QFETCH(QString, L0);
        QFETCH(int, P);
        QFETCH(QString, flags);
        QFETCH(QString, expect);
        // split keeps empty parts, so "|||" gives four empty marks and the four at() calls below
        // stay in range. Every row therefore needs its three bars.
        const QStringList m = marks.split(QLatin1Char('|'));
        Eval23Input in;
        in.year = year;
        in.entryYear = entry;
        in.M = m.at(0);
        in.F = m.at(1);
        in.B = m.at(2);
        in.T = m.at(3);
        in.SD = SD;
        in.L0 = L0;
        in.P = P;
        in.preparatory = flags.contains(QLatin1Char('h'));
        in.summerWeb = flags.contains(QLatin1Char('w'));
        in.courseCode = code;
        in.w = weights();
        const Eval23Result r = evaluate23(in);
        // An evaluated row begins with the number V, a refusal with a plus sign or a letter, so
        // the first character tells them apart. An empty expectation is not allowed, since front()
        // needs a character.
        if (!expect.front().isDigit()) {
            const bool cleared = expect.startsWith(QLatin1Char('+'));
            QVERIFY(!r.done);
            QCOMPARE(r.refusal, cleared ? expect.mid(1) : expect);
            QCOMPARE(r.clearMakeUp, cleared);
            return;
        }
        QVERIFY(r.done);
        // The chained calls fill the lowest free marker each time, so their order must stay V, U,
        // T, W. An empty result code is written as "-" to keep the columns apart.
        const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                .arg(r.V)
                                .arg(r.U)
                                .arg(r.T)
                                .arg(r.W)
                                .arg(r.RC.isEmpty() ? QStringLiteral("-") : r.RC, r.main.letter, r.shown.letter);
        QCOMPARE(got, expect);
    }

    // Article 44: the make-up (a number of 1 or more) replaces the first exam; "0" or a code
    // is no make-up; the midterm falls back to the stored one; a mark of 0 has no letter.
    void article44_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("makeUp");
        QTest::addColumn<QString>("midterm");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("expect"); // "mark letter four"
        QTest::newRow("midterm and first exam") << "70" << "" << "50" << 0 << 2012 << 2008 << "62 DC 1.50";
        // The make-up is the mark itself, without the midterm: 55, where weighting would give 20 +
        // 33 = 53.
        QTest::newRow("make-up replaces") << "70" << "55" << "50" << 0 << 2012 << 2008 << "55 DD 1.00";
        QTest::newRow("make-up 0 is none") << "70" << "0" << "50" << 0 << 2012 << 2008 << "62 DC 1.50";
        QTest::newRow("make-up code is none") << "70" << "G" << "50" << 0 << 2012 << 2008 << "62 DC 1.50";
        // The code D is no number, so the stored 45 steps in: 18 + 42 = 60.
        QTest::newRow("stored midterm when the row's is a code") << "70" << "" << "D" << 45 << 2012 << 2008 << "60 DC 1.50";
        QTest::newRow("half rounds up") << "71" << "" << "50" << 0 << 2012 << 2008 << "63 DC 1.50"; // 62.6
        // The same marks as in the first row, and again 62, but the entry year 2003 selects a
        // scale on which this is CC and 2.00.
        QTest::newRow("transition scale") << "70" << "" << "50" << 0 << 2012 << 2003 << "62 CC 2.00";
        QTest::newRow("older term") << "70" << "" << "50" << 0 << 2003 << 2001 << "62 CC 2.00";
        // Without a number for the exam the midterm's 20 points are not granted either. The letter
        // is empty, hence the two spaces in the expected text.
        QTest::newRow("no first exam: 0, no letter") << "G" << "" << "50" << 0 << 2012 << 2008 << "0  0.00";
    }
    void article44()
    {
        QFETCH(QString, first);
        QFETCH(QString, makeUp);
        QFETCH(QString, midterm);
        QFETCH(int, stored);
        QFETCH(int, year);
        QFETCH(int, entry);
        QFETCH(QString, expect);
        const int mark = article44Mark(first, makeUp, midterm, Decimal(stored), weights());
        const Grade g = article44Grade(year, entry, mark);
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(mark).arg(g.letter, g.four.toString(2)), expect);
    }

    void studyDuration()
    {
        // Entered 2010, two frozen terms, limit 7, working year 2016: 2016 - 2012 = 4 < 7.
        QVERIFY(shortOfDuration(7, 2016, 2010, 2));
        // Four years studied against a limit of four: reaching the limit is enough, so the
        // comparison is strict.
        QVERIFY(!shortOfDuration(4, 2016, 2010, 2));
        QVERIFY(shortOfDuration(5, 2016, 2010, 2));
        QVERIFY(!shortOfDuration(0, 2016, 2010, 0)); // a unit without a limit
    }

    // The make-up evaluation: midterm and make-up with the weights, the make-up alone without
    // a midterm, halves up, and the transition scale whatever the entry year.
    void makeUp_data()
    {
        QTest::addColumn<int>("midterm");
        QTest::addColumn<int>("makeUp");
        QTest::addColumn<QString>("expect");
        // 16 + 42 = 58. The rows up to 60 lie on both sides of a border of this scale: 59 is still
        // DD, 60 is CC.
        QTest::newRow("40 and 70") << 40 << 70 << "58 1.00 (DD)";
        QTest::newRow("40 and 71: 58.6") << 40 << 71 << "59 1.00 (DD)";
        QTest::newRow("45 and 70: 60") << 45 << 70 << "60 2.00 (CC)";
        // A midterm of 0 counts as none, but the make-up keeps its 60 percent: 70 gives 42 and not
        // 70.
        QTest::newRow("no midterm") << 0 << 70 << "42 0.50 (ED)";
        // 101 is treated like a missing midterm; weighted, it would raise the mark to 82.
        QTest::newRow("midterm out of range") << 101 << 70 << "42 0.50 (ED)";
    }
    void makeUp()
    {
        QFETCH(int, midterm);
        QFETCH(int, makeUp);
        QFETCH(QString, expect);
        const int mark = makeUpMark(Decimal(midterm), Decimal(makeUp), Decimal(40), Decimal(60));
        // HARFGECIS takes the mark alone, so no entry year can influence the scale. It returns the
        // four-point grade with the letter in brackets.
        QCOMPARE(QStringLiteral("%1 %2").arg(mark).arg(HARFGECIS(Decimal(mark))), expect);
    }

    // Before 2005: the make-up, else the final, with the midterm; HARFESKI.
    void olderRule_data()
    {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("SD");
        QTest::addColumn<int>("P");
        QTest::addColumn<QString>("expect"); // "W RC letter"
        // The midterm is a code, so the earlier one is used: 50 * 0.40 + 60 * 0.60 = 56. The code
        // D stays in the result beside the mark.
        QTest::newRow("midterm absent, make-up: W from Y") << "D||60|" << "" << 50 << "56 D DC";
        // 58 is DC here, while the newer scale in article23_data() makes it DD.
        QTest::newRow("midterm and final") << "40|70||" << "" << 0 << "58 - DC";
        // The final's 20 is dropped entirely: 16 + 42 = 58, against 28 with the final.
        QTest::newRow("make-up replaces the final") << "40|20|70|" << "" << 0 << "58 - DC";
        // The code U in the final takes away the midterm's 16 points as well and gives EE; K,
        // further down, also gives 0 but FF.
        QTest::newRow("final failed coursework: no FF") << "40|U||" << "" << 0 << "0 U EE";
        QTest::newRow("midterm only") << "50|G||" << "" << 0 << "20 - ED";
        QTest::newRow("nothing entered") << "|||" << "" << 0 << "1 - EE";
        QTest::newRow("final K: FF") << "40|K||" << "" << 0 << "0 - FF";
        QTest::newRow("absent row keeps its code") << "40||60|" << "D" << 0 << "52 D DC";
    }

    // L0, the course code and the two flags are left at their defaults, because these rows test
    // the marks, SD and P. Year 2003 and entry year 2001 are fixed for the whole table.
    void olderRule()
    {
        QFETCH(QString, marks);
        QFETCH(QString, SD);
        QFETCH(int, P);
        QFETCH(QString, expect);
        const QStringList m = marks.split(QLatin1Char('|'));
        Eval23Input in;
        in.year = 2003;
        in.entryYear = 2001;
        in.M = m.at(0);
        in.F = m.at(1);
        in.B = m.at(2);
        in.T = m.at(3);
        in.SD = SD;
        in.P = P;
        in.w = weights();
        const Eval23Result r = evaluateOld(in);
        // The older rule evaluates every row of the table, including the make-up of an absent
        // student, which evaluate23 refuses.
        QVERIFY(r.done);
        // A make-up goes straight into W under this rule; U stays 0 even in the rows that have
        // one.
        QCOMPARE(r.U, 0);
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(r.W).arg(r.RC.isEmpty() ? QStringLiteral("-") : r.RC, r.main.letter), expect);
    }
};

// Supplies main() for this one class. The moc file is included after it because a class with
// Q_OBJECT declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestArticleMarks)
#include "test_article_marks.moc"
