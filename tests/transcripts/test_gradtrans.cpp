// The graduates' 100-point transcripts, the English report card and sheets and the
// register hand-over, each against the students' vertical transcript on one small
// database: where they agree, where their rules make them differ, the levels without
// honours, a column longer than a page, the unit rule, the English words, the catalogue
// categories, and the hand-over run twice, changed since, failing half-way and refused.

#include "../grading/gradefixture.h"
#include "db/values.h"
#include "readall.h"
#include "procedures.h"
#include "report/audit.h"
#include "students/kimlik.h"
#include "testkit.h"
#include "transcripts/ingkarne.h"
#include "transcripts/ingtrans.h"
#include "transcripts/karne.h"
#include "transcripts/mezuntrans.h"
#include "transcripts/trans.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;

namespace {

// Result words as the course rows store them. exemptRule also compares G with the printed result,
// so the spelling has to match both the stored word and the one on the horizontal transcript.
const QString G = QStringLiteral("GEÇTİ"), K = QStringLiteral("KALDI"), M = QStringLiteral("MUAF");
// The choices come from the constants the transcripts themselves declare, so a changed caption
// cannot leave these tests asking for the old one. fromUtf16 is given no length and reads up to
// the terminating null.
const QString byNo = QString::fromUtf16(transByNumber), byDept = QString::fromUtf16(transByDepartment);
// The same courses, once as a current student and once as a graduate.
const QString student = QStringLiteral("20050501001"), graduate = QStringLiteral("20040501001");

// Screen fields for the documents chosen by a key: a student number by default, or a department
// code such as 0501 when choice is byDept. The year, term, class and half-year fields are all sent
// as 0, so no test here narrows a run by them.
report::Values keyValues(const QString &key, const QString &choice = byNo)
{
    return {{QStringLiteral("SEC:SECIM"), choice}, {QStringLiteral("SCR:BILGI"), key}, {QStringLiteral("SCR:AKTYIL"), 0},
            {QStringLiteral("SCR:DONEM"), 0},      {QStringLiteral("SCR:OGRSNF"), 0}, {QStringLiteral("SCR:YARIYIL"), 0}};
}
// meztransDef and meztran1Def read a single number field instead of the choice and key above,
// which is why allFive has to use two kinds of values.
report::Values numberValues(const QString &no) { return {{QStringLiteral("SCR:OGRNO"), no}}; }

// Reads a field from the left column and its twin, named with a trailing 1, from the right one,
// row by row: left 0, right 0, left 1, right 1. On a one-column document the twin yields nothing,
// so the same call serves both layouts. Empty cells are dropped, so an index into the result is
// not a row number; categories reads the fields directly because it needs the padding.
QStringList bothColumns(const report::Document &doc, const QString &field)
{
    QStringList out;
    for (const report::Page &p : doc.pages) {
        const QStringList l = p.texts(field), r = p.texts(field + QStringLiteral("1"));
        // The columns may differ in length. value(i) past the end gives an empty string, which the
        // test below drops, so the shorter column needs no bounds check.
        for (int i = 0; i < std::max(l.size(), r.size()); ++i)
            for (const QString &t : {l.value(i), r.value(i)})
                if (!t.trimmed().isEmpty())
                    out << t;
    }
    return out;
}

} // namespace

// The slots share one harness, which init replaces before each test function and each data row, so
// a test may change rows, rights or print settings without undoing them. The helpers above the
// slots write rows and build documents; the tests then compare the texts of named fields on the
// finished pages.
class TestGradTrans : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Adds an identity row to the students' or the graduates' table. Two values are derived from
    // the serial number so that registerExport can recognise them: serial 7 gives the identity
    // number 12345678907 followed by XXXX, and the grade 3.7. The fixture collects errors, so the
    // caller has to check f.ok() afterwards.
    void person(gradetest::Fixture &f, const QString &table, const QString &no, const QString &level = {},
                const QString &abd = QStringLiteral("Tamamlandı"))
    {
        // Starting from a blank record of the table leaves only the columns a test cares about to
        // be set here.
        db::Record r = grading::blankRecord(*h->db, table);
        // The eleven digits split into year, faculty, department and serial: 20050501001 becomes
        // 2005, 5, 1 and 1.
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), QStringLiteral("Çağrı"))
            .set(QStringLiteral("OGRSOY"), QStringLiteral("Şahin")).set(QStringLiteral("OGRSTA"), table.contains(u"MEZUN") ? QStringLiteral("M") : QStringLiteral("K"))
            .set(QStringLiteral("HAZIRLIK"), level).set(QStringLiteral("ABDADI"), abd).set(QStringLiteral("YABDIL1"), QStringLiteral("3"))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("123456789%1").arg(s.SIRNUM, 2, 10, QLatin1Char('0')) + QStringLiteral("XXXX"))
            .set(QStringLiteral("MNOT"), QStringLiteral("3.%1").arg(s.SIRNUM));
        f.add(r);
    }
    // Adds one taken course. The course code splits like the student number does: 0501101 is
    // faculty 5, department 1, course 101. An empty kayitdur means no special registration;
    // exemptRule later sets it to M to make an exempt course count.
    void course(gradetest::Fixture &f, const QString &table, const QString &no, const QString &code, int year, int term, int mark,
                const QString &sonuc, const QString &kayitdur = {})
    {
        db::Record r = grading::blankRecord(*h->db, table);
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD)
            .set(QStringLiteral("DKOD"), c.DKOD).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("NUMBASNOT"), mark).set(QStringLiteral("SONUC"), sonuc).set(QStringLiteral("KAYITDUR"), kayitdur);
        f.add(r);
    }
    // Both the student and the graduate take the course.
    void both(gradetest::Fixture &f, const QString &code, int year, int term, int mark, const QString &sonuc, const QString &kayitdur = {})
    {
        // The two tables receive identical values, so a difference between the students' and the
        // graduates' documents comes from their rules and not from the data.
        course(f, QStringLiteral("ogr.DERSALMA1"), student, code, year, term, mark, sonuc, kayitdur);
        course(f, QStringLiteral("ogr.MEZUNNOT1"), graduate, code, year, term, mark, sonuc, kayitdur);
    }
    // Opens a course in one year and term with credit 3 and ECTS 5. Equal credits keep the
    // expected averages plain means of the marks. With no English name given the row gets "Course
    // " and the code, which englishReportCard looks for. A degsek of 2 is used there for the
    // course whose mark prints as a word.
    void offer(gradetest::Fixture &f, const QString &code, int year, int term, int degsek = 1, const QString &english = {})
    {
        db::Record o = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
        const CourseCode c = CourseCode::fromTextLenient(code);
        o.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("DERSKRE"), QVariant::fromValue(gradetest::d("3"))).set(QStringLiteral("DEGSEK"), degsek)
            .set(QStringLiteral("DERSAD"), QStringLiteral("Ders ") + code).set(QStringLiteral("INGDERSAD"), english.isEmpty() ? QStringLiteral("Course ") + code : english)
            .set(QStringLiteral("ECTS"), QVariant::fromValue(gradetest::d("5")));
        f.add(o);
    }
    // Builds without a window. A failed database status is only logged and the document is
    // returned as it stands, so the calling test has to check its content. Pass outcome and
    // refusal when the test must tell a refused run from a built but empty one.
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome *outcome = nullptr,
                           QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }
    // The order is relied on by the callers: the expected lists in againstStudentTranscript and
    // the names in pageEnds go by index, the first two documents have one column, and the last is
    // the graduates' English sheet. The first and fourth take the student's number, the others the
    // graduate's.
    QList<report::Document> allFive(const QString &studentNo = student, const QString &graduateNo = graduate)
    {
        return {build(transDef(), keyValues(studentNo)), build(meztransDef(), numberValues(graduateNo)),
                build(meztran1Def(), numberValues(graduateNo)), build(ingtransDef(), keyValues(studentNo)),
                build(mingtranDef(), keyValues(graduateNo))};
    }
    // Counts the whole register without a filter, so 0 after a refused or failed run means that no
    // graduate at all was left behind.
    int yoksisRows() const
    {
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.YOKSIS"), {}, &n);
        return n.toInt();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row. It leaves one
    // student and one graduate with the same four courses, from which the other tests start.
    void init()
    {
        // The old harness is destroyed first; assigning the new one directly would construct it
        // while the old one still existed.
        h.reset();
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // The name reappears at the start of the refusal text that selection expects. Status 00
        // permits the register hand-over; the tests of a refusal set 01 themselves.
        h->ctx.kul.GIRISADI = QStringLiteral("MEMUR");
        h->ctx.kul.STATU = QStringLiteral("00");
        gradetest::Fixture f(*h->db);
        // Faculty 5 and its department 1 are the units inside both student numbers and the 0501
        // course codes. Their English names are what the English card and sheet must print.
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        u.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik Fakültesi"))
            .set(QStringLiteral("INGDERSAD"), QStringLiteral("Faculty of Engineering"));
        f.add(u);
        db::Record b = grading::blankRecord(*h->db, QStringLiteral("ogr.BOLUM1"));
        b.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("ESDBLKD"), QStringLiteral("0501"))
            .set(QStringLiteral("BOLADI"), QStringLiteral("Bilgisayar")).set(QStringLiteral("INGDERSAD"), QStringLiteral("Computer Engineering"));
        f.add(b);
        // Opens the six courses in three terms of both years, 36 rows in all, so a test can add an
        // attempt in any of these terms without offering the course again.
        for (const char *c : {"0501101", "0501102", "0501103", "0501104", "0501231", "0501232"})
            for (int year : {2005, 2006})
                for (int term : {1, 2, 3})
                    offer(f, QString::fromLatin1(c), year, term);
        person(f, QStringLiteral("ogr.KIMLIK1"), student);
        person(f, QStringLiteral("ogr.MEZUNKIM1"), graduate);
        // The basic average follows from these rows: (90 + 80 + 86) / 3 = 85.33, all credits being
        // 3. Were the exempt course counted with its mark 0, it would be 256 / 4 = 64.00, the
        // figure exemptRule expects.
        both(f, QStringLiteral("0501101"), 2005, 1, 90, G);
        both(f, QStringLiteral("0501102"), 2005, 2, 80, G);
        both(f, QStringLiteral("0501103"), 2005, 1, 0, M); // exempt, not registered as such: not counted
        both(f, QStringLiteral("0501231"), 2006, 1, 86, G);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    // The five 100-point documents on one course list: the students' vertical transcript,
    // the graduates' vertical and horizontal ones and the two English sheets.
    void againstStudentTranscript_data()
    {
        // Averages, honours lines and shows232 hold one entry for each document in the order of
        // allFive. shows232 tells whether course 0501232 may appear on the document; only the
        // equivalence row adds it, so it is false throughout the other two.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("averages");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("shows232");
        const QString high = QStringLiteral("(*) Yüksek Onur öğrencisidir.");
        const QStringList same{"85.33", "85.33", "85.33", "85.33", "85.33"};
        QTest::newRow("agree") << "" << same
                               << QStringList{high, high, high, "(*) Standing : High Honour", "(*) Standing : High Honors Degree"}
                               << QList<bool>{false, false, false, false, false};
        // A failed course without effect on the average: the students' transcript does not
        // count it as failed, the English sheets do; the graduates' transcripts count none.
        QTest::newRow("failed course flagged") << "flagged" << same << QStringList{high, high, high, " ", " "}
                                               << QList<bool>{false, false, false, false, false};
        // An equivalence recorded in the year of the failed attempt: the students'
        // transcript keeps the course, every other document hides it.
        QTest::newRow("equivalence of the same year") << "equivalence" << QStringList{"69.00", "85.33", "85.33", "85.33", "85.33"}
                                                      << QStringList{" ", high, high, "(*) Standing : High Honour",
                                                                     "(*) Standing : High Honors Degree"}
                                                      << QList<bool>{true, false, false, false, false};
    }
    // Adds the variant's rows to the common course list, builds the five documents and compares
    // each with its own entry in the expected lists.
    void againstStudentTranscript()
    {
        QFETCH(QString, variant);
        QFETCH(QStringList, averages);
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, shows232);
        {
            gradetest::Fixture f(*h->db);
            // The mark of 30 would pull the average down to 286 / 4 = 71.50 if it counted. The
            // flag is set on the offerings of course 104, not on the attempts, so it applies to
            // student and graduate alike.
            if (variant == u"flagged") {
                both(f, QStringLiteral("0501104"), 2005, 2, 30, K);
                QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET TRANSFLAG = 1 WHERE DKOD = 104")).ok());
            }
            // Course 232 is failed with 20 in 2006 and made equivalent to the passed 101 in the
            // same year. A document that keeps 232 averages (90 + 80 + 86 + 20) / 4 = 69.00 and
            // loses the honours line; one that hides it stays at 85.33.
            if (variant == u"equivalence") {
                both(f, QStringLiteral("0501232"), 2006, 2, 20, K);
                db::Record e = grading::blankRecord(*h->db, QStringLiteral("ogr.ESDEGER1"));
                e.set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 232)
                    .set(QStringLiteral("EDBIRKOD"), 5).set(QStringLiteral("EDBOLKOD"), 1).set(QStringLiteral("EDKOD"), 101)
                    .set(QStringLiteral("AKTYIL"), 2006).set(QStringLiteral("DONEM"), 1);
                f.add(e);
            }
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        const QList<report::Document> docs = allFive();
        for (int i = 0; i < docs.size(); ++i) {
            const report::Document &doc = docs[i];
            QVERIFY2(!doc.isEmpty(), qPrintable(QString::number(i)));
            // Comparing with a list of one entry also proves that the closing average is printed
            // once in the whole document, not once on each page.
            QCOMPARE(doc.texts(QStringLiteral("GENYYORT")), QStringList{averages[i]});
            QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{lines[i]});
            const QStringList codes = bothColumns(doc, QStringLiteral("RPT:DERSKOD"));
            QCOMPARE(codes.contains(QStringLiteral("0501232")), shows232[i]);
            // The exempt course has to be listed even though it is left out of the average.
            QVERIFY(codes.contains(QStringLiteral("0501103")));
            // The exempt course that does not count shows " - " for its credit everywhere.
            const QStringList credits = bothColumns(doc, QStringLiteral("RPT:DERSKRE"));
            // bothColumns tests for blanks on a trimmed copy but returns the text untouched, so
            // the spaces around the dash are still there to compare.
            QCOMPARE(credits.count(QStringLiteral(" - ")), 1);
        }
    }

    // An exempt graded course counts only when registered as exempt ('M'); its result
    // prints as passed on the horizontal transcript.
    void exemptRule()
    {
        // Only the graduate's row changes, so the two graduates' transcripts are built here. The
        // mark 0 now enters the average with its credit: (90 + 80 + 0 + 86) / 4 = 64.00.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.MEZUNNOT1 SET KAYITDUR = 'M' WHERE DKOD = 103")).ok());
        for (const report::ReportDef &def : {meztransDef(), meztran1Def()}) {
            const report::Document doc = build(def, numberValues(graduate));
            QCOMPARE(doc.texts(QStringLiteral("GENYYORT")), QStringList{"64.00"});
        }
        const report::Document doc = build(meztran1Def(), numberValues(graduate));
        // Three courses are stored as passed; the fourth match can only be 0501103, whose stored
        // result is still the exempt word.
        QVERIFY(bothColumns(doc, QStringLiteral("RPT:SONUC")).count(G) == 4);
    }

    // Master's and doctoral graduates print neither internship nor honours line, also
    // right after a graduate who had both; the 'T' level keeps them.
    void levels_data()
    {
        // The column lines tells whether the internship and honours lines are expected. The
        // graduate from init has an empty level and serves as the one who prints both.
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("lines");
        QTest::newRow("master's") << "Y" << false;
        QTest::newRow("doctorate") << "D" << false;
        QTest::newRow("T") << "T" << true;
    }
    // The second graduate has 95 in three courses, enough for high honours, and a completed
    // internship, so a missing line can only come from the level.
    void levels()
    {
        QFETCH(QString, level);
        QFETCH(bool, lines);
        const QString other = QStringLiteral("20040501002");
        {
            gradetest::Fixture f(*h->db);
            person(f, QStringLiteral("ogr.MEZUNKIM1"), other, level);
            for (const char *c : {"0501101", "0501102", "0501231"})
                course(f, QStringLiteral("ogr.MEZUNNOT1"), other, QString::fromLatin1(c), 2005, 1, 95, G);
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        for (const report::ReportDef &def : {meztransDef(), meztran1Def()}) {
            // The order matters: the graduate with both lines is built first in the same context,
            // so a text carried over from that run would show up in the second document.
            const report::Document first = build(def, numberValues(graduate));
            QCOMPARE(first.texts(QStringLiteral("RPT:ABDADI")), QStringList{"Staj Durumu: Tamamlandı"});
            const report::Document doc = build(def, numberValues(other));
            // The two suppressed lines are not blank in the same way: the internship field is
            // empty, while the honours field holds a single space.
            QCOMPARE(doc.texts(QStringLiteral("RPT:ABDADI")), QStringList{lines ? "Staj Durumu: Tamamlandı" : ""});
            QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{lines ? "(*) Yüksek Onur öğrencisidir." : " "});
        }
        // The English graduates' sheet follows the same levels.
        QCOMPARE(build(mingtranDef(), keyValues(other)).texts(QStringLiteral("RPT:YAZI")),
                 QStringList{lines ? "(*) Standing : High Honors Degree" : " "});
    }

    // A column of 31 courses goes on under its heading on the next page and every course
    // counts; a window without range fields prints every page whatever range was left.
    void longColumn()
    {
        {
            gradetest::Fixture f(*h->db);
            for (int i = 0; i < 31; ++i) {
                // Gives the codes 0502101 to 0502161 in steps of two, all taken in the autumn term
                // and all in the same column as 0501101 and 0501103.
                const QString code = QStringLiteral("0502%1").arg(101 + 2 * i);
                offer(f, code, 2005, 1);
                // The last course carries a mark of its own. If the one that falls on the second
                // page were dropped from the totals, the average would change and not just the
                // credits.
                const int mark = i == 30 ? 100 : 70;
                course(f, QStringLiteral("ogr.MEZUNNOT1"), graduate, code, 2005, 1, mark, G);
                course(f, QStringLiteral("ogr.DERSALMA1"), student, code, 2005, 1, mark, G);
            }
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        // A range of page 5 to 5 left over from another window would leave nothing to print if the
        // graduates' transcript obeyed it. It is cleared before the student's sheet is built, so
        // it bears on the first build alone.
        h->ctx.printRange.YAZ = QStringLiteral("Sayfalar");
        h->ctx.printRange.SAYFADAN = 5;
        h->ctx.printRange.SAYFAYA = 5;
        const report::Document grad = build(meztran1Def(), numberValues(graduate));
        h->ctx.printRange = PrintRange();
        const report::Document stud = build(ingtransDef(), keyValues(student));
        for (const report::Document *doc : {&grad, &stud}) {
            QVERIFY(doc->pageCount() >= 2);
            // 31 + 2 autumn courses of year 1, the first 30 on page 1; the year goes on under
            // its heading on page 2, followed by year 2.
            QCOMPARE(doc->pages[0].texts(QStringLiteral("RPT:DERSKOD")).size(), 30);
            // 33 autumn courses less the 30 on page 1 leave 3, and 0501231 of year 2 makes 4.
            QCOMPARE(doc->pages[1].texts(QStringLiteral("RPT:DERSKOD")).size(), 4);
            // An equal first heading on both pages shows that the split year is named again and
            // not continued without a title.
            QCOMPARE(doc->pages[1].texts(QStringLiteral("RPT:DONBUL")).first(), doc->pages[0].texts(QStringLiteral("RPT:DONBUL")).first());
            // (30 × 70 + 100 + 90) × 3 / 96 (the exempt course not counted).
            QCOMPARE(doc->texts(QStringLiteral("KRETOP1")).first(), QStringLiteral("96.00"));
            QCOMPARE(doc->texts(QStringLiteral("YYORT1")).first(), QStringLiteral("71.56"));
        }
    }

    // Where a page ends, whatever the length of the last year: a page with a term's totals
    // has the term's heading, the closing average stands with a course line, no course is
    // lost, and on either paper nothing leaves the sheet or overlaps. The graduates' English
    // sheet prints a name of 40 wide capitals whole, on two lines of a taller course line.
    void pageEnds_data()
    {
        // Eighteen rows: nine course counts on two paper forms. The counts crowd around 30, where
        // a column fills up, so that the last lines, the totals and the closing average fall at
        // different places near the page end.
        QTest::addColumn<int>("courses");
        QTest::addColumn<QString>("form");
        for (int n : {20, 28, 29, 30, 31, 33, 36, 38, 45})
            for (const char *form : {"1", "2"})
                QTest::addRow("%d courses, form %s", n, form) << n << QString::fromLatin1(form);
    }
    // Fills the last year with the given number of courses, builds the five documents and walks
    // their pages, collecting the course codes and checking what stands beside totals and the
    // closing average.
    void pageEnds()
    {
        QFETCH(int, courses);
        QFETCH(QString, form);
        // The name has two spaces, the only places where a line may break. The size check guards
        // the 40 characters against a later edit of the text.
        const QString wide = QStringLiteral("ÇĞÖŞÜMWÇĞÖŞÜ MWÇĞÖŞÜMWÇĞÖ ŞÜMWÇĞÖŞÜMWÇĞÖ");
        QCOMPARE(wide.size(), 40);
        // Starts with the four courses from init; the loop adds the rest, so this list ends up as
        // the full set each document must print.
        QStringList codes{"0501101", "0501102", "0501103", "0501231"};
        {
            gradetest::Fixture f(*h->db);
            // The autumn of year 2, the last year, after year 1 on the same page.
            for (int i = 0; i < courses; ++i) {
                const QString code = QStringLiteral("0502%1").arg(201 + 2 * i);
                // Every third course, beginning with the first, has the wide name; the others fall
                // back to the short default.
                offer(f, code, 2006, 1, 1, i % 3 == 0 ? wide : QString());
                both(f, code, 2006, 1, 70, G);
                codes << code;
            }
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        h->ctx.printRange.FORM = form;
        const QStringList names{"TRANS", "MEZTRANS", "MEZTRAN1", "INGTRANS", "MINGTRAN"};
        const QList<report::Document> docs = allFive();
        for (int d = 0; d < docs.size(); ++d) {
            const report::Document &doc = docs[d];
            // The two-column sheets name the left column's totals KRETOP1, the vertical
            // transcripts KRETOP. With the wrong name the heading check below would find no totals
            // and pass without testing anything.
            const bool twoColumns = d >= 2;
            const QString totals = twoColumns ? QStringLiteral("KRETOP1") : QStringLiteral("KRETOP");
            QStringList printed;
            bool closed = false;
            for (const report::Page &p : doc.pages) {
                QStringList onPage;
                for (const QString &field : {QStringLiteral("RPT:DERSKOD"), QStringLiteral("RPT:DERSKOD1")})
                    for (const QString &code : p.texts(field))
                        if (!code.trimmed().isEmpty())
                            onPage << code;
                printed << onPage;
                if (!p.texts(totals).isEmpty())
                    QVERIFY2(!p.texts(QStringLiteral("RPT:DONBUL")).isEmpty(),
                             qPrintable(QStringLiteral("%1: page %2 has totals without a heading").arg(names[d]).arg(p.number)));
                if (!p.texts(QStringLiteral("GENYYORT")).isEmpty()) {
                    closed = true;
                    QVERIFY2(!onPage.isEmpty(), qPrintable(QStringLiteral("%1: the closing average alone on page %2").arg(names[d]).arg(p.number)));
                }
            }
            // The check inside the loop runs only where the average is found, so its presence
            // somewhere in the document has to be asserted separately.
            QVERIFY2(closed, qPrintable(names[d]));
            // The printing order depends on the layout, so both lists are sorted first. Equal
            // sorted lists mean that no course is missing and none is printed twice.
            printed.sort();
            QStringList expected = codes;
            expected.sort();
            QCOMPARE(printed, expected);
            const QStringList found = report::auditDocument(doc);
            QVERIFY2(found.isEmpty(), qPrintable(names[d] + QStringLiteral(": ") + found.join(u'\n')));
        }
        // Every long name whole, broken between its words only.
        QStringList shown = bothColumns(docs[4], QStringLiteral("RPT:DERSAD"));
        // No long name may appear unbroken. Turning each line break back into a space must then
        // restore the name exactly; a break inside a word would leave an extra space and the count
        // would fall short.
        QCOMPARE(shown.count(wide), 0);
        for (QString &name : shown)
            name.replace(u'\n', u' ');
        // Rounds a third upwards, matching the indices 0, 3, 6 and so on: 20 courses give 22 / 3 =
        // 7 long names, 0 to 18.
        QCOMPARE(shown.count(wide), (courses + 2) / 3);
    }

    // A unit-bound user reaches only the unit's graduates; a typed number is checked.
    void selection_data()
    {
        // The unit 0 stands for a user who is not bound to a unit. The malformed number is exactly
        // 11 characters long, so it has to be refused for its characters and not for its length.
        // An unknown but well-formed number is no refusal: it builds an empty document.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const int refused = int(report::Outcome::Refused), built = int(report::Outcome::Built);
        QTest::newRow("another unit") << 6 << graduate << refused << "MEMUR Bu öğrenciye erişemezsiniz.";
        QTest::newRow("own unit") << 5 << graduate << built << "";
        QTest::newRow("injected") << 0 << "2004050 1--" << refused << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        QTest::newRow("unknown graduate") << 0 << "20040501099" << built << "";
    }
    void selection()
    {
        QFETCH(int, unit);
        QFETCH(QString, number);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        // The graduate belongs to faculty 5, so unit 5 reaches the record and unit 6 does not.
        h->ctx.kul.BIRKODU = unit;
        for (const report::ReportDef &def : {meztransDef(), meztran1Def()}) {
            // Starting from None shows up a build that leaves the outcome unset, since no row
            // expects that value.
            report::Outcome o = report::Outcome::None;
            QString refusal;
            const report::Document doc = build(def, numberValues(number), &o, &refusal);
            QCOMPARE(int(o), outcome);
            QCOMPARE(refusal, message);
            // The document is empty in two cases: after a refusal, which has a message, and for
            // the unknown graduate, whose number ends in 099.
            QCOMPARE(doc.isEmpty(), !message.isEmpty() || number.endsWith(u"099"));
        }
    }

    // The English card: English names and terms, whole-word results, pass/fail words,
    // terms one after another on a page; its totals are the Turkish card's.
    void englishReportCard()
    {
        {
            gradetest::Fixture f(*h->db);
            // Course 0501106 is not among those opened by init. Its value 2 in the last number
            // makes the card print a word for the mark, checked below as "Successful".
            offer(f, QStringLiteral("0501106"), 2005, 2, 2);
            course(f, QStringLiteral("ogr.DERSALMA1"), student, QStringLiteral("0501106"), 2005, 2, 0, G);
            course(f, QStringLiteral("ogr.DERSALMA1"), student, QStringLiteral("0501104"), 2005, 2, 40, K);
            // ALAMA and MUAFX are no known result words. MUAFX begins with the word for exempt, so
            // a comparison by prefix would wrongly print EXEMPT.
            course(f, QStringLiteral("ogr.DERSALMA1"), student, QStringLiteral("0501232"), 2005, 3, 0, QStringLiteral("ALAMA"));
            course(f, QStringLiteral("ogr.DERSALMA1"), student, QStringLiteral("0501232"), 2006, 2, 0, QStringLiteral("MUAFX"));
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        const report::Document eng = build(ingkarneDef(), keyValues(student));
        const report::Document tr = build(karneDef(), keyValues(student));
        // The five terms share a single page on the English card, while the same data takes the
        // Turkish card more than one.
        QCOMPARE(eng.pageCount(), 1);
        QVERIFY(tr.pageCount() > 1);
        QCOMPARE(eng.texts(QStringLiteral("RPT:DONEM")), (QStringList{"FALL", "SPRING", "SUMMER", "FALL", "SPRING"}));
        QCOMPARE(eng.texts(QStringLiteral("RPT:ORT")), tr.texts(QStringLiteral("RPT:ORT")));
        // In printing order: 101 and 103 in autumn 2005, 102, 104 and 106 in spring, 232 in
        // summer, then 231 and 232 in 2006. The two empty entries are the unknown words.
        QCOMPARE(eng.texts(QStringLiteral("RPT:SONUC")), (QStringList{"PASS", "EXEMPT", "PASS", "FAIL", "PASS", "", "PASS", ""}));
        // Index 4 is the fifth course line, 0501106, which has the mark 0 and the result passed.
        QCOMPARE(eng.texts(QStringLiteral("RPT:BASNOT"))[4], QStringLiteral("Successful"));
        QCOMPARE(eng.texts(QStringLiteral("RPT:DERSAD")).first(), QStringLiteral("Course 0501101"));
        QCOMPARE(eng.texts(QStringLiteral("RPT:BIRADI")), QStringList{"Faculty of Engineering"});
        QCOMPARE(eng.texts(QStringLiteral("RPT:BOLADI")), QStringList{"Computer Engineering"});

        report::Outcome o = report::Outcome::None;
        QString refusal;
        // A key of blanks counts as empty: the card is refused with a message instead of being
        // built for nobody.
        QVERIFY(build(ingkarneDef(), keyValues(QStringLiteral("  ")), &o, &refusal).isEmpty());
        QCOMPARE(refusal, QStringLiteral("Bilgi alanını boş geçmeyiniz..."));
    }

    // The graduates' English sheet: the catalogue's category, the ECTS credit, no result.
    void categories()
    {
        {
            gradetest::Fixture f(*h->db);
            // Pairs of course number and catalogue type. Type 1 prints as Required, 2 and 21 both
            // as Elective.
            const QList<QPair<int, int>> types{{101, 2}, {102, 1}, {103, 21}};
            for (const auto &[dkod, tipi] : types) {
                db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSLER1"));
                r.set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), dkod).set(QStringLiteral("TIPI"), tipi);
                f.add(r);
            }
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        const report::Document doc = build(mingtranDef(), keyValues(graduate));
        // Year 1: 101 and 103 on the left, 102 on the right; 231 has no catalogue row.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSTIPI")), (QStringList{"Elective", "Elective", ""}));
        // The right column is padded to the rows of the left one: 102 stands beside 101, and the
        // cells beside 103 and 231 are empty strings. bothColumns would have dropped them.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSTIPI1")), (QStringList{"Required", "", ""}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:ECTS")).first(), QStringLiteral("5.00"));
        QVERIFY(doc.texts(QStringLiteral("RPT:SONUC")).isEmpty());
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{"Computer Engineering"});
        // A department run prints the same for its one graduate.
        QCOMPARE(build(mingtranDef(), keyValues(QStringLiteral("0501"), byDept)).texts(QStringLiteral("RPT:DERSTIPI")),
                 doc.texts(QStringLiteral("RPT:DERSTIPI")));
    }

    // The hand-over: once per graduate, never changing a row, all or nothing, only for
    // status "00".
    void registerExport()
    {
        {
            gradetest::Fixture f(*h->db);
            // A second graduate, in another department and with serial 7, makes the expected
            // number, identity and grade differ from those of the first.
            person(f, QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20040502007"));
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        h->ctx.settings.documents.registerMarker = QStringLiteral("DENEME");
        RegisterExport r = YOKSISAKTAR(h->ctx);
        QVERIFY(r.done);
        QCOMPARE(r.added, 2);
        QCOMPARE(r.present, 0);
        // The run reports the last graduate handled, and the screen's number field takes the same
        // value.
        QCOMPARE(r.last, QStringLiteral("20040502007"));
        QCOMPARE(h->ctx.scr.OGRNO, QStringLiteral("20040502007"));
        QCOMPARE(h->ui.texts().first(), QStringLiteral("YOKSIS"));
        QVERIFY(h->ui.texts().last().contains(QStringLiteral("2 mezun eklendi, 0 mezun")));
        db::Cursor cur = h->db->query(QStringLiteral("SELECT TCKIMLIKNO, DIPNOT, BILGI FROM ogr.YOKSIS WHERE SIRNUM = 7"));
        QVERIFY(cur.next().ok());
        // The stored identity number has XXXX behind its eleven digits; the register row must hold
        // the digits alone. The grade comes from MNOT and the marker from the settings.
        QCOMPARE(cur.value(0).toString().trimmed(), QStringLiteral("12345678907"));
        QCOMPARE(cur.value(1).toString().trimmed(), QStringLiteral("3.7"));
        QCOMPARE(cur.value(2).toString().trimmed(), QStringLiteral("DENEME"));
        // Replacing the cursor lets go of the open query before the statements below write to the
        // database.
        cur = db::Cursor();

        // Run again after the identity number changed: nothing added, nothing changed.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET TCKIMLIKNO = '99999999999' WHERE SIRNUM = 7")).ok());
        // Clears the messages of the first run, so the last text checked below belongs to the
        // second.
        h->ui.clear();
        r = YOKSISAKTAR(h->ctx);
        QCOMPARE(r.added, 0);
        QCOMPARE(r.present, 2);
        QVERIFY(h->ui.texts().last().contains(QStringLiteral("0 mezun eklendi, 2 mezun")));
        QVariant tc;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT TCKIMLIKNO FROM ogr.YOKSIS WHERE SIRNUM = 7"), {}, &tc).ok());
        QCOMPARE(tc.toString().trimmed(), QStringLiteral("12345678907"));
    }

    // Refuses one of three graduates, serial 2, so that serials 1 and 3 would be accepted on their
    // own. The register must still end up empty.
    void registerExportFailsWhole()
    {
        {
            gradetest::Fixture f(*h->db);
            person(f, QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20040501002"));
            person(f, QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20040501003"));
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        // The second graduate's row is refused by the database.
        if (h->db->engine() == db::Engine::SQLite) {
            QVERIFY(h->db->exec(QStringLiteral("CREATE TRIGGER ogr.yoksis_red BEFORE INSERT ON YOKSIS WHEN NEW.SIRNUM = 2 "
                                               "BEGIN SELECT RAISE(ABORT, 'reddedildi'); END")).ok());
        } else {
            QVERIFY(h->db->exec(QStringLiteral("CREATE FUNCTION ogr.yoksis_red() RETURNS trigger AS $$ BEGIN "
                                               "IF NEW.SIRNUM = 2 THEN RAISE EXCEPTION 'reddedildi'; END IF; RETURN NEW; END $$ "
                                               "LANGUAGE plpgsql")).ok());
            QVERIFY(h->db->exec(QStringLiteral("CREATE TRIGGER yoksis_red BEFORE INSERT ON ogr.YOKSIS FOR EACH ROW "
                                               "EXECUTE FUNCTION ogr.yoksis_red()")).ok());
        }
        // Kept for comparison: a failed run must leave the screen's number field as it was,
        // whereas a successful one moves it to the last graduate.
        const QString before = h->ctx.scr.OGRNO;
        const RegisterExport r = YOKSISAKTAR(h->ctx);
        QVERIFY(!r.done);
        QCOMPARE(yoksisRows(), 0);
        QCOMPARE(h->ctx.scr.OGRNO, before);
        QCOMPARE(h->ui.headlines().last(), QStringLiteral("YOKSIS aktarımı yapılamadı, hiçbir kayıt eklenmedi."));
        // The database's own error text has to reach the user along with the headline.
        QVERIFY(h->ui.texts().last().contains(QStringLiteral("reddedildi")));
    }

    // Calls the hand-over directly, without the window, so the status check is shown to lie in the
    // procedure as well as in the disabled button. The notice must be the only text shown.
    void registerExportRefused()
    {
        h->ctx.kul.STATU = QStringLiteral("01");
        const RegisterExport r = YOKSISAKTAR(h->ctx);
        QVERIFY(!r.done);
        QCOMPARE(yoksisRows(), 0);
        QCOMPARE(h->ui.texts(), QStringList{notAllowedNotice()});
    }

    // The window: "YOKSİS" only for status "00"; after a hand-over the number field shows
    // the last graduate and the preview is empty.
    void window()
    {
        // Status 01 comes first and stops after the button check, so the single register row
        // counted at the end comes from the click made with status 00.
        for (const QString &statu : {QStringLiteral("01"), QStringLiteral("00")}) {
            h->ctx.kul.STATU = statu;
            report::ReportWindow w(h->ctx, meztran1Def());
            QCOMPARE(w.windowTitle(), QStringLiteral("DOKUM EKRANI  ( MEZTRAN1 )"));
            // This window has no page range field, the case longColumn covers with a range left in
            // the context.
            QVERIFY(!find(&w, QStringLiteral("SCR:YAZ")));
            auto *button = find<QPushButton>(&w, QStringLiteral("YOKSIS"));
            QVERIFY(button);
            QCOMPARE(button->isEnabled(), statu == u"00");
            if (statu != u"00")
                continue;
            // A preview is built first, so that the missing document after the hand-over shows it
            // was cleared and not just never made.
            retype(&w, QStringLiteral("SCR:OGRNO"), graduate);
            QVERIFY(click(&w, QStringLiteral("BKABUL")));
            QVERIFY(w.document() && !w.document()->isEmpty());
            QVERIFY(click(&w, QStringLiteral("YOKSIS")));
            QVERIFY(!w.document());
            QCOMPARE(find<QLineEdit>(&w, QStringLiteral("SCR:OGRNO"))->text(), graduate);
            QCOMPARE(yoksisRows(), 1);
        }
    }
};

// Provides main with an application object, which the widgets in window need. The moc file is
// included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestGradTrans)
#include "test_gradtrans.moc"
