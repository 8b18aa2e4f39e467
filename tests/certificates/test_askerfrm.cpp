// The recruitment office's form and cover letter on a small university: the year table,
// the selection checks (a hostile birth year reads nothing), the four selections on the
// current and the graduate table, the unit rule, the form's marks and study lengths,
// the letter's paragraph and letterhead for both offices and unit types, its paper.

#include "certificates/askerfrm.h"
#include "certificates/certificates.h"
#include "procedures.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

// Fills a database with a few units, departments, provinces and students, runs the military form
// and its cover letter over them, and compares page counts, field texts, outcomes and paper with
// written expectations. The data functions give the rows, values() turns a row into the fields a
// run reads, and build() makes the document. The last two tests instead open the windows through
// the registered procedures and drive them from a handler. The tests share one Harness, which
// init() makes and fills before a row and cleanup() drops after it, so the expectations lean on
// the students inserted there.
Q_DECLARE_METATYPE(QList<ogris::certificates::YearRow>)

namespace {

// The choices are identified by their text, so the tests take the constants themselves; fromUtf16
// gets no length here and relies on their closing null.
const QString byNo = QString::fromUtf16(militaryByNumber);
const QString byDept = QString::fromUtf16(militaryByDepartment);
const QString byYear = QString::fromUtf16(militaryByBirthYear);
const QString byProvince = QString::fromUtf16(militaryByProvince);

// The defaults describe the plainest run: no class or entry year filter, the current students'
// table, and signatory 2, the secretary of the student's own unit. Signatory 1 is the office,
// whose secretary comes from the row of unit 0.
report::Values values(const QString &choice, const QString &typed, const QString &cls = {}, const QString &entry = {},
                      bool graduates = false, int sec = 2)
{
    return {{QStringLiteral("SEC:SECIM"), choice}, {QStringLiteral("SCR:BILGI"), typed},
            {QStringLiteral("SCR:OGRSNF"), cls},   {QStringLiteral("SCR:KAYYIL"), entry},
            {QStringLiteral("MZAY"), graduates},   {QStringLiteral("SCR:SEC"), sec}};
}

// Joins the rows into one string, such as "2012-2013:1" for a first year, so that a single
// comparison covers the years, the classes, their order and the number of rows.
QString classes(const QList<YearRow> &rows)
{
    QStringList out;
    for (const YearRow &r : rows)
        out << QStringLiteral("%1-%2:%3").arg(r.start).arg(r.end).arg(r.cls);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not once per function, so a user unit
// or paper choice set on the context by one row is gone for the next.
class TestAskerFrm : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The unit code is worked into the texts: code 3 gives "Sekreter 3", "B.30.3/302" and "Kampüs
    // 3". A wrong text in a report therefore shows which unit's row was read. SURE and ASURE are
    // the normal and longest study lengths.
    void unit(int code, const QString &name, const QString &type, int sure, int asure, int devam, int gecme)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name).set(QStringLiteral("OTIP"), type)
            .set(QStringLiteral("SEKRETER"), QStringLiteral("Sekreter %1").arg(code)).set(QStringLiteral("SAYI"), QStringLiteral("B.30.%1/302").arg(code))
            .set(QStringLiteral("SURE"), sure).set(QStringLiteral("ASURE"), asure).set(QStringLiteral("DEVAM"), devam)
            .set(QStringLiteral("GECME"), gecme).set(QStringLiteral("ADRES"), QStringLiteral("Kampüs %1").arg(code));
        // A failing QVERIFY returns from this helper alone. The test is marked as failed, but the
        // caller carries on with its next line; the same holds for the other insert helpers.
        QVERIFY(h->db->insert(r).ok());
    }
    // esd is the four-digit code that the department selection is typed with. It need not be
    // unique: two departments of unit 3 share "0301".
    void department(int u, int d, const QString &name, const QString &esd)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.BOLUM1")));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), name).set(QStringLiteral("ESDBLKD"), esd);
        QVERIFY(h->db->insert(r).ok());
    }
    // The code is the two-digit start of the four-digit place codes on a student, so "0601"
    // belongs to province "06".
    void province(const QString &code, const QString &name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.ILLER1")));
        r.set(QStringLiteral("ILKODU"), code).set(QStringLiteral("ILADI"), name);
        QVERIFY(h->db->insert(r).ok());
    }
    // The surname ends in the last three digits of the number, which the letter tests look for.
    // KAYYER is "0601" for everybody while asksub varies, and that tells apart the two sources of
    // a province name: the form prints ANKARA even for a student with asksub "3401", whereas the
    // letter follows asksub.
    void student(const QString &table, const QString &number, const QString &sex, int sinif, const QString &status,
                 const QString &asksub, const QDate &born, const QString &hazirlik = {})
    {
        db::Record r(h->db->table(table));
        // The parse result is used without a check, so callers must pass a complete, valid student
        // number. Its digits also place the student: 20080309001 is entry year 2008, unit 3,
        // department 9.
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Ali")).set(QStringLiteral("OGRSOY"), QStringLiteral("Öz") + number.right(3))
            .set(QStringLiteral("OGRCINS"), sex).set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("OGRSTA"), status)
            .set(QStringLiteral("ASKSUB"), asksub).set(QStringLiteral("ASKSUBAD"), asksub.startsWith(u"06") ? QStringLiteral("ÇANKAYA") : QStringLiteral("KADIKÖY"))
            .set(QStringLiteral("DOGTAR"), born).set(QStringLiteral("HAZIRLIK"), hazirlik).set(QStringLiteral("KAYYER"), QStringLiteral("0601"))
            .set(QStringLiteral("KSTAR"), QDate(2012, 2, 1)).set(QStringLiteral("MEZTAR"), QDate(2012, 6, 30))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // Day and month of birth are fixed, because the selections look at the year alone.
    void current(const QString &number, const QString &sex, int sinif, const QString &status, const QString &asksub, int bornYear,
                 const QString &hazirlik = {})
    {
        student(QStringLiteral("ogr.KIMLIK1"), number, sex, sinif, status, asksub, QDate(bornYear, 5, 6), hazirlik);
    }

    // A bad status is logged but does not fail the test, since some rows expect a refused run. The
    // caller must judge by the document, or by the outcome if it passes a pointer for it.
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome *outcome = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, outcome);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // User unit 0 is not bound to a unit and reaches the students of them all; selections()
        // overwrites this with 10 to test the unit rule.
        h->ctx.kul.BIRKODU = 0;
        // The working year is where the printed year table ends.
        h->ctx.scr.AKTYIL = 2012;
        h->ctx.settings.documents.universityCity = QStringLiteral("BELORAN");
        // No expected letter carries this second city. The letters tested are for units 3 and 10,
        // so one that picked it up would fail on SEHIR.
        h->ctx.settings.documents.campusCityUnit5 = QStringLiteral("KARADERE");
        // Unit 0 is the office itself. Its row supplies "Sekreter 0" when the office signs; it has
        // no type and no study lengths.
        unit(0, QStringLiteral("Öğrenci İşleri Daire Başkanlığı"), QString(), 0, 0, 0, 0);
        unit(3, QStringLiteral("Mühendislik Fakültesi"), QStringLiteral("F"), 4, 7, 1, 1);
        unit(10, QStringLiteral("Meslek Yüksekokulu"), QStringLiteral("M"), 2, 4, 0, 0);
        department(3, 1, QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("0301"));
        // The old department has the same code as department 1 but another name. A student of
        // department 9 must be found under "0301" and still be printed with the name of department
        // 1.
        department(3, 9, QStringLiteral("Bilgisayar Müh. (eski)"), QStringLiteral("0301"));
        department(10, 1, QStringLiteral("Elektronik"), QStringLiteral("1001"));
        department(7, 1, QStringLiteral("Kayıtsız Birim Bölümü"), QStringLiteral("0701"));
        province(QStringLiteral("06"), QStringLiteral("ANKARA"));
        province(QStringLiteral("34"), QStringLiteral("İSTANBUL"));
        current(QStringLiteral("20090301001"), QStringLiteral("E"), 4, QStringLiteral("K"), QStringLiteral("3401"), 1990);
        // A preparatory student is stored as class 0 with HAZIRLIK "H". This one also has status
        // "S", so the same record covers the cut-off mark.
        current(QStringLiteral("20100301002"), QStringLiteral("E"), 0, QStringLiteral("S"), QStringLiteral("0601"), 1991, QStringLiteral("H"));
        // The one female student. She fits the department, birth year and province filters of
        // several rows, so a missing sex condition would add her page there.
        current(QStringLiteral("20100301003"), QStringLiteral("K"), 2, QStringLiteral("K"), QStringLiteral("0601"), 1991);
        current(QStringLiteral("20080309001"), QStringLiteral("E"), 4, QStringLiteral("D"), QStringLiteral("0601"), 1990);
        current(QStringLiteral("20111001001"), QStringLiteral("E"), 1, QStringLiteral("K"), QStringLiteral("0601"), 1992);
        current(QStringLiteral("20120701001"), QStringLiteral("E"), 1, QStringLiteral("K"), QStringLiteral("3401"), 1993);
        // The graduate lives in the other table and shares code "0301" with current students, so a
        // run that read the wrong table would show a different number.
        student(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20060301005"), QStringLiteral("E"), 4, QStringLiteral("M"),
                QStringLiteral("0601"), QDate(1988, 1, 1));
    }
    void cleanup() { h.reset(); }

    // The class rises by one a year and then stays at the study length until the working year. A
    // preparatory year takes a row of its own, marked H, and does not count towards the length:
    // entry 2009 with two years gives H, 1, 2 and again 2 for 2012.
    void years_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("preparatory");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four years") << 2006 << 4 << false
                                    << "2006-2007:1 2007-2008:2 2008-2009:3 2009-2010:4 2010-2011:4 2011-2012:4 2012-2013:4";
        QTest::newRow("four years, preparatory") << 2008 << 4 << true
                                                 << "2008-2009:H 2009-2010:1 2010-2011:2 2011-2012:3 2012-2013:4";
        QTest::newRow("two years, preparatory") << 2009 << 2 << true << "2009-2010:H 2010-2011:1 2011-2012:2 2012-2013:2";
        QTest::newRow("two years") << 2010 << 2 << false << "2010-2011:1 2011-2012:2 2012-2013:2";
        QTest::newRow("six years") << 2005 << 6 << false
                                   << "2005-2006:1 2006-2007:2 2007-2008:3 2008-2009:4 2009-2010:5 2010-2011:6 2011-2012:6 2012-2013:6";
        QTest::newRow("entry in the working year") << 2012 << 4 << false << "2012-2013:1";
        // There is at least one row, even when the entry year lies past the working year.
        QTest::newRow("entry after the working year") << 2014 << 4 << false << "2014-2015:1";
        // From 1990 to 2012 would take 23 rows; the table stops after the eleventh, 2000-2001, and
        // so keeps the oldest years rather than the latest.
        QTest::newRow("at most eleven rows") << 1990 << 4 << false
            << "1990-1991:1 1991-1992:2 1992-1993:3 1993-1994:4 1994-1995:4 1995-1996:4 1996-1997:4 1997-1998:4 1998-1999:4 "
               "1999-2000:4 2000-2001:4";
    }
    void years()
    {
        QFETCH(int, entry);
        QFETCH(int, length);
        QFETCH(bool, preparatory);
        QFETCH(QString, expected);
        // The working year is passed in directly, so this test does not depend on AKTYIL or on the
        // inserted students.
        QCOMPARE(classes(yearTable(entry, 2012, length, preparatory)), expected);
    }

    // What the query cannot take is refused before any query; a name is bound as typed.
    void selectionCheck_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("focus"); // empty: accepted
        // The focus column names the field that the check points at, so a refusal for the wrong
        // reason fails as well.
        QTest::newRow("hostile birth year") << byYear << "1990') OR 1" << "" << "" << "SCR:BILGI";
        QTest::newRow("birth year with a comment") << byYear << "1990--" << "" << "" << "SCR:BILGI";
        QTest::newRow("birth year") << byYear << "1990" << "" << "" << "";
        QTest::newRow("class unquoted") << byDept << "0301" << "1 OR" << "" << "SCR:OGRSNF";
        QTest::newRow("class letter") << byDept << "0301" << "X" << "" << "SCR:OGRSNF";
        // "H" is the one letter accepted as a class here; "X" in the row above is refused.
        QTest::newRow("preparatory class") << byDept << "0301" << "H" << "2010" << "";
        QTest::newRow("entry year letters") << byDept << "0301" << "" << "20a0" << "SCR:KAYYIL";
        // Zero passes as an entry year, while a value containing a letter does not.
        QTest::newRow("entry year zero") << byDept << "0301" << "" << "0" << "";
        // The code needs its four digits, so "031" is refused rather than padded to "0031".
        QTest::newRow("department short") << byDept << "031" << "" << "" << "SCR:BILGI";
        QTest::newRow("number short") << byNo << "2009030100" << "" << "" << "SCR:BILGI";
        // A province is free text, so quotes in it are no reason to refuse. The matching row in
        // selections_data() shows that this name finds nobody.
        QTest::newRow("hostile province name") << byProvince << "X' OR '1'='1" << "" << "" << "";
        QTest::newRow("every province") << byProvince << "" << "" << "" << "";
    }
    // Asks the same question at three levels: the check with its message and field, the query,
    // which must be absent for refused input, and the whole report. They have to agree, otherwise
    // a refused value could still reach the database by another path.
    void selectionCheck()
    {
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(QString, cls);
        QFETCH(QString, entry);
        QFETCH(QString, focus);
        const report::Values v = values(choice, typed, cls, entry);
        QString got;
        const QString msg = militaryCheck(h->ctx, v, &got);
        QCOMPARE(msg.isEmpty(), focus.isEmpty());
        QCOMPARE(got, focus);
        QCOMPARE(militaryQuery(h->ctx, v).has_value(), focus.isEmpty());
        report::Outcome outcome;
        const report::Document doc = build(askerFrmDef(), v, &outcome);
        // Built says that the input was accepted, not that there are pages: the quoted province
        // name is Built although it matches no student.
        QCOMPARE(outcome, focus.isEmpty() ? report::Outcome::Built : report::Outcome::Refused);
        if (!focus.isEmpty())
            QVERIFY(doc.isEmpty());
    }

    // The selections, their order and the unit rule: the numbers of the pages.
    void selections_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<QStringList>("numbers");
        // This student has status "S" and class 0; asking by number applies neither as a filter.
        QTest::newRow("male by number, any status") << 0 << values(byNo, "20100301002") << QStringList{"20100301002"};
        QTest::newRow("female by number") << 0 << values(byNo, "20100301003") << QStringList{};
        // The number exists, but it belongs to unit 3 and the user to unit 10, so the result is
        // empty.
        QTest::newRow("another unit's number") << 10 << values(byNo, "20100301002") << QStringList{};
        // The order is by department first: 20080309001 comes last because it is in department 9,
        // although its entry year is the earliest.
        QTest::newRow("department, every department of the code") << 0 << values(byDept, "0301")
            << QStringList{"20090301001", "20100301002", "20080309001"};
        // The typed "H" has to be turned into the stored class 0 before it can match.
        QTest::newRow("department, preparatory class") << 0 << values(byDept, "0301", "H", "2010") << QStringList{"20100301002"};
        QTest::newRow("department of another unit") << 10 << values(byDept, "0301") << QStringList{};
        QTest::newRow("department, graduates") << 0 << values(byDept, "0301", {}, {}, true) << QStringList{"20060301005"};
        QTest::newRow("birth year") << 0 << values(byYear, "1990") << QStringList{"20090301001", "20080309001"};
        QTest::newRow("birth year, unit user") << 10 << values(byYear, "1992") << QStringList{"20111001001"};
        QTest::newRow("one province") << 0 << values(byProvince, "ANKARA")
            << QStringList{"20100301002", "20080309001", "20111001001"};
        // The students are grouped by province, the three of "06" before the two of "34", and
        // ordered by unit and department inside a group.
        QTest::newRow("every province") << 0 << values(byProvince, "")
            << QStringList{"20100301002", "20080309001", "20111001001", "20090301001", "20120701001"};
        QTest::newRow("every province, unit user") << 10 << values(byProvince, "") << QStringList{"20111001001"};
        // The inserted graduate belongs to "06", so reading the graduates' table would give no
        // page at all here. Two pages prove that the current table was used.
        QTest::newRow("province, graduates box ignored") << 0 << values(byProvince, "İSTANBUL", {}, {}, true)
            << QStringList{"20090301001", "20120701001"};
        // Two students are in class 1; the entry year 2011 leaves out 20120701001.
        QTest::newRow("province, class and entry year") << 0 << values(byProvince, "", "1", "2011") << QStringList{"20111001001"};
        QTest::newRow("hostile province name") << 0 << values(byProvince, "X' OR '1'='1") << QStringList{};
    }
    void selections()
    {
        QFETCH(int, userUnit);
        QFETCH(report::Values, v);
        QFETCH(QStringList, numbers);
        h->ctx.kul.BIRKODU = userUnit;
        // Both reports have to pick the same students from the same input, so each row runs
        // through the form and the letter.
        for (const report::ReportDef &def : {askerFrmDef(), ustYaziDef()}) {
            report::Values w = v;
            // The letter's window words the province choice differently, so the text is swapped in
            // a copy and the row's own values stay as they were.
            if (def.name == u"USTYAZI" && w.value(QStringLiteral("SEC:SECIM")) == byProvince)
                w.insert(QStringLiteral("SEC:SECIM"), QString::fromUtf16(militaryByProvinceLetter));
            const report::Document doc = build(def, w);
            QCOMPARE(doc.pageCount(), int(numbers.size()));
            // The number field is read on the form; for the letter the page count is compared.
            if (def.name == u"ASKERFRM")
                QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
            QCOMPARE(h->ctx.printRange.I, int(numbers.size()));
        }
    }

    // The form's marks, study lengths, names and signatory.
    void formValues_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("graduates");
        QTest::addColumn<int>("sec");
        QTest::addColumn<QStringList>("expected");
        const QStringList fields{"NORMALSURE", "AZAMISURE", "VAR", "YOK", "DERS", "SINIF", "MEZUN", "DONDUR", "SIL", "SIL1",
                                 "KSTAR", "BIRADI", "BOLADI", "ADRES", "ILAD", "SEKRETER", "YETKILI"};
        // The preparatory year goes in front of both lengths, so unit 3 with 4 and 7 years prints
        // "1+4" and "1+7". Attendance 1 marks VAR, GECME 1 marks DERS, and status "S" marks SIL.
        QTest::newRow("preparatory, cut off")
            << "20100301002" << false << 2
            << QStringList{"1+4", "1+7", "X", "", "X", "", "", "", "X", "", "01/02/2012", "Mühendislik Fakültesi",
                           "Bilgisayar Mühendisliği", "Kampüs 3", "ANKARA", "Sekreter 3", "Fakülte Sekreteri"};
        // Signatory 1 takes the name from unit 0 and the office's title, while unit name and
        // address remain the student's. Status "D" marks DONDUR.
        QTest::newRow("old department, frozen, office")
            << "20080309001" << false << 1
            << QStringList{"4", "7", "X", "", "X", "", "", "X", "", "", "01/02/2012", "Mühendislik Fakültesi",
                           "Bilgisayar Mühendisliği", "Kampüs 3", "ANKARA", "Sekreter 0", "Öğrenci İşleri Daire Başkanı V."};
        // The opposite marks: attendance 0 gives YOK and GECME 0 gives SINIF. Unit type "M"
        // changes the signatory's title.
        QTest::newRow("school, no attendance")
            << "20111001001" << false << 2
            << QStringList{"2", "4", "", "X", "", "X", "", "", "", "", "01/02/2012", "Meslek Yüksekokulu", "Elektronik",
                           "Kampüs 10", "ANKARA", "Sekreter 10", "Yüksekokul Sekreteri"};
        // Without a unit row neither mark of a pair is set, the lengths are 0, and address and
        // secretary are empty. The department name is still found, since it has its own table.
        QTest::newRow("unit without its row")
            << "20120701001" << false << 2
            << QStringList{"0", "0", "", "", "", "", "", "", "", "", "01/02/2012", "????", "Kayıtsız Birim Bölümü", "", "ANKARA", "",
                           "Yüksekokul Sekreteri"};
        QTest::newRow("graduate") << "20060301005" << true << 2
            << QStringList{"4", "7", "X", "", "X", "", "X", "", "", "", "01/02/2012", "Mühendislik Fakültesi", "Bilgisayar Mühendisliği",
                           "Kampüs 3", "ANKARA", "Sekreter 3", "Fakülte Sekreteri"};
        Q_UNUSED(fields);
    }
    void formValues()
    {
        QFETCH(QString, number);
        QFETCH(bool, graduates);
        QFETCH(int, sec);
        QFETCH(QStringList, expected);
        const report::Document doc = build(askerFrmDef(), values(byNo, number, {}, {}, graduates, sec));
        QCOMPARE(doc.pageCount(), 1);
        QStringList got;
        // The names stand in the order of the expected lists, so a field added here needs a value
        // at the same place in each row. value(0) gives an empty string when a field has no text.
        for (const char *f : {"NORMALSURE", "AZAMISURE", "VAR", "YOK", "DERS", "SINIF", "MEZUN", "DONDUR", "SIL", "SIL1", "KSTAR",
                              "BIRADI", "BOLADI", "ADRES", "ILAD", "SEKRETER", "YETKILI"})
            got << doc.texts(QStringLiteral("RPT:") + QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
        // The expected date is read from the context's clock, so the test does not depend on the
        // day it runs.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TARIH")), QStringList{h->ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy"))});
    }

    // The year table as printed: 2009 entry, four-year unit, working year 2012.
    void printedYears()
    {
        const report::Document doc = build(askerFrmDef(), values(byNo, QStringLiteral("20090301001")));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YIL1")), QStringList{"2009"});
        // The fourth row is 2012-2013 in class 4, the working year, and therefore the last one
        // filled.
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILA4")), QStringList{"2013"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SINIF4")), QStringList{"4"});
        // An unused row still prints its fields, with empty text: the list holds one empty string
        // and is not itself empty.
        QCOMPARE(doc.texts(QStringLiteral("RPT:YIL5")), QStringList{QString()});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SINIF5")), QStringList{QString()});
    }

    // The letter's paragraph, letterhead and signatory for both offices and unit types.
    void letter_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("sec");
        QTest::addColumn<QStringList>("expected"); // BIRADI BASLIK SAYI SEKRETER YETKILI SEHIR ASKSUBAD ILAD
        QTest::addColumn<QString>("text");
        // The row texts add this tail with +, which binds tighter than <<, so the sentence arrives
        // as one column value.
        const QString tail = QStringLiteral(" 'a ait EK-C2 Öğrenci Durum Belgesi düzenlenerek ilişikte gönderilmiştir.");
        QTest::newRow("faculty, unit") << "20090301001" << 2
            << QStringList{"Mühendislik Fakültesi", "FAKÜLTE SEKRETERLİĞİ", "B.30.3/302", "Sekreter 3", "Fakülte Sekreteri", "BELORAN",
                           "KADIKÖY ASKERLİK ŞUBESİ BAŞKANLIĞINA", "İSTANBUL"}
            << QStringLiteral("          Fakültemiz  4.sınıf öğrencilerinden 20090301001 numaralı Ali Öz001") + tail;
        // When the office signs, the heading is its name in capitals, and BASLIK and SAYI stay
        // empty although unit 0 has a number of its own. The class is printed as "H", not as the
        // stored 0.
        QTest::newRow("faculty, office") << "20100301002" << 1
            << QStringList{"ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI", "", "", "Sekreter 0", "Öğrenci İşleri Daire Başkanı V.", "BELORAN",
                           "ÇANKAYA ASKERLİK ŞUBESİ BAŞKANLIĞINA", "ANKARA"}
            << QStringLiteral("          Fakültemiz  H.sınıf öğrencilerinden 20100301002 numaralı Ali Öz002") + tail;
        // Unit type "M" switches three places together: the opening word of the paragraph, the
        // line under the unit name and the signatory's title.
        QTest::newRow("school, unit") << "20111001001" << 2
            << QStringList{"Meslek Yüksekokulu", "YÜKSEKOKUL SEKRETERLİĞİ", "B.30.10/302", "Sekreter 10", "Yüksekokul Sekreteri",
                           "BELORAN", "ÇANKAYA ASKERLİK ŞUBESİ BAŞKANLIĞINA", "ANKARA"}
            << QStringLiteral("          Yüksekokulumuz  1.sınıf öğrencilerinden 20111001001 numaralı Ali Öz001") + tail;
    }
    void letter()
    {
        QFETCH(QString, number);
        QFETCH(int, sec);
        QFETCH(QStringList, expected);
        QFETCH(QString, text);
        const report::Document doc = build(ustYaziDef(), values(byNo, number, {}, {}, false, sec));
        QCOMPARE(doc.pageCount(), 1);
        QStringList got;
        for (const char *f : {"BIRADI", "BASLIK", "SAYI", "SEKRETER", "YETKILI", "SEHIR", "ASKSUBAD", "ILAD"})
            got << doc.texts(QStringLiteral("RPT:") + QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
        // The paragraph is wrapped over its box.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TEXT")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' ')), text);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BILGI")), QStringList{"           Bilgilerinizi rica ederim."});
    }

    // The province run's letterhead is the student's own unit; the letter's continuous
    // paper is 11 × 8.5 inches, the form's the shared continuous form.
    void letterPaperAndProvinceLetterhead()
    {
        // FORM "2" selects continuous paper and "1" selects A4. It is read from the context during
        // a run, so it has to be set before build().
        h->ctx.printRange.FORM = QStringLiteral("2");
        const report::Document letters = build(ustYaziDef(), values(QString::fromUtf16(militaryByProvinceLetter), QStringLiteral("ANKARA")));
        // The size is in thousandths of an inch, hence 11 inches as 11000.
        QCOMPARE(letters.paper.sizeThou().toSize(), QSize(11000, 8500));
        // The user's unit is 0, so these names can come only from the students: two of unit 3,
        // then one of unit 10, in the order of the selection.
        QCOMPARE(letters.texts(QStringLiteral("RPT:BIRADI")),
                 (QStringList{"Mühendislik Fakültesi", "Mühendislik Fakültesi", "Meslek Yüksekokulu"}));
        const report::Document forms = build(askerFrmDef(), values(byNo, QStringLiteral("20090301001")));
        QCOMPARE(forms.paper, report::Paper::continuousForm());
        h->ctx.printRange.FORM = QStringLiteral("1");
        QCOMPARE(build(ustYaziDef(), values(byNo, QStringLiteral("20090301001"))).paper, report::Paper::a4());
    }

    // From the frame: both windows open and build; a refused class stops "KABUL".
    void windows()
    {
        // The windows are opened by procedure name, so the modules have to be registered before
        // the call.
        registerModules();
        for (const char *name : {"ASKERFRM", "USTYAZI"}) {
            bool built = false;
            // The handler drives the open dialog while call() is still running and writes to the
            // local flag by reference. The cast relies on the dialog being a ReportWindow.
            h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
                auto *w = static_cast<report::ReportWindow *>(d);
                retype(d, QStringLiteral("SCR:BILGI"), QStringLiteral("20090301001"));
                click(d, QStringLiteral("BKABUL"));
                built = w->outcome() == report::Outcome::Built && w->document()->pageCount() == 1;
                return 0;
            };
            QVERIFY(procedures().call(h->ctx, QString::fromLatin1(name)));
            // Without this flag the test would also pass if the window had never opened, because
            // the handler's findings would be lost.
            QVERIFY2(built, name);
        }
        QVERIFY(h->ui.texts().isEmpty());
    }

    // The preparatory class "H" selects class 0, and the class field shows "0" after the
    // run; by number the class is not used and stays as typed.
    void preparatoryClassShownAsZero_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("after");
        // Class "H" with entry year 2010 leaves one of the three students under "0301", which
        // shows that the filter worked before the field changed to "0".
        QTest::newRow("form, department") << "ASKERFRM" << byDept << "0301" << 1 << "0";
        QTest::newRow("letter, province") << "USTYAZI" << QString::fromUtf16(militaryByProvinceLetter) << "ANKARA" << 1 << "0";
        QTest::newRow("form, number") << "ASKERFRM" << byNo << "20100301002" << 1 << "H";
    }
    void preparatoryClassShownAsZero()
    {
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(int, pages);
        QFETCH(QString, after);
        registerModules();
        QString shown;
        // Minus one stands for a run that was not built, which keeps it apart from a built
        // document with no pages.
        int built = -1;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            auto *box = find<QComboBox>(d, QStringLiteral("SEC:SECIM"));
            box->setCurrentIndex(box->findText(choice));
            retype(d, QStringLiteral("SCR:BILGI"), typed);
            retype(d, QStringLiteral("SCR:OGRSNF"), QStringLiteral("H"));
            retype(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2010"));
            click(d, QStringLiteral("BKABUL"));
            built = w->outcome() == report::Outcome::Built ? w->document()->pageCount() : -1;
            // The field is read inside the handler, while the window is still open.
            shown = find<QLineEdit>(d, QStringLiteral("SCR:OGRSNF"))->text();
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, name));
        QCOMPARE(built, pages);
        QCOMPARE(shown, after);
    }
};

// With Qt Widgets in use QTEST_MAIN creates a QApplication, which the window tests need.
QTEST_MAIN(TestAskerFrm)
#include "test_askerfrm.moc"
