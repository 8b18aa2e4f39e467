// The graduation grade of a diploma: the choice of its source by unit, graduation date,
// stored grade and printing; the normalising and the words; the two medical committee
// rules and the graduate-school grade on small fixtures.

#include "gradfixture.h"
#include "graduation/diplomagrade.h"
#include "graduation/gradesets.h"
#include "graduation/institutegrade.h"
#include "graduation/medicalgrade.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;
using gradtest::GradFixture;
using gradetest::d;

// Checks how a diploma's graduation grade is found, from small pure functions up to the full
// choice against a database. The first tests feed text, numbers and hand-built rows to the
// normalising, spelling, letter, graduate-school and medical code. The later ones fill one shared
// database in initTestCase and call DIPNOTHSP, which picks the source by unit, date, stored grade,
// variant and sometimes a question to the user. Helpers turn short strings into rows so that a
// case fits on one line. The metatype declarations let these types be columns of a QTest table.
// The test that damages the shared chart must stay last.
Q_DECLARE_METATYPE(ogris::graduation::DiplomaVariant)
Q_DECLARE_METATYPE(ogris::graduation::DiplomaGrade::Outcome)
Q_DECLARE_METATYPE(ogris::graduation::InstituteForm)
Q_DECLARE_METATYPE(QVector<ogris::graduation::InstituteRow>)

namespace {

// "Y/P/K=G;..." committee rows and "Y/P/CODE=G;..." course rows.
MedicalRows medicalRows(const QString &committees, const QString &courses)
{
    // The key before "=" is split at "/" and indexed without a length check, so every item needs
    // all three parts. "2007/1/1=700" becomes year 2007, phase 1, committee 1, grade "700". An
    // empty string gives no rows because empty parts are skipped.
    MedicalRows r;
    for (const QString &item : committees.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList k = item.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/'));
        // The grade stays text, since codes such as "G" and "M" stand where a number could, and
        // the rules under test treat each of them in its own way.
        r.committees.append({k[0].toInt(), k[1].toInt(), k[2].toInt(), item.section(QLatin1Char('='), 1), {}, {}});
    }
    for (const QString &item : courses.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList k = item.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/'));
        r.courses.append({k[0].toInt(), k[1].toInt(), CourseCode::fromTextLenient(k[2]), item.section(QLatin1Char('='), 1), {}, {}});
    }
    return r;
}

// "CODE/Y/P=DEGSEK,TRANSFLAG,CREDIT;..." courses and "Y/P/K=CREDIT;..." committee credits.
MedicalCatalogue catalogue(const QString &courses, const QString &credits = {})
{
    // "0101101/2010/1=1,0" registers the course for 2010, phase 1, with DEGSEK 1, TRANSFLAG 0 and
    // credit 0. The first two values are required; the credit may be left out and is then "0".
    MedicalCatalogue c;
    for (const QString &item : courses.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList k = item.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/'));
        const QStringList v = item.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        // The values change order here: the text has DEGSEK, TRANSFLAG, credit, while the
        // initialiser takes the credit first and then the two flags.
        c.addCourse(CourseCode::fromTextLenient(k[0]), k[1].toInt(), k[2].toInt(),
                    {Decimal::fromString(v.value(2, QStringLiteral("0"))), v[0].toInt(), v[1].toInt()});
    }
    // Committee credits are keyed by year, phase and committee number, so a credit given for 2008
    // does not serve the same committee of 2009 and each year has to be listed.
    for (const QString &item : credits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList k = item.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/'));
        c.addCommittee(k[0].toInt(), k[1].toInt(), k[2].toInt(), Decimal::fromString(item.section(QLatin1Char('='), 1)));
    }
    return c;
}

// Builds one graduate-school row without a database. The nine digits are cut 2-2-2-3, so
// "510101101" gives 51, 1, 1 and 101; a shorter code would leave the last parts 0. The defaults
// describe an ordinary graded course, and a case overrides just what it is about.
InstituteRow instituteRow(const QString &code9, int year, int term, int grade, const char *credit, const char *ects,
                          int degsek = 1, const QString &sonuc = {}, const QString &kayitdur = QStringLiteral("A"), int transflag = 0)
{
    InstituteRow r;
    r.DBIRKOD = code9.mid(0, 2).toInt();
    r.DBOLKOD = code9.mid(2, 2).toInt();
    r.DALTKOD = code9.mid(4, 2).toInt();
    r.DKOD = code9.mid(6, 3).toInt();
    r.AKTYIL = year;
    r.DONEM = term;
    r.NUMBASNOT = Decimal(grade);
    r.SONUC = sonuc;
    r.KAYITDUR = kayitdur;
    // These rows act as if their term offer had been found, which is where credit, ECTS and DEGSEK
    // come from. Rows that lack an offer are covered by the database tests instead.
    r.offered = true;
    r.DERSKRE = d(credit);
    r.ECTS = d(ects);
    r.DEGSEK = degsek;
    r.TRANSFLAG = transflag;
    return r;
}

// The chart of the tests: 100-point / 25.
bool quarterChart(const Decimal &h, Decimal *four)
{
    // Above 100 the function reports a miss and leaves *four untouched, so a caller must test the
    // result before reading the value. Within range 80 gives 80 / 25 = 3.20, easy to check by hand
    // and different from the 3.14 of the database chart.
    if (h > Decimal(100))
        return false;
    *four = (h / Decimal(25)).rounded(2);
    return true;
}

} // namespace

// QTest runs the private slots in the order declared, each paired with its "_data" slot, but calls
// initTestCase before all of them although it stands in the middle. The harness is therefore built
// once and shared, and a test that changes the database affects those declared after it.
class TestDiplomaGrade : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    // ---------------------------------------------------------------- words (no database)
    void words_data()
    {
        // "text" is the raw input, "grade" its normalised form, and both spellings are made from
        // the normalised form. The comparison is exact, including the leading " -" and the
        // capitals inside the joined words.
        QTest::addColumn<QString>("text");
        QTest::addColumn<DiplomaVariant>("variant");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<QString>("english");
        const auto g = DiplomaVariant::General;
        QTest::newRow("3.75") << "3.75" << g << "3.75" << " -ÜçNoktaYetmişBeş" << " -ThreePointSeventyFive";
        QTest::newRow("2.05") << "2.05" << g << "2.05" << " -İkiNoktaSıfırBeş" << " -TwoPointZeroFive";
        // A fraction of 00 is spoken as a single zero, whereas 05 in the row above is "ZeroFive":
        // the leading zero is spelled out when another digit follows it.
        QTest::newRow("3.00") << "3.00" << g << "3.00" << " -ÜçNoktaSıfır" << " -ThreePointZero";
        QTest::newRow("teens") << "3.15" << g << "3.15" << " -ÜçNoktaOnBeş" << " -ThreePointFifteen";
        QTest::newRow("eighteen") << "3.18" << g << "3.18" << " -ÜçNoktaOnSekiz" << " -ThreePointEigtheen";
        QTest::newRow("ten") << "10.10" << g << "10.10" << " -OnNoktaOn" << " -TenPointTen";
        QTest::newRow("whole teen") << "11.19" << g << "11.19" << " -OnBirNoktaOnDokuz" << " -ElevenPointNineteen";
        QTest::newRow("zero whole") << "0.50" << g << "0.50" << " -SıfırNoktaElli" << " -ZeroPointFifty";
        QTest::newRow("100-point") << "85.43" << g << "85.43" << " -SeksenBeşNoktaKırkÜç" << " -EightyFivePointFourtyThree";
        // A single digit without a point gets ".00" and so a spoken fraction. The rows "85" and
        // "100" below have no point either, but stay whole numbers and are spelled without the
        // point word.
        QTest::newRow("one digit") << "4" << g << "4.00" << " -DörtNoktaSıfır" << " -FourPointZero";
        QTest::newRow("one digit single") << "4.00" << DiplomaVariant::SingleStudent << "4.00" << " -DÖrtNoktaSıfır" << " -FourPointZero";
        // The fraction is read as a number, so padding changes the words: the single-student form
        // keeps "3.5" and says five, while the general form in the next row makes it "3.50" and
        // says fifty.
        QTest::newRow("single not normalised") << "3.5" << DiplomaVariant::SingleStudent << "3.5" << " -ÜçNoktaBeş" << " -ThreePointFive";
        QTest::newRow("one decimal") << "3.5" << g << "3.50" << " -ÜçNoktaElli" << " -ThreePointFifty";
        QTest::newRow("100 no point") << "100" << g << "100" << " -Yüz" << " -OneHundred";
        QTest::newRow("100.00") << "100.00" << g << "100.00" << " -YüzNoktaSıfır" << " -OneHundredPointZero";
        QTest::newRow("no point") << "85" << g << "85" << " -SeksenBeş" << " -EightyFive";
        // The blank has to go before spelling, which works on the normalised text; the result is
        // the same as for "2.57".
        QTest::newRow("leading blanks") << " 2.57" << g << "2.57" << " -İkiNoktaElliYedi" << " -TwoPointFiftySeven";
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(DiplomaVariant, variant);
        QFETCH(QString, grade);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        // The normalised text, not the raw one, is passed on to spellGrade, as the words must
        // match the figure beside them. A wrong normalisation stops the test at the first
        // comparison, before any words are looked at.
        const QString n = normalisedGrade(text, variant);
        QCOMPARE(n, grade);
        QString tr, en;
        QVERIFY(spellGrade(n, NumberWords::forVariant(variant), &tr, &en));
        QCOMPARE(tr, turkish);
        QCOMPARE(en, english);
    }
    void unspellable()
    {
        // These go to spellGrade without being normalised. It must return false for a letter
        // grade, for an empty text, for a decimal comma and for whole parts of 250 and 1000; 100
        // is the largest whole part spelled in the cases above.
        QString tr, en;
        for (const char *t : {"AA", "", "1000", "3,50", "250.5"})
            QVERIFY2(!spellGrade(QString::fromLatin1(t), NumberWords::forVariant(DiplomaVariant::General), &tr, &en), t);
    }

    // ---------------------------------------------------------------- letter table
    void letters_data()
    {
        // The rows sit on both sides of band edges: 90/89, 85/84, 75/74, 60/59 and 50/49. Moving a
        // border by one point therefore changes the expected letter of at least one row.
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("four");
        QTest::addColumn<QString>("letter");
        QTest::newRow("100") << 100 << "4.00" << "AA";
        QTest::newRow("90") << 90 << "4.00" << "AA";
        QTest::newRow("89") << 89 << "3.50" << "BA";
        QTest::newRow("85") << 85 << "3.50" << "BA";
        QTest::newRow("84") << 84 << "3.00" << "BB";
        QTest::newRow("75") << 75 << "2.50" << "CB";
        QTest::newRow("74") << 74 << "2.00" << "CC";
        QTest::newRow("65") << 65 << "1.50" << "DC";
        QTest::newRow("60") << 60 << "1.00" << "DD";
        QTest::newRow("59") << 59 << "0.50" << "FD";
        QTest::newRow("50") << 50 << "0.50" << "FD";
        QTest::newRow("49") << 49 << "0.00" << "FF";
        QTest::newRow("0") << 0 << "0.00" << "FF";
        // Above 100 no band fits, and both texts come back empty instead of falling into AA.
        QTest::newRow("101") << 101 << "" << "";
    }
    void letters()
    {
        QFETCH(int, grade);
        // The band carries the 4-point value as text with two decimals, so "4.00" and "0.00" are
        // compared as written, not as numbers.
        const LetterBand b = ENSHARF(Decimal(grade));
        QTEST(b.NOT4, "four");
        QTEST(b.HARFNOT, "letter");
    }

    // ---------------------------------------------------------------- graduate-school grade
    void institute_data()
    {
        // In the general form the entry year picks the calculation: the 2013 entrants get the
        // credit-weighted 100-point mean sent through the chart, the 2014 entrants the 4-point
        // values weighted by ECTS. The second issue weights 4-point values by credit, for the 2013
        // entrant as well, which is why the same rows give 3.2 and 3.1.
        QTest::addColumn<QVector<InstituteRow>>("rows");
        QTest::addColumn<int>("entry");
        QTest::addColumn<InstituteForm>("form");
        // Compared with Decimal::toString(), which writes no trailing zeros here: 3.20 is expected
        // as "3.2" and 2.00 as "2".
        QTest::addColumn<QString>("grade");
        const auto G = InstituteForm::General;
        const auto S = InstituteForm::SecondIssue;
        // Failed in 2011 (40), passed in 2012 (75) with another credit: counts once, 75, CB.
        const QVector<InstituteRow> retaken{instituteRow(QStringLiteral("510101101"), 2011, 1, 40, "3", "5"),
                                            instituteRow(QStringLiteral("510101101"), 2012, 1, 75, "4", "6"),
                                            instituteRow(QStringLiteral("510101102"), 2011, 1, 90, "2", "4")};
        // 100-point side: (4x75 + 2x90) / 6 = 80 -> 3.20 on the chart.
        QTest::newRow("retaken, entrant 2013") << retaken << 2013 << G << "3.2";
        // 4-point side: (2.50x6 + 4.00x4) / 10 = 3.10.
        QTest::newRow("retaken, entrant 2014") << retaken << 2014 << G << "3.1";
        // Second issue keeps the first credit: (2.50x3 + 4.00x2) / 5 = 3.10.
        QTest::newRow("retaken, second issue") << retaken << 2013 << S << "3.1";
        // The exempt row carries grade 0 and the result "MUAF". The 0 must not be averaged as a
        // failed course: on the 100-point side that would give (3x90 + 3x0) / 6 = 45 instead of
        // 90.
        const QVector<InstituteRow> exempt{instituteRow(QStringLiteral("510101101"), 2014, 1, 90, "3", "5"),
                                           instituteRow(QStringLiteral("510101103"), 2014, 1, 0, "3", "5", 1, QStringLiteral("MUAF"))};
        // An exempt course adds its ECTS only: 4.00x5 / 10.
        QTest::newRow("exempt, entrant 2014") << exempt << 2014 << G << "2";
        // ... and stays out of the 100-point sums: 90 -> 3.60.
        QTest::newRow("exempt, entrant 2013") << exempt << 2013 << G << "3.6";
        // The last argument sets DEGSEK to 2, which marks the pass/fail course. Its credit is 0
        // but its ECTS is 5, so it has weight only where ECTS is the weight.
        const QVector<InstituteRow> passFail{instituteRow(QStringLiteral("510101101"), 2014, 1, 80, "3", "5"),
                                             instituteRow(QStringLiteral("510101104"), 2014, 1, 65, "0", "5", 2)};
        // A pass/fail course counts on the 4-point side with its band: (3.00x5 + 1.50x5) / 10.
        QTest::newRow("pass/fail, entrant 2014") << passFail << 2014 << G << "2.25";
        // ... and not at all in the second issue: 3.00.
        QTest::newRow("pass/fail, second issue") << passFail << 2014 << S << "3";
        // The second course has a grade of 90 and also a result text starting with B. The two
        // forms disagree on whether that grade counts, so the pair of rows below must keep
        // different expectations.
        const QVector<InstituteRow> resultB{instituteRow(QStringLiteral("510101101"), 2014, 1, 80, "3", "5"),
                                            instituteRow(QStringLiteral("510101105"), 2014, 1, 90, "3", "5", 1, QStringLiteral("BAŞAR"))};
        // The course adds its ECTS but no points: (3.00x5 + 0x5) / 10 = 1.5.
        QTest::newRow("B result, general") << resultB << 2014 << G << "1.5";
        // Here its 90 counts as AA with its credit: (3.00x3 + 4.00x3) / 6 = 3.5.
        QTest::newRow("B result, second issue") << resultB << 2014 << S << "3.5";
        // Without rows the weights add up to 0; the result must be a plain 0 and not a division by
        // zero.
        QTest::newRow("nothing") << QVector<InstituteRow>{} << 2012 << G << "0";
    }
    void institute()
    {
        QFETCH(QVector<InstituteRow>, rows);
        QFETCH(int, entry);
        QFETCH(InstituteForm, form);
        QFETCH(QString, grade);
        // The chart is handed in as a function, so the calculation runs on rows alone and
        // quarterChart can stand in for the table read from the database.
        const InstituteGrade g = instituteGrade(rows, entry, form, quarterChart);
        QCOMPARE(g.grade.toString(), grade);
        for (const InstituteCourse &c : g.courses)
            if (c.DERSKOD == QLatin1String("510101101") && rows.size() == 3) {
                // Only the "retaken" set has three rows, so the size selects it. Its two attempts
                // must merge into one entry that mixes them: the later grade 75 with its letter,
                // but the first year 2011. The credit is the later 4 in the general form and the
                // first 3 in the second issue.
                QCOMPARE(c.NUMBASNOT, Decimal(75));
                QCOMPARE(c.HARFNOT, QStringLiteral("CB"));
                QCOMPARE(c.AKTYIL, 2011);
                QCOMPARE(c.DERSKRE, d(form == InstituteForm::General ? "4" : "3"));
            }
    }

    // ---------------------------------------------------------------- medical rules
    void oldSystem_data()
    {
        // This rule sums in tenths of a point. A grade of 2007 such as "700" is already in tenths,
        // one of 2010 such as "80" becomes 800, and the mean is divided by 10 at the end to return
        // to 100 points.
        QTest::addColumn<QString>("committees");
        QTest::addColumn<QString>("courses");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("mean");
        // Retaken in 2008 after 2007: the entry keeps 2007, so "80" is read as tenths: (80 + 900) / 2 / 10.
        QTest::newRow("retaken across 2007/2008") << "2007/1/1=700;2008/1/1=80;2007/1/2=900" << "" << "" << "49";
        // "G" still counts in the phase count: 800 / 2 / 10.
        QTest::newRow("G counts") << "2010/1/1=80;2010/1/2=G" << "" << "" << "40";
        // A course counts with the committee phase's year: (600 + 1000) / 2 / 10.
        QTest::newRow("counted course") << "2010/1/1=60" << "2010/1/0101101=100" << "0101101/2010/1=1,0" << "80";
        // Codes and flags that keep a course out.
        QTest::newRow("course not counted: transflag") << "2010/1/1=60" << "2010/1/0101101=100" << "0101101/2010/1=1,1" << "60";
        QTest::newRow("course not counted: pass/fail") << "2010/1/1=60" << "2010/1/0101101=100" << "0101101/2010/1=2,0" << "60";
        QTest::newRow("course not counted: M") << "2010/1/1=60" << "2010/1/0101101=M" << "0101101/2010/1=1,0" << "60";
        // With an empty catalogue the course is ignored rather than refused. As in the three rows
        // above, the committee alone remains, 600 / 1 / 10 = 60, where a counted course would give
        // 80.
        QTest::newRow("course not in the list") << "2010/1/1=60" << "2010/1/0101101=100" << "" << "60";
        // Six phases: the sum of phase means over 5.
        QTest::newRow("last phase 6")
            << "2010/1/1=60;2011/2/1=60;2012/3/1=60;2013/4/1=60;2014/5/1=60;2015/6/1=60" << "" << "" << "72";
        // Last phase 5 from courses only: (4 x 60 + 80) / 5.
        QTest::newRow("last phase 5, course-only")
            << "2010/1/1=60;2011/2/1=60;2012/3/1=60;2013/4/1=60" << "2014/5/0105501=80" << "0105501/2014/5=1,0" << "64";
        // Phases 4-6 from courses only: (3 x 60 + 80 + 80 + 90) / 5.
        QTest::newRow("course-only phases")
            << "2010/1/1=60;2011/2/1=60;2012/3/1=60"
            << "2013/4/0104401=70;2013/4/0104402=90;2014/5/0105501=80;2015/6/0106601=90"
            << "0104401/2013/4=1,0;0104402/2013/4=1,0;0105501/2014/5=1,0;0106601/2015/6=1,0" << "86";
        QTest::newRow("nothing") << "" << "" << "" << "0";
    }
    void oldSystem()
    {
        QFETCH(QString, committees);
        QFETCH(QString, courses);
        QFETCH(QString, catalogue);
        // The leading "::" is needed because QFETCH has just declared a local string named
        // catalogue, which hides the helper function of the same name.
        const MedicalMean m = oldSystemMean(medicalRows(committees, courses), ::catalogue(catalogue));
        QTEST(m.mean.toString(), "mean");
    }

    void yearEnd_data()
    {
        // The expected "total" is not always a mean: depending on the phases present it can be a
        // sum of phase values, so figures such as 175, 375 and 644 are meant and do not belong on
        // a 100-point scale.
        QTest::addColumn<QString>("committees");
        QTest::addColumn<QString>("courses");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("total");
        // Phase 3 has no course here, so its value can come only from the committees. The third
        // value is left out, which makes the credits 0; the course means of these cases do not
        // depend on them.
        const QString catalog = QStringLiteral("0101101/2010/1=1,0;0102201/2010/2=1,0;0104401/2010/4=1,0;0105501/2010/5=1,0;0106601/2010/6=1,0");
        // Phases 1, 2 from courses (70, 80); phase 3 the final-exam average 75 (committee
        // 18); phases 4, 5 from course means (60, 90); T = 375 / 5 before phase 6, then
        // phase 6 adds its value: a not-sat code adds 0, a number adds itself.
        const QString phases = QStringLiteral("2010/3/1=90;2010/3/18=75;2010/3/19=50");
        // One course per phase makes each course mean equal to its grade: 70 + 80 + 60 + 90, with
        // 75 from phase 3, is 375. The 90 and the 50 of phase 3 leave no trace in that sum.
        const QString courses = QStringLiteral("2010/1/0101101=70;2010/2/0102201=80;2010/4/0104401=60;2010/5/0105501=90");
        QTest::newRow("six phases, sixth not numeric") << phases << courses + QStringLiteral(";2010/6/0106601=YY") << catalog << "2010/3/1=5" << "75";
        QTest::newRow("six phases, sixth numeric") << phases << courses + QStringLiteral(";2010/6/0106601=100") << catalog << "2010/3/1=5" << "175";
        // The division by 5 belongs to the step into phase 6. Without a sixth phase it does not
        // take place, and the bare sum 375 is the result.
        QTest::newRow("no sixth phase") << phases << courses << catalog << "2010/3/1=5" << "375";
        // Committee 8 of 2008 is the phase's final exam (tenths read as points): (80 + 70) / 2.
        QTest::newRow("committee 8 of 2008") << "2008/1/1=800;2008/1/2=700;2008/1/8=600" << "" << "" << "2008/1/1=4;2008/1/2=6" << "75";
        // From 2009 committee 8 is an ordinary committee, and committees of phases 1-2 then
        // enter only the credit sums, which this phase value does not read: 0.
        QTest::newRow("committee 8 of 2009") << "2009/1/1=80;2009/1/2=70;2009/1/8=60" << "" << ""
                                             << "2009/1/1=4;2009/1/2=6;2009/1/8=0" << "0";
        // A final of 2008 numbered 8 is kept as committee 19, so it follows committee 10 of
        // its phase: P = (4 x 80 + 6 x 70) / 10 x 60 = 4440, E = (4440 + 50 x 40) / 100,
        // and phase 3 closed by a phase 4 of 2009 is V = E x C = 64.4 x 10.
        QTest::newRow("committee 8 of 2008 after committee 10")
            << "2008/3/1=80;2008/3/8=50;2008/3/10=70" << "2009/4/0104401=60" << "0104401/2009/4=1,0"
            << "2008/3/1=4;2008/3/8=5;2008/3/10=6" << "644";
        // In 2009 it is a committee with its credit: V = 990 / 15 x 60 / 100 x 15.
        QTest::newRow("committee 8 of 2009 among committees")
            << "2009/3/1=80;2009/3/8=50;2009/3/10=70" << "2010/4/0104401=60" << "0104401/2010/4=1,0"
            << "2009/3/1=4;2009/3/8=5;2009/3/10=6" << "594";
        // Codes: "G" counts in the plain count, "M" does not.
        QTest::newRow("G counted") << "2008/1/1=80;2008/1/2=G" << "" << "" << "" << "40";
        // The dropped "M" leaves one committee, 80 / 1 = 80, whereas "G" in the row above keeps
        // its place in the count and gives 80 / 2 = 40.
        QTest::newRow("M not counted") << "2008/1/1=80;2008/1/2=M" << "" << "" << "" << "80";
        // A course missing from the list is not counted: only the listed one (90).
        QTest::newRow("course not in the list") << "" << "2008/2/0102201=90;2008/2/0102202=30" << "0102201/2008/2=1,0" << "" << "90";
    }
    void yearEnd()
    {
        QFETCH(QString, committees);
        QFETCH(QString, courses);
        QFETCH(QString, catalogue);
        QFETCH(QString, credits);
        const MedicalMean m = yearEndMean(medicalRows(committees, courses), ::catalogue(catalogue, credits));
        QTEST(m.mean.toString(), "total");
    }

    void chartKey()
    {
        // The key is cut, not rounded: 79.99 gives 79.9, where rounding would lift it to 80.
        // Two-digit values keep one decimal and three-digit values none. Means pass through this
        // function before the chart is looked up, so a change here changes which chart row is
        // found.
        QCOMPARE(chartKeyOf(d("85.43")).toString(), QStringLiteral("85.4"));
        QCOMPARE(chartKeyOf(d("79.99")).toString(), QStringLiteral("79.9"));
        QCOMPARE(chartKeyOf(d("100.00")).toString(), QStringLiteral("100"));
        QCOMPARE(chartKeyOf(d("420.5")).toString(), QStringLiteral("420"));
    }

    // ---------------------------------------------------------------- the choice (database)
    // One database for the choice tests, which only read (the chart miss comes last).
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // The fixture collects its errors, so the inserts need no check of their own; the single
        // ok() at the end of this function reports whatever went wrong.
        GradFixture f(*h->db);
        f.chart();
        // Unit 03: two courses, 4-point GPA (3x3 + 2x2) / 5 = 2.60, 100-point (3x80 + 2x65) / 5 = 74.
        f.offer(QStringLiteral("0301101"), 2004, 1, "3");
        f.offer(QStringLiteral("0301102"), 2004, 1, "2");
        // The dates lie on the two sides of two borders, 12/13 September and 25/26 December 2005;
        // the last two graduates share a later date and differ in the stored grade. An empty third
        // value means no stored grade.
        for (const auto &[no, date, mnot] : std::initializer_list<std::tuple<const char *, QDate, const char *>>{
                 {"20010301001", QDate(2005, 12, 25), ""},
                 {"20010301002", QDate(2005, 12, 26), ""},
                 {"20010301003", QDate(2005, 9, 12), "3.5"},
                 {"20010301004", QDate(2005, 9, 13), ""},
                 {"20010301005", QDate(2008, 6, 30), "4"},
                 {"20010301006", QDate(2008, 6, 30), "100"}}) {
            const QString n = QString::fromLatin1(no);
            f.graduate(n, date, QString::fromLatin1(mnot));
            // All six get the same two courses, so a different outcome in the choice tests can
            // come only from the date, the stored grade or the variant.
            f.course(n, QStringLiteral("0301101"), 2004, 1, "3", 80);
            f.course(n, QStringLiteral("0301102"), 2004, 1, "2", 65);
        }
        f.graduate(QStringLiteral("20010301007"), QDate(2008, 6, 30)); // no course rows
        // Medical faculty: phase 1 of 2008, committees 80 and 70 (credits 4 and 6) and the final 60.
        f.committeeCredit(2008, 1, 1, "4");
        f.committeeCredit(2008, 1, 2, "6");
        f.graduate(QStringLiteral("20020101001"), QDate(2009, 6, 30));
        // Has the same committee rows as the graduate before; the stored 3.5 is the one difference
        // and must be enough to avoid the question.
        f.graduate(QStringLiteral("20020101002"), QDate(2009, 6, 30), QStringLiteral("3.5"));
        for (const QString &n : {QStringLiteral("20020101001"), QStringLiteral("20020101002")}) {
            f.committee(n, 2008, 1, 1, QStringLiteral("80"));
            f.committee(n, 2008, 1, 2, QStringLiteral("70"));
            // Committee 8 separates the two rules. The old system averages it with the others, (80
            // + 70 + 60) / 3 = 70, while the year-end rule takes it as the final exam of 2008 and
            // leaves (80 + 70) / 2 = 75. It has no credit row of its own.
            f.committee(n, 2008, 1, 8, QStringLiteral("60"));
        }
        // Graduate school (unit 51): one course 80 with credit 3 -> chart (3x80-20)/70 = 3.14;
        // a stored grade 3.8; one without rows but with its institute record; one with neither.
        f.instituteOffer(QStringLiteral("510101101"), 2011, 1, "3", "5");
        f.graduate(QStringLiteral("20115101001"), QDate(2013, 6, 30), QStringLiteral("3.8"));
        f.instituteRow(QStringLiteral("20115101001"), QStringLiteral("510101101"), 2011, 1, 80);
        // Without an offer this row has no credit to weigh it. The 20 must stay out of the grade,
        // so the second issue still gives 3.00 from the 80 alone, but the row has to be named in
        // the notes.
        f.instituteRow(QStringLiteral("20115101001"), QStringLiteral("510101199"), 2011, 1, 20); // no offer
        f.graduate(QStringLiteral("20115101002"), QDate(2013, 6, 30));
        f.instituteRecord(QStringLiteral("20115101002"), QStringLiteral("3.65"));
        f.graduate(QStringLiteral("20115101003"), QDate(2013, 6, 30));
        f.graduate(QStringLiteral("20115101004"), QDate(2013, 6, 30));
        // The same counted row as the first graduate of this unit but no stored grade, so the
        // general form has to calculate.
        f.instituteRow(QStringLiteral("20115101004"), QStringLiteral("510101101"), 2011, 1, 80);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void init()
    {
        // The recorder is shared by all tests. A box left over from an earlier row would make the
        // check in choice() for a question fail.
        if (h)
            h->ui.clear();
    }
    void cleanupTestCase() { h.reset(); }

    void choice_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<DiplomaVariant>("variant");
        // These numbers are cast straight to Interaction::Answer in choice(), so they must follow
        // the order of its enumerators.
        QTest::addColumn<QList<int>>("answers"); // 0 yes, 1 no, 2 closed
        QTest::addColumn<DiplomaGrade::Outcome>("outcome");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<bool>("asked");
        const auto G = DiplomaVariant::General, S = DiplomaVariant::SecondIssue, O = DiplomaVariant::SingleStudent;
        const auto ok = DiplomaGrade::Decided, blank = DiplomaGrade::BlankedByDate, none = DiplomaGrade::NotDecidable;
        QTest::newRow("25/12/2005: 100-point mean") << "20010301001" << G << QList<int>{} << ok << "74.00" << " -YetmişDörtNoktaSıfır" << false;
        QTest::newRow("26/12/2005: GPA") << "20010301002" << G << QList<int>{} << ok << "2.60" << " -İkiNoktaAltmış" << false;
        // A grade blanked by date is one space in both figure and words, unlike an undecidable
        // grade, which is an empty text with a reason. Callers can tell the two apart by the
        // outcome.
        QTest::newRow("12/09/2005: blank despite stored") << "20010301003" << G << QList<int>{} << blank << " " << " " << false;
        QTest::newRow("13/09/2005: graded") << "20010301004" << G << QList<int>{} << ok << "74.00" << " -YetmişDörtNoktaSıfır" << false;
        // The stored grade wins over the courses, which would give 2.60, and is still normalised
        // from "4" to "4.00".
        QTest::newRow("stored 4") << "20010301005" << G << QList<int>{} << ok << "4.00" << " -DörtNoktaSıfır" << false;
        QTest::newRow("stored 4, second issue") << "20010301005" << S << QList<int>{} << ok << "4.00" << " -DörtNoktaSıfır" << false;
        // The single-student form passes over the stored 4 and calculates from the courses.
        QTest::newRow("stored 4, single student: GPA") << "20010301005" << O << QList<int>{} << ok << "2.60" << " -İkiNoktaAltmış" << false;
        QTest::newRow("stored 100") << "20010301006" << G << QList<int>{} << ok << "100" << " -Yüz" << false;
        QTest::newRow("nothing counted") << "20010301007" << G << QList<int>{} << none << "" << "" << false;
        // Medical: old system 70.00 -> 2.71; year end 75 -> 2.93; closed: not decidable.
        QTest::newRow("medical, old system") << "20020101001" << G << QList<int>{0} << ok << "2.71" << " -İkiNoktaYetmişBir" << true;
        // Answer 0 takes the old-system rule, 1 the year-end rule. The mean 75 goes through the
        // chart as (3x75 - 20) / 70 = 2.93, as 70 gives 2.71 in the row above.
        QTest::newRow("medical, year end") << "20020101001" << G << QList<int>{1} << ok << "2.93" << " -İkiNoktaDoksanÜç" << true;
        QTest::newRow("medical, closed") << "20020101001" << G << QList<int>{2} << none << "" << "" << true;
        QTest::newRow("medical, stored: no question") << "20020101002" << G << QList<int>{} << ok << "3.50" << " -ÜçNoktaElli" << false;
        // This form takes the GPA for a medical graduate too. The graduate has committee rows but
        // no course rows, so nothing can be averaged, and no question is asked.
        QTest::newRow("medical, single student: GPA") << "20020101001" << O << QList<int>{} << none << "" << "" << false;
        QTest::newRow("institute, stored") << "20115101001" << G << QList<int>{} << ok << "3.80" << " -ÜçNoktaSeksen" << false;
        // Second issue: credit-weighted 4-point values, no chart: 80 is BB, 3.00.
        QTest::newRow("institute, second issue ignores stored") << "20115101001" << S << QList<int>{} << ok << "3.00" << " -ÜçNoktaSıfır" << false;
        // Entrant of 2011: the 100-point mean 80 through the chart, (3x80-20)/70.
        QTest::newRow("institute, computed") << "20115101004" << G << QList<int>{} << ok << "3.14" << " -ÜçNoktaOnDört" << false;
        // With no stored grade and no course rows, the grade of the institute record is the last
        // source; the next graduate lacks that as well and cannot be decided.
        QTest::newRow("institute, record's grade") << "20115101002" << G << QList<int>{} << ok << "3.65" << " -ÜçNoktaAltmışBeş" << false;
        QTest::newRow("institute, nothing") << "20115101003" << G << QList<int>{} << none << "" << "" << false;
    }
    void choice()
    {
        QFETCH(QString, number);
        QFETCH(DiplomaVariant, variant);
        QFETCH(QList<int>, answers);
        QFETCH(DiplomaGrade::Outcome, outcome);
        QFETCH(bool, asked);
        // Answers are queued before the call because the question is put and answered inside
        // DIPNOTHSP.
        for (int a : answers)
            h->ui.closeAnswers << Interaction::Answer(a);
        const DiplomaGrade g = DIPNOTHSP(h->ctx, number, variant);
        QVERIFY2(g.outcome == outcome, qPrintable(g.reason));
        QTEST(g.MGANO, "grade");
        QTEST(g.YMGANO, "turkish");
        if (outcome == DiplomaGrade::NotDecidable)
            QVERIFY(!g.reason.isEmpty());
        // Checked in both directions: a question that should not have been asked fails the row
        // just as a missing one does.
        QCOMPARE(!h->ui.shown.isEmpty(), asked);
        if (asked) {
            QCOMPARE(h->ui.shown.first().text, QStringLiteral("ESKİ SİSTEM"));
            QCOMPARE(h->ui.shown.first().caption, QStringLiteral("EKRAN"));
        }
    }
    // A graduate-school row without its term offer is named for the print run.
    void choiceNamesRowsWithoutOffer()
    {
        // The second issue is used because it works from the rows even though this graduate has a
        // stored 3.8. A row without an offer is only noted: the grade must still be decided.
        const DiplomaGrade g = DIPNOTHSP(h->ctx, QStringLiteral("20115101001"), DiplomaVariant::SecondIssue);
        QVERIFY(g.decided());
        QVERIFY2(g.notes.join(QLatin1Char(' ')).contains(QStringLiteral("510101199 2011/1")), qPrintable(g.notes.join(QLatin1Char(' '))));
    }
    // The set-wise reads give each graduate what the one-graduate reads give.
    void choiceSetWiseEqualsOneByOne()
    {
        // Chart and catalogue are loaded once and reused for each graduate, while medicalGrade and
        // ENSNOTHSP below read for one graduate at a time. Equal results show that both ways apply
        // the same rules to the same rows.
        GradeChart chart;
        QVERIFY(GradeChart::load(h->ctx, &chart).ok());
        MedicalCatalogue cat;
        QVERIFY(MedicalCatalogue::load(h->ctx, &cat).ok());
        auto chartFn = [&](const Decimal &v, Decimal *f) { return chart.value(v, f); };
        QStringList medical, institute;
        QVERIFY(forEachMedicalGraduate(h->ctx, 1, [&](const StudentNumber &n, const MedicalRows &rows) {
                    for (MedicalRule rule : {MedicalRule::OldSystem, MedicalRule::YearEnd}) {
                        // A failed check inside this callback leaves only the callback, not the
                        // test, so the walk goes on. The number is appended after the checks and
                        // is then missing from the list compared below.
                        const MedicalGrade one = medicalGrade(h->ctx, n, rule);
                        const Decimal mean = rule == MedicalRule::OldSystem ? oldSystemMean(rows, cat).mean : yearEndMean(rows, cat).mean;
                        Decimal four;
                        // The mean must be cut to the chart's key first, as the one-graduate path
                        // is expected to do; looking up the raw mean could miss the row or find
                        // another.
                        QVERIFY(chart.value(chartKeyOf(mean), &four));
                        QCOMPARE(mean, one.mean);
                        // MGANO is text with two decimals, so the chart value is written the same
                        // way before comparing; 70 gives "2.71" on both sides.
                        QCOMPARE(four.toString(2), one.MGANO);
                    }
                    medical << n.text();
                }).ok());
        QCOMPARE(medical, (QStringList{"20020101001", "20020101002"}));
        QVERIFY(forEachInstituteGraduate(h->ctx, -1, [&](const StudentNumber &n, const QVector<InstituteRow> &rows) {
                    for (InstituteForm form : {InstituteForm::General, InstituteForm::SecondIssue}) {
                        // The entry year comes from the student number, 2011 for both graduates,
                        // so the general form takes the 100-point side and needs the chart.
                        const InstituteGrade set = instituteGrade(rows, n.KAYYIL, form, chartFn);
                        const InstituteGrade one = ENSNOTHSP(h->ctx, n, form);
                        QCOMPARE(set.grade, one.grade);
                        // The rows left out for want of an offer must agree too, otherwise a
                        // set-wise run would name other courses than a single one.
                        QCOMPARE(set.withoutOffer, one.withoutOffer);
                    }
                    institute << n.text();
                }).ok());
        // Only graduates with course rows are visited: the one with just an institute record and
        // the one with neither do not appear. The order of the numbers is part of the check.
        QCOMPARE(institute, (QStringList{"20115101001", "20115101004"}));
    }
    // A mean outside the chart: not decidable, with the chart's message.
    void choiceChartMiss()
    {
        // Adds a graduate and then removes the upper part of the shared chart. A test declared
        // after this one would find neither the old list of medical graduates nor a chart value
        // for a mean above 50.
        GradFixture f(*h->db);
        f.graduate(QStringLiteral("20020101003"), QDate(2009, 6, 30));
        f.committee(QStringLiteral("20020101003"), 2010, 1, 1, QStringLiteral("80"));
        f.committee(QStringLiteral("20020101003"), 2010, 2, 1, QStringLiteral("80"));
        f.exec(QStringLiteral("DELETE FROM ogr.AYRNOTCIZ WHERE YUZLUK > 50"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // Yes selects the old-system rule, so the run gets past the question and fails at the
        // chart lookup, which is the step under test.
        h->ui.closeAnswers << Interaction::Answer::Yes;
        const DiplomaGrade g = DIPNOTHSP(h->ctx, QStringLiteral("20020101003"));
        QCOMPARE(g.outcome, DiplomaGrade::NotDecidable);
        // No figure may be left behind when the lookup fails, and the user has to be told as well:
        // the outcome alone would not show on the screen.
        QVERIFY(g.MGANO.isEmpty());
        QVERIFY(h->ui.texts().contains(QStringLiteral("Bir Hata Oluştu")));
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it; without that the slots would not be known to QTest.
QTEST_MAIN(TestDiplomaGrade)
#include "test_diploma_grade.moc"
