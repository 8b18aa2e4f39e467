// Grading of one course of the relative grading run, on small classes built in memory:
// marks computed from midterm and final, end statuses, the class average and sample
// deviation against a hand computation, T-scores with their cap, the letters of the
// relative table and the absolute letters, small classes and article-23 courses.

#include "grading/relgrade.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;

namespace {

// The value goes in as text, because a double cannot hold figures such as 39.99 exactly and the
// tests compare Decimals for equality.
Decimal d(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Runs on across the tests, so rows built one after another get different NUM values; no test
// compares the number itself.
int counter = 0;

// Builds a row of term 1 of the given year for course 0502101. A mark of 0 leaves the mark to be
// computed from midterm and final, while another value stands for a mark already stored.
StudentEntry row(const QString &vize, const QString &final, int mark, const QString &sondur = {}, int year = 2011,
                 const QString &ogrno = {})
{
    StudentEntry e;
    e.NUM = ++counter;
    // Without a number of its own the student gets 20080502 and NUM padded to three digits, so NUM
    // 7 gives 20080502007. The leading 2008 matters: the letter scale depends on the entry year,
    // and the small class test compares with absoluteLetter(2008, ...).
    e.OGR_NUM = ogrno.isEmpty() ? QStringLiteral("20080502%1").arg(e.NUM % 1000, 3, 10, QLatin1Char('0')) : ogrno;
    e.VIZE = vize;
    e.FINAL = final;
    e.BAS_NOT = mark;
    e.SONDUR = sondur;
    e.YIL = year;
    e.DONEM = 1;
    e.ders = CourseCode::fromTextLenient(u"0502101");
    return e;
}

// Midterm and final of 50 would compute to 50, but a stored mark other than 0 is kept, so the
// class can be given the marks a test needs. Do not use it for a mark of 0, which would be
// computed anew.
StudentEntry marked(int mark) { return row(QStringLiteral("50"), QStringLiteral("50"), mark); }

// The general weights default to 40 and 60. The H fields hold a different pair, 30 and 70, so that
// a test can tell from the mark which pair was used.
CourseWeights weights(const char *v = "40", const char *f = "60")
{
    CourseWeights w;
    w.VPAR = QString::fromLatin1(v);
    w.FPAR = QString::fromLatin1(f);
    w.BPAR = QStringLiteral("60");
    w.HVPAR = QStringLiteral("30");
    w.HFPAR = QStringLiteral("70");
    w.HBPAR = QStringLiteral("70");
    return w;
}

// One band of T-scores per letter, for every class average.
LetterTable bands()
{
    // The first two figures span the class averages 0 to 100, n1 and n2 the T-scores. Bands end at
    // .99 because T-scores are stored with two decimals, so none falls between 39.99 and 40; the
    // last band reaches past the cap of 100.
    auto r = [](const char *n1, const char *n2, const char *letter, const char *four) {
        return LetterTable::Row{d("0"), d("100"), d(n1), d(n2), QString::fromLatin1(letter), d(four)};
    };
    return LetterTable({r("0", "39.99", "FF", "0"), r("40", "49.99", "DD", "1"), r("50", "59.99", "CC", "2"),
                        r("60", "69.99", "BB", "3"), r("70", "200", "AA", "4")});
}

// The worked class: 21 counted marks, average 66, deviation sqrt(5396 / 20).
QVector<StudentEntry> workedClass()
{
    // The order is relied on: the twenty plain rows take indexes 0 to 19 and the five special ones
    // 20 to 24, which rowsOutsideTheRelativeLetters reads by index. The 21 counted marks are the
    // twenty plain ones and the 90 with the low final.
    QVector<StudentEntry> rows;
    for (int m : {35, 42, 48, 50, 53, 55, 58, 60, 61, 64, 66, 68, 70, 72, 75, 78, 81, 85, 90, 95})
        rows << marked(m);
    rows << row(QStringLiteral("90"), QStringLiteral("15"), 90);        // final below 20
    rows << row(QStringLiteral("SG"), QStringLiteral("SG"), 0);         // no exam at all
    rows << row(QStringLiteral("40"), QStringLiteral("30"), 3);         // mark of 3
    rows << row(QStringLiteral("70"), QStringLiteral("D"), 70);         // final "D": out of the class
    rows << row(QStringLiteral("70"), QStringLiteral("80"), 70, QStringLiteral("D")); // end status D
    return rows;
}

// Asking for a final of 50 keeps to rows made by marked(), since the special rows repeat the marks
// 70 and 90. The reference points into the caller's vector and holds only while that vector is
// unchanged.
const StudentEntry &withMark(const QVector<StudentEntry> &rows, int mark)
{
    for (const StudentEntry &e : rows)
        if (e.BAS_NOT == Decimal(mark) && e.FINAL == QLatin1String("50"))
            return e;
    // Static, so the returned reference stays valid when no row matches; the empty entry then
    // fails the caller's comparison.
    static StudentEntry none;
    return none;
}

} // namespace

class TestRelGrade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Marks and letters of single rows in a small class (absolute letters).
    void rowsOfASmallClass_data()
    {
        QTest::addColumn<QString>("vize");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("sondur");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("letter");
        QTest::newRow("midterm and final") << "60" << "70" << 0 << "" << 66 << "1.50 (DC)";
        // A blank final adds nothing and the midterm keeps its weight: 50 × 40% = 20. The next row
        // is the mirror case, 80 × 60% = 48.
        QTest::newRow("midterm only") << "50" << "" << 0 << "" << 20 << "0.25 (EE)";
        QTest::newRow("final only") << "SG" << "80" << 0 << "" << 48 << "0.50 (ED)";
        // 45 × 40% + 46 × 60% = 18 + 27.6 = 45.6, rounded to 46.
        QTest::newRow("fractions round") << "45" << "46" << 0 << "" << 46 << "0.50 (ED)";
        QTest::newRow("stored mark kept") << "10" << "70" << 55 << "" << 55 << "1.00 (DD)";
        // An end status of D or U clears even a stored mark, here 66, while a stored mark without
        // such a status is kept over the computed one.
        QTest::newRow("end status D") << "60" << "70" << 66 << "D" << 0 << "0.00 (FE)";
        QTest::newRow("end status U") << "60" << "70" << 66 << "U" << 0 << "0.00 (FE)";
        QTest::newRow("final BC keeps its mark") << "60" << "BC" << 0 << "" << 0 << "0.00 (FE)";
        QTest::newRow("both SG") << "SG" << "SG" << 0 << "" << 0 << "0.00 (FE)";
    }
    void rowsOfASmallClass()
    {
        QFETCH(QString, vize);
        QFETCH(QString, final);
        QFETCH(int, stored);
        QFETCH(QString, sondur);
        QFETCH(int, mark);
        QFETCH(QString, letter);
        QVector<StudentEntry> rows{row(vize, final, stored, sondur)};
        const CourseFigures f = TNOTHESAP(rows, weights(), bands());
        // A single row is far below the class size needed for relative letters, so the band table
        // passed in has no effect on the letter.
        QVERIFY(f.article23);
        QCOMPARE(rows[0].BAS_NOT, Decimal(mark));
        QCOMPARE(rows[0].HARF_NOT, letter);
        // NOT4 is the numeric part of the letter text, its first four characters: "1.50" from
        // "1.50 (DC)".
        QCOMPARE(rows[0].NOT4, letter.left(4));
        QCOMPARE(rows[0].TNOT, Decimal());
    }

    void classFiguresAgainstAHandComputation()
    {
        QVector<StudentEntry> rows = workedClass();
        const CourseFigures f = TNOTHESAP(rows, weights(), bands());
        // R counts the 25 rows, N the 21 that enter the figures; the missing four are the one
        // without an exam, the mark of 3, the final D and the end status D.
        QCOMPARE(f.R, 25);
        QCOMPARE(f.N, 21);
        QCOMPARE(f.sum, Decimal(1396));
        // 1396 / 21 = 66.48 is rounded to 66 before the deviations are taken. The squares are sums
        // of (mark - 66)², such as 31² = 961 for the mark 35, so an unrounded average would change
        // every figure after this one.
        QCOMPARE(f.average, Decimal(66));
        QCOMPARE(f.sumSquares, Decimal(5396));
        // The divisor is N - 1, not N: sqrt(5396 / 20) = sqrt(269.8).
        QCOMPARE(f.deviation, d("16.425589791542"));
        QVERIFY(!f.article23);
        QVERIFY(f.storeFigures());
    }

    void tScoresAndRelativeLetters()
    {
        QVector<StudentEntry> rows = workedClass();
        TNOTHESAP(rows, weights(), bands());
        // T = 50 + 10 × (mark - average) / deviation, to two decimals: 50 + 10 × (35 - 66) /
        // 16.4256 = 31.13, which falls in the FF band.
        QCOMPARE(withMark(rows, 35).TNOT, d("31.13"));
        QCOMPARE(withMark(rows, 35).HARF_NOT, QStringLiteral("0.00 (FF)"));
        QCOMPARE(withMark(rows, 50).TNOT, d("40.26"));
        QCOMPARE(withMark(rows, 50).HARF_NOT, QStringLiteral("1.00 (DD)"));
        QCOMPARE(withMark(rows, 70).TNOT, d("52.44"));
        QCOMPARE(withMark(rows, 70).HARF_NOT, QStringLiteral("2.00 (CC)"));
        QCOMPARE(withMark(rows, 95).TNOT, d("67.66"));
        QCOMPARE(withMark(rows, 95).HARF_NOT, QStringLiteral("3.00 (BB)"));
        QCOMPARE(withMark(rows, 95).NOT4, QStringLiteral("3.00"));
        // Every relative letter is the table's letter of the stored T-score.
        for (const StudentEntry &e : rows)
            if (!e.TNOT.isZero())
                QCOMPARE(e.HARF_NOT, bands().letter(Decimal(66), e.TNOT));
    }

    void rowsOutsideTheRelativeLetters()
    {
        QVector<StudentEntry> rows = workedClass();
        TNOTHESAP(rows, weights(), bands());
        const StudentEntry &lowFinal = rows[20], &noExam = rows[21], &three = rows[22], &finalD = rows[23], &endD = rows[24];
        // The mark of 90 counts in the average and deviation, yet the final of 15 keeps the row
        // from a T-score, so it takes the absolute letter of 90.
        QCOMPARE(lowFinal.HARF_NOT, QStringLiteral("4.00 (AA)"));
        QCOMPARE(lowFinal.TNOT, Decimal());
        // No exam at all: FF in the first pass, the letter of 0 in the fifth (stored as FF).
        QCOMPARE(noExam.HARF_NOT, QStringLiteral("0.00 (FE)"));
        QCOMPARE(noExam.TNOT, Decimal());
        QCOMPARE(three.HARF_NOT, QStringLiteral("0.25 (EE)"));
        QCOMPARE(three.TNOT, Decimal());
        // Left out of the class figures: no T-score and the absolute letter of its mark.
        QCOMPARE(finalD.TNOT, Decimal());
        QCOMPARE(finalD.HARF_NOT, QStringLiteral("2.00 (CC)"));
        QCOMPARE(endD.BAS_NOT, Decimal());
        QCOMPARE(endD.HARF_NOT, QStringLiteral("0.00 (FE)"));
    }

    void tScoreIsCappedAt100()
    {
        QVector<StudentEntry> rows;
        for (int i = 0; i < 29; ++i)
            rows << marked(50);
        rows << marked(100);
        const CourseFigures f = TNOTHESAP(rows, weights(), bands());
        // (29 × 50 + 100) / 30 = 51.67, rounded to 52. The squares add up to 29 × 4 + 48² = 2420,
        // the deviation is sqrt(2420 / 29) = 9.14, and the mark of 100 would reach about 102.5
        // without the cap.
        QCOMPARE(f.average, Decimal(52));
        QCOMPARE(rows.last().TNOT, Decimal(100));
        QCOMPARE(rows.last().HARF_NOT, QStringLiteral("4.00 (AA)"));
        QVERIFY(rows.first().TNOT < Decimal(50));
    }

    void equalMarksGetAbsoluteLetters()
    {
        QVector<StudentEntry> rows;
        for (int i = 0; i < 40; ++i)
            rows << marked(70);
        const CourseFigures f = TNOTHESAP(rows, weights(), bands());
        QVERIFY(!f.article23);
        // With a deviation of zero the T-score formula has no value, so the rows fall back to
        // absolute letters although the class is large enough and is not an article-23 one.
        QCOMPARE(f.deviation, Decimal());
        for (const StudentEntry &e : rows) {
            QCOMPARE(e.TNOT, Decimal());
            QCOMPARE(e.HARF_NOT, QStringLiteral("2.00 (CC)"));
        }
    }

    void smallClassByRowsAndByCountedStudents_data()
    {
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("below");
        QTest::addColumn<bool>("article23");
        QTest::newRow("15 rows") << 15 << 0 << true;
        // Enough rows, but the two marks of 3 are not counted, so the limit of 15 has to be
        // applied to the counted students too.
        QTest::newRow("17 rows, 15 counted") << 15 << 2 << true;
        QTest::newRow("16 counted") << 16 << 0 << false;
        // With N at 0 the average and the deviation must come out as zero, with no division by N
        // or N - 1.
        QTest::newRow("no counted student") << 0 << 20 << true;
    }
    void smallClassByRowsAndByCountedStudents()
    {
        QFETCH(int, above);
        QFETCH(int, below);
        QFETCH(bool, article23);
        QVector<StudentEntry> rows;
        for (int i = 0; i < above; ++i)
            rows << marked(40 + i * 3);
        for (int i = 0; i < below; ++i)
            rows << marked(3);
        const CourseFigures f = TNOTHESAP(rows, weights(), bands());
        QCOMPARE(f.article23, article23);
        QCOMPARE(f.storeFigures(), !article23);
        if (article23) {
            for (const StudentEntry &e : rows) {
                QCOMPARE(e.TNOT, Decimal());
                QCOMPARE(e.HARF_NOT, absoluteLetter(2008, e.BAS_NOT));
            }
        }
        if (above == 0) {
            QCOMPARE(f.average, Decimal());
            QCOMPARE(f.deviation, Decimal());
        }
    }

    // The 20 marks from 40 to 78 would be enough for relative letters, so the empty letter here
    // comes from the year 2004 and not from the class size.
    void termsBefore2005GetNoLetterFromTheClass()
    {
        QVector<StudentEntry> rows;
        for (int i = 0; i < 20; ++i)
            rows << row(QStringLiteral("50"), QStringLiteral("50"), 40 + i * 2, {}, 2004);
        TNOTHESAP(rows, weights(), bands());
        for (const StudentEntry &e : rows) {
            QCOMPARE(e.TNOT, Decimal());
            QCOMPARE(e.HARF_NOT, QString());
        }
    }

    void entrantsBefore2005UseTheTransitionScale()
    {
        // The same 60 and 70 give 66 and "1.50 (DC)" to a 2008 entrant in rowsOfASmallClass; the
        // number starting with 2004 is what turns it into CC.
        QVector<StudentEntry> rows{row(QStringLiteral("60"), QStringLiteral("70"), 0, {}, 2011, QStringLiteral("20040502001"))};
        TNOTHESAP(rows, weights(), bands());
        QCOMPARE(rows[0].HARF_NOT, QStringLiteral("2.00 (CC)"));
    }

    void articleTwentyThreeCourse_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("vize");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("sondur");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("letter");
        QTest::newRow("final SG, midterm counts") << "0502101" << "80" << "SG" << 0 << "" << 2011 << 32 << "0.50 (ED)";
        // The stored 70 is replaced here: with a blank final the mark is the midterm's share
        // alone, 80 × 40% = 32.
        QTest::newRow("final blank, midterm counts") << "0502101" << "80" << "" << 70 << "" << 2011 << 32 << "0.50 (ED)";
        QTest::newRow("midterm and final") << "0502101" << "50" << "60" << 0 << "" << 2011 << 56 << "1.00 (DD)";
        QTest::newRow("stored mark kept") << "0502101" << "50" << "60" << 77 << "" << 2011 << 77 << "2.50 (CB)";
        // Course 0502801 takes the H weights: 50 × 30% + 60 × 70% = 15 + 42 = 57. The next row has
        // the same course digits under unit 15 and stays at 20 + 36 = 56.
        QTest::newRow("preparatory weights") << "0502801" << "50" << "60" << 0 << "" << 2011 << 57 << "1.00 (DD)";
        QTest::newRow("unit 15 keeps general weights") << "1501801" << "50" << "60" << 0 << "" << 2011 << 56 << "1.00 (DD)";
        QTest::newRow("end status D") << "0502101" << "50" << "60" << 77 << "D" << 2011 << 0 << "0.00 (FE)";
        QTest::newRow("final D keeps its mark") << "0502101" << "50" << "D" << 0 << "" << 2011 << 0 << "0.00 (FE)";
        QTest::newRow("term before 2005: no letter") << "0502101" << "50" << "60" << 0 << "" << 2004 << 56 << "";
    }
    void articleTwentyThreeCourse()
    {
        QFETCH(QString, code);
        QFETCH(QString, vize);
        QFETCH(QString, final);
        QFETCH(int, stored);
        QFETCH(QString, sondur);
        QFETCH(int, year);
        QFETCH(int, mark);
        QFETCH(QString, letter);
        QVector<StudentEntry> rows{row(vize, final, stored, sondur, year)};
        rows[0].ders = CourseCode::fromTextLenient(code);
        // A leftover T-score, so that the zero checked at the end shows madde23ders clearing it.
        rows[0].TNOT = Decimal(55);
        madde23ders(rows, rows[0].ders, weights());
        QCOMPARE(rows[0].BAS_NOT, Decimal(mark));
        QCOMPARE(rows[0].HARF_NOT, letter);
        QCOMPARE(rows[0].TNOT, Decimal());
    }
};

QTEST_APPLESS_MAIN(TestRelGrade)
#include "test_relgrade.moc"
