// The grade engine over the database of the run: effective grades, the three averages with
// a retake, an equivalence and 8xx courses, term GPA rows over four terms, the stored GPA
// values, the final letter stored with its history, the history and parameter lookups, the
// relative-grading and conversion tables, and the set-wise runs agreeing with the
// one-student answers.

#include "grading/average.h"
#include "grading/demo_grades.h"
#include "grading/effective.h"
#include "grading/gpa.h"
#include "grading/gradelookups.h"
#include "grading/letters.h"
#include "grading/scales.h"
#include "grading/termgpa.h"
#include "gradefixture.h"
#include "testkit.h"

#include <QTest>
#include <algorithm>
#include <numeric>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;

namespace {

// The eleven digits split into KAYYIL 2008, BIRKOD 05, BOLKOD 02 and SIRNUM 001. Later tests also
// write these parts out as plain numbers, in raw SQL, bound values and LetterEntry fields, so a
// change of this text has to be carried there too.
const QString A = QStringLiteral("20080502001");  // the worked student
const QString B = QStringLiteral("20080502002");  // a second student of the same class
// Splits into 2003, 5, 2 and 7. The number itself does not carry the registration type: each test
// that needs type 8 seeds it by passing "8" to f.student.
const QString S8 = QStringLiteral("20030502007"); // registration type 8

// Student A: a failed course retaken, a make-up result, a course replaced by an equivalent
// taken later, an 8xx course of the unit and one of unit 15, a row of enrolment status A, a
// course of unit 99 and a fractional credit.
void workedStudent(Fixture &f)
{
    f.student(A, QStringLiteral("1"));
    // The same course is offered with credit 4 in 20081 and 5 in 20091, so the sums show which
    // attempt was used: term 20081 weighs the FF with 4 (7.5 / 7 = 1.07), while the overall
    // average weighs the retake with 5 (15 of its points).
    f.offer(QStringLiteral("0502101"), 2008, 1, "4");
    f.offer(QStringLiteral("0502101"), 2009, 1, "5");
    f.offer(QStringLiteral("0502102"), 2008, 1, "3");
    f.offer(QStringLiteral("0502103"), 2008, 2, "2");
    f.offer(QStringLiteral("0502203"), 2009, 2, "3");
    f.offer(QStringLiteral("0502801"), 2008, 2, "2");
    // The counterpart of 0502801 above: both are 8xx courses, but this one of unit 15 enters the
    // student's averages with 2 x 2.50 while the one of his own unit 05 is left out.
    f.offer(QStringLiteral("1501801"), 2009, 2, "2");
    f.offer(QStringLiteral("0502104"), 2009, 2, "3");
    f.offer(QStringLiteral("0502105"), 2008, 2, "3");
    f.offer(QStringLiteral("9901101"), 2009, 1, "1");
    // A credit of 1.5 with the grade 0.25 gives 0.375 points, the only amount here with three
    // decimals. It is what makes the rounding of the 20091 sums visible, so neither number can be
    // changed without redoing those expected values.
    f.offer(QStringLiteral("0502106"), 2009, 1, "1.5");
    f.row(A, QStringLiteral("0502101"), 2008, 1, "0", QStringLiteral("FF"));
    f.row(A, QStringLiteral("0502101"), 2009, 1, "3", QStringLiteral("BB"), QStringLiteral("Y"));
    f.row(A, QStringLiteral("0502102"), 2008, 1, "0", QStringLiteral("FF"));
    // The row keeps 0 and FF while the make-up table holds 2.50 and CB. The averages take the
    // 2.50, but KALANSAY goes on counting the FF of the row, so this course serves both checks.
    f.result("butnot", A, QStringLiteral("0502102"), 2008, 1, "2.5", QStringLiteral("CB"));
    f.row(A, QStringLiteral("0502103"), 2008, 2, "1", QStringLiteral("DD"));
    // Direction matters: 0502103 is the course replaced and 0502203 the one that replaces it. Up
    // to 20091 the student has no 0502203 yet, so 0502103 still counts with 2 x 1.00; from 20092
    // on it drops out.
    f.equivalence(QStringLiteral("0502103"), QStringLiteral("0502203"));
    f.row(A, QStringLiteral("0502203"), 2009, 2, "3.5", QStringLiteral("BA"));
    f.row(A, QStringLiteral("0502801"), 2008, 2, "4", QStringLiteral("AA"));
    f.row(A, QStringLiteral("1501801"), 2009, 2, "2.5", QStringLiteral("CB"));
    f.row(A, QStringLiteral("0502104"), 2009, 2, "0.5", QStringLiteral("ED"));
    // Status A separates the two kinds of sum: the cumulative averages count this 3 x 4.00, while
    // the term row of 20082 leaves it out and has KRETOP 2, from 0502103 alone.
    f.row(A, QStringLiteral("0502105"), 2008, 2, "4", QStringLiteral("AA"), QStringLiteral("A"));
    // The course of unit 99 behaves likewise: it is in the cumulative sums with 1 x 2.00 but not
    // in the term row of 20091, whose KRETOP is 5 + 1.5 = 6.5.
    f.row(A, QStringLiteral("9901101"), 2009, 1, "2", QStringLiteral("CC"));
    f.row(A, QStringLiteral("0502106"), 2009, 1, "0.25", QStringLiteral("EE"));
}

// Student B: two terms of plain rows.
void secondStudent(Fixture &f)
{
    // No courses are offered here. The credits 4, 3 and 2 come from the offers made by
    // workedStudent, so that function has to run on the same fixture as well; a row without an
    // offer has credit 0.
    f.student(B, QStringLiteral("1"));
    f.row(B, QStringLiteral("0502101"), 2008, 1, "2", QStringLiteral("CC"));
    f.row(B, QStringLiteral("0502102"), 2008, 1, "4", QStringLiteral("AA"));
    f.row(B, QStringLiteral("0502103"), 2008, 2, "3", QStringLiteral("BB"));
}

// Takes the date from the harness clock, the one the engine is given through the context, and not
// from the system. The expected USR, TUSR and LOG stamps are built from it in the form
// day/month/year.
QString today(Harness &h) { return h.ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy")); }

// Reads one stored GPA row by its full key: year, term and the four parts of the student number.
// The key is set on the record first and get then fills in the other columns.
db::Record readGano(Harness &h, int year, int term, const QString &ogrno)
{
    db::Record r(h.db->table(QStringLiteral("ogr.gano")));
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("KAYYIL"), s.KAYYIL)
        .set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD).set(QStringLiteral("SIRNUM"), s.SIRNUM);
    // A read that is not ok for whatever reason, a missing row included, ends in a default record.
    // Tests that rely on the row existing ask isValid() or compare a column that could not hold
    // its expected value otherwise.
    if (!h.db->get(r).ok())
        return db::Record();
    return r;
}

// The counterpart of readGano for a course row. It looks only in ogr.DERSALMA1, the rows of
// enrolled students, so a row seeded into ogr.MEZUNNOT1 or ogr.YANDAL1 is not found by it.
db::Record readRow(Harness &h, const GradeKey &k)
{
    db::Record r(h.db->table(QStringLiteral("ogr.DERSALMA1")));
    k.setInto(r);
    if (!h.db->get(r).ok())
        return db::Record();
    return r;
}

// Filled by position, so the order student, year, term, course has to match the members of
// GradeKey. Year and term are both plain ints, and swapping them would still compile.
GradeKey key(const QString &ogrno, int year, int term, const QString &code)
{
    return {StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(code)};
}

// Sets the same name as USERNAME and GIRISADI, since the expected stamps name the user. Calling it
// again in the middle of a test changes the user for the following calls on the same context. Unit
// 0 can reach student A, whereas unit 12 cannot.
void login(Harness &h, const QString &name, int unit = 0)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
}

// A macro because it has to declare h and f in the scope of the test itself. The order is needed:
// the harness comes first, the database check stands before h.db is dereferenced, and the fixture,
// which works on that database, is built last and so destroyed before the harness.
#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("AHMET"));                                                                                  \
    Fixture f(*h.db)

// The seeding calls are made without looking at a result; their errors gather in the fixture. This
// check belongs after the seeding and before the first comparison, so that a failed insert is
// reported as such and not as a wrong grade. It is a macro so that QVERIFY2 returns from the test
// method.
#define REQUIRE_FIXTURE(f) QVERIFY2(f.ok(), qPrintable(f.errors()))

} // namespace

// Qt Test calls the private slots one by one, and a slot whose name ends in _data supplies the
// rows for its namesake. The class has no members: a test that needs data seeds its own harness.
// One setting lies outside the harness, the one made by setLargeRead, and the tests that change it
// put it back at their end.
class TestGradeEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ------------------------------------------------------------ effective grade

    // Student numbers and course codes as printed: each part padded to its width, a part
    // wider than its width kept whole.
    void keyTexts()
    {
        // Year 2009 fills four places, 3 and 1 become 03 and 01, and 7 becomes 007, which gives
        // eleven characters in all.
        QCOMPARE((StudentNumber{2009, 3, 1, 7}.text()), QStringLiteral("20090301007"));
        QCOMPARE((StudentNumber{0, 0, 0, 0}.text()), QStringLiteral("00000000000"));
        QCOMPARE((CourseCode{1, 2, 3}.text()), QStringLiteral("0102003"));
        QCOMPARE((CourseCode{12, 34, 567}.text()), QStringLiteral("1234567"));
        // The course number 1234 is wider than its three places and is not cut, so this text has
        // eight characters instead of seven. Code that cuts a course code at fixed positions must
        // not expect seven for such a number.
        QCOMPARE((CourseCode{1, 2, 1234}.text()), QStringLiteral("01021234"));
        // The minus sign counts towards the width: "-2" already fills the two places of the
        // department, so no zero is added before or after the sign.
        QCOMPARE((CourseCode{1, -2, 3}.text()), QStringLiteral("01-2003"));
    }

    // Sets competing sources against each other course by course, so that the grade that comes
    // back proves one step of the order: single-course result over make-up, summer over make-up,
    // and a result over the row. The grades of one course differ from source to source, so a wrong
    // choice shows in number and letter alike.
    void effectiveGradeOrder()
    {
        FIXTURE(h, f);
        const QString s = A;
        // single-course and make-up: single-course counts
        f.row(s, QStringLiteral("0502101"), 2010, 1, "3", QStringLiteral("BB"));
        f.result("teknot", s, QStringLiteral("0502101"), 2010, 1, "4", QStringLiteral("AA"));
        // With the row at 3, the single-course result at 4 and this one at 2, the expected 4 is
        // also the highest. The next course keeps the same pattern; what decides is the source, as
        // the course with the make-up 0.5 shows, where the letter of the row is given up as well.
        f.result("butnot", s, QStringLiteral("0502101"), 2010, 1, "2", QStringLiteral("CC"));
        // summer and make-up: summer counts
        f.row(s, QStringLiteral("0502102"), 2010, 1, "0", QStringLiteral("FF"));
        f.result("YAZ", s, QStringLiteral("0502102"), 2010, 1, "3.5", QStringLiteral("BA"));
        f.result("butnot", s, QStringLiteral("0502102"), 2010, 1, "2.5", QStringLiteral("CB"));
        // a result with a blank letter still decides
        f.row(s, QStringLiteral("0502103"), 2010, 1, "0", QStringLiteral("FF"));
        // Whether a result exists is what counts, not whether its letter is filled. The expected
        // answer is 0.5 with a blank letter from the make-up source, and not the FF of the row.
        f.result("butnot", s, QStringLiteral("0502103"), 2010, 1, "0.5", QString());
        // the row alone
        f.row(s, QStringLiteral("0502104"), 2010, 1, "1.5", QStringLiteral("DC"));
        // a result without its course row still counts
        f.result("YAZ", s, QStringLiteral("0502105"), 2010, 1, "2", QStringLiteral("CC"));
        // a graduate's row with a make-up result
        f.row(s, QStringLiteral("0502106"), 2010, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), {}, QStringLiteral("ogr.MEZUNNOT1"));
        // The make-up result goes into the same butnot table that serves enrolled students. Only
        // the table of the course row differs for a graduate, which is why MEZGECNOT can answer BB
        // here.
        f.result("butnot", s, QStringLiteral("0502106"), 2010, 1, "3", QStringLiteral("BB"));
        REQUIRE_FIXTURE(f);

        using Src = EffectiveGrade::Source;
        // One line per course with the grade, letter and source expected. 0502109 was never seeded
        // and stands for the empty answer: grade 0, no letter, source None. 0502106 is missing
        // from the list because its row lies in the graduates' table and is checked separately
        // below.
        const struct {
            const char *course;
            const char *four;
            const char *letter;
            Src source;
        } cases[] = {
            {"0502101", "4", "AA", Src::SingleCourse}, {"0502102", "3.5", "BA", Src::Summer}, {"0502103", "0.5", "", Src::MakeUp},
            {"0502104", "1.5", "DC", Src::Row},        {"0502105", "2", "CC", Src::Summer},   {"0502109", "0", "", Src::None},
        };
        for (const auto &k : cases) {
            const EffectiveGrade g = OGRGECNOT(h.ctx, key(s, 2010, 1, QString::fromLatin1(k.course)));
            QVERIFY2(g.GECNOT4 == d(k.four) && g.GECHARF == QString::fromLatin1(k.letter) && g.source == k.source, k.course);
        }
        // Another term of the same course has nothing.
        QCOMPARE(OGRGECNOT(h.ctx, key(s, 2010, 2, QStringLiteral("0502101"))).source, Src::None);
        // OGRHARF answers the row's own letter.
        QCOMPARE(OGRHARF(h.ctx, key(s, 2010, 1, QStringLiteral("0502102"))), QStringLiteral("FF"));
        // There is only a summer result for 0502105 and no row, so the letter of the row is blank,
        // although OGRGECNOT answers CC for the same key.
        QCOMPARE(OGRHARF(h.ctx, key(s, 2010, 1, QStringLiteral("0502105"))), QString());
        // Graduates: the same order over ogr.MEZUNNOT1.
        QCOMPARE(MEZGECNOT(h.ctx, key(s, 2010, 1, QStringLiteral("0502106"))).GECHARF, QStringLiteral("BB"));
        QCOMPARE(MEZHARF(h.ctx, key(s, 2010, 1, QStringLiteral("0502106"))), QStringLiteral("FF"));
        // 0502104 has a row in ogr.DERSALMA1 only. The graduates' lookup must not fall back to
        // that table, so it answers None.
        QCOMPARE(MEZGECNOT(h.ctx, key(s, 2010, 1, QStringLiteral("0502104"))).source, Src::None);
        // The harness records the messages the engine shows. A missing row or result is an
        // ordinary answer for these lookups, so none may have been shown, not even for the keys
        // that found nothing.
        QVERIFY(h.ui.shown.isEmpty());
    }

    // ------------------------------------------------------------ averages

    void workedAverage()
    {
        FIXTURE(h, f);
        workedStudent(f);
        REQUIRE_FIXTURE(f);
        // 0502101 (5 x 3.00), 0502102 make-up (3 x 2.50), 0502203 (3 x 3.50; 0502103 replaced),
        // 1501801 (2 x 2.50), 0502104 (3 x 0.50), 0502105 status A (3 x 4.00), 9901101
        // (1 x 2.00), 0502106 (1.5 x 0.25); 0502801 left out: 53.875 / 21.5 = 2.5058...
        GpaResult r = OGRGANO(h.ctx, A);
        QCOMPARE(r.average, d("2.51"));
        // The text form is padded on the left to five characters, hence the blank before 2.51; a
        // 100-point average such as 69.80 fills the five places by itself.
        QCOMPARE(r.GANOSONUC, QStringLiteral(" 2.51"));
        QCOMPARE(r.credits, d("21.5"));
        QCOMPARE(r.points, d("53.875"));
        // Eleven rows were seeded. The earlier attempt of 0502101, the replaced 0502103 and the
        // 8xx course of the unit drop out, which leaves eight.
        QCOMPARE(r.courses, 8);
        // ED, EE and the make-up course's own FF
        QCOMPARE(r.KALANSAY, 3);

        // UpToTerm takes the rows up to and including the term, Term those of the term alone. For
        // 20082 the sum is 4 x 0 + 3 x 2.50 + 2 x 1.00 + 3 x 4.00 = 21.5 over 12 credits, 1.79.
        // The kalan column falls out of the same choice of rows: the FF of 0502101 counts until
        // the retake of 20091 takes its place, after which the EE of that term joins the FF of
        // 0502102.
        const struct {
            GpaMode mode;
            int year, term;
            const char *average;
            int kalan;
        } modes[] = {
            {GpaMode::UpToTerm, 2008, 2, "1.79", 2},  // 0502103 counts: its equivalent is not taken yet
            {GpaMode::UpToTerm, 2009, 1, "2.51", 2},  // 38.875 / 15.5
            {GpaMode::UpToTerm, 2009, 2, "2.51", 3},
            {GpaMode::Term, 2009, 2, "2.13", 1},      // 17 / 8 = 2.125
            {GpaMode::Term, 2008, 1, "1.07", 2},
        };
        for (const auto &m : modes) {
            r = OGRGANO(h.ctx, A, m.mode, m.year, m.term);
            QVERIFY2(r.average == d(m.average) && r.KALANSAY == m.kalan,
                     qPrintable(QStringLiteral("%1%2: %3 %4").arg(m.year).arg(m.term).arg(r.average.toString()).arg(r.KALANSAY)));
        }
        // The next call gives no year and no term, so the working year of the screen has to be set
        // first. The rows of 2008 then give the same 21.5 / 12 as the mode with 20082 spelled out
        // in the call after it.
        h.ctx.scr.AKTYIL = 2008;
        QCOMPARE(OGRGANO(h.ctx, A, gpaMode(QStringLiteral("0"))).average, d("1.79"));
        QCOMPARE(OGRGANO(h.ctx, A, gpaMode(QStringLiteral("2")), 2008, 2).average, d("1.79"));

        // The caller's own query in place of the built one: the rows of 2009, 34.375 / 15.5.
        r = OGRGANO(h.ctx, A,
                    QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? AND AKTYIL = ?"),
                    {2008, 5, 2, 1, 2009});
        // The five bound values fill the question marks in order, the four parts of the number and
        // then the year. Since the query leaves out 2008, the make-up course and the status A
        // course are missing from the sum, and 1501801 still counts.
        QCOMPARE(r.credits, d("15.5"));
        QCOMPARE(r.average, d("2.22"));
        QVERIFY(h.ui.shown.isEmpty());
    }

    void averageWithoutCredits()
    {
        // Guards the division: with a credit total of 0 the average has to come out as 0 instead
        // of failing. Two ways lead there, a counted course with no credit and a student whose
        // only other course is left out.
        FIXTURE(h, f);
        f.student(A, QStringLiteral("1"));
        f.row(A, QStringLiteral("0502101"), 2008, 1, "4", QStringLiteral("AA")); // no offer: credit 0
        f.offer(QStringLiteral("0502801"), 2008, 1, "3");
        f.row(A, QStringLiteral("0502801"), 2008, 1, "4", QStringLiteral("AA")); // 8xx of unit 05
        REQUIRE_FIXTURE(f);
        const GpaResult r = OGRGANO(h.ctx, A);
        QCOMPARE(r.average, Decimal());
        QCOMPARE(r.GANOSONUC, QStringLiteral(" 0.00"));
        // The course without an offer is still counted as a course although it adds no credit; the
        // 8xx course is not counted at all. A count above 0 therefore does not promise a credit
        // total above 0.
        QCOMPARE(r.courses, 1);
        QCOMPARE(OGRGANO(h.ctx, QStringLiteral("20089999999")).average, Decimal());
        // GANODNM stores what it calculates even when all five values are 0: the check at the end
        // finds a row for the term. Code reading ogr.gano has to expect such rows of zeros.
        const GanoValues t = GANODNM(h.ctx, 2008, 1, StudentNumber::fromTextLenient(A), QStringLiteral("1"));
        QCOMPARE(t, (GanoValues{Decimal(), Decimal(), Decimal(), Decimal(), Decimal()}));
        QVERIFY(readGano(h, 2008, 1, A).isValid());
    }

    void graduateAverages()
    {
        FIXTURE(h, f);
        // Two graduates get the same five rows, one in unit 03 and one in unit 15, so that a
        // difference between their averages can only come from the unit's treatment of the 8xx
        // course and from the make-up result given to the first alone.
        const QString g03 = QStringLiteral("20050301004");
        const QString g15 = QStringLiteral("20051501004");
        const QString mez = QStringLiteral("ogr.MEZUNNOT1");
        f.student(g03, QStringLiteral("1"), QStringLiteral("ogr.MEZUNKIM1"));
        f.student(g15, QStringLiteral("1"), QStringLiteral("ogr.MEZUNKIM1"));
        f.offer(QStringLiteral("0301101"), 2005, 1, "4");
        // The last argument makes the course pass/fail. It still weighs 2 x 4.00 in the 4-point
        // average, but the 100-point average leaves it out together with its mark of 100.
        f.offer(QStringLiteral("0301102"), 2005, 1, "2", 2); // pass/fail
        f.offer(QStringLiteral("0301801"), 2006, 1, "3");
        f.offer(QStringLiteral("0301103"), 2005, 2, "3");
        f.offer(QStringLiteral("0301203"), 2006, 2, "3");
        f.equivalence(QStringLiteral("0301103"), QStringLiteral("0301203"));
        for (const QString &g : {g03, g15}) {
            // One Marks object is reused, with only basnot changed before each row. The 100-point
            // average works on this mark and the 4-point average on the grade passed beside it, so
            // the two have to be kept in mind separately when a row is changed.
            Fixture::Marks m;
            m.basnot = 80;
            f.row(g, QStringLiteral("0301101"), 2005, 1, "3", QStringLiteral("BB"), QStringLiteral("I"), m, mez);
            m.basnot = 100;
            f.row(g, QStringLiteral("0301102"), 2005, 1, "4", QStringLiteral("AA"), QStringLiteral("I"), m, mez);
            m.basnot = 55;
            f.row(g, QStringLiteral("0301801"), 2006, 1, "1", QStringLiteral("DD"), QStringLiteral("I"), m, mez);
            m.basnot = 40;
            f.row(g, QStringLiteral("0301103"), 2005, 2, "0.5", QStringLiteral("ED"), QStringLiteral("I"), m, mez);
            m.basnot = 71;
            f.row(g, QStringLiteral("0301203"), 2006, 2, "2", QStringLiteral("CC"), QStringLiteral("I"), m, mez);
        }
        // Raises the first graduate's 0301101 from 3.00 to 4.00 on the 4-point scale. The
        // 100-point average below still reckons this course with its mark of 80, so a make-up
        // result reaches one average and not the other.
        f.result("butnot", g03, QStringLiteral("0301101"), 2005, 1, "4", QStringLiteral("AA"));
        REQUIRE_FIXTURE(f);
        // Unit 03: 4 x 4.00 (make-up) + 2 x 4.00 + 3 x 2.00 = 30 / 9; the 8xx course left out.
        QCOMPARE(MEZGANO(h.ctx, g03).average, d("3.33"));
        // Unit 15: 4 x 3.00 + 2 x 4.00 + 3 x 1.00 + 3 x 2.00 = 29 / 12.
        QCOMPARE(MEZGANO(h.ctx, g15).average, d("2.42"));
        // 100-point: pass/fail and replaced courses left out, 8xx counted:
        // (4 x 80 + 3 x 55 + 3 x 71) / 10 = 69.8
        const GpaResult hsp = MEZGANOHSP(h.ctx, g03);
        // The weights are 4, 3 and 3: 320 + 165 + 213 = 698, divided by 10. The 8xx course is in
        // this sum although the same student's 4-point average leaves it out.
        QCOMPARE(hsp.average, d("69.8"));
        QCOMPARE(hsp.GANOSONUC, QStringLiteral("69.80"));
        // An enrolled student's average does not read the graduates' rows.
        QCOMPARE(OGRGANO(h.ctx, g03).courses, 0);
    }

    void article44Results()
    {
        // One course carries three different grades, 0 in the row, 2 as a single-course result and
        // 3.5 under article 44, beside a plain course of 2 credits at 1.00. The average tells
        // which was used: 16 / 6 = 2.67, 10 / 6 = 1.67, or 2 / 6 = 0.33 for the row.
        FIXTURE(h, f);
        f.student(S8, QStringLiteral("8"));
        f.offer(QStringLiteral("0502101"), 2011, 1, "4");
        f.offer(QStringLiteral("0502102"), 2011, 1, "2");
        f.row(S8, QStringLiteral("0502101"), 2011, 1, "0", QStringLiteral("FF"));
        f.result("teknot", S8, QStringLiteral("0502101"), 2011, 1, "2", QStringLiteral("CC"));
        f.article44(S8, QStringLiteral("0502101"), 2011, 1, "3.5", QStringLiteral("BA"));
        f.row(S8, QStringLiteral("0502102"), 2011, 1, "1", QStringLiteral("DD"));
        REQUIRE_FIXTURE(f);
        // The article-44 result comes before the single-course result: (4 x 3.5 + 2 x 1) / 6.
        QCOMPARE(OGRGANO(h.ctx, S8).average, d("2.67"));
        // The registration type is an argument here and is taken as passed, not looked up. The
        // same student with "1" in its place loses the article-44 grade, so a caller has to read
        // the type correctly before calling.
        QCOMPARE(GANODNM(h.ctx, 2011, 1, StudentNumber::fromTextLenient(S8), QStringLiteral("8")).DGANO, d("2.67"));
        // Registration type passed as another: the single-course result.
        QCOMPARE(GANODNM(h.ctx, 2011, 1, StudentNumber::fromTextLenient(S8), QStringLiteral("1")).DGANO, d("1.67"));
        // Set-wise the same.
        QList<GpaResult> all;
        // An empty selection takes in all students. The answer of exactly one result therefore
        // holds only as long as this test seeds rows for no second student.
        QVERIFY(cumulativeGpas(h.ctx, {}, GpaMode::All, 0, 0, [&](const StudentNumber &, const GpaResult &r) { all << r; }).ok());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().average, d("2.67"));

        // The final letter of a type-8 student: the article-44 letter; without one the lock
        // code of the student's unit decides.
        LetterEntry e;
        // The student is written twice, as text and as four numbers, and so is the course in three
        // parts. Both forms have to name the same keys as the seeded rows, or HARFNOTBUL would
        // look for results that do not exist.
        e.OGR_NUM = S8;
        e.KAYYIL = 2003;
        e.BIRKOD = 5;
        e.BOLKOD = 2;
        e.SIRNUM = 7;
        e.AKTYIL = 2011;
        e.DONEM = 1;
        e.DBIRKOD = 5;
        e.DBOLKOD = 2;
        e.DKOD = 101;
        e.VIZE = QStringLiteral("50");
        e.FINAL = QStringLiteral("50");
        e.BASNOT = QStringLiteral("50");
        e.HARFNOT = QStringLiteral("FF");
        // A marker no rule would produce. If it comes back, the entry's own letter was kept; any
        // other value, a blank one included, was set by HARFNOTBUL.
        e.YHARFNOT = QStringLiteral("??");
        h.ctx.scr.AKTYIL = 2011;
        h.ctx.scr.DONEM = 1;
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("3"), d("3"), QString(), QStringLiteral("I"), QStringLiteral("8")).YHARFNOT, QStringLiteral("BA"));
        // 0502102 has a row with DD but no article-44 result, so the search goes on to the lock
        // code. The four calls that follow use the same entry and differ only in the parameters
        // stored and in the working year.
        e.DKOD = 102;
        // no parameters: "99" keeps the entry's letter
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("3"), d("3"), QString(), QStringLiteral("I"), QStringLiteral("8")).YHARFNOT, QStringLiteral("??"));
        // With lock 12 stored for the entry's own term 20111, which is also the working term, the
        // letter has to be cleared: the marker is gone and the answer is blank.
        f.parameter(5, 2011, 1, QStringLiteral("12"));
        REQUIRE_FIXTURE(f);
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("3"), d("3"), QString(), QStringLiteral("I"), QStringLiteral("8")).YHARFNOT, QString());
        // Only the working year moves to 2012; the entry stays in 2011. The parameters are looked
        // up for the working year, so the lock stored for 2011 no longer applies and the answer
        // falls back to that of a missing row.
        h.ctx.scr.AKTYIL = 2012;
        // no parameters for the later working year
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("3"), d("3"), QString(), QStringLiteral("I"), QStringLiteral("8")).YHARFNOT, QStringLiteral("??"));
        f.parameter(5, 2012, 1, QStringLiteral("12"));
        REQUIRE_FIXTURE(f);
        // lock 12 with a later working year: the effective letter DD, passed as CC by the GPAs
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("3"), d("3"), QString(), QStringLiteral("I"), QStringLiteral("8")).YHARFNOT, QStringLiteral("CC"));
    }

    // The average does not depend on who asks; whether the user may see the student is a
    // separate question for the window.
    void accessIsTheWindowsDecision()
    {
        FIXTURE(h, f);
        workedStudent(f);
        f.department(5, 2, QStringLiteral("0502"));
        f.department(12, 1, QStringLiteral("1201"));
        REQUIRE_FIXTURE(f);
        const GpaResult all = OGRGANO(h.ctx, A);
        QVERIFY(canReachStudent(h.ctx, A));
        // Nothing but the user changes between the calls. Student A belongs to unit 5, so a user
        // of unit 12 may not reach him and one of unit 5 may, yet the average comes out the same
        // for both. A caller that must not show the figure has to ask canReachStudent itself.
        login(h, QStringLiteral("MEHMET"), 12);
        QVERIFY(!canReachStudent(h.ctx, A));
        QCOMPARE(OGRGANO(h.ctx, A).average, all.average);
        login(h, QStringLiteral("Q"), 5);
        QVERIFY(canReachStudent(h.ctx, A));
        QCOMPARE(OGRGANO(h.ctx, A).average, all.average);
        QCOMPARE(OGRGANO(h.ctx, A, GpaMode::Term, 2009, 2).average, d("2.13"));
    }

    // ------------------------------------------------------------ term GPA rows

    void termRowsOverFourTerms()
    {
        FIXTURE(h, f);
        workedStudent(f);
        secondStudent(f);
        REQUIRE_FIXTURE(f);
        // KRETOP and AOTOP are the term's credits and points, DGANO their quotient. AGANO divides
        // the running sums over the terms so far, retaken courses counted each time: for 20082 it
        // is 9.5 / 9 = 1.06. MGANO is the average up to the term with replaced attempts dropped,
        // which is why it stands at 1.79 there.
        const struct {
            int year, term;
            const char *kretop, *aotop, *dgano, *agano, *mgano;
        } expected[] = {
            {2008, 1, "7", "7.5", "1.07", "1.07", "1.07"},
            {2008, 2, "2", "2", "1", "1.06", "1.79"},
            // 1.5 x 0.25 makes the points 15.375: AOTOP 15.38, and AGANO runs over the
            // rounded sums: 24.88 / 15.5 = 1.605 (the unrounded 24.875 would give 1.60)
            {2009, 1, "6.5", "15.38", "2.37", "1.61", "2.51"},
            {2009, 2, "8", "17", "2.13", "1.78", "2.51"},
        };
        // The builder keeps the running totals behind AGANO from call to call. One builder has to
        // serve the whole list, and the terms of a student have to be passed in ascending order,
        // as the expected table has them.
        GpaListBuilder builder;
        QList<GpaListEntry> list;
        QString previous;
        int say = 0;
        for (const auto &x : expected) {
            // The fourth argument names the student of the entry before. It is empty at first, so
            // the totals start at zero; from the second term on it equals A and the totals carry
            // on.
            list << builder.GANOHSP(h.ctx, Decimal(++say), A, previous, x.year, x.term);
            previous = A;
        }
        // The second student restarts the running totals: its first AGANO is its DGANO.
        list << builder.GANOHSP2(h.ctx, Decimal(++say), B, previous, 2008, 1);
        // Now the previous student is B himself, so 20082 adds to 20081: 20 + 6 points over 7 + 2
        // credits, 2.89. Passing another number here would restart the totals and make AGANO equal
        // to the 3.00 of the term.
        list << builder.GANOHSP2(h.ctx, Decimal(++say), B, B, 2008, 2);
        QCOMPARE(list.size(), 6);
        for (int i = 0; i < 4; ++i) {
            const GpaListEntry &e = list[i];
            const auto &x = expected[i];
            const QString what = QStringLiteral("%1%2").arg(x.year).arg(x.term);
            QVERIFY2(e.KRETOP == d(x.kretop) && e.AOTOP == d(x.aotop) && e.DGANO == d(x.dgano), qPrintable(what));
            QVERIFY2(e.AGANO == d(x.agano), qPrintable(what + QStringLiteral(" AGANO ") + e.AGANO.toString()));
            QVERIFY2(e.MGANO == d(x.mgano), qPrintable(what + QStringLiteral(" MGANO ") + e.MGANO.toString()));
            QCOMPARE(e.OGR_NUM, A);
            QCOMPARE(e.SAY, Decimal(i + 1));
            // GANODNM stored the term values at once.
            const db::Record g = readGano(h, x.year, x.term, A);
            QVERIFY(g.isValid());
            // The stored points are the rounded ones, 15.38 for 20091 and not 15.375. This is also
            // the figure the running total uses, so list and table stay in agreement.
            QCOMPARE(g.decimal(QStringLiteral("AOTOP")), d(x.aotop));
            QCOMPARE(g.text(QStringLiteral("LOG")), QStringLiteral("AHMET&") + today(h) + QStringLiteral("&GANO(GANODNM)"));
        }
        // B in 20081: (4 x 2 + 3 x 4) / 7
        QCOMPARE(list[4].DGANO, d("2.86"));
        QCOMPARE(list[4].AGANO, list[4].DGANO);
        // The expected value is taken from the entries themselves, points first and credits
        // second, so it checks the carry-over between the two calls and not the term sums.
        QCOMPARE(list[5].AGANO, average(list[4].AOTOP + list[5].AOTOP, list[4].KRETOP + list[5].KRETOP));

        // The set-wise run answers the same rows.
        QList<TermRow> rows;
        // Only 20091 is asked for, yet AGANO has to be 1.61, which needs the sums of the two
        // earlier terms as well. The run must therefore look further back than the term it hands
        // over.
        QVERIFY(termRows(h.ctx, {}, 2009, 1, [&](const TermRow &t) { rows << t; }).ok());
        QCOMPARE(rows.size(), 1); // B has no rows in 20091
        QCOMPARE(rows[0].ogr, StudentNumber::fromTextLenient(A));
        QCOMPARE(rows[0].values, (GanoValues{d("6.5"), d("15.38"), d("2.37"), d("1.61"), d("2.51")}));
        rows.clear();
        // The selection is entry year, unit and department, which fits both students. A comes
        // first and B second, so rows[1] is compared with the last entry of the list.
        QVERIFY(termRows(h.ctx, {2008, 5, 2}, 2008, 2, [&](const TermRow &t) { rows << t; }).ok());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].values, (GanoValues{list[5].KRETOP, list[5].AOTOP, list[5].DGANO, list[5].AGANO, list[5].MGANO}));
        QVERIFY2(h.ui.shown.isEmpty(), qPrintable(h.ui.texts().join(u'|')));
    }

    // Follows one stored row through its writers. GANODNM writes KRETOP, AOTOP and DGANO, whereas
    // GANOKYDT and GANOKYDT2 store the complete entry and keep a trail of users in USR. Each step
    // reads the row back, and the steps build on each other, so their order cannot be changed.
    void storingGpaRows()
    {
        FIXTURE(h, f);
        workedStudent(f);
        REQUIRE_FIXTURE(f);
        GpaListBuilder builder;
        GpaListEntry e = builder.GANOHSP(h.ctx, Decimal(1), A, QString(), 2008, 1);
        // GANODNM added the row with its three values only.
        db::Record g = readGano(h, 2008, 1, A);
        QCOMPARE(g.text(QStringLiteral("USR")), QString());
        QCOMPARE(g.decimal(QStringLiteral("AGANO")), Decimal());

        // GANOHSP has already caused a row to be stored. It is removed so that GANOKYDT has to add
        // one: an added row gets USR as "G" and the user name, without date and without the label
        // passed in.
        h.db->exec(QStringLiteral("DELETE FROM ogr.gano"));
        QVERIFY(GANOKYDT(h.ctx, e, QStringLiteral("GANO")));
        g = readGano(h, 2008, 1, A);
        QCOMPARE(g.text(QStringLiteral("USR")), QStringLiteral("GAHMET"));
        QCOMPARE(g.date(QStringLiteral("TARIH")), h.ctx.clock.today());
        QCOMPARE(g.decimal(QStringLiteral("DGANO")), d("1.07"));
        QCOMPARE(g.text(QStringLiteral("LOG")), QStringLiteral("AHMET&") + today(h) + QStringLiteral("&dersnot(GANOKYDT)"));

        login(h, QStringLiteral("MEHMET"));
        // A value that no calculation here gives. It shows that the entry is stored as passed, and
        // later that GANODNM leaves the column alone.
        e.AGANO = d("3.21");
        QVERIFY(GANOKYDT2(h.ctx, e, QStringLiteral("BAGIL")));
        g = readGano(h, 2008, 1, A);
        // A change keeps the first part, which names who added the row, and puts the latest user,
        // date and label behind it. LOG in contrast is replaced as a whole and also names the
        // function that wrote it.
        QCOMPARE(g.text(QStringLiteral("USR")), QStringLiteral("GAHMET&MEHMET&") + today(h) + QStringLiteral("&BAGIL"));
        QCOMPARE(g.decimal(QStringLiteral("AGANO")), d("3.21"));
        QCOMPARE(g.text(QStringLiteral("LOG")), QStringLiteral("MEHMET&") + today(h) + QStringLiteral("&dersnot(GANOKYDT2)"));
        login(h, QStringLiteral("ZEYNEP"));
        // A long label is cut to the column.
        QVERIFY(GANOKYDT(h.ctx, e, QStringLiteral("BİR ÇOK DEĞERLENDİRMENİN ARDINDAN YAPILAN KAYIT")));
        g = readGano(h, 2008, 1, A);
        // MEHMET is gone, since only the first part and the latest change are kept. The expected
        // text has 49 characters: 14 for the two names with their separators, 10 for the date, 1
        // for the separator and 24 for what is left of the label. Another user name would move the
        // cut.
        QCOMPARE(g.text(QStringLiteral("USR")), QStringLiteral("GAHMET&ZEYNEP&") + today(h) + QStringLiteral("&BİR ÇOK DEĞERLENDİRMENİN"));

        // GANODNM changes the three term values and keeps the rest.
        h.db->exec(QStringLiteral("UPDATE ogr.gano SET DGANO = 0, KRETOP = 0"));
        // DGANO and KRETOP were set to 0 just before, so the values 1.07 and 7 found afterwards
        // must have been written by this call, while AGANO, USR and TARIH have to be as the last
        // GANOKYDT left them.
        GANODNM(h.ctx, 2008, 1, StudentNumber::fromTextLenient(A), QStringLiteral("1"));
        g = readGano(h, 2008, 1, A);
        QCOMPARE(g.decimal(QStringLiteral("DGANO")), d("1.07"));
        QCOMPARE(g.decimal(QStringLiteral("KRETOP")), d("7"));
        QCOMPARE(g.decimal(QStringLiteral("AGANO")), d("3.21"));
        QVERIFY(g.text(QStringLiteral("USR")).startsWith(QStringLiteral("GAHMET&ZEYNEP")));
        QCOMPARE(g.date(QStringLiteral("TARIH")), h.ctx.clock.today());

        // No text column of a written row is NULL.
        QVariant nulls;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE USR IS NULL OR LOG IS NULL"), {}, &nulls).ok());
        QCOMPARE(nulls.toInt(), 0);
        QVERIFY(h.ui.shown.isEmpty());
    }

    // Separates the readers of ogr.gano: GANOYUK gives back what is stored or zeros, while
    // OGRGANOBUL calculates the value when the term has no row. One row with an MGANO that the
    // course rows could not give makes it visible which of the two happened.
    void storedValues()
    {
        FIXTURE(h, f);
        workedStudent(f);
        REQUIRE_FIXTURE(f);
        const StudentNumber a = StudentNumber::fromTextLenient(A);
        // A stored row of a later term only.
        GpaListEntry later;
        later.AKTYIL = 2009;
        later.DONEM = 2;
        later.OGR_NUM = A;
        later.KAYYIL = a.KAYYIL;
        later.BIRKOD = a.BIRKOD;
        later.BOLKOD = a.BOLKOD;
        later.SIRNUM = a.SIRNUM;
        later.KRETOP = d("8");
        later.AOTOP = d("17");
        later.DGANO = d("2.13");
        later.AGANO = d("1.78");
        later.MGANO = d("3.99"); // as stored, whatever the rows say
        QVERIFY(GANOKYDT(h.ctx, later, QStringLiteral("T")));

        QCOMPARE(GANOYUK(h.ctx, 2009, 2, a), (GanoValues{d("8"), d("17"), d("2.13"), d("1.78"), d("3.99")}));
        // An all-zero StudentNumber with the text form beside it finds the same row, so in this
        // call the student is taken from the text.
        QCOMPARE(GANOYUK(h.ctx, 2009, 2, StudentNumber{}, A), GANOYUK(h.ctx, 2009, 2, a));
        QCOMPARE(GANOYUK(h.ctx, 2009, 1, a), GanoValues{});

        // The last argument picks the column: 0 and 2 answer MGANO, 1 answers DGANO, and -1
        // answers 0 even though the row exists.
        QCOMPARE(OGRGANOBUL(h.ctx, 2009, 2, a, 0), d("3.99"));
        QCOMPARE(OGRGANOBUL(h.ctx, 2009, 2, a, 2), d("3.99"));
        QCOMPARE(OGRGANOBUL(h.ctx, 2009, 2, a, 1), d("2.13"));
        QCOMPARE(OGRGANOBUL(h.ctx, 2009, 2, a, -1), Decimal());
        // A term without a row answers that term's value, never the later row's.
        QCOMPARE(OGRGANOBUL(h.ctx, 2008, 2, a, 0), d("1.79"));
        // There is no row for 20082, so DGANO is worked out from the course rows: 0502103 alone, 2
        // x 1.00 over 2 credits. The stored 2.13 of 20092 must not be used as a substitute.
        QCOMPARE(OGRGANOBUL(h.ctx, 2008, 2, a, 1), d("1"));
        // Student B has no rows in this test, because secondStudent is not called, so there is
        // nothing stored and nothing to calculate and the answer is 0.
        QCOMPARE(OGRGANOBUL(h.ctx, 2008, 2, StudentNumber::fromTextLenient(B), 0), Decimal());
        QVERIFY(h.ui.shown.isEmpty());
    }

    void storeTermRowsIsolatesFailures()
    {
        FIXTURE(h, f);
        workedStudent(f);
        secondStudent(f);
        REQUIRE_FIXTURE(f);
        QList<TermRow> rows;
        QVERIFY(termRows(h.ctx, {}, 2008, 1, [&](const TermRow &t) { rows << t; }).ok());
        // The set-wise run gives A and then B. After the insertion below the list is A, A, B, so
        // rows[2] is B, the student behind the duplicate, whose row must still be written.
        QCOMPARE(rows.size(), 2);
        // The same student twice in one list: its second add fails; the batch is written
        // again student by student and only that write is lost.
        rows.insert(1, rows[0]);
        const TermStoreReport report = storeTermRows(h.ctx, rows, QStringLiteral("TOPLU"));
        // Two rows are stored, one for each student, and the one failure begins with the number of
        // the student it belongs to. The user is told once for the run.
        QCOMPARE(report.stored, 2);
        QCOMPARE(report.failures.size(), 1);
        QVERIFY(report.failures.first().startsWith(A));
        QCOMPARE(h.ui.shown.size(), 1);
        QVERIFY(readGano(h, 2008, 1, A).isValid());
        QCOMPARE(readGano(h, 2008, 1, B).decimal(QStringLiteral("MGANO")), rows[2].values.MGANO);
        QCOMPARE(readGano(h, 2008, 1, B).text(QStringLiteral("USR")), QStringLiteral("GAHMET"));
        // Written again: changes, with the label.
        h.ui.clear();
        // Taking the duplicate out leaves one entry for each student. Both rows exist by now, so
        // the second run changes them instead of adding, and only then does the label appear in
        // USR.
        rows.removeAt(1);
        QCOMPARE(storeTermRows(h.ctx, rows, QStringLiteral("TOPLU")).stored, 2);
        QCOMPARE(readGano(h, 2008, 1, B).text(QStringLiteral("USR")), QStringLiteral("GAHMET&AHMET&") + today(h) + QStringLiteral("&TOPLU"));
        QVERIFY(h.ui.shown.isEmpty());
    }

    // ------------------------------------------------------------ final letter stored

    void finalLetterStored()
    {
        // TUSR is seeded in three forms, because YHNKYDT keeps what stands before the first
        // separator and replaces the rest: a history with an earlier change, a blank one, and one
        // without a separator, which is kept whole.
        FIXTURE(h, f);
        Fixture::Marks relative;
        relative.tusr = QStringLiteral("T-VELI&VELI&01/02/2011&*BAGIL");
        f.row(A, QStringLiteral("0502101"), 2010, 1, "1", QStringLiteral("DD"), QStringLiteral("I"), relative);
        f.row(A, QStringLiteral("0502102"), 2010, 1, "1", QStringLiteral("DD"));
        Fixture::Marks plain;
        plain.tusr = QStringLiteral("23-ALI");
        f.row(B, QStringLiteral("0502101"), 2010, 1, "1", QStringLiteral("DD"), QStringLiteral("I"), plain);
        REQUIRE_FIXTURE(f);
        // Builds an entry that names its course row by the parts of student number and code, with
        // the term fixed to 20101 like the seeded rows. The marks stay unset, since YHNKYDT is
        // checked here only for the letter and the history it stores.
        auto entry = [](const QString &ogrno, const QString &code, const char *letter) {
            LetterEntry e;
            const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
            const CourseCode c = CourseCode::fromTextLenient(code);
            e.OGR_NUM = ogrno;
            e.KAYYIL = s.KAYYIL;
            e.BIRKOD = s.BIRKOD;
            e.BOLKOD = s.BOLKOD;
            e.SIRNUM = s.SIRNUM;
            e.DBIRKOD = c.DBIRKOD;
            e.DBOLKOD = c.DBOLKOD;
            e.DKOD = c.DKOD;
            e.AKTYIL = 2010;
            e.DONEM = 1;
            e.YHARFNOT = QString::fromLatin1(letter);
            return e;
        };
        // The part YHNKYDT puts behind the first element of the history, with an asterisk before
        // the label. It begins with the separator, so a blank history comes out as this text
        // alone.
        const QString stamp = QStringLiteral("&AHMET&") + today(h) + QStringLiteral("&*HNYENIDEG");
        QVERIFY(YHNKYDT(h.ctx, entry(A, QStringLiteral("0502101"), "CC"), QStringLiteral("HNYENIDEG")));
        db::Record r = readRow(h, key(A, 2010, 1, QStringLiteral("0502101")));
        QCOMPARE(r.text(QStringLiteral("YHARFNOT")), QStringLiteral("CC"));
        // The final letter goes into YHARFNOT only. HARFNOT, the letter of the row before the
        // decision, has to stay at DD.
        QCOMPARE(r.text(QStringLiteral("HARFNOT")), QStringLiteral("DD"));
        QCOMPARE(r.text(QStringLiteral("TUSR")), QStringLiteral("T-VELI") + stamp);
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("AHMET&") + today(h) + QStringLiteral("&DERSNOT(YHNKYDT)"));
        QVERIFY(YHNKYDT(h.ctx, entry(A, QStringLiteral("0502102"), "FF"), QStringLiteral("HNYENIDEG")));
        QCOMPARE(readRow(h, key(A, 2010, 1, QStringLiteral("0502102"))).text(QStringLiteral("TUSR")), stamp); // empty history
        QVERIFY(YHNKYDT(h.ctx, entry(B, QStringLiteral("0502101"), "CC"), QStringLiteral("HNYENIDEG")));
        QCOMPARE(readRow(h, key(B, 2010, 1, QStringLiteral("0502101"))).text(QStringLiteral("TUSR")), QStringLiteral("23-ALI") + stamp);
        // A blank decision is stored blank, not NULL.
        LetterEntry blank = entry(A, QStringLiteral("0502102"), "");
        // Replaced by a null QString, which Qt keeps apart from an empty one. Passed on as it is,
        // it could end up as NULL in the column, and the count below would find it.
        blank.YHARFNOT = QString();
        QVERIFY(YHNKYDT(h.ctx, blank, QStringLiteral("HNYENIDEG")));
        QVariant nulls;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE YHARFNOT IS NULL OR TUSR IS NULL OR LOG IS NULL"), {}, &nulls).ok());
        QCOMPARE(nulls.toInt(), 0);
        QVERIFY(h.ui.shown.isEmpty());

        // A missing row: the message, nothing written.
        QVERIFY(!YHNKYDT(h.ctx, entry(A, QStringLiteral("0502109"), "CC"), QStringLiteral("X")));
        // The message names the student and the course code so that the row can be found. The call
        // also returns false, which is how a caller learns that nothing was stored.
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("err:35 20080502001nolu öğrencinin kaydına ulaşılamadı...(YHNKYDT) derkod:0502109")});

        // A list: each entry on its own. B's missing row writes nothing, B's other letter and
        // A's letters are stored; the one entry passed over is the run's one box.
        h.ui.clear();
        const StoreReport report = storeLetters(h.ctx,
                                                {entry(A, QStringLiteral("0502101"), "BB"), entry(B, QStringLiteral("0502101"), "AA"),
                                                 entry(A, QStringLiteral("0502102"), "BA"), entry(B, QStringLiteral("0502109"), "AA")},
                                                QStringLiteral("TOPLU"));
        // A missing row counts as skipped and not as a failure: the four entries end as three
        // stored and one skipped. A caller that looks only at failures would not notice that a
        // letter has no row to go to.
        QCOMPARE(report.stored, 3);
        QVERIFY(report.failures.isEmpty());
        const QString missing = QStringLiteral("err:35 20080502002nolu öğrencinin kaydına ulaşılamadı...(YHNKYDT) derkod:0502109");
        QCOMPARE(report.skipped, QStringList{missing});
        QCOMPARE(h.ui.texts(), QStringList{missing});
        QVERIFY(h.ui.summaries.isEmpty());
        QCOMPARE(readRow(h, key(A, 2010, 1, QStringLiteral("0502101"))).text(QStringLiteral("YHARFNOT")), QStringLiteral("BB"));
        QCOMPARE(readRow(h, key(A, 2010, 1, QStringLiteral("0502102"))).text(QStringLiteral("YHARFNOT")), QStringLiteral("BA"));
        QCOMPARE(readRow(h, key(B, 2010, 1, QStringLiteral("0502101"))).text(QStringLiteral("YHARFNOT")), QStringLiteral("AA"));
    }

    // The letters of the two courses are FF in their rows, so CC and BB can only have come from
    // the make-up and summer tables. The marks in the entry are set to suit the kind of result
    // being looked for.
    void finalLetterReadsResults()
    {
        FIXTURE(h, f);
        f.row(A, QStringLiteral("0502101"), 2010, 1, "0", QStringLiteral("FF"));
        f.result("butnot", A, QStringLiteral("0502101"), 2010, 1, "2", QStringLiteral("CC"));
        f.row(A, QStringLiteral("0502102"), 2010, 1, "0", QStringLiteral("FF"));
        f.result("YAZ", A, QStringLiteral("0502102"), 2010, 1, "3", QStringLiteral("BB"));
        REQUIRE_FIXTURE(f);
        LetterEntry e;
        e.OGR_NUM = A;
        e.KAYYIL = 2008;
        e.BIRKOD = 5;
        e.BOLKOD = 2;
        e.SIRNUM = 1;
        e.AKTYIL = 2010;
        e.DONEM = 1;
        e.DBIRKOD = 5;
        e.DBOLKOD = 2;
        e.DKOD = 101;
        e.VIZE = QStringLiteral("40");
        e.FINAL = QStringLiteral("45");
        e.BUT = QStringLiteral("60");
        e.BASNOT = QStringLiteral("45");
        e.HARFNOT = QStringLiteral("FF");
        // the make-up letter
        LetterEntry q = HARFNOTBUL(h.ctx, e, d("1"), d("1"), QString(), QStringLiteral("I"), QStringLiteral("1"));
        QCOMPARE(q.YHARFNOT, QStringLiteral("CC"));
        QCOMPARE(q.ST, QStringLiteral("X"));
        // registration type 0: the make-up row again, through step 5
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("1"), d("1"), QString(), QStringLiteral("I"), QString()).YHARFNOT, QStringLiteral("CC"));
        // the summer letter
        e.DKOD = 102;
        // The entry is turned from the make-up case into the summer case: the make-up mark has to
        // be cleared and the summer mark set, and the course changed to the one that has a summer
        // result.
        e.BUT = QString();
        e.YAZ = d("75");
        QCOMPARE(HARFNOTBUL(h.ctx, e, d("1"), d("1"), QString(), QStringLiteral("I"), QStringLiteral("4")).YHARFNOT, QStringLiteral("BB"));
        QVERIFY(h.ui.shown.isEmpty());
    }

    // ------------------------------------------------------------ lookups

    void historyLookups()
    {
        // All lookups work on one set of rows, seeded so that a wrong order or a missing condition
        // would give another answer than the expected one. None of them may show a message when
        // nothing is found.
        FIXTURE(h, f);
        f.operation(A, 2011, 1, QStringLiteral("K01"), QDate(2011, 9, 12));
        // Three weeks after K01 in the same term. KISLHARF answers the first letter of the latest
        // code, D, so the student does not count as registered in 20111, whereas Y01 in 20112
        // makes him so.
        f.operation(A, 2011, 1, QStringLiteral("D02"), QDate(2011, 10, 3));
        f.operation(A, 2011, 2, QStringLiteral("Y01"), QDate(2012, 2, 10));
        f.parameter(5, 2011, 1, QStringLiteral("12"));
        f.row(A, QStringLiteral("0502101"), 2009, 2, "0", QStringLiteral("FF"));
        f.row(A, QStringLiteral("0502101"), 2010, 1, "0", QStringLiteral("FF"), QStringLiteral("A"));
        f.row(A, QStringLiteral("0502101"), 2011, 1, "3", QStringLiteral("BB"), QStringLiteral("Y"));
        // A second-branch row lies in its own table. DNOTSONDON for 2010 still answers 20092
        // although this row is of 20102, and YANSONDON finds it.
        f.row(A, QStringLiteral("0502101"), 2010, 2, "3", QStringLiteral("BB"), QStringLiteral("I"), {}, QStringLiteral("ogr.YANDAL1"));
        f.equivalence(QStringLiteral("0502103"), QStringLiteral("0502203"), 2009, 1);
        // Seeded second and with the later year, yet it is the answer for 0502203, because 003
        // comes before 103. Neither the order of insertion nor the term decides.
        f.equivalence(QStringLiteral("0502003"), QStringLiteral("0502203"), 2010, 1);
        f.exec(QStringLiteral("INSERT INTO ogr.yazwebders (OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD, AKTYIL, DONEM, SINAVI, DISUNIVER) "
                              "VALUES (?, 5, 2, 0, 101, 2011, 3, ?, '')"),
               {A, 75.0});
        // The same kind of row with an exam mark of 0. YAZWEBNOTVAR answers 0 for it and 1 for the
        // course with 75, so the mere presence of a row is not enough.
        f.exec(QStringLiteral("INSERT INTO ogr.yazwebders (OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD, AKTYIL, DONEM, SINAVI, DISUNIVER) "
                              "VALUES (?, 5, 2, 0, 102, 2011, 3, 0, '')"),
               {A});
        REQUIRE_FIXTURE(f);
        // the last operation of the term by date: frozen after registering
        QCOMPARE(KISLHARF(h.ctx, A, 2011, 1), QStringLiteral("D"));
        QCOMPARE(KISLHARF(h.ctx, A, 2011, 2), QStringLiteral("Y"));
        QCOMPARE(KISLHARF(h.ctx, A, 2012, 1), QString());
        QVERIFY(!isRegisteredLetter(KISLHARF(h.ctx, A, 2011, 1)));
        QVERIFY(isRegisteredLetter(KISLHARF(h.ctx, A, 2011, 2)));

        QCOMPARE(PRMKILIT(h.ctx, 2011, 1, 5), QStringLiteral("12"));
        // The lock code is found only for the exact year, term and unit. For another term or
        // another unit the answer is "99", which HARFNOTBUL treats as no lock.
        QCOMPARE(PRMKILIT(h.ctx, 2011, 2, 5), QStringLiteral("99"));
        QCOMPARE(PRMKILIT(h.ctx, 2011, 1, 6), QStringLiteral("99"));

        const CourseCode c101 = CourseCode::fromTextLenient(u"0502101");
        QCOMPARE(DNOTSONDON(h.ctx, A, c101, 2010), QStringLiteral("20092")); // 20101 is of status A
        QCOMPARE(DNOTSONDON(h.ctx, A, c101, 2011), QStringLiteral("20111"));
        // The year is an upper limit that includes itself, and the answer is year and term written
        // together. Before the first attempt, and for a course never taken, it is "0", so callers
        // can compare without a separate check.
        QCOMPARE(DNOTSONDON(h.ctx, A, c101, 2008), QStringLiteral("0"));
        QCOMPARE(DNOTSONDON(h.ctx, A, CourseCode::fromTextLenient(u"0502999"), 2012), QStringLiteral("0"));
        QCOMPARE(YANSONDON(h.ctx, A, c101, 2012), QStringLiteral("20102"));

        QCOMPARE(ESDILKDERS(h.ctx, QStringLiteral("0502203")), QStringLiteral("0502003")); // ordered by course number
        // Nothing is replaced by 0502103 itself, and the answer for that is the letter y instead
        // of a blank text.
        QCOMPARE(ESDILKDERS(h.ctx, QStringLiteral("0502103")), QStringLiteral("y"));

        QCOMPARE(YAZWEBNOTVAR(h.ctx, A, c101, 2011), 1);
        QCOMPARE(YAZWEBNOTVAR(h.ctx, A, CourseCode::fromTextLenient(u"0502102"), 2011), 0);
        QCOMPARE(YAZWEBNOTVAR(h.ctx, A, c101, 2010), 0);
        QVERIFY(h.ui.shown.isEmpty());
    }

    void courseListCarriesMidterm()
    {
        FIXTURE(h, f);
        Fixture::Marks m45, m60, mD, m30;
        m45.vize = QStringLiteral("45");
        m60.vize = QStringLiteral("60");
        // The midterm column also holds letters that are codes. This one cannot be read as a
        // number and tests what happens to VIZENOTU then.
        mD.vize = QStringLiteral("D");
        m30.vize = QStringLiteral("30");
        // X = 0502103 (2008, midterm 45) replaced by Y = 0502203 (2010, midterm 60)
        f.row(A, QStringLiteral("0502103"), 2008, 1, "1", QStringLiteral("DD"), QStringLiteral("I"), m45);
        f.row(A, QStringLiteral("0502203"), 2010, 1, "3", QStringLiteral("BB"), QStringLiteral("I"), m60);
        f.equivalence(QStringLiteral("0502103"), QStringLiteral("0502203"));
        // a retake under the same code: a later number replaces, a later code does not
        f.row(A, QStringLiteral("0502104"), 2008, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), m30);
        // The three attempts of 0502104 carry 30, 45 and then a code. The 45 replaces the 30 and
        // survives the code, so the list shows 45.
        f.row(A, QStringLiteral("0502104"), 2009, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), m45);
        f.row(A, QStringLiteral("0502104"), 2010, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), mD);
        f.row(B, QStringLiteral("0502103"), 2008, 1, "1", QStringLiteral("DD"), QStringLiteral("I"), m45);
        f.row(B, QStringLiteral("0502203"), 2010, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), mD);
        REQUIRE_FIXTURE(f);
        QList<CourseListEntry> list = OGRDERSLST(h.ctx, A, QStringLiteral("0502203"));
        // The five rows of student A come down to three entries, one for each course code. The
        // replaced course keeps its place under its own code in ORTDERKOD, while DERSKOD names the
        // replacement, the asterisk marks the exchange, and the midterm is that of the
        // replacement.
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].ORTDERKOD, QStringLiteral("0502103"));
        QCOMPARE(list[0].DERSKOD, QStringLiteral("0502203"));
        QCOMPARE(list[0].YILDIZ, QStringLiteral("*"));
        QCOMPARE(list[0].VIZENOTU, d("60"));
        QCOMPARE(list[1].ORTDERKOD, QStringLiteral("0502104"));
        QCOMPARE(list[1].VIZENOTU, d("45"));
        QCOMPARE(list[2].DERSKOD, QStringLiteral("0502203"));
        QCOMPARE(list[2].YILDIZ, QString());
        // the latest attempt's midterm is a code: 0
        list = OGRDERSLST(h.ctx, B, QStringLiteral("0502203"));
        // Student B also goes from 45 to a code, but by way of the replacing course. There the
        // older 45 is not carried over and the value is 0, unlike the retake under one code above.
        QCOMPARE(list[0].DERSKOD, QStringLiteral("0502203"));
        QCOMPARE(list[0].VIZENOTU, Decimal());
    }

    // ------------------------------------------------------------ tables of letters and pairs

    void letterAndConversionTables()
    {
        // Pins down how the two lookup tables are searched: which values are rounded first, which
        // of several matching rows wins, and what is answered when none matches. Order of
        // insertion is part of the test data, so rows cannot be sorted or moved here.
        FIXTURE(h, f);
        f.letterRow("0", "100", "0", "100", QStringLiteral("CC"), "2");
        f.letterRow("60", "70", "50", "59.99", QStringLiteral("BB"), "3");
        f.letterRow("60", "70", "60", "100", QStringLiteral("AA"), "4");
        f.letterRow("65", "65", "50", "55", QStringLiteral("BA"), "3.5");
        f.pair("78.4", "2.74");
        f.pair("78.5", "2.75");
        f.pair("80", "3");
        f.pair("80.1", "3");
        REQUIRE_FIXTURE(f);
        // The first value is rounded to a whole number, 64.5 to 65, so the narrow row from 65 to
        // 65 matches. The rows for CC and BB match too; the last one in the table wins.
        QCOMPARE(BAGILHARF(h.ctx, d("64.5"), d("52.345")), QStringLiteral("3.50 (BA)"));
        // 64.4 becomes 64 and misses the narrow row. The second value is rounded to two decimals,
        // 59.995 to 60.00, which lifts it out of the range ending at 59.99 and into the one that
        // starts at 60. Without the rounding it would fall into the gap between both.
        QCOMPARE(BAGILHARF(h.ctx, d("64.4"), d("59.995")), QStringLiteral("4.00 (AA)"));
        QCOMPARE(BAGILHARF(h.ctx, d("80"), d("52")), QStringLiteral("2.00 (CC)"));
        // No range reaches 101, so not even the widest row matches, and the answer is blank
        // without a message.
        QCOMPARE(BAGILHARF(h.ctx, d("101"), d("52")), QString());
        const LetterTable table = LetterTable::load(*h.db);
        QCOMPARE(table.rows().size(), 4);
        QCOMPARE(table.rows().last().HNOT, QStringLiteral("BA"));
        QCOMPARE(table.rows()[1].NOT2, d("59.99"));

        // The mark is rounded to one decimal before the search: 78.46 becomes 78.5 and finds 2.75,
        // while 78.44 becomes 78.4 and finds 2.74.
        QCOMPARE(YUZDORT(h.ctx, d("78.46")), QStringLiteral("2.75"));
        QCOMPARE(YUZDORT(h.ctx, d("78.44")), QStringLiteral("2.74"));
        QCOMPARE(YUZDORT(h.ctx, d("80")), QStringLiteral("3.00"));
        QVERIFY(h.ui.shown.isEmpty());
        // YUZDORT answers a mark without a pair with this text and shows a message. DORTYUZ, the
        // way back, answers blank for the same situation and stays silent. A caller has to tell
        // both from a real grade.
        QCOMPARE(YUZDORT(h.ctx, d("50")), QStringLiteral("!!!!"));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Bir Hata Oluştu")});
        h.ui.clear();
        QCOMPARE(DORTYUZ(h.ctx, d("3")), QStringLiteral("80.1")); // the last of two matches
        QCOMPARE(DORTYUZ(h.ctx, d("2.75")), QStringLiteral("78.5"));
        // Taken as it is: rounded to two decimals it would have met one of the pairs 2.74 and
        // 2.75.
        QCOMPARE(DORTYUZ(h.ctx, d("2.745")), QString());
        QCOMPARE(DORTYUZ(h.ctx, d("1")), QString());
        QVERIFY(h.ui.shown.isEmpty());
    }

    // A blank text column and a NULL one are selected alike on both engines: only an "A"
    // leaves a row out of the term GPA.
    void blankAndNullSelectAlike()
    {
        // In SQL a comparison of NULL with 'A' is neither true nor false, so a plain "not equal"
        // would drop the first row. The inserts are written out by hand to get NULL, blank and 'A'
        // into ILKDUR exactly as needed.
        FIXTURE(h, f);
        f.offer(QStringLiteral("0502101"), 2010, 1, "2");
        f.offer(QStringLiteral("0502102"), 2010, 1, "2");
        f.offer(QStringLiteral("0502103"), 2010, 1, "2");
        f.exec(QStringLiteral("INSERT INTO ogr.DERSALMA1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, ILKDUR, NOT4, HARFNOT) "
                              "VALUES (2008, 5, 2, 1, 5, 2, 101, 2010, 1, NULL, 4, NULL)"));
        f.exec(QStringLiteral("INSERT INTO ogr.DERSALMA1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, ILKDUR, NOT4, HARFNOT) "
                              "VALUES (2008, 5, 2, 1, 5, 2, 102, 2010, 1, '', 2, '')"));
        f.exec(QStringLiteral("INSERT INTO ogr.DERSALMA1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, ILKDUR, NOT4, HARFNOT) "
                              "VALUES (2008, 5, 2, 1, 5, 2, 103, 2010, 1, 'A', 0, 'FF')"));
        REQUIRE_FIXTURE(f);
        const GanoValues v = GANODNM(h.ctx, 2010, 1, StudentNumber::fromTextLenient(A), QString());
        // Two courses of 2 credits remain, the NULL one with 4 and the blank one with 2: (8 + 4) /
        // 4 = 3. Losing the NULL row would give KRETOP 2 and DGANO 2.
        QCOMPARE(v.KRETOP, d("4"));
        QCOMPARE(v.DGANO, d("3"));
        const GpaResult r = OGRGANO(h.ctx, A);
        // The cumulative average takes the status A row as well, so there are three courses here,
        // and its FF is the one counted in KALANSAY.
        QCOMPARE(r.courses, 3);
        QCOMPARE(r.KALANSAY, 1);
    }

    // The set-wise run answers what the one-student service answers, student by student.
    void setWiseAgreesWithOneStudent()
    {
        FIXTURE(h, f);
        workedStudent(f);
        secondStudent(f);
        // A third student from another unit takes the same course. He makes the full run cover
        // three students, and at the end he alone is left by a selection of unit 12.
        f.student(QStringLiteral("20081201001"), QStringLiteral("1"));
        f.row(QStringLiteral("20081201001"), QStringLiteral("0502101"), 2008, 1, "4", QStringLiteral("AA"));
        REQUIRE_FIXTURE(f);
        QList<QPair<StudentNumber, GpaResult>> all;
        QVERIFY(cumulativeGpas(h.ctx, {}, GpaMode::UpToTerm, 2009, 1, [&](const StudentNumber &s, const GpaResult &r) { all.append({s, r}); }).ok());
        QCOMPARE(all.size(), 3);
        for (const auto &[s, r] : all) {
            const GpaResult one = OGRGANO(h.ctx, s.text(), GpaMode::UpToTerm, 2009, 1);
            QCOMPARE(r.average, one.average);
            QCOMPARE(r.KALANSAY, one.KALANSAY);
            QCOMPARE(r.credits, one.credits);
        }
        // The results come ordered by student number. The batched runs below are compared place by
        // place, so they depend on this order.
        QCOMPARE(all[0].first, StudentNumber::fromTextLenient(A));
        // Read as a large selection (through a server-side cursor on PostgreSQL), one row
        // per batch, so that every student's rows cross batches: the same answers in the same
        // order, outside a transaction and inside one. The caller's own read runs on its
        // connection while the rows are on their way, once, before the first student.
        setLargeRead(0, 1);
        for (const bool inTransaction : {false, true}) {
            db::Transaction tx(*h.ctx.db);
            if (inTransaction)
                QVERIFY(tx.begin().ok());
            QList<QPair<StudentNumber, GpaResult>> batched;
            // Notes how many students had been handed over each time the caller's own read ran. A
            // list holding a single 0 proves two things at once: the read ran once, and it ran
            // before the first student.
            QList<qsizetype> handedBefore;
            QVariant students;
            const db::Status batchedStatus = cumulativeGpas(
                h.ctx, {}, GpaMode::UpToTerm, 2009, 1, [&](const StudentNumber &s, const GpaResult &r) { batched.append({s, r}); },
                [&] {
                    handedBefore << batched.size();
                    return h.ctx.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1"), {}, &students);
                });
            QVERIFY(batchedStatus.ok());
            QCOMPARE(handedBefore, QList<qsizetype>{0});
            QCOMPARE(students.toInt(), 3);
            QCOMPARE(batched.size(), all.size());
            for (int i = 0; i < all.size(); ++i) {
                QCOMPARE(batched[i].first, all[i].first);
                QCOMPARE(batched[i].second.average, all[i].second.average);
            }
        }
        // A failed read of the caller's ends the run with its status, no student handed over.
        int handed = 0;
        const db::Status failed = cumulativeGpas(
            h.ctx, {}, GpaMode::UpToTerm, 2009, 1, [&](const StudentNumber &, const GpaResult &) { ++handed; },
            [] { return db::Status::error(db::DriverError, QStringLiteral("okunamadı")); });
        // The status of the caller's read comes back as the result of the whole run, with its text
        // unchanged, so a caller needs to look in one place only.
        QCOMPARE(failed.text, QStringLiteral("okunamadı"));
        QCOMPARE(handed, 0);
        // The batch size is not held by the harness, so it has to be put back here, or later tests
        // would go on reading one row at a time.
        setLargeRead();
        // a selection of one unit
        all.clear();
        // A value of -1 leaves that part of the selection open: any entry year and any department,
        // but only unit 12.
        QVERIFY(cumulativeGpas(h.ctx, {-1, 12, -1}, GpaMode::All, 0, 0, [&](const StudentNumber &s, const GpaResult &r) { all.append({s, r}); }).ok());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].second.average, d("4"));
    }

    // A run takes each student's registration type and results beside his course rows and
    // his article-44 results a page at a time: a student with results but no course rows in
    // between is passed over, one missing from the identity table has no type, and one
    // student's results filling a page are read whole. The histories equal the one-student
    // reads, read whole and a row and a page at a time, outside a transaction and inside one.
    void setWiseSideRowsFollowTheirStudents()
    {
        FIXTURE(h, f);
        // The numbers ascend in the order the run meets them, and their places matter: the student
        // without course rows lies between two who have some, so his results have to be skipped
        // without taking anything away from the next student.
        const QString first = QStringLiteral("20030502001"), noRows = QStringLiteral("20030502002"),
                      plain = QStringLiteral("20030502003"), noIdentity = QStringLiteral("20030502004"),
                      last = QStringLiteral("20030502005");
        const QString c1 = QStringLiteral("0502101"), c2 = QStringLiteral("0502102"), c3 = QStringLiteral("0502103");
        for (const QString &c : {c1, c2, c3})
            f.offer(c, 2011, 1, "3");
        // There is no such call for 20030502004. His course row then has no identity row to go
        // with it, and his history must come out with a blank type instead of borrowing that of a
        // neighbour.
        f.student(first, QStringLiteral("8"));
        f.student(noRows, QStringLiteral("8"));
        f.student(plain, QStringLiteral("1"));
        f.student(last, QStringLiteral("8"));
        for (const QString &c : {c1, c2, c3}) {
            f.row(first, c, 2011, 1, "1", QStringLiteral("DD"));
            f.article44(first, c, 2011, 1, "3.5", QStringLiteral("BA"));
            f.article44(noRows, c, 2011, 1, "2", QStringLiteral("CC"));
        }
        f.result("teknot", first, c1, 2011, 1, "2", QStringLiteral("CC"));
        f.result("YAZ", first, c2, 2011, 1, "2.5", QStringLiteral("CB"));
        f.result("butnot", first, c2, 2011, 1, "3", QStringLiteral("BB"));
        f.result("butnot", noRows, c1, 2011, 1, "4", QStringLiteral("AA"));
        f.row(plain, c1, 2011, 1, "0", QStringLiteral("FF"));
        f.result("teknot", plain, c1, 2011, 1, "1.5", QStringLiteral("DC"));
        f.article44(plain, c1, 2011, 1, "4", QStringLiteral("AA")); // not of type 8: not taken
        f.row(noIdentity, c2, 2011, 1, "2", QStringLiteral("CC"));
        f.result("YAZ", noIdentity, c2, 2011, 1, "3.5", QStringLiteral("BA"));
        f.row(last, c3, 2011, 1, "1", QStringLiteral("DD"));
        f.article44(last, c3, 2011, 1, "3", QStringLiteral("BB"));
        REQUIRE_FIXTURE(f);

        // Turns a result into text such as "2.50 CB", or "-" when there is none, so that whole
        // histories can be compared as lists and a difference is readable in the test output.
        auto grade = [](const ResultGrade &g) { return g.present ? g.four.toString(2) + QLatin1Char(' ') + g.letter : QStringLiteral("-"); };
        // One head line with number and type, then one line for each attempt in the order
        // single-course, summer, make-up, article 44. The order of rows is part of the comparison.
        auto lines = [&](const StudentHistory &hist) {
            QStringList out{hist.ogr.text() + QStringLiteral(" type ") + hist.KAYSEK};
            for (const CourseAttempt &a : hist.rows)
                out << QStringList{a.ders.text(), QString::number(a.term()), grade(a.single), grade(a.summer), grade(a.makeUp), grade(a.article44)}
                           .join(QLatin1Char('/'));
            return out;
        };
        QStringList expected;
        // The one-student reads supply the expected lines, in ascending order and without
        // 20030502002, since the run passes over a student who has no course rows.
        for (const QString &s : {first, plain, noIdentity, last}) {
            StudentHistory one;
            QVERIFY(loadHistory(h.ctx, StudentNumber::fromTextLenient(s), HistoryOptions(), &one).ok());
            expected << lines(one);
        }
        // These three checks keep the comparison from succeeding on two equally empty answers.
        // This line is the course with the most results: no single-course grade, 2.50 from summer,
        // 3.00 from make-up and 3.50 under article 44.
        QVERIFY(expected.contains(QStringLiteral("0502102/20111/-/2.50 CB/3.00 BB/3.50 BA")));
        QVERIFY(expected.contains(QStringLiteral("20030502004 type ")));
        QVERIFY(expected.contains(QStringLiteral("0502101/20111/1.50 DC/-/-/-")));

        // The first pass reads with the usual settings, the second one row at a time, and each
        // runs without and with a transaction: four runs against the same expected lines.
        for (const bool large : {false, true}) {
            if (large)
                setLargeRead(0, 1);
            for (const bool inTransaction : {false, true}) {
                db::Transaction tx(*h.ctx.db);
                if (inTransaction)
                    QVERIFY(tx.begin().ok());
                QStringList setWise;
                QVERIFY(forEachHistory(h.ctx, {}, HistoryOptions(), [&](const StudentHistory &hist) { setWise << lines(hist); }).ok());
                QCOMPARE(setWise, expected);
            }
        }
        setLargeRead();
    }

    // A list of students read by their keys answers what the one-student read answers:
    // rows with offers and results, registration type, article-44 results, equivalences
    // and the printable columns; a student without rows keeps his type.
    void keyedListAgreesWithOneStudent()
    {
        FIXTURE(h, f);
        workedStudent(f);
        secondStudent(f);
        f.student(S8, QStringLiteral("8"));
        f.offer(QStringLiteral("0502101"), 2011, 1, "4");
        f.row(S8, QStringLiteral("0502101"), 2011, 1, "0", QStringLiteral("FF"));
        f.result("teknot", S8, QStringLiteral("0502101"), 2011, 1, "2", QStringLiteral("CC"));
        f.result("YAZ", B, QStringLiteral("0502103"), 2008, 2, "3.5", QStringLiteral("BA"));
        f.article44(S8, QStringLiteral("0502101"), 2011, 1, "3.5", QStringLiteral("BA"));
        const QString none = QStringLiteral("20081201009");
        f.student(none, QStringLiteral("5"));
        REQUIRE_FIXTURE(f);
        // Student A is named twice. The answer is keyed by the packed number, so it holds four
        // histories for five entries, and the loop below simply checks A twice.
        const QList<StudentNumber> list{StudentNumber::fromTextLenient(A), StudentNumber::fromTextLenient(B), StudentNumber::fromTextLenient(S8), StudentNumber::fromTextLenient(none),
                                    StudentNumber::fromTextLenient(A)};
        // Only the content of the histories is compared, so the rows are first brought into one
        // order, by course and then term. Positions are sorted instead of rows because printed
        // runs parallel to rows: printed[i] belongs to rows[i], and both have to be moved
        // together. When no printable columns were asked for, printed is empty and must not be
        // indexed.
        auto sorted = [](StudentHistory h) {
            QVector<int> order(h.rows.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](int x, int y) {
                return std::pair(h.rows[x].ders.packed(), h.rows[x].term()) < std::pair(h.rows[y].ders.packed(), h.rows[y].term());
            });
            StudentHistory out = h;
            out.rows.clear();
            out.printed.clear();
            for (int i : order) {
                out.rows << h.rows[i];
                if (!h.printed.isEmpty())
                    out.printed << h.printed[i];
            }
            return out;
        };
        // Compares the presence of a result along with its grade and letter, so that a missing
        // result is not taken for one of grade 0 with a blank letter.
        auto same = [](const ResultGrade &x, const ResultGrade &y) { return x.present == y.present && x.four == y.four && x.letter == y.letter; };
        for (const bool printed : {false, true}) {
            HistoryOptions opt;
            opt.printed = printed;
            QHash<qint64, StudentHistory> all;
            QVERIFY(loadHistories(h.ctx, list, opt, &all).ok());
            QCOMPARE(all.size(), 4);
            for (const StudentNumber &s : list) {
                StudentHistory one;
                QVERIFY(loadHistory(h.ctx, s, opt, &one).ok());
                const StudentHistory x = sorted(all.value(s.packed())), y = sorted(one);
                QCOMPARE(x.ogr, y.ogr);
                QCOMPARE(x.KAYSEK, y.KAYSEK);
                // Has to stand before the loop, which uses one index for both lists.
                QCOMPARE(x.rows.size(), y.rows.size());
                for (int i = 0; i < x.rows.size(); ++i) {
                    const CourseAttempt &a = x.rows[i], &b = y.rows[i];
                    QCOMPARE(a.ders.packed(), b.ders.packed());
                    QCOMPARE(a.term(), b.term());
                    QCOMPARE(a.NOT4, b.NOT4);
                    QCOMPARE(a.HARFNOT, b.HARFNOT);
                    QCOMPARE(a.ILKDUR, b.ILKDUR);
                    QCOMPARE(a.NUMBASNOT, b.NUMBASNOT);
                    QCOMPARE(a.offered, b.offered);
                    QCOMPARE(a.DERSKRE, b.DERSKRE);
                    QCOMPARE(a.DEGSEK, b.DEGSEK);
                    QVERIFY(same(a.single, b.single) && same(a.summer, b.summer) && same(a.makeUp, b.makeUp));
                    QVERIFY(same(a.article44, b.article44));
                    QCOMPARE(x.equivalentsOf(a.ders.packed()), y.equivalentsOf(b.ders.packed()));
                    if (printed) {
                        QCOMPARE(x.printed[i].DERSAD, y.printed[i].DERSAD);
                        QCOMPARE(x.printed[i].YHARFNOT, y.printed[i].YHARFNOT);
                        QCOMPARE(x.printed[i].TNOT, y.printed[i].TNOT);
                    }
                }
                QCOMPARE(x.equivalenceRows.size(), y.equivalenceRows.size());
            }
            // the worked student's results and the type-8 student's article-44 result came through
            QVERIFY(std::any_of(all.value(StudentNumber::fromTextLenient(A).packed()).rows.cbegin(), all.value(StudentNumber::fromTextLenient(A).packed()).rows.cend(),
                                [](const CourseAttempt &a) { return a.makeUp.present; }));
            // Together with the check before and the one after, this makes sure that the agreement
            // above was not reached by both reads leaving out the same things: a make-up result,
            // an article-44 result, and the type of a student without rows.
            QVERIFY(all.value(StudentNumber::fromTextLenient(S8).packed()).rows.first().article44.present);
            QCOMPARE(all.value(StudentNumber::fromTextLenient(none).packed()).KAYSEK, QStringLiteral("5"));
        }
    }

    // A registration type the caller has read is taken as given: the article-44 results
    // come when they are asked for or the type is 8, and not otherwise. Documents that
    // print no marks read the rest of the row alike.
    void oneStudentReadOptions_data()
    {
        // The student is of type 8 in the identity table in each case. The rows differ in what the
        // caller claims and asks for, and the last column says whether the article-44 result
        // should then be attached.
        QTest::addColumn<QString>("type");   // given by the caller ("-": read)
        QTest::addColumn<bool>("article44"); // asked for whatever the type
        QTest::addColumn<bool>("attached");
        QTest::newRow("read") << QStringLiteral("-") << false << true;
        QTest::newRow("given 8") << QStringLiteral("8") << false << true;
        // The given "1" wins over the stored 8, so the result stays away. Only an explicit
        // request, as in the next row, brings it back without changing the type.
        QTest::newRow("given 1") << QStringLiteral("1") << false << false;
        QTest::newRow("given 1, asked") << QStringLiteral("1") << true << true;
    }
    void oneStudentReadOptions()
    {
        QFETCH(QString, type);
        QFETCH(bool, article44);
        QFETCH(bool, attached);
        FIXTURE(h, f);
        Fixture::Marks m;
        m.vize = QStringLiteral("45");
        f.student(S8, QStringLiteral("8"));
        f.offer(QStringLiteral("0502101"), 2011, 1, "4");
        f.row(S8, QStringLiteral("0502101"), 2011, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), m);
        f.result("teknot", S8, QStringLiteral("0502101"), 2011, 1, "2", QStringLiteral("CC"));
        f.article44(S8, QStringLiteral("0502101"), 2011, 1, "3.5", QStringLiteral("BA"));
        REQUIRE_FIXTURE(f);
        HistoryOptions opt = HistoryOptions::forDocuments(CourseRows::Main);
        opt.article44 = article44;
        // For "-" the option is left unset, which makes loadHistory read the type itself. Setting
        // it to a blank text instead would be a given type of its own.
        if (type != u"-")
            opt.registrationType = type;
        StudentHistory full, lean;
        QVERIFY(loadHistory(h.ctx, StudentNumber::fromTextLenient(S8), opt, &full).ok());
        QCOMPARE(full.KAYSEK, type == u"-" ? QStringLiteral("8") : type);
        QCOMPARE(full.rows.size(), 1);
        QCOMPARE(full.rows[0].article44.present, attached);
        if (attached)
            QCOMPARE(full.rows[0].article44.four, d("3.5"));
        QVERIFY(full.rows[0].single.present);
        QCOMPARE(full.printed[0].CHAARANOT, QStringLiteral("45"));

        // The same options once more with only the printed marks switched off. The midterm text
        // has to be empty then, while course name, status, grade and article-44 result remain as
        // in the full read.
        opt.printedMarks = false;
        QVERIFY(loadHistory(h.ctx, StudentNumber::fromTextLenient(S8), opt, &lean).ok());
        QCOMPARE(lean.printed[0].CHAARANOT, QString());
        QCOMPARE(lean.printed[0].DERSAD, full.printed[0].DERSAD);
        QCOMPARE(lean.printed[0].KAYITDUR, full.printed[0].KAYITDUR);
        QCOMPARE(lean.rows[0].NOT4, full.rows[0].NOT4);
        QCOMPARE(lean.rows[0].article44.present, attached);
    }

    // ------------------------------------------------------------ demo data

    void demoGradeData()
    {
        FIXTURE(h, f);
        // A department with one student of 2008 and the offers of the student's courses.
        f.department(5, 2, QStringLiteral("0502"));
        f.student(QStringLiteral("20080502001"), QStringLiteral("1"));
        f.parameter(5, 2008, 1, QStringLiteral("00"));
        f.parameter(5, 2008, 2, QStringLiteral("00"));
        const char *courses[] = {"0502101", "0502102", "0502103", "0502204", "0502205", "0502306", "0502407", "0502508", "0502609", "0502710"};
        int i = 0;
        for (const char *code : courses) {
            // The fifth character of the code, the first digit of the course number, is the
            // semester. 0502407 gives 4, hence year 2008 + 3 / 2 = 2009 and term 3 % 2 + 1 = 2;
            // the integer division is what keeps two semesters in one year.
            const int semester = QString::fromLatin1(code).mid(4, 1).toInt();
            const int year = 2008 + (semester - 1) / 2;
            const int term = (semester - 1) % 2 + 1;
            f.offer(QString::fromLatin1(code), year, term, i % 2 ? "3" : "4");
            Fixture::Marks m;
            m.vize = QStringLiteral("55");
            // Marks run from 40 to 85 in steps of 5. Only the first two lie under 50, and the
            // UPDATE after the loop marks just these as failed; the letter stays DD for all of
            // them.
            m.basnot = 40 + 5 * i;
            f.row(A, QString::fromLatin1(code), year, term, "1", QStringLiteral("DD"), QStringLiteral("I"), m);
            ++i;
        }
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SONUC = ? WHERE NUMBASNOT < 50"), {resultFailed});
        REQUIRE_FIXTURE(f);
        QVERIFY(addDemoGradeData(*h.db).ok());
        QVariant n;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.bdhn"), {}, &n);
        QCOMPARE(n.toInt(), 72);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.AYRNOTCIZ"), {}, &n);
        QCOMPARE(n.toInt(), 1001);
        QCOMPARE(YUZDORT(h.ctx, d("100")), QStringLiteral("4.00"));
        QCOMPARE(YUZDORT(h.ctx, d("53.3")), QStringLiteral("2.00"));
        QCOMPARE(DORTYUZ(h.ctx, d("4")), QStringLiteral("100.0"));
        // The limit lies exactly at 65 for a first value of 60: 65 still gives AA and 64.99 in the
        // next line already BA.
        QCOMPARE(BAGILHARF(h.ctx, d("60"), d("65")), QStringLiteral("4.00 (AA)"));
        QCOMPARE(BAGILHARF(h.ctx, d("60"), d("64.99")), QStringLiteral("3.50 (BA)"));
        QCOMPARE(BAGILHARF(h.ctx, d("90"), d("20")), QStringLiteral("0.00 (FF)"));

        // Long-time students with rows on the two older scales, and one of article 44.
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE KAYYIL < 2005"), {}, &n);
        QCOMPARE(n.toInt(), 4);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE AKTYIL < 2005"), {}, &n);
        QVERIFY(n.toInt() >= 10);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE AKTYIL >= 2005 AND KAYYIL < 2005"), {}, &n);
        QVERIFY(n.toInt() >= 10);
        db::Cursor cur = h.db->query(QStringLiteral("SELECT KAYYIL, AKTYIL, NUMBASNOT, HARFNOT FROM ogr.DERSALMA1 WHERE KAYYIL < 2005"));
        int checked = 0;
        while (cur.next().ok()) {
            // Entry year and course year both go into the choice of scale, with the course year
            // first although the query selects it second. Each stored letter is checked against
            // the letter this function gives for its mark.
            const Grade g = absoluteGrade(cur.value(1).toInt(), cur.value(0).toInt(), Decimal(cur.value(2).toInt()));
            QCOMPARE(cur.value(3).toString().trimmed(), g.letter);
            ++checked;
        }
        // The loop ends at the first read that is not ok, so without this lower limit an empty or
        // interrupted read would pass with nothing compared.
        QVERIFY(checked >= 20);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.mad44"), {}, &n);
        QVERIFY(n.toInt() >= 1);
        // Results that override failed rows, and GPA rows that count them.
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.butnot"), {}, &n);
        QVERIFY(n.toInt() >= 1);
        const db::Record g = readGano(h, 2008, 1, A);
        QVERIFY(g.isValid());
        // The stored value is compared with a fresh calculation, not with a fixed number, so it
        // holds only if the GPA rows take account of the results added with the demo data.
        QCOMPARE(g.decimal(QStringLiteral("MGANO")), OGRGANO(h.ctx, A, GpaMode::UpToTerm, 2008, 1).average);
        QCOMPARE(g.decimal(QStringLiteral("DGANO")), GANOYUK(h.ctx, 2008, 1, StudentNumber::fromTextLenient(A)).DGANO);
        const QString old8 = QStringLiteral("20030502901"); // the student of article 44
        QVERIFY(readGano(h, 2003, 1, old8).isValid());

        // Once only.
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &n);
        // The count is kept before the second call, because that call must find the data in place
        // and add no further course rows.
        const int rows = n.toInt();
        QVERIFY(addDemoGradeData(*h.db).ok());
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &n);
        QCOMPARE(n.toInt(), rows);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included after the class because a Q_OBJECT class defined in a source file gets its generated
// code that way.
QTEST_GUILESS_MAIN(TestGradeEngine)
#include "test_grade_engine.moc"
