// The further four-point grade sheets on a small database: the student's sheet reached and
// headed through the equivalence department with the lock code of the equivalence unit,
// registration type 8, article-44 results, the 100-point line, the honours gate and the
// sheet types; the graduates' horizontal and vertical sheets with conditional passes
// printed "CC", the header department by the equivalence start date, every page in the
// preview, the vertical sheet's semester ordinals and page groups, and portrait paper.

#include "../grading/gradefixture.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradelookups.h"
#include "testkit.h"
#include "transcripts/foursheets.h"
#include "transcripts/itrans2y.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;

namespace {

// Department 05/01 has the equivalence code 0203: its students belong to unit 02.
const QString student = QStringLiteral("20080501001");
// Also of department 05/01. Tests for graduates enter this number in ogr.MEZUNKIM1 and its courses
// in ogr.MEZUNNOT1.
const QString graduate = QStringLiteral("20050501003");

// The report's parameters: DIL 1 prints Turkish and 2 English, and SCR:TIP picks the sheet type
// from 1 to 3.
report::Values values(const QString &no, int dil = 1, int tip = 1)
{
    return {{QStringLiteral("OGRNUM"), no}, {QStringLiteral("DIL"), dil}, {QStringLiteral("SCR:TIP"), tip}};
}

// The sheet prints first-semester courses in DERSKOD and second-semester ones in DERSKOD1. This
// joins both columns, drops the empty cells and sorts, so it shows which courses are printed but
// not where; tests that care about the order read a column directly.
QStringList printedCodes(const report::Document &doc)
{
    QStringList codes = doc.texts(QStringLiteral("RPT:DERSKOD")) + doc.texts(QStringLiteral("RPT:DERSKOD1"));
    codes.removeAll(QString());
    codes.sort();
    return codes;
}

} // namespace

// The harness is the only shared state, and init() builds it anew with the same basic data. A test
// then adds its own rows through a Fixture and calls build(). Single Fixture calls are not
// checked, so f.ok() is tested after the last of them and before the sheet is built; otherwise a
// failed insert would show up as a wrong sheet.
class TestFourSheets : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Enters a course as offered in one term. A course row refers to such an offer for its credit
    // and names, so tests add the offer for the same code, year and term, or reuse one from
    // init().
    void offer(gradetest::Fixture &f, const QString &code, int year, int term, const char *credit, int hazirlik = 0)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
        const CourseCode c = CourseCode::fromTextLenient(code);
        // DEGSEK is 1 for every offer made here. The names are built from the code, with "Ders"
        // for Turkish and "Course" for English.
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("DEGSEK"), 1)
            .set(QStringLiteral("DERSKRE"), QVariant::fromValue(gradetest::d(credit))).set(QStringLiteral("HAZIRLIK"), hazirlik)
            .set(QStringLiteral("DERSAD"), QStringLiteral("Ders ") + code).set(QStringLiteral("INGDERSAD"), QStringLiteral("Course ") + code);
        f.add(r);
    }
    // A course row with its final letter and result.
    void row(gradetest::Fixture &f, const QString &no, const QString &code, int year, int term, const char *not4, const QString &letter,
             const QString &table = QStringLiteral("ogr.DERSALMA1"))
    {
        // The fixture writes the basic row; the final letter and the result follow in an update of
        // that same row.
        f.row(no, code, year, term, not4, letter, QStringLiteral("I"), {}, table);
        const CourseCode c = CourseCode::fromTextLenient(code);
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        // A table name cannot be a bound parameter, so it goes in through arg() and the values are
        // bound. The update finds the course by DKOD without unit and department, so a student
        // must not have two courses with the same DKOD in one term.
        f.exec(QStringLiteral("UPDATE %1 SET YHARFNOT = ?, SONUC = ? WHERE KAYYIL = ? AND SIRNUM = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?")
                   .arg(table),
               {letter, QStringLiteral("GEÇTİ"), s.KAYYIL, s.SIRNUM, c.DKOD, year, term});
    }
    void registered(gradetest::Fixture &f, const QString &no)
    {
        // Gives the student an operation in both terms of 2008 to 2010. A term outside these years
        // needs its own, as honoursGate() adds for 2011.
        for (int year : {2008, 2009, 2010})
            for (int term : {1, 2})
                f.operation(no, year, term, QStringLiteral("YEN"), QDate(year, term == 1 ? 9 : 2, 1));
    }
    void unit(gradetest::Fixture &f, int code, const QString &name)
    {
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        // The English name is the Turkish one with " (en)" added, which lets horizontalGraduate()
        // see which language was printed.
        u.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name).set(QStringLiteral("INGDERSAD"), name + QStringLiteral(" (en)"));
        f.add(u);
    }
    // Enters a graduate or a leaver. With OGRSTA "M" the leaving date is null; with another status
    // it is 1 February 2009, which verticalGraduate() expects in print.
    void graduateRow(gradetest::Fixture &f, const QString &no, const QString &ogrsta, const QDate &meztar)
    {
        f.student(no, QStringLiteral("1"), QStringLiteral("ogr.MEZUNKIM1"));
        // A missing date is bound as a null of type QDate, so the column becomes null and the
        // parameter keeps its type.
        f.exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET OGRSTA = ?, MEZTAR = ?, KSTAR = ? WHERE SIRNUM = ?"),
               {ogrsta, meztar.isValid() ? QVariant(meztar) : QVariant(QMetaType(QMetaType::QDate)),
                ogrsta == u"M" ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate(2009, 2, 1)), StudentNumber::fromTextLenient(no).SIRNUM});
    }

    // Every unit's working term under the lock code "12", the student of the given registration type.
    static void lockedAs(gradetest::Fixture &f, const QString &kaysek)
    {
        // Neither update has a WHERE clause: the lock reaches units 2 and 5 alike, and the
        // registration type reaches every student in the table. Tests that call this have only the
        // one student from init().
        f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET KILIT = '12'"));
        f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET KAYSEK = ?"), {kaysek});
    }

    // Builds a sheet without a window. A failing status is only logged and the document is
    // returned all the same, so the comparison in the test fails with the reason printed above it.
    // Tests about refusals pass outcome and refusal; the others leave them null.
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome *outcome = nullptr,
                           QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row, so changes one
    // row makes to h->ctx do not carry over to the next.
    void init()
    {
        // Without this reset the new harness would be constructed while the old one still exists,
        // because the assignment below destroys the old object only afterwards.
        h.reset();
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // The working term of all the tests is 2010, term 2. Rows after it or in its year are what
        // the lock and honours tests turn on.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 2;
        // The blanks at the end are part of the test: access_data() expects the name with a single
        // space before the message.
        h->ctx.kul.GIRISADI = QStringLiteral("ayse  ");
        gradetest::Fixture f(*h->db);
        unit(f, 2, QStringLiteral("Fen Fakültesi"));
        unit(f, 5, QStringLiteral("Mühendislik Fakültesi"));
        f.department(5, 1, QStringLiteral("0203"));
        // Department 02/03 is the one whose names head the sheets of 05/01; its equivalence code
        // points to itself.
        f.department(2, 3, QStringLiteral("0203"));
        f.department(5, 2, QStringLiteral("0209")); // its equivalence department has no row
        // The equivalence unit lets the working term through; the own unit would not.
        f.parameter(2, 2010, 2, QStringLiteral("00"));
        // If this code were used for the student, the rows of 2010 would drop out, as
        // registrationType8() shows for type 1, and studentSheet() would miss course 0501201.
        f.parameter(5, 2010, 2, QStringLiteral("12"));
        f.student(student, QStringLiteral("1"));
        registered(f, student);
        // Taken twice: the latest attempt's article-44 result counts, with its letter.
        offer(f, QStringLiteral("0501101"), 2008, 1, "3");
        offer(f, QStringLiteral("0501101"), 2010, 1, "3");
        row(f, student, QStringLiteral("0501101"), 2008, 1, "2", QStringLiteral("CC"));
        row(f, student, QStringLiteral("0501101"), 2010, 1, "3", QStringLiteral("BB"));
        f.article44(student, QStringLiteral("0501101"), 2010, 1, "3.5", QStringLiteral("BA"));
        // An article-44 result of an earlier attempt changes nothing.
        offer(f, QStringLiteral("0501103"), 2008, 1, "2");
        offer(f, QStringLiteral("0501103"), 2009, 1, "2");
        row(f, student, QStringLiteral("0501103"), 2008, 1, "2", QStringLiteral("CC"));
        row(f, student, QStringLiteral("0501103"), 2009, 1, "2.5", QStringLiteral("CB"));
        f.article44(student, QStringLiteral("0501103"), 2008, 1, "4", QStringLiteral("AA"));
        offer(f, QStringLiteral("0501102"), 2008, 2, "2");
        // The code is even, so this course prints in the right-hand column and is absent from the
        // DERSKOD checks.
        row(f, student, QStringLiteral("0501102"), 2008, 2, "4", QStringLiteral("AA"));
        // The working term.
        offer(f, QStringLiteral("0501201"), 2010, 2, "2");
        row(f, student, QStringLiteral("0501201"), 2010, 2, "4", QStringLiteral("AA"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    // (3 × 3.50 + 2 × 2.50 + 2 × 4 + 2 × 4) / 9 = 3.50, with and without a conversion row.
    void studentSheet()
    {
        report::Document doc = build(itrans2ydikeyDef(), values(student));
        // Both names come from the equivalence department 0203, unit 2 and department 3, not from
        // the student's own 05/01.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{"Fen Fakültesi"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{"Bölüm 23"});
        QCOMPARE(printedCodes(doc), (QStringList{"0501101", "0501102", "0501103", "0501201"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0501101", "0501103", "0501201"}));
        // 0501101 shows 3.50 from the article-44 result of its latest attempt. 0501103 keeps 2.50,
        // because its article-44 value of 4 belongs to the attempt of 2008.
        QCOMPARE(doc.texts(QStringLiteral("RPT:NOT4")), (QStringList{"3.50", "2.50", "4.00"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT")), (QStringList{"BA", "CB", "AA"}));
        // Totals of the first semesters: class 1 has 3 + 2 = 5 credits and 3 × 3.50 + 2 × 2.50 =
        // 15.50 points, so 15.50 / 5 = 3.10. Class 2 has 2 credits, 8.00 points and 4.00.
        QCOMPARE(doc.texts(QStringLiteral("WKTOP")), (QStringList{"Kre. Top.: 5.00", "Kre. Top.: 2.00"}));
        QCOMPARE(doc.texts(QStringLiteral("WAO")), (QStringList{"Ağr. Not Top.: 15.50", "Ağr. Not Top.: 8.00"}));
        QCOMPARE(doc.texts(QStringLiteral("WORT")), (QStringList{"DGANO: 3.10", "DGANO: 4.00"}));
        // Second semesters: 0501102 brings 2 credits in class 1. Class 2 has no such course, so
        // its total is an empty text and not a zero.
        QCOMPARE(doc.texts(QStringLiteral("WKTOP2")), (QStringList{"Kre. Top.: 2.00", ""}));
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması (4 lük): 3.50"});
        // No conversion row exists yet, so the label is printed with nothing after it.
        QCOMPARE(doc.texts(QStringLiteral("WGAO2")), QStringList{"Genel Ağırlıklı Not Ortalaması (100 lük): "});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{"(*) Yüksek Onur öğrencisidir."});
        QCOMPARE(doc.lists.value(0).name, QStringLiteral("NOTCIZQ"));

        gradetest::Fixture f(*h->db);
        // The average of 3.50 has to find 87.5. The second pair is a near neighbour that must not
        // be picked.
        f.pair("87.5", "3.50");
        f.pair("80", "3.25");
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        doc = build(itrans2ydikeyDef(), values(student, 2));
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Cumulative GPA : 3.50 out of 4.00"});
        QCOMPARE(doc.texts(QStringLiteral("WGAO2")), QStringList{"Cumulative GPA : 87.5 out of 100"});
        QCOMPARE(doc.texts(QStringLiteral("WKTOP")).first(), QStringLiteral("Total Credit: 5.00"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{"(*) Standing : High Honour"});
    }

    // A conversion table that cannot be read is reported; the sheet does not pass it off as
    // an average without a 100-point equivalent.
    void conversionTableFailing()
    {
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.AYRNOTCIZ")).ok());
        const report::Document doc = build(itrans2ydikeyDef(), values(student));
        // The four-point average does not depend on the conversion table and still prints.
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması (4 lük): 3.50"});
        // The failure is reported once, under the name of the table.
        QCOMPARE(h->ui.headlines().size(), 1);
        QVERIFY2(h->ui.headlines().first().startsWith(QStringLiteral("AYRNOTCIZ...")), qPrintable(h->ui.headlines().first()));
    }

    // Reached through the equivalence department: a unit-5 user does not reach a student of
    // department 05/01, whose equivalence department lies in unit 2.
    void access_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("message");
        QTest::newRow("other unit") << student << 5 << "ayse Bu öğrenciye erişemezsiniz.";
        QTest::newRow("equivalence unit") << student << 2 << QString();
        // Unit 0 is not held to one unit. The rows for malformed numbers use it as well, so the
        // number must be the cause of their refusal and not the unit.
        QTest::newRow("unit 0") << student << 0 << QString();
        QTest::newRow("ten digits") << student.left(10) << 0 << QString::fromUtf16(sheetNumberMessage);
        // The fifth character is the letter O. The text has the right length of 11, so a check of
        // the length alone would let it pass.
        QTest::newRow("not a number") << QStringLiteral("2008O501001") << 0 << QString::fromUtf16(sheetNumberMessage);
    }
    void access()
    {
        QFETCH(QString, no);
        QFETCH(int, unit);
        QFETCH(QString, message);
        h->ctx.kul.BIRKODU = unit;
        h->ctx.kul.STATU = QStringLiteral("01");
        // The three sheets must give the same answer. The student is not entered in ogr.MEZUNKIM1
        // here, so the graduates' sheets count as built even for a number without a graduate row.
        for (const report::ReportDef &def : {itrans2ydikeyDef(), ibnc2Def(), ibnc3Def()}) {
            // Both results start afresh for each sheet, so an answer left over from the one before
            // cannot satisfy the checks.
            report::Outcome outcome = report::Outcome::None;
            QString refusal;
            build(def, values(no), &outcome, &refusal);
            QCOMPARE(refusal, message);
            QCOMPARE(outcome, message.isEmpty() ? report::Outcome::Built : report::Outcome::Refused);
        }
    }

    // The equivalence department has no row: the message, a blank name, the sheet all the same.
    void missingDepartment()
    {
        // Department 05/02 points to 0209. Unit 2 exists, so its name can still be printed; only
        // the department's name stays blank.
        const QString other = QStringLiteral("20080502004");
        gradetest::Fixture f(*h->db);
        f.student(other, QStringLiteral("1"));
        registered(f, other);
        // The course is one that init() already offers in this term, so no further offer is
        // needed.
        row(f, other, QStringLiteral("0501102"), 2008, 2, "4", QStringLiteral("AA"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const report::Document doc = build(itrans2ydikeyDef(), values(other));
        QCOMPARE(h->ui.texts(), QStringList{QString::fromUtf16(missingDepartmentMessage)});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{"Fen Fakültesi"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{""});
        QCOMPARE(printedCodes(doc), QStringList{"0501102"});
    }

    // Registration type 8 takes the working year under the lock code "12", without the rows
    // that have no final letter; another student does not.
    void registrationType8_data()
    {
        QTest::addColumn<QString>("kaysek");
        QTest::addColumn<QStringList>("codes");
        // Both rows expect the same codes, since 0501201 drops out either way: for type 8 because
        // it has no final letter, for type 1 because of the lock. The marks checked in
        // registrationType8() tell the two cases apart.
        QTest::newRow("type 8") << "8" << QStringList{"0501101", "0501102", "0501103"};
        QTest::newRow("type 1") << "1" << QStringList{"0501101", "0501102", "0501103"};
    }
    void registrationType8()
    {
        QFETCH(QString, kaysek);
        QFETCH(QStringList, codes);
        gradetest::Fixture f(*h->db);
        lockedAs(f, kaysek);
        // Without a final letter: 201 of the working term and the latest attempt of 103.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET YHARFNOT = '' WHERE DKOD = 201 OR (DKOD = 103 AND AKTYIL = 2009)"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const report::Document doc = build(itrans2ydikeyDef(), values(student));
        QCOMPARE(printedCodes(doc), codes);
        if (kaysek == u"8") {
            // 101's latest attempt of the working year is taken; 103 keeps its first attempt,
            // which is now the latest and takes its article-44 result, value and letter.
            QCOMPARE(doc.texts(QStringLiteral("RPT:NOT4")), (QStringList{"3.50", "4.00"}));
            QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT")), (QStringList{"BA", "AA"}));
        } else {
            // The lock removes the 2010 attempt of 0501101 together with its article-44 result, so
            // the 2.00 of 2008 counts. 0501103 keeps 2.50 from 2009 although that row has no final
            // letter, as the letter matters for type 8 only.
            QCOMPARE(doc.texts(QStringLiteral("RPT:NOT4")), (QStringList{"2.00", "2.50"}));
        }
    }

    // Every row in the working year under the lock code "12": the sheet says the term is
    // locked instead of printing nothing; registration type 8 is not held by the lock.
    void termLockSaid_data()
    {
        QTest::addColumn<QString>("kaysek");
        QTest::addColumn<bool>("said");
        QTest::newRow("type 1") << "1" << true;
        QTest::newRow("type 8") << "8" << false;
    }
    void termLockSaid()
    {
        QFETCH(QString, kaysek);
        QFETCH(bool, said);
        gradetest::Fixture f(*h->db);
        lockedAs(f, kaysek);
        // What remains are the 2010 attempt of 0501101 and 0501201, both in the working year. For
        // type 1 the lock holds back both, which leaves nothing to print.
        f.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE AKTYIL < 2010"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        report::Outcome outcome = report::Outcome::None;
        QString refusal;
        const report::Document doc = build(itrans2ydikeyDef(), values(student), &outcome, &refusal);
        QCOMPARE(outcome, said ? report::Outcome::Refused : report::Outcome::Built);
        // The notice is built from the lock code and the working year by the grading code's own
        // function, so a new wording there needs no change here.
        QCOMPARE(refusal, said ? grading::termLockNotice(QStringLiteral("12"), 2010) : QString());
        QCOMPARE(printedCodes(doc).isEmpty(), said);
    }

    // A letter after "CC" up to the working term takes the honours line away; one after it
    // does not.
    void honoursGate_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("before") << 2009 << 2 << " ";
        // The limit includes the working term itself: a "DD" in 2010, term 2, already costs the
        // honours line.
        QTest::newRow("working term") << 2010 << 2 << " ";
        QTest::newRow("after") << 2011 << 1 << "(*) Yüksek Onur öğrencisidir.";
    }
    void honoursGate()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(QString, yazi);
        gradetest::Fixture f(*h->db);
        // With zero credits the course leaves the average at 3.50, so only its letter can change
        // the honours line.
        offer(f, QStringLiteral("0501105"), year, term, "0");
        row(f, student, QStringLiteral("0501105"), year, term, "1", QStringLiteral("DD"));
        // registered() ends with 2010; the row "after" lies in 2011, term 1, and gets its
        // operation here.
        f.operation(student, 2011, 1, QStringLiteral("YEN"), QDate(2011, 9, 1));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const report::Document doc = build(itrans2ydikeyDef(), values(student));
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması (4 lük): 3.50"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{yazi});
    }

    // The sheet type names the course rows read; the option starts at 1 when the window opens.
    void sheetTypes_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QStringList>("codes");
        // Type 1 reads ogr.DERSALMA1, type 2 ogr.ANADAL1 and type 3 ogr.YANDAL1. The two extra
        // courses must therefore not appear on the normal sheet, although they are offered like
        // the others.
        QTest::newRow("normal") << 1 << QStringList{"0501101", "0501102", "0501103", "0501201"};
        QTest::newRow("main major") << 2 << QStringList{"0501301"};
        QTest::newRow("minor") << 3 << QStringList{"0501302"};
    }
    void sheetTypes()
    {
        QFETCH(int, tip);
        QFETCH(QStringList, codes);
        gradetest::Fixture f(*h->db);
        offer(f, QStringLiteral("0501301"), 2009, 1, "3");
        offer(f, QStringLiteral("0501302"), 2009, 2, "3");
        row(f, student, QStringLiteral("0501301"), 2009, 1, "3", QStringLiteral("BB"), QStringLiteral("ogr.ANADAL1"));
        row(f, student, QStringLiteral("0501302"), 2009, 2, "3", QStringLiteral("BB"), QStringLiteral("ogr.YANDAL1"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const report::Document doc = build(itrans2ydikeyDef(), values(student, 1, tip));
        QCOMPARE(printedCodes(doc), codes);

        // The screen context holds 3 before the window opens. The check on SCR:TIP:1 below shows
        // that the window does not take this value over.
        h->ctx.scr.TIP = QStringLiteral("3");
        report::ReportWindow w(h->ctx, itrans2ydikeyDef());
        QCOMPARE(w.windowTitle(), QStringLiteral("DOKUM EKRANI-itrans2ydikey (061220101414)"));
        QVERIFY(find<QAbstractButton>(&w, QStringLiteral("SCR:TIP:1"))->isChecked());
        QCOMPARE(find<QTabWidget>(&w, QStringLiteral("TABS"))->tabText(1), QStringLiteral("Öğrencinin Dersleri"));
    }

    // ------------------------------------------------------------ graduates

    void graduateDepartments_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("graduation");
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        const QDate start(2010, 9, 1);
        // The first two codes stand for the student's own department, 0501, and its equivalence,
        // 0203. With both dates known, the equivalence heads the sheet when the graduation falls
        // on the start date or later.
        QTest::newRow("graduated after the start") << start << QDate(2012, 6, 15) << "0203" << "0203";
        QTest::newRow("graduated before the start") << start << QDate(2009, 6, 15) << "0501" << "0501";
        QTest::newRow("graduated on the start") << start << start << "0203" << "0203";
        QTest::newRow("no graduation date") << start << QDate() << "0501" << "0501";
        // The two sheets part ways only when the start date is missing: the horizontal one then
        // keeps the own department and the vertical one takes the equivalence, with or without a
        // graduation date.
        QTest::newRow("no start date") << QDate() << QDate(2012, 6, 15) << "0501" << "0203";
        QTest::newRow("neither") << QDate() << QDate() << "0501" << "0203";
    }
    void graduateDepartments()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, graduation);
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        QCOMPARE(horizontalGraduateDepartment(QStringLiteral("0501"), QStringLiteral("0203"), start, graduation), horizontal);
        QCOMPARE(verticalGraduateDepartment(QStringLiteral("0501"), QStringLiteral("0203"), start, graduation), vertical);
        // When both codes are equal the dates make no difference.
        QCOMPARE(verticalGraduateDepartment(QStringLiteral("0203"), QStringLiteral("0203"), start, graduation), QStringLiteral("0203"));
    }

    // Every course row of the graduate tables, "DD" printed "CC" at its own value, the
    // equivalence department's names after its start date, every page in the preview.
    void horizontalGraduate()
    {
        gradetest::Fixture f(*h->db);
        // Graduation in June 2012 lies after the start date of September 2010 entered below, so
        // the names of 0203 are expected first.
        graduateRow(f, graduate, QStringLiteral("M"), QDate(2012, 6, 15));
        db::Record e = grading::blankRecord(*h->db, QStringLiteral("ogr.ESDBOL2"));
        e.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("ESDBLKD"), QStringLiteral("0203"))
            .set(QStringLiteral("UYGTAR"), QDate(2010, 9, 1));
        f.add(e);
        const QString mezunnot = QStringLiteral("ogr.MEZUNNOT1");
        offer(f, QStringLiteral("0501101"), 2005, 1, "3");
        offer(f, QStringLiteral("0501102"), 2005, 2, "3");
        // The course is offered in term 3, yet it prints under the first semester of class 2: the
        // place on the sheet follows the course code, not the term in which it was taken.
        offer(f, QStringLiteral("0501201"), 2006, 3, "2");
        offer(f, QStringLiteral("0501301"), 2011, 1, "2");
        row(f, graduate, QStringLiteral("0501101"), 2005, 1, "1", QStringLiteral("DD"), mezunnot);
        row(f, graduate, QStringLiteral("0501102"), 2005, 2, "4", QStringLiteral("AA"), mezunnot);
        // A summer term and a term after the working year, without registration operations.
        row(f, graduate, QStringLiteral("0501201"), 2006, 3, "3", QStringLiteral("BB"), mezunnot);
        row(f, graduate, QStringLiteral("0501301"), 2011, 1, "2.5", QStringLiteral("CB"), mezunnot);
        // This result belongs to the only attempt of 0501301, so its 3 and "BB" replace 2.5 and
        // "CB" in the checks below.
        f.article44(graduate, QStringLiteral("0501301"), 2011, 1, "3", QStringLiteral("BB"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // A print of page 2 only: the preview still shows every page.
        h->ctx.printRange.YAZ = QStringLiteral("Sayfalar");
        h->ctx.printRange.SAYFADAN = 2;
        h->ctx.printRange.SAYFAYA = 2;

        report::Document doc = build(ibnc2Def(), values(graduate));
        QCOMPARE(doc.pageCount(), 2); // class 3 begins a new page
        // The chosen range only sets where printing starts; pageCount() above still covers the
        // whole document.
        QCOMPARE(doc.printFirst, 2);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), (QStringList{"Fen Fakültesi", "Fen Fakültesi"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0501101", "0501201", "0501301"}));
        // Only the letter of the conditional pass changes, from "DD" to "CC". Its value stays 1.00
        // in the next check and enters the average as 1.
        QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT")), (QStringList{"CC", "BB", "BB"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:NOT4")), (QStringList{"1.00", "3.00", "3.00"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ1")), (QStringList{"1.YARIYIL", "1.YARIYIL", "1.YARIYIL"}));
        QCOMPARE(doc.texts(QStringLiteral("WKTOP")), (QStringList{"Kre Top.: 3.00", "Kre Top.: 2.00", "Kre Top.: 2.00"}));
        // 0501102 gives 3 × 4 = 12 in the second semester of class 1; classes 2 and 3 have no
        // second-semester course.
        QCOMPARE(doc.texts(QStringLiteral("WAO2")), (QStringList{"AğR. Not Top.: 12.00", "", ""}));
        // (3 + 12 + 6 + 6) / 10
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması (4 lük): 2.70"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{" "});

        // With the graduation moved before the start date, the sheet falls back to the student's
        // own unit, 5. The English sheet shows this through that unit's name with " (en)".
        h->db->exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET MEZTAR = ?"), {QDate(2009, 6, 15)});
        doc = build(ibnc2Def(), values(graduate, 2));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).first(), QStringLiteral("Mühendislik Fakültesi (en)"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ2")).first(), QStringLiteral("2.SEMESTER"));
        QCOMPARE(doc.texts(QStringLiteral("WHZR")).first(), QStringLiteral("Preparatory"));
        QCOMPARE(doc.texts(QStringLiteral("WONY")).first(), QStringLiteral("Approval"));
        QCOMPARE(doc.texts(QStringLiteral("WTRH")).first(), QStringLiteral("Date"));
        QCOMPARE(doc.texts(QStringLiteral("WMZTAR")).first(), QStringLiteral("Graduate Date"));
        QCOMPARE(doc.texts(QStringLiteral("WAO")).first(), QStringLiteral("Cumulative GPA: 3.00"));
    }

    // The page-group walk of the vertical sheet.
    void pageGroups_data()
    {
        QTest::addColumn<QString>("semesters"); // label:courses, ...
        QTest::addColumn<QString>("groups");
        // The groups are expected as ranges of semester ordinals, counted from 1, with 0 for the
        // preparatory semester. They follow each other without gap or overlap.
        QTest::newRow("8 x 6") << "11:6 12:6 21:6 22:6 31:6 32:6 41:6 42:6" << "1-4 5-8";
        QTest::newRow("8 x 20") << "11:20 12:20 21:20 22:20 31:20 32:20 41:20 42:20" << "1-3 4-7 8-8";
        QTest::newRow("preparatory first") << "01:5 11:6 12:6 21:6 22:6 31:6 32:6 41:6 42:6" << "0-4 5-8";
        QTest::newRow("one semester") << "11:3" << "1-1";
        // Groups need not be equal in size: ten short semesters split into four, five and one.
        QTest::newRow("ten semesters") << "11:2 12:2 21:2 22:2 31:2 32:2 41:2 42:2 51:2 52:2" << "1-4 5-9 10-10";
        // Thirty preparatory courses leave room for just one more semester in the first group,
        // where "preparatory first" with five of them still fits four.
        QTest::newRow("long preparatory") << "01:30 11:10 12:10 21:5" << "0-1 2-3";
    }
    void pageGroups()
    {
        QFETCH(QString, semesters);
        QFETCH(QString, groups);
        QVector<VerticalEntry> entries;
        for (const QString &s : semesters.split(u' ')) {
            const QString key = s.section(u':', 0, 0);
            for (int i = 0; i < s.section(u':', 1, 1).toInt(); ++i) {
                FourPointEntry e;
                e.DONBUL = key;
                // Builds a code that agrees with the label: for "21" and i = 3 it is 200 + 6 + 1 =
                // 207. Steps of 2 keep the number odd or even as the semester requires and make
                // the codes within a semester distinct.
                e.ders = CourseCode::fromTextLenient(QStringLiteral("0501%1").arg(key.left(1).toInt() * 100 + 2 * i + key.right(1).toInt(), 3, 10, QLatin1Char('0')));
                e.HARFNOT = QStringLiteral("AA");
                entries.append({e, {}, 0});
            }
        }
        // Only the plain entries are passed on. verticalEntries() builds its own vertical entries
        // from them, so the values filled in beside each entry above play no part.
        QVector<FourPointEntry> list;
        for (const VerticalEntry &v : entries)
            list << v.entry;
        const QVector<SemesterCount> counts = semesterCounts(verticalEntries(list, {}));
        QStringList got;
        // The namespace has to be written out, because inside this class the plain name pageGroups
        // finds the test function itself.
        for (const PageGroup &g : transcripts::pageGroups(counts))
            got << QStringLiteral("%1-%2").arg(g.first).arg(g.last);
        QCOMPARE(got.join(u' '), groups);
    }

    // A leaver with a preparatory semester and five semesters: the preparatory courses
    // first without totals, the first group up to semester 4, the identity lines atop
    // each group, the leaving date's label only; the lists of the tabs; portrait paper.
    void verticalGraduate()
    {
        gradetest::Fixture f(*h->db);
        graduateRow(f, graduate, QStringLiteral("A"), QDate());
        const QString mezunnot = QStringLiteral("ogr.MEZUNNOT1");
        // The last argument marks the offer as preparatory; this is what puts the course under
        // "HAZIRLIK".
        offer(f, QStringLiteral("0501001"), 2005, 1, "2", 1);
        row(f, graduate, QStringLiteral("0501001"), 2005, 1, "2", QStringLiteral("CC"), mezunnot);
        // Each course is taken one year after the one before and always in term 1. Even so 0501102
        // and 0501202 must print as second semesters, because the code decides.
        int year = 2006;
        for (const char *code : {"0501101", "0501102", "0501201", "0501202", "0501301"}) {
            offer(f, QString::fromLatin1(code), year, 1, "2");
            row(f, graduate, QString::fromLatin1(code), year, 1, "3", QStringLiteral("DC"), mezunnot);
            ++year;
        }
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        h->ctx.printRange.FORM = QStringLiteral("2");
        const report::Document doc = build(ibnc3Def(), values(graduate));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:OGRNO")), QStringList{graduate});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:OGRNO")), QStringList{graduate});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONBUL")), (QStringList{"HAZIRLIK", "1.YIL", "1.YIL", "2.YIL", "2.YIL", "3.YIL"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ1")), (QStringList{"", "1.YARIYIL", "2.YARIYIL", "1.YARIYIL", "2.YARIYIL", "1.YARIYIL"}));
        // 0501301 is the only course of semester 5, and the first group ends with semester 4, so
        // it stands alone on the second page.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:DERSKOD")), QStringList{"0501301"});
        // "DC" prints as "CC" just as "DD" does on the horizontal sheet; the first "CC" is the
        // real letter of the preparatory course.
        QCOMPARE(doc.texts(QStringLiteral("RPT:HARFNOT")), (QStringList{"CC", "CC", "CC", "CC", "CC", "CC"}));
        // Six semesters but five totals, as the preparatory one has none.
        QCOMPARE(doc.texts(QStringLiteral("WKTOP")).size(), 5);
        QCOMPARE(doc.texts(QStringLiteral("WORT")).first(), QStringLiteral("DGANO: 3.00"));
        // Five courses of 2 credits at 3 give 3.00. With the preparatory course counted it would
        // be (30 + 4) / 12 = 2.83.
        QCOMPARE(doc.texts(QStringLiteral("WGAO")), QStringList{"Genel Ağırlıklı Not Ortalaması (4 lük): 3.00"});
        // A letter after "CC" in the graduate rows: no honours line.
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{" "});
        // A leaver has no graduation date, so that label is empty and the leaving date's label
        // appears instead.
        QCOMPARE(doc.texts(QStringLiteral("WMZTAR")).first(), QString());
        QCOMPARE(doc.texts(QStringLiteral("WKSILTAR")).first(), QStringLiteral("Kay.Sil.Tar."));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KSTAR")).first(), QStringLiteral("01/02/2009"));
        // Without a start date of the equivalence the equivalence department heads the sheet.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).first(), QStringLiteral("Bölüm 23"));
        // The continuous form turned to portrait, the A4 layout drawn to fit it.
        QCOMPARE(doc.paper.sizeThou().toSize(), QSize(8000, 11000));
        QVERIFY(doc.scale < 1.0);

        QStringList names;
        for (const report::ListTable &t : doc.lists)
            names << t.name;
        QCOMPARE(names, (QStringList{"NOTCIZQ", "TUMQ", "DERSSAYQ"}));
        QCOMPARE(doc.lists[2].rows.size(), 6);
        // Label, number of courses and ordinal. The preparatory semester has ordinal 0.
        QCOMPARE(doc.lists[2].rows[0], (QStringList{"01", "1", "0", ""}));
        // Label "31" has ordinal 5 because four regular semesters come before it.
        QCOMPARE(doc.lists[2].rows[5], (QStringList{"31", "1", "5", ""}));
        QCOMPARE(doc.lists[1].rows[1].last(), QStringLiteral("1"));

        report::ReportWindow w(h->ctx, ibnc3Def());
        auto *tabs = find<QTabWidget>(&w, QStringLiteral("TABS"));
        QVERIFY(tabs);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        // The preview comes first, followed by one tab for each of the three lists checked above.
        QCOMPARE(captions, (QStringList{"Döküm Ekran", "Öğrencinin Dersleri", "Ders Sayıları", "TransList"}));
    }
};

// Report windows and their widgets need an application object, so this test uses the full main,
// unlike the course list test. The .moc include below is again needed for the Q_OBJECT class
// defined here.
QTEST_MAIN(TestFourSheets)
#include "test_foursheets.moc"
