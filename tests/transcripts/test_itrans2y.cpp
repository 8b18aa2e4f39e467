// The four-point grade sheet on a small database: the terms the lock code and the
// registration letters let through, first and latest attempts, a make-up result, courses
// without credit, preparatory courses, an equivalent course, both languages, a pair longer
// than a page, the access and lock messages, keys that reach nothing, and the list tab.

#include "../grading/gradefixture.h"
#include "db/values.h"
#include "grading/gradelookups.h"
#include "readall.h"
#include "testkit.h"
#include "transcripts/fourpoint.h"
#include "transcripts/itrans2y.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;

namespace {

// Reads as entry year 2008, unit 05, department 01 and serial number 001. electiveNames() writes
// the same parts out as 2008, 5, 1 and 1, so the two have to change together.
const QString no1 = QStringLiteral("20080501001");

// The two inputs the report form asks for. DIL 1 gives the Turkish sheet and 2 the English one, so
// a test that names no language checks the Turkish texts.
report::Values values(const QString &no, int dil = 1) { return {{QStringLiteral("OGRNUM"), no}, {QStringLiteral("DIL"), dil}}; }

} // namespace

// Each test changes the small database that init() builds, then runs the report through build()
// and compares the printed texts field by field. The expected averages and positions all rest on
// the rows in init(), so a course added there shifts the numbers in several tests.
class TestItrans2y : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Offers a course for one year and term. The credit belongs to that offer and not to the
    // course, which lets 0501101 count 3 credits in 2009 and 4 in 2010. The two names differ by
    // language, "Ders" or "Course" before the code, so a test can see which one was printed.
    void offer(gradetest::Fixture &f, const QString &code, int year, int term, const char *credit, int hazirlik = 0)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("DEGSEK"), 1)
            .set(QStringLiteral("DERSKRE"), QVariant::fromValue(gradetest::d(credit))).set(QStringLiteral("HAZIRLIK"), hazirlik)
            .set(QStringLiteral("DERSAD"), QStringLiteral("Ders ") + code).set(QStringLiteral("INGDERSAD"), QStringLiteral("Course ") + code);
        f.add(r);
    }
    // Adds a course row and then writes its pass or fail word, SONUC, by a separate update. The
    // word counts on its own: 0501104 has no letter and is printed as passed because of it.
    void row(gradetest::Fixture &f, const QString &no, const QString &code, int year, int term, const char *not4, const QString &letter,
             const QString &sonuc = QStringLiteral("GEÇTİ"))
    {
        f.row(no, code, year, term, not4, letter);
        const CourseCode c = CourseCode::fromTextLenient(code);
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        // Unit and department are not in the condition. The five columns still single out one row,
        // because the students and courses made in this file all belong to 0501.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SONUC = ? WHERE KAYYIL = ? AND SIRNUM = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"),
               {sonuc, s.KAYYIL, s.SIRNUM, c.DKOD, year, term});
    }
    // Adds a student with an internship note, a teaching language and a registration operation for
    // six terms. The identity update goes by serial number alone, so students made in one test
    // need different serial numbers to keep their values apart.
    void student(gradetest::Fixture &f, const QString &no)
    {
        f.student(no, QStringLiteral("1"));
        f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET ABDADI = ?, YABDIL1 = ? WHERE SIRNUM = ?"),
               {QStringLiteral("Yapıldı"), QStringLiteral("3"), StudentNumber::fromTextLenient(no).SIRNUM});
        // Of the six terms only 2009/2 gets SIL, and that is what keeps 0501103, taken in that
        // term, off the sheet. The others carry YEN, which lets their rows through.
        for (int year : {2008, 2009, 2010})
            for (int term : {1, 2})
                f.operation(no, year, term, year == 2009 && term == 2 ? QStringLiteral("SIL") : QStringLiteral("YEN"),
                            QDate(year, term == 1 ? 9 : 2, 1));
        // Turns the first term into a first registration, so that both KAY and YEN are covered as
        // letters that let a term through. No student is named in the condition; a second
        // student's 2008/1 is changed the same way, and the first one's already holds KAY.
        f.exec(QStringLiteral("UPDATE ogr.KAYITISLEM1 SET ISLNED = ? WHERE AKTYIL = 2008 AND DONEM = 1"), {QStringLiteral("KAY")});
    }

    // Runs the report without the window. A failed status is only written to the log, so an error
    // shows up as a failing comparison in the calling test, with the reason in the warning above
    // it. The two pointers are for tests that look at refusals.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, itrans2yDef(), v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }

    // Replaces the lock code for unit 5 in the working term. The old row goes first, so that the
    // "00" from init() cannot stand beside the new one. An empty code leaves no row at all, which
    // is the "no lock row" case in refusals(). A failed check leaves this helper but not the test
    // that called it.
    void setLock(const QString &kilit)
    {
        h->db->exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1"));
        if (!kilit.isEmpty()) {
            gradetest::Fixture f(*h->db);
            f.parameter(5, 2010, 2, kilit);
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a test may
    // delete or change rows without putting them back.
    void init()
    {
        // Assigning the new harness directly would construct it while the old one still lived, and
        // the old one's destructor would then run after the new one had been set up.
        h.reset(); // the old harness uninstalls its recorder when it goes
        h = std::make_unique<Harness>();
        QVERIFY2(h->ok(), qPrintable(h->error));
        // The working term is 2010/2. The parameter rows in init() and setLock() name the same
        // year and term; if they differed, the run would not find its lock code.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 2;
        gradetest::Fixture f(*h->db);
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        // The unit's name in both languages: BIRADI is printed on the Turkish sheet and INGDERSAD
        // on the English one, as english() checks.
        u.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik Fakültesi"))
            .set(QStringLiteral("INGDERSAD"), QStringLiteral("Faculty of Engineering"));
        f.add(u);
        f.department(5, 1, QStringLiteral("0501"));
        f.parameter(5, 2010, 2, QStringLiteral("00"));
        student(f, no1);
        // Taken three times: first attempt 2008/1, latest 2010/1 with another credit.
        offer(f, QStringLiteral("0501101"), 2008, 1, "3");
        offer(f, QStringLiteral("0501101"), 2009, 1, "3");
        offer(f, QStringLiteral("0501101"), 2010, 1, "4");
        row(f, no1, QStringLiteral("0501101"), 2008, 1, "0", QStringLiteral("FF"), QStringLiteral("KALDI"));
        row(f, no1, QStringLiteral("0501101"), 2009, 1, "1", QStringLiteral("DD"));
        row(f, no1, QStringLiteral("0501101"), 2010, 1, "3.5", QStringLiteral("BA"));
        // An even number taken in an autumn term: right column of class 1.
        offer(f, QStringLiteral("0501102"), 2008, 1, "3");
        row(f, no1, QStringLiteral("0501102"), 2008, 1, "4", QStringLiteral("AA"));
        // A term without a registration or renewal.
        offer(f, QStringLiteral("0501103"), 2009, 2, "3");
        row(f, no1, QStringLiteral("0501103"), 2009, 2, "4", QStringLiteral("AA"));
        // Without credit, passed.
        offer(f, QStringLiteral("0501104"), 2008, 2, "0");
        // Credit 0 and an empty letter with a passing word: sheet() expects a dash for credit and
        // value, and BB as the letter. With no credit it adds nothing to totals or averages.
        row(f, no1, QStringLiteral("0501104"), 2008, 2, "0", QString());
        // Superseded by 102, which the student took.
        offer(f, QStringLiteral("0501106"), 2008, 2, "3");
        row(f, no1, QStringLiteral("0501106"), 2008, 2, "0", QStringLiteral("FF"), QStringLiteral("KALDI"));
        f.equivalence(QStringLiteral("0501106"), QStringLiteral("0501102"), 2009, 1);
        // Preparatory: passed with CC, failed with DD.
        offer(f, QStringLiteral("0501001"), 2008, 1, "2", 1);
        row(f, no1, QStringLiteral("0501001"), 2008, 1, "2", QStringLiteral("CC"));
        offer(f, QStringLiteral("0501002"), 2008, 2, "2", 1);
        // The failed preparatory course is kept out of the printed sheet but stays in the list
        // tab, where sheet() finds it as the second entry.
        row(f, no1, QStringLiteral("0501002"), 2008, 2, "1", QStringLiteral("DD"), QStringLiteral("KALDI"));
        // The working year's spring term.
        offer(f, QStringLiteral("0501201"), 2010, 2, "2");
        // The only row in 2010/2, so it is the one course that lock code 02 takes away in locks().
        row(f, no1, QStringLiteral("0501201"), 2010, 2, "2", QStringLiteral("CC"));
        // Passed at make-up: the make-up's value beside the make-up's letter.
        offer(f, QStringLiteral("0501202"), 2010, 1, "3");
        row(f, no1, QStringLiteral("0501202"), 2010, 1, "0", QStringLiteral("FF"));
        // The course row itself says 0 and FF; the make-up adds 2.5 and CB. With 3 credits that
        // gives the 7.50 expected in the right column of class 2.
        f.result("butnot", no1, QStringLiteral("0501202"), 2010, 1, "2.5", QStringLiteral("CB"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    void sheet()
    {
        const report::Document doc = build(values(no1));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONBUL")), (QStringList{"HAZIRLIK", "1.YIL", "2.YIL"}));
        // Left and right cells are read as two lists of the same length, one entry for each
        // printed line, with an empty text where one side has no course. Odd course numbers stand
        // left and even ones right whatever the term: 0501201 was taken in spring and is on the
        // left, 0501202 in autumn and is on the right.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0501001", "0501101", "", "0501201"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD1")), (QStringList{"", "0501102", "0501104", "0501202"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:NOT4")), (QStringList{"2.00", "3.50", "", "2.00"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT")), (QStringList{"CC", "BA", "", "CC"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKRE")), (QStringList{"2.00", "4.00", "", "2.00"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKRE1")), (QStringList{"", "3.00", " - ", "3.00"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:NOT41")), (QStringList{"", "4.00", " - ", "2.50"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT1")), (QStringList{"", "AA", "BB", "CB"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ1")), (QStringList{"", "1.YARIYIL", "1.YARIYIL"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ2")), (QStringList{"", "2.YARIYIL", "2.YARIYIL"}));
        // The preparatory pair has no totals; the others count every course.
        QCOMPARE(doc.texts(QStringLiteral("WKTOP")), (QStringList{"", "Kredi Toplamı: 4.00", "Kredi Toplamı: 2.00"}));
        QCOMPARE(doc.texts(QStringLiteral("WAO2")), (QStringList{"", "Ağırlıklı Not Toplamı: 12.00", "Ağırlıklı Not Toplamı: 7.50"}));
        // Weighted total over credits for the right column: 12.00 / 3 in class 1, where the course
        // without credit changes nothing, and 7.50 / 3 in class 2.
        QCOMPARE(doc.texts(QStringLiteral("WORT2")),
                 (QStringList{"", "Dönemsel Ağırlıklı Not Ortalaması: 4.00", "Dönemsel Ağırlıklı Not Ortalaması: 2.50"}));
        // 37.50 / 12 = 3.125, halves away from zero.
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması: 3.13"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{"(*) Onur öğrencisidir."});
        QCOMPARE(doc.texts(QStringLiteral("RPT:ABDADI")), QStringList{"Staj Durumu: Yapıldı"});
        QCOMPARE(doc.texts(QStringLiteral("WACIK11")).first().right(4), QStringLiteral("'BB'"));
        QCOMPARE(doc.texts(QStringLiteral("WBAS2")), QStringList{"BELORAN UNİVERSİTESİ"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YABDIL")), QStringList{"İngilizce"});
        // A fixed day, so this holds only while the run takes its date from the test setup and not
        // from the machine's clock.
        QCOMPARE(doc.texts(QStringLiteral("RPT:GUNTAR")), QStringList{"07/03/2011"});
        QCOMPARE(doc.paper.orientation, QPageLayout::Landscape);

        // The list tab holds every entry, hidden and unprinted ones too.
        QCOMPARE(doc.lists.size(), 1);
        QCOMPARE(doc.lists[0].name, QStringLiteral("NOTCIZQ"));
        QStringList codes, stars;
        // Column 3 holds the course code and column 12 the mark of a superseded course. The tests
        // find list columns by position, so a column put in before these breaks them.
        for (const QStringList &r : doc.lists[0].rows) {
            codes << r[3];
            stars << r[12];
        }
        // Eight entries: the six printed courses, the failed preparatory 0501002 and the
        // superseded 0501106. 0501103 is missing even here, because its term is dropped when the
        // rows are read and not when they are printed.
        QCOMPARE(codes, (QStringList{"0501001", "0501002", "0501101", "0501102", "0501104", "0501106", "0501201", "0501202"}));
        QCOMPARE(stars, (QStringList{"", "", "", "", "", "*", "", ""}));
        // The entry for 0501101, taken three times. Its first columns carry the first attempt,
        // 2008/1, and columns 19 and 20 the latest, 2010/1; the attempt of 2009/1 shows in neither
        // place.
        const QStringList first = doc.lists[0].rows[2];
        QCOMPARE(first.mid(0, 3), (QStringList{"2008", "1", "11"}));
        QCOMPARE(first.mid(19, 2), (QStringList{"2010", "1"}));
    }

    // A course passed later than its row (make-up, summer school, single-course exam): the
    // sheet and its list print the letter of the result whose value they print.
    void passedLater_data()
    {
        QTest::addColumn<QStringList>("results"); // table:value:letter
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("letter");
        QTest::newRow("make-up") << QStringList{"butnot:2:CC"} << "2.00" << "CC";
        QTest::newRow("summer school") << QStringList{"YAZ:3:BB"} << "3.00" << "BB";
        QTest::newRow("single-course exam") << QStringList{"teknot:3.5:BA"} << "3.50" << "BA";
        // With all three results present the single-course exam is the one printed, and in the
        // next row the summer school comes before the make-up. Value and letter have to come from
        // the same result.
        QTest::newRow("single over summer over make-up") << QStringList{"butnot:2:CC", "YAZ:3:BB", "teknot:4:AA"} << "4.00" << "AA";
        QTest::newRow("summer over make-up") << QStringList{"butnot:2:CC", "YAZ:2.5:CB"} << "2.50" << "CB";
        QTest::newRow("row alone") << QStringList{} << "1.00" << "DD";
    }
    void passedLater()
    {
        QFETCH(QStringList, results);
        QFETCH(QString, value);
        QFETCH(QString, letter);
        const StudentNumber s = StudentNumber::fromTextLenient(no1);
        // Removes the make-up result that init() gave 0501202, so that only the results of the
        // data row count.
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.butnot")).ok());
        // Gives the course row a grade of its own, 1 and DD, which no later result in the data
        // uses. If it turns up in a case other than "row alone", the later result was not picked
        // up.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET NOT4 = 1, HARFNOT = 'DD' WHERE KAYYIL = ? AND SIRNUM = ? AND DKOD = 202"),
                            {s.KAYYIL, s.SIRNUM}).ok());
        gradetest::Fixture f(*h->db);
        // Splits "YAZ:3:BB" into table, value and letter. The character pointers point into
        // temporary byte arrays that live until the end of the whole call, so they must not be
        // stored in variables before it.
        for (const QString &r : results)
            f.result(r.section(u':', 0, 0).toLatin1().constData(), no1, QStringLiteral("0501202"), 2010, 1,
                     r.section(u':', 1, 1).toLatin1().constData(), r.section(u':', 2, 2));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        for (int dil : {1, 2}) {
            const report::Document doc = build(values(no1, dil));
            // The position of the code among the right-hand cells also finds its value and letter,
            // since empty cells keep their place in each of the lists.
            const int at = int(doc.texts(QStringLiteral("RPT:DERSKOD1")).indexOf(QStringLiteral("0501202")));
            QVERIFY(at >= 0);
            QCOMPARE(doc.texts(QStringLiteral("RPT:NOT41")).value(at), value);
            QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT1")).value(at), letter);
            // 0501202 is the last of the eight list entries, index 7. value() gives an empty entry
            // when the list is shorter, so a missing row fails the comparison below instead of
            // stopping the program.
            const QStringList listed = doc.lists.value(0).rows.value(7);
            QCOMPARE(listed.value(3), QStringLiteral("0501202"));
            QCOMPARE(listed.value(9) + QLatin1Char(' ') + listed.value(10), value + QLatin1Char(' ') + letter);
        }
    }

    // The lock code of the working term decides which terms are read.
    void locks_data()
    {
        QTest::addColumn<QString>("kilit");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("gano");
        QTest::addColumn<QString>("yazi");
        const QString onur = QStringLiteral("(*) Onur öğrencisidir.");
        // Codes 00 and 01 hide nothing from this student, so both give the full sheet and the 3.13
        // worked out in sheet().
        QTest::newRow("00") << "00" << QStringList{"0501001", "0501101", "0501102", "0501104", "0501201", "0501202"} << "3.13" << onur;
        QTest::newRow("01") << "01" << QStringList{"0501001", "0501101", "0501102", "0501104", "0501201", "0501202"} << "3.13" << onur;
        // Code 02 hides the second term of the working year. 0501201 drops out with its 2 credits
        // and 4 points, leaving 33.50 / 10 = 3.35.
        QTest::newRow("02") << "02" << QStringList{"0501001", "0501101", "0501102", "0501104", "0501202"} << "3.35" << onur;
        // Code 12 hides the whole working year. 0501202 disappears, and 0501101 falls back to its
        // 2009 attempt with that offer's 3 credits: (3 × 1 + 3 × 4) / 6 = 2.50. That is below
        // 3.00, so the honours line is a single space and not an empty text.
        QTest::newRow("12") << "12" << QStringList{"0501001", "0501101", "0501102", "0501104"} << "2.50" << " ";
    }
    void locks()
    {
        QFETCH(QString, kilit);
        QFETCH(QStringList, codes);
        QFETCH(QString, gano);
        QFETCH(QString, yazi);
        setLock(kilit);
        const report::Document doc = build(values(no1));
        // Joins the left and right cells, which loses the printed order; sorting makes the result
        // comparable with the expected list. Removing a null QString also removes the empty cells,
        // as Qt treats the two as equal.
        QStringList printed = doc.texts(QStringLiteral("RPT:DERSKOD")) + doc.texts(QStringLiteral("RPT:DERSKOD1"));
        printed.removeAll(QString());
        printed.sort();
        QCOMPARE(printed, codes);
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{QStringLiteral("Genel Ağırlıklı Not Ortalaması: ") + gano});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{yazi});
        if (kilit == u"12") // the latest attempt before the working year
            QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT")), (QStringList{"CC", "DD", ""}));
    }

    // A student whose every course row lies in the locked working term: the sheet is not
    // printed empty, the refusal says the term is locked. A student with nothing to print
    // at all, and one the lock leaves a row, are not told about the lock.
    void termLockSaid_data()
    {
        QTest::addColumn<QString>("kilit");
        QTest::addColumn<QStringList>("rows"); // code:term of the working year
        QTest::addColumn<bool>("said");
        QTest::newRow("12, every row in the working year") << "12" << QStringList{"0501101:1", "0501201:2"} << true;
        QTest::newRow("02, every row in term 2") << "02" << QStringList{"0501201:2"} << true;
        // Code 02 still leaves the row of term 1, so there is something to print and the run is
        // not refused.
        QTest::newRow("02, a row in term 1") << "02" << QStringList{"0501101:1", "0501201:2"} << false;
        // Nothing was hidden here, so the run counts as built and blaming the lock would be wrong.
        QTest::newRow("12, no row at all") << "12" << QStringList{} << false;
    }
    void termLockSaid()
    {
        QFETCH(QString, kilit);
        QFETCH(QStringList, rows);
        QFETCH(bool, said);
        // A student who entered in 2010, so there are no earlier rows to print once the working
        // year is locked. The offers come from init(), which has 0501101 in 2010/1 and 0501201 in
        // 2010/2.
        const QString no2 = QStringLiteral("20100501002");
        gradetest::Fixture f(*h->db);
        f.student(no2, QStringLiteral("1"));
        // Both terms get a letter that lets them through, so the lock code alone can hide the
        // rows.
        f.operation(no2, 2010, 1, QStringLiteral("KAY"), QDate(2010, 9, 1));
        f.operation(no2, 2010, 2, QStringLiteral("YEN"), QDate(2011, 2, 1));
        for (const QString &r : rows)
            row(f, no2, r.section(u':', 0, 0), 2010, r.section(u':', 1, 1).toInt(), "3", QStringLiteral("BB"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        setLock(kilit);
        report::Outcome outcome = report::Outcome::None;
        QString refusal;
        build(values(no2), &outcome, &refusal);
        QCOMPARE(outcome, said ? report::Outcome::Refused : report::Outcome::Built);
        // The expected text comes from the function in the grading code and is not repeated here,
        // so this test checks when the notice is given and not how it is worded.
        QCOMPARE(refusal, said ? grading::termLockNotice(kilit, 2010) : QString());
    }

    void english()
    {
        const report::Document doc = build(values(no1, 2));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONBUL")), (QStringList{"PREPARATION", "1.YEAR", "2.YEAR"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ1")), (QStringList{"", "1st SEMESTER", "1st SEMESTER"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ2")), (QStringList{"", "2nd SEMESTER", "2nd SEMESTER"}));
        // Index 0 is the line of the preparatory course; index 1 is the first line of class 1.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSAD")).at(1), QStringLiteral("Course 0501101"));
        QCOMPARE(doc.texts(QStringLiteral("WAO")).at(1), QStringLiteral("Cumulative GPA: 14.00"));
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Cumulative GPA: 3.13"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{"(*) Standing : Honour"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{"Faculty of Engineering"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YABDIL")), QStringList{"English"});
        QCOMPARE(doc.texts(QStringLiteral("WBAS3")), QStringList{"Academic Record Sheet"});
        QCOMPARE(doc.texts(QStringLiteral("WSAYFA")), QStringList{"Page"});
        QCOMPARE(doc.texts(QStringLiteral("WACIK")), QStringList{"*GPA: grade point average"});
    }

    // Thirty-one first-half courses of class 3: the pair goes on over the next page under its
    // heading and every course is counted; class 3 begins a new page.
    void longPair()
    {
        const QString no2 = QStringLiteral("20080501002");
        {
            gradetest::Fixture f(*h->db);
            student(f, no2);
            row(f, no2, QStringLiteral("0501101"), 2008, 1, "4", QStringLiteral("AA"));
            for (int i = 0; i < 31; ++i) {
                // Gives 0501301, 0501303 and so on up to 0501361. The step of two keeps the
                // numbers odd, so all 31 land in the left column and make it longer than a page.
                const QString code = QStringLiteral("0501%1").arg(301 + 2 * i);
                offer(f, code, 2009, 1, "1");
                row(f, no2, code, 2009, 1, "3", QStringLiteral("BB"));
            }
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        const report::Document doc = build(values(no2));
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DONBUL")), QStringList{"1.YIL"});
        // Page 2 takes 30 lines, so the 31st course, 0501361, is the one carried over to page 3.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:DERSKOD")).size(), 30);
        QCOMPARE(doc.pages[2].texts(QStringLiteral("RPT:DONBUL")), QStringList{"3.YIL"});
        QCOMPARE(doc.pages[2].texts(QStringLiteral("RPT:DERSKOD")), QStringList{"0501361"});
        // The total at the end of the pair covers both of its pages; a count restarted on the new
        // page would give 1.00.
        QCOMPARE(doc.texts(QStringLiteral("WKTOP")).last(), QStringLiteral("Kredi Toplamı: 31.00"));
        // (12 + 93) / 34 = 3.088...
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması: 3.09"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SAYFA")), (QStringList{"1", "2", "3"}));
    }

    // Values on each side of every limit: honour runs from 3.00 to below 3.50 and high honour from
    // 3.50 up to and including 4.00. Below 3.00 and above 4.00 the result is one space.
    void honours_data()
    {
        QTest::addColumn<QString>("gano");
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<QString>("english");
        QTest::newRow("2.99") << "2.99" << " " << " ";
        QTest::newRow("3.00") << "3.00" << "(*) Onur öğrencisidir." << "(*) Standing : Honour";
        QTest::newRow("3.49") << "3.49" << "(*) Onur öğrencisidir." << "(*) Standing : Honour";
        QTest::newRow("3.50") << "3.50" << "(*) Yüksek Onur öğrencisidir." << "(*) Standing : High Honour";
        QTest::newRow("4.00") << "4.00" << "(*) Yüksek Onur öğrencisidir." << "(*) Standing : High Honour";
        QTest::newRow("4.01") << "4.01" << " " << " ";
    }
    void honours()
    {
        QFETCH(QString, gano);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        QCOMPARE(fourPointHonours(Decimal::fromString(gano), false), turkish);
        QCOMPARE(fourPointHonours(Decimal::fromString(gano), true), english);
    }

    // The student is read with the names of the unit and department: a missing row prints
    // a blank name and the sheet all the same.
    void missingNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("department");
        QTest::newRow("no unit row") << "ogr.FAKULTE1" << "" << "Bölüm 0501";
        QTest::newRow("no department row") << "ogr.BOLUM1" << "Mühendislik Fakültesi" << "";
    }
    void missingNames()
    {
        QFETCH(QString, table);
        QFETCH(QString, unit);
        QFETCH(QString, department);
        // Gives the department a known name before the chosen table is emptied, so the case
        // without a unit row can show that the department's name still prints.
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET BOLADI = ?"), {QStringLiteral("Bölüm 0501")});
        // The table name is joined into the statement because an SQL placeholder can stand for a
        // value but not for a table.
        h->db->exec(QStringLiteral("DELETE FROM ") + table);
        const report::Document doc = build(values(no1));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{unit});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{department});
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{no1});
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması: 3.13"});
    }

    // The name the student gave an elective course prints in place of the offer's name,
    // trimmed; a blank one leaves the offer's name.
    void electiveNames()
    {
        const QString name = QStringLiteral("Seçmeli: Yapay Zekâ ve Öğrenme");
        // Stores a student's own name for a course; the numbers below are the parts of no1. The
        // parameter hides the outer name, and a failed insert leaves only the lambda.
        auto elective = [&](const QString &code, const QString &name) {
            const CourseCode d = CourseCode::fromTextLenient(code);
            db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.SECADI1"));
            r.set(QStringLiteral("KAYYIL"), 2008).set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1)
                .set(QStringLiteral("SIRNUM"), 1).set(QStringLiteral("DBIRKOD"), d.DBIRKOD).set(QStringLiteral("DBOLKOD"), d.DBOLKOD)
                .set(QStringLiteral("DKOD"), d.DKOD).set(QStringLiteral("DERSADI"), name);
            QVERIFY(h->db->insert(r).ok());
        };
        elective(QStringLiteral("0501101"), QStringLiteral("  ") + name);
        elective(QStringLiteral("0501102"), QStringLiteral("   "));
        const report::Document doc = build(values(no1));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSAD")).at(1), name);
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSAD1")).at(1), QStringLiteral("Ders 0501102"));
    }

    // Refused with a message and nothing printed; a number without an identity row prints
    // nothing and says nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("kilit");
        QTest::addColumn<QString>("message");
        const QString digits = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");
        // The user belongs to unit 6 and the student to unit 5. With unit 0, as in the later rows,
        // the access check does not refuse the run, so those rows reach the other checks.
        QTest::newRow("other unit") << no1 << 6 << "00" << QString::fromUtf16(noAccessMessage);
        QTest::newRow("own unit") << no1 << 5 << "00" << QString();
        QTest::newRow("no lock row") << no1 << 0 << "" << QString::fromUtf16(missingLockMessage);
        // Eleven characters long but not eleven digits, so a check of the length alone would let
        // it through.
        QTest::newRow("injected") << "2008050 1--" << 0 << "00" << digits;
        QTest::newRow("blank") << "  " << 0 << "00" << "Bilgi alanını boş geçmeyiniz...";
        QTest::newRow("no such student") << "20080501099" << 0 << "00" << QString();
    }
    void refusals()
    {
        QFETCH(QString, no);
        QFETCH(int, unit);
        QFETCH(QString, kilit);
        QFETCH(QString, message);
        setLock(kilit);
        h->ctx.kul.BIRKODU = unit;
        report::Outcome outcome = report::Outcome::None;
        QString refusal;
        const report::Document doc = build(values(no), &outcome, &refusal);
        QCOMPARE(refusal, message);
        QCOMPARE(outcome, message.isEmpty() ? report::Outcome::Built : report::Outcome::Refused);
        // Only no1 without a refusal gives a filled document. The unknown student counts as built
        // and is empty all the same, so the outcome alone does not tell whether anything was
        // printed.
        QCOMPARE(doc.isEmpty(), no != no1 || !message.isEmpty());
    }

    // The window: caption, language choice, the preview tab and the list tab filled by a run.
    void window()
    {
        report::ReportWindow w(h->ctx, itrans2yDef());
        QCOMPARE(w.windowTitle(), QStringLiteral("DOKUM EKRANI-itrans2y"));
        auto *tabs = find<QTabWidget>(&w, QStringLiteral("TABS"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Döküm Ekran"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Tab 2"));
        QVERIFY(find(&w, QStringLiteral("DIL:1")));
        auto *table = find<QTableWidget>(&w, QStringLiteral("NOTCIZQ"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 0);
        find<QLineEdit>(&w, QStringLiteral("OGRNUM"))->setText(no1);
        // Runs the report with what the form holds. The list table is empty before this call and
        // filled after it.
        w.accept();
        QCOMPARE(w.outcome(), report::Outcome::Built);
        // The same eight entries as in sheet(). Row 5 is the superseded 0501106, which is why the
        // star is looked for there, in column 12.
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(table->columnCount(), 21);
        QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("Ders Kodu"));
        QCOMPARE(table->item(5, 12)->text(), QStringLiteral("*"));
        QVERIFY(table->editTriggers() == QAbstractItemView::NoEditTriggers);
    }
};

// Creates the application object that the widgets in window() need. The moc file has to be
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestItrans2y)
#include "test_itrans2y.moc"
