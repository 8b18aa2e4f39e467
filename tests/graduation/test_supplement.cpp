// The diploma supplement: the holder lines, the remark's precedence, the unit texts, bands
// and boxes by level and unit; the course section of an undergraduate (retaken course,
// equivalent pair, preparatory filter, non-credit courses, elective name and category,
// missing term offer, the two scales) and of a graduate-school graduate (sums by
// evaluation type and result, entry year 2013/2014, level bands); a department run whose
// graduates carry nothing over; a unit without its published row; the addition 4.3.B;
// the window's checks and the addition replacing the supplement in the preview.

#include "gradfixture.h"
#include "grading/gpa.h"
#include "graduation/supplement.h"
#include "report/pictures.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;

namespace {

// The digits are entry year, unit, department and serial: 20060301001 is 2006, 03, 01, 001. U
// numbers are of faculty unit 3, V1 is of vocational unit 10 and the E numbers are of graduate
// school 70, whose entry years fall on both sides of the change from 2013 to 2014.
const QString U1 = QStringLiteral("20060301001"), U2 = QStringLiteral("20000301002"), U3 = QStringLiteral("20060301003"),
              U4 = QStringLiteral("20060301004"), V1 = QStringLiteral("20081001001"), E13 = QStringLiteral("20137001001"),
              E14 = QStringLiteral("20147001002"), E15 = QStringLiteral("20147001003");

// Selects one graduate and leaves department, year and month at their defaults.
SupplementSelection byNumber(const QString &n)
{
    SupplementSelection s;
    s.OGRNO = n;
    return s;
}

// The department is given as the window shows it, a four-digit code and then a name, as in "0301
// Bilgisayar". Month 0 takes the whole year.
SupplementSelection department(const QString &bolum, int year, int month = 0)
{
    SupplementSelection s;
    s.BOLUM = bolum;
    s.MEZYIL = year;
    s.MEZAY = month;
    return s;
}

// A column of the course table as one text, lines joined by '|'.
QString col(const QStringList &c) { return c.join(QLatin1Char('|')); }

} // namespace

// One database is filled in initTestCase and read by the slots after it. Most of them make
// SupplementPage values through pages() and compare fields; a few go on to the printed document or
// the window. The graduates are built so that one of them carries several cases at once, so
// changing a course row can move the totals and averages expected in more than one slot.
class TestSupplement : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Collects the pages as the run hands them over. A failed status is only written as a warning
    // and the pages made so far are returned, so the callers find a failure through the number or
    // content of the pages.
    QList<SupplementPage> pages(const SupplementSelection &s, const SupplementOptions &o = {})
    {
        QList<SupplementPage> out;
        const db::Status st = supplementPages(h->ctx, s, o, [&](const SupplementPage &p) { out << p; });
        if (!st.ok())
            qWarning() << st.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        gradtest::GradFixture f(*h->db);
        db::Database &db = *h->db;
        // Starts from a blank record of the table and sets the named columns, so a row lists only
        // what the tests depend on. Failed inserts are gathered by the fixture and looked at once,
        // at the end of initTestCase.
        auto put = [&](const char *table, std::initializer_list<std::pair<const char *, QVariant>> values) {
            db::Record r = grading::blankRecord(db, QString::fromLatin1(table));
            for (const auto &[column, value] : values)
                r.set(QString::fromLatin1(column), value);
            f.add(r);
        };
        f.chart();
        // The first element spells out std::pair to fix the element type, which lets the others be
        // written in plain braces.
        for (const auto &[unit, type] : {std::pair{3, "F"}, {10, "M"}, {70, "E"}})
            put("ogr.FAKULTE1", {{"BIRKODU", unit}, {"OTIP", QString::fromLatin1(type)}});
        // Unit 10 has no published row.
        put("ogr.V_FAKULTE1", {{"BIRKODU", 3}, {"OTIP", QStringLiteral("F")}, {"INGDERSAD", QStringLiteral("Faculty of Engineering")},
                               {"WEBADR", QStringLiteral("http://muh.example")}});
        put("ogr.V_FAKULTE1", {{"BIRKODU", 70}, {"OTIP", QStringLiteral("E")}, {"INGDERSAD", QStringLiteral("Graduate School")},
                               {"WEBADR", QStringLiteral("http://fbe.example")}});
        const struct {
            int unit, dept;
            const char *name, *english, *degree, *length, *aim;
        } depts[] = {{3, 1, "Bilgisayar Mühendisliği", "Computer Engineering", "Lisans", "4 Years", "Objectives of 0301"},
                     {3, 2, "Elektrik Mühendisliği", "Electrical Engineering", "Lisans", "4 Years", "Objectives of 0302"},
                     {10, 1, "Elektrik", "Electricity", "Önlisans", "2 Years", "Objectives of 1001"},
                     {70, 1, "Fizik", "Physics", "Yüksek Lisans", "2 Years", "Objectives of 7001"}};
        for (const auto &d : depts) {
            // ESDBLKD is unit and department, each padded to two digits: 3 and 1 give "0301", 10
            // and 1 give "1001".
            put("ogr.BOLUM1", {{"BIRKOD", d.unit}, {"BOLKOD", d.dept}, {"BOLADI", QString::fromUtf8(d.name)}, {"INGDERSAD", QString::fromUtf8(d.english)},
                               {"OGRDER", QString::fromUtf8(d.degree)}, {"INGBOLSURE", QString::fromUtf8(d.length)},
                               {"INGPROGTURU", QStringLiteral("Full-Time")}, {"INGBOLAMAC", QString::fromUtf8(d.aim)},
                               {"ESDBLKD", QStringLiteral("%1%2").arg(d.unit, 2, 10, QLatin1Char('0')).arg(d.dept, 2, 10, QLatin1Char('0'))}});
            // The two department tables get different texts on purpose, so that a printed name
            // shows its source: " (D)" marks the English name from this table, and KBOLADI is the
            // first word alone. U1's title "Bilgisayar, Lisans" therefore uses the short name from
            // here.
            put("ogr.DBOLUM1", {{"BIRKOD", d.unit}, {"BOLKOD", d.dept}, {"BOLADI", QString::fromUtf8(d.name)},
                                {"KBOLADI", QString::fromUtf8(d.name).section(QLatin1Char(' '), 0, 0)},
                                {"INGDERSAD", QString::fromUtf8(d.english) + QStringLiteral(" (D)")}});
        }
        // A professional title for the physics department. It must not turn up in the degree line,
        // which institute() expects as "Fizik, Yüksek Lisans".
        put("ogr.UNVAN1", {{"BIRKOD", 70}, {"BOLKOD", 1}, {"UNVAN", QStringLiteral("Fizikçi")}});
        // The single province row. The first two digits of a birthplace code select it: 0703 leads
        // to ANTALYA, while the 82 of U2's code 8200 finds nothing.
        put("ogr.ILLER1", {{"ILKODU", QStringLiteral("07")}, {"ILADI", QStringLiteral("ANTALYA")}});

        // Cuts the number into its key columns and fills the personal data with common values. The
        // diploma number is "D-" and the last three digits, which fixes the order of a department
        // run: D-001, D-003, D-004.
        auto graduate = [&](const QString &n, const QDate &meztar, std::initializer_list<std::pair<const char *, QVariant>> more) {
            db::Record r = grading::blankRecord(db, QStringLiteral("ogr.MEZUNKIM1"));
            r.set(QStringLiteral("KAYYIL"), n.left(4).toInt()).set(QStringLiteral("BIRKOD"), n.mid(4, 2).toInt())
                .set(QStringLiteral("BOLKOD"), n.mid(6, 2).toInt()).set(QStringLiteral("SIRNUM"), n.mid(8).toInt())
                .set(QStringLiteral("OGRSTA"), QStringLiteral("M")).set(QStringLiteral("MEZTAR"), meztar)
                .set(QStringLiteral("OGRADI"), QStringLiteral("Ayşe")).set(QStringLiteral("OGRSOY"), QStringLiteral("Yılmaz") + n.right(1))
                .set(QStringLiteral("DOGYER"), QStringLiteral("0703")).set(QStringLiteral("DOGYERAD"), QStringLiteral("Alanya"))
                .set(QStringLiteral("DOGTAR"), QDate(1988, 1, 2)).set(QStringLiteral("DIPNO"), QStringLiteral("D-") + n.right(3));
            // Applied after the common values, so a graduate can replace one of them, as U2 and U3
            // do with the birthplace code.
            for (const auto &[column, value] : more)
                r.set(QString::fromLatin1(column), value);
            f.add(r);
        };
        // The offer of a course in one term. The national credit printed later is the sum of teo
        // and uyg: 3 and 2 give 5, 2 and 2 give 4. The last argument marks a preparatory class.
        auto offer = [&](const QString &code, int year, int term, int teo, int uyg, int ects, int hazirlik = 0) {
            const CourseCode c = CourseCode::fromTextLenient(code);
            put("ogr.DONDERSLER1", {{"DBIRKOD", c.DBIRKOD}, {"DBOLKOD", c.DBOLKOD}, {"DKOD", c.DKOD}, {"AKTYIL", year}, {"DONEM", term},
                                    {"DERSTEO", teo}, {"DERSUYG", uyg}, {"DERSKRE", ects}, {"DEGSEK", 1}, {"HAZIRLIK", hazirlik},
                                    {"INGDERSAD", QStringLiteral("Course ") + code}});
        };
        // A course taken, written to the table named, so the same helper serves the main programme
        // and the minor. The letter goes to both letter columns, and the 4-point value is given as
        // text so that 1.5 or 2.5 is stored as an exact decimal. The result defaults to "GEÇTİ",
        // for the FF rows too.
        auto course = [&](const char *table, const QString &n, const QString &code, int year, int term, const QString &letter, int mark,
                          const char *not4, const QString &sonuc = QStringLiteral("GEÇTİ")) {
            const CourseCode c = CourseCode::fromTextLenient(code);
            put(table, {{"KAYYIL", n.left(4).toInt()}, {"BIRKOD", n.mid(4, 2).toInt()}, {"BOLKOD", n.mid(6, 2).toInt()}, {"SIRNUM", n.mid(8).toInt()},
                        {"DBIRKOD", c.DBIRKOD}, {"DBOLKOD", c.DBOLKOD}, {"DKOD", c.DKOD}, {"AKTYIL", year}, {"DONEM", term},
                        {"YHARFNOT", letter}, {"HARFNOT", letter}, {"NUMBASNOT", mark}, {"NOT4", QVariant::fromValue(gradetest::d(not4))},
                        {"SONUC", sonuc}, {"KAYITDUR", QStringLiteral("I")}, {"ILKDUR", QStringLiteral("I")}});
        };
        const QDate june10(2010, 6, 30);
        // U1: retaken course, an equivalent pair, non-credit courses, preparatory classes, an
        // elective name, a course without its term offer; minor programme, vertical transfer.
        graduate(U1, june10, {{"KAYSEK", QStringLiteral("4")}});
        // The two offers of 0301101 differ in hours and ECTS: 2 + 0 and 5 in 2006, 3 + 2 and 6 in
        // 2007. U1 is expected with credit 5 and ECTS 6, so the figures have to come from the year
        // of the attempt that counts.
        offer(QStringLiteral("0301101"), 2006, 1, 2, 0, 5);
        offer(QStringLiteral("0301101"), 2007, 1, 3, 2, 6);
        offer(QStringLiteral("0301102"), 2006, 1, 3, 0, 5);
        offer(QStringLiteral("0301104"), 2007, 1, 3, 0, 4);
        // No hours at all, which makes this course and 0301105 the non-credit ones. They still
        // carry 2 ECTS each, shown in their lines but left out of the total.
        offer(QStringLiteral("0301103"), 2006, 1, 0, 0, 2);
        offer(QStringLiteral("0301105"), 2006, 1, 0, 0, 2);
        offer(QStringLiteral("0301201"), 2006, 2, 2, 2, 5);
        // Two preparatory classes, alike in their offers. U1 has DD in 9901801 and CB in 9901802,
        // and only the second one reaches the table.
        offer(QStringLiteral("9901801"), 2006, 1, 4, 0, 0, 1);
        offer(QStringLiteral("9901802"), 2006, 1, 4, 0, 0, 1);
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301101"), 2006, 1, QStringLiteral("FF"), 40, "0");
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301101"), 2007, 1, QStringLiteral("BB"), 80, "3");
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301102"), 2006, 1, QStringLiteral("CC"), 70, "2");
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301104"), 2007, 1, QStringLiteral("AA"), 95, "4");
        // No letter is stored for a non-credit course, so the grade shown comes from the result:
        // "GEÇTİ" here is printed as BB, and "KALDI" in the next row as FF.
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301103"), 2006, 1, QString(), 0, "0", QStringLiteral("GEÇTİ"));
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301105"), 2006, 1, QString(), 0, "0", QStringLiteral("KALDI"));
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301201"), 2006, 2, QStringLiteral("DC"), 62, "1.5");
        course("ogr.MEZUNNOT1", U1, QStringLiteral("9901801"), 2006, 1, QStringLiteral("DD"), 55, "1");
        course("ogr.MEZUNNOT1", U1, QStringLiteral("9901802"), 2006, 1, QStringLiteral("CB"), 76, "2.5");
        // There is no offer for 0301106 in any year. The course is therefore missing from the
        // table and is named in a message instead, despite its AA.
        course("ogr.MEZUNNOT1", U1, QStringLiteral("0301106"), 2006, 1, QStringLiteral("AA"), 95, "4");
        // U1 took both courses of the pair, 0301102 in 2006 with CC and 0301104 in 2007 with AA.
        // One line remains in the table, that of 0301104.
        f.equivalence(QStringLiteral("0301102"), QStringLiteral("0301104"));
        // Type 2 makes the course an elective. The row after it gives the name U1 took it under,
        // so the table shows "Special Topics" where it would otherwise show "Course 0301201".
        put("ogr.DERSLER1", {{"DBIRKOD", 3}, {"DBOLKOD", 1}, {"DKOD", 201}, {"TIPI", 2}, {"DERSAD", QStringLiteral("Seçmeli")}});
        put("ogr.SECADI1", {{"KAYYIL", 2006}, {"BIRKOD", 3}, {"BOLKOD", 1}, {"SIRNUM", 1}, {"DBIRKOD", 3}, {"DBOLKOD", 1}, {"DKOD", 201},
                            {"DERSADI", QStringLiteral("Special Topics")}});
        // Minor programme of U1: one course taken twice, one without its offer.
        offer(QStringLiteral("0302101"), 2007, 1, 3, 0, 5);
        offer(QStringLiteral("0302101"), 2008, 1, 3, 0, 5);
        // Failed in 2007 and passed in 2008. The addition has to show the later BA, and the rows
        // by themselves give U1 the minor programme remark.
        course("ogr.YANDAL1", U1, QStringLiteral("0302101"), 2007, 1, QStringLiteral("FF"), 30, "0");
        course("ogr.YANDAL1", U1, QStringLiteral("0302101"), 2008, 1, QStringLiteral("BA"), 87, "3.5");
        // U2: graduated before 26/12/2005 (100-point marks).
        graduate(U2, QDate(2005, 6, 15), {{"DOGYER", QStringLiteral("8200")}});
        offer(QStringLiteral("0301101"), 2001, 1, 3, 0, 5);
        offer(QStringLiteral("0301102"), 2001, 1, 3, 0, 5);
        // Marks 85 and 100 are what a graduate of this date gets in the grade column. The letters
        // and 4-point values are stored as well and must not be printed.
        course("ogr.MEZUNNOT1", U2, QStringLiteral("0301101"), 2001, 1, QStringLiteral("BA"), 85, "3.5");
        course("ogr.MEZUNNOT1", U2, QStringLiteral("0301102"), 2001, 1, QStringLiteral("AA"), 100, "4");
        // U3: same department and year as U1, nothing of its own; an exchange row.
        graduate(U3, june10, {{"DOGYER", QStringLiteral("0000")}, {"DOGYERAD", QStringLiteral("Berlin")}, {"KAYSEK", QStringLiteral("1")}});
        // U4: a second department; July.
        graduate(U4, QDate(2010, 7, 15), {{"OKULNO", 2}});
        // This row alone marks U4 as an exchange student. The minor course added below gives the
        // same graduate the second reason, so the order of precedence is tested on stored data
        // too.
        put("ogr.DIGUNIVDERS1", {{"KAYYIL", 2006}, {"BIRKOD", 3}, {"BOLKOD", 1}, {"SIRNUM", 4}, {"DERSKOD", QStringLiteral("ERA1")},
                                 {"AKTYIL", 2008}, {"DONEM", 1}});
        course("ogr.YANDAL1", U4, QStringLiteral("0302101"), 2008, 1, QStringLiteral("BA"), 87, "3.5");
        // V1: a unit without its published row.
        graduate(V1, june10, {});
        // Graduate-school graduates: a master's entrant of 2013, a doctorate entrant of
        // 2014, one without course rows.
        graduate(E13, QDate(2015, 6, 30), {{"HAZIRLIK", QStringLiteral("Y")}});
        graduate(E14, QDate(2018, 6, 30), {{"HAZIRLIK", QStringLiteral("D")}});
        graduate(E15, QDate(2018, 6, 30), {{"HAZIRLIK", QStringLiteral("Y")}});
        // An offer of a graduate-school course together with its course row. The nine digits are
        // unit, department, two further digits and the course number: 700101101 is 70, 01, 01,
        // 101. Credit and ECTS are given as text to keep 7.5 exact.
        auto eoffer = [&](const QString &code9, int year, const char *credit, const char *ects, int degsek, int tipi) {
            f.instituteOffer(code9, year, 1, credit, ects, degsek);
            db::Record r = grading::blankRecord(db, QStringLiteral("ogr.EDERSLER1"));
            r.set(QStringLiteral("DBIRKOD"), code9.left(2).toInt()).set(QStringLiteral("DBOLKOD"), code9.mid(2, 2).toInt())
                .set(QStringLiteral("DALTKOD"), code9.mid(4, 2).toInt()).set(QStringLiteral("DKOD"), code9.mid(6).toInt()).set(QStringLiteral("TIPI"), tipi);
            // 700101101 and 700101102 are offered in two years but have one course row, so the row
            // is added only when it is not found. The lookup goes through a copy, which leaves the
            // values to be inserted untouched in r.
            db::Record probe = r;
            if (!db.get(probe).ok())
                f.add(r);
        };
        eoffer(QStringLiteral("700101101"), 2013, "3", "7.5", 1, 1);
        eoffer(QStringLiteral("700101102"), 2013, "0", "5", 2, 2);
        // The row E13 gets for this course carries "B". It is then printed with "(BHP)" in place
        // of a name, and its 3 credits stay out of the credit total while its 6 ECTS are counted.
        eoffer(QStringLiteral("700101103"), 2013, "3", "6", 1, 3);
        f.instituteRow(E13, QStringLiteral("700101101"), 2013, 1, 89);
        f.instituteRow(E13, QStringLiteral("700101102"), 2013, 1, 0, QStringLiteral("GEÇTİ"));
        f.instituteRow(E13, QStringLiteral("700101103"), 2013, 1, 70, QStringLiteral("B"));
        eoffer(QStringLiteral("700101101"), 2014, "3", "7.5", 1, 1);
        eoffer(QStringLiteral("700101104"), 2014, "3", "7.5", 1, 2);
        eoffer(QStringLiteral("700101102"), 2014, "0", "5", 2, 2);
        // The marks become AA and CB, worth 4 and 2.5. Together with the pass/fail course of 5
        // ECTS they give the weighted mean worked out in institute().
        f.instituteRow(E14, QStringLiteral("700101101"), 2014, 1, 90);
        f.instituteRow(E14, QStringLiteral("700101104"), 2014, 1, 75);
        f.instituteRow(E14, QStringLiteral("700101102"), 2014, 1, 0, QStringLiteral("GEÇTİ"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void init()
    {
        if (h)
            h->ui.clear();
    }

    // 1.3 by the birthplace code.
    void birthLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("expected");
        // The code alone picks the form. 0000 gives the stored place without a country, an ending
        // of 00 gives the province, any other ending puts the stored place before the province,
        // and 82 in front gives a country.
        QTest::newRow("stored place") << "0000" << "ANTALYA" << "Alanya, 02/01/1988";
        QTest::newRow("province") << "0700" << "ANTALYA" << "ANTALYA, TÜRKİYE, 02/01/1988";
        QTest::newRow("district") << "0703" << "ANTALYA" << "Alanya, ANTALYA, TÜRKİYE, 02/01/1988";
        // The country name is cut to 15 characters, which ends it inside the bracket: "ALMANYA
        // (GERMAN".
        QTest::newRow("country") << "8200" << "ALMANYA (GERMANY) FEDERAL" << "ALMANYA (GERMAN, 02/01/1988";
        // With no province name the line still has its comma and country, so it begins with ",
        // TÜRKİYE".
        QTest::newRow("no province row") << "0700" << "" << ", TÜRKİYE, 02/01/1988";
    }
    void birthLines()
    {
        QFETCH(QString, code);
        QFETCH(QString, province);
        QFETCH(QString, expected);
        QCOMPARE(birthLine(code, QStringLiteral("Alanya"), QDate(1988, 1, 2), province), expected);
    }

    // The remark: exchange over minor programme over vertical transfer (type 4; 3 is lateral).
    void remark_data()
    {
        QTest::addColumn<QString>("kaysek");
        QTest::addColumn<bool>("minor");
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << "1" << false << false << "";
        QTest::newRow("lateral") << "3" << false << false << "";
        QTest::newRow("vertical") << "4" << false << false << "He/she has been the subject of a vertical transfer.";
        QTest::newRow("minor over vertical") << "4" << true << false << "He/she has attended a minor programme.";
        // All three conditions hold here and one sentence comes out, so the remarks replace one
        // another and are not joined.
        QTest::newRow("exchange over minor") << "4" << true << true << "He/she has attended a foreign student exchange programme.";
    }
    void remark()
    {
        QFETCH(QString, kaysek);
        QFETCH(bool, minor);
        QFETCH(bool, exchange);
        QFETCH(QString, expected);
        QCOMPARE(transferRemark(kaysek, minor, exchange), expected);
    }

    // The unit texts by unit type and level, the band of the inner side and the box of the diagram.
    void unitTexts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("ogrder");
        QTest::addColumn<QString>("access");   // last line of 3.3
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("further");
        // Band and box are kept as int, so the enums need no registration as meta types. The test
        // casts the results in the same way.
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("box");
        QTest::newRow("faculty") << 3 << "F" << "" << "First Cycle (Bachelor's Degree)"
                                 << "* Placement through a nation-wide Student Selection Examination (ÖSS)" << "" << "May apply to second and/or third cycle programs."
                                 << int(InnerBand::General) << int(Emphasis::FirstCycle);
        QTest::newRow("medicine") << 1 << "F" << "" << "First Cycle (Bachelor's Degree)"
                                  << "* Placement through a nation-wide Student Selection Examination (ÖSS)" << "" << "May apply to second and/or third cycle programs."
                                  << int(InnerBand::Medical) << int(Emphasis::Medicine);
        // Type Y, yet the band is Dental and the box Dentistry: both follow from unit number 5 and
        // not from the type. The entrance examination line, in contrast, is missing here, as for
        // the vocational school.
        QTest::newRow("dentistry school") << 5 << "Y" << "" << "First Cycle (Bachelor's Degree)" << "" << "" << "May apply to second and/or third cycle programs."
                                          << int(InnerBand::Dental) << int(Emphasis::Dentistry);
        // The length is built from the "2 Years" handed in by the test, joined with a semicolon.
        // The graduate-school rows use fixed texts with a comma, so the doctorate has 4 years
        // although the same "2 Years" is passed.
        QTest::newRow("vocational") << 10 << "M" << "" << "Short Cycle (Associate's Degree)" << "" << "2 Years; 120 ECTS credits"
                                    << "May apply to first cycle programmes." << int(InnerBand::General) << int(Emphasis::ShortCycle);
        QTest::newRow("master 70s") << 70 << "E" << "Y" << "Second Cycle (Master's Degree)"
                                    << "* Minimum 60 points from centralized Postgraduate Study Exam (ALES)" << "2 Years, 120 ECTS credits"
                                    << "May apply to third cycle programmes." << int(InnerBand::Master) << int(Emphasis::SecondCycle);
        // Differs from the row above by unit, 65 and not 70, and the minimum falls from 60 points
        // to 55.
        QTest::newRow("master other") << 65 << "E" << "Y" << "Second Cycle (Master's Degree)"
                                      << "* Minimum 55 points from centralized Postgraduate Study Exam (ALES)" << "2 Years, 120 ECTS credits"
                                      << "May apply to third cycle programmes." << int(InnerBand::Master) << int(Emphasis::SecondCycle);
        QTest::newRow("doctorate") << 70 << "E" << "D" << "Third Cycle (Doctorate Degree)"
                                   << "Second Cycle (Master's Degree) diploma, Transcript, a certificate of English proficiency and ALES (Academic Staff, Post Graduate Students' Examination) grade which can vary according to the applied institute."
                                   << "4 Years, 240 ECTS credits" << "May apply to third cycle programmes." << int(InnerBand::Doctorate)
                                   << int(Emphasis::ThirdCycle);
        // A level not set by the type stays blank (nothing of an earlier graduate).
        QTest::newRow("graduate school, other level") << 70 << "E" << "T" << "" << "" << "" << "May apply to second and/or third cycle programs."
                                                      << int(InnerBand::General) << int(Emphasis::None);
    }
    void unitTexts()
    {
        QFETCH(int, unit);
        QFETCH(QString, type);
        QFETCH(QString, level);
        // A new page for each row, so a blank field means that applyUnitTexts left it blank and
        // not that an earlier row was cleared.
        SupplementPage p;
        applyUnitTexts(&p, unit, level, {type, QStringLiteral("Faculty"), QStringLiteral("http://x")}, QStringLiteral("2 Years"),
                       SupplementTexts::builtin());
        QTEST(p.OGRDER, "ogrder");
        // Section -1 is the part after the last line break. The doctorate's text has no break, so
        // there the whole text is compared.
        QTEST(p.TEXT13.section(QLatin1Char('\n'), -1), "access");
        QTEST(p.BOLSURE, "length");
        QTEST(p.TEXT9, "further");
        QTEST(int(innerBand(unit, level)), "band");
        QTEST(int(emphasisOf(unit, level, type)), "box");
        QCOMPARE(p.BIRADI1, QStringLiteral("Faculty web site:"));
        QVERIFY(p.AMAC.startsWith(QStringLiteral("This Diploma Supplement model was developed")));
        QVERIFY(p.AMAC.endsWith(QStringLiteral("Where information is not provided, an explanation should give the reason why.")));
        // The checks above cover the two ends of the purpose text. The length covers what lies
        // between, so a word lost or added in the middle shows up here.
        QCOMPARE(p.AMAC.size(), 804);
    }

    // An undergraduate's course section: the latest attempt, the equivalent pair, the
    // preparatory filter, non-credit courses, " CC" for DC, the elective name and category,
    // the course without a term offer named once, the CGPA of the grade library.
    void undergraduate()
    {
        // The expected columns below are parallel: entry n of each belongs to the same printed
        // line. A heading line fills the code column and leaves the others empty. Three lines
        // close the table, a spacer, the totals and the average, which is why the code column ends
        // in " ||".
        const QList<SupplementPage> ps = pages(byNumber(U1));
        QCOMPARE(ps.size(), 1);
        const SupplementPage &p = ps.first();
        // How the groups come out: 0301101 has hundreds digit 1 and an odd number, so Semester 1;
        // 0301104 has digit 1 and an even number, so Semester 2; 0301201 has digit 2 and an odd
        // number, so Semester 3. The term stored with the course does not decide: 0301104 was
        // taken in term 1.
        const CourseTable &t = p.courses;
        // Groups by the semester digit and the parity of the course number (odd: first term).
        QCOMPARE(col(t.KODLAR), QStringLiteral("Hazırlık |9901802|Semester 1|0301101|0301103|0301105|Semester 2|0301104|Semester 3|0301201| ||"));
        QCOMPARE(col(t.ADLAR), QStringLiteral("|Course 9901802||Course 0301101|Course 0301103|Course 0301105||Course 0301104||Special Topics| ||"));
        QCOMPARE(col(t.DEGER), QStringLiteral("|Required||Required|Required|Required||Required||Elective| |Total Credits:|CGPA:"));
        // Entries 0 to 10 are the course lines and the spacer. The last two, total and average,
        // are compared separately below. Non-credit courses show a dash in place of a number.
        QCOMPARE(col(t.KREDI).section(QLatin1Char('|'), 0, 10), QStringLiteral("|4||5| - | - ||3||4| "));
        // The total is 6 + 4 + 5 = 15. The two non-credit courses show 2 ECTS each but are not
        // added, otherwise it would be 19.
        QCOMPARE(col(t.ECTS), QStringLiteral("|0||6|2|2||4||5| |15|"));
        QCOMPARE(col(t.NOTU), QStringLiteral("| CB|| BB| BB| FF|| AA|| CC| ||"));
        // Totals: 4 + 5 + 3 + 4 national credits.
        QCOMPARE(t.KREDI.at(t.size() - 2), QStringLiteral("16"));
        // The average is taken from the grade library and formatted with the same picture, so the
        // test demands agreement between the supplement and the library and not a number of its
        // own.
        const grading::GpaResult gpa = grading::MEZGANO(h->ctx, U1);
        const QString average = report::picture(gpa.average, u"N5.2B");
        QCOMPARE(t.KREDI.last(), average);
        QCOMPARE(t.YAZ, average + QStringLiteral("/4"));
        QCOMPARE(t.YAZ1, undergraduateGradeWord(gpa.average, false));
        // U1 came by vertical transfer, type 4, and also has minor courses. The minor programme
        // wins.
        QCOMPARE(p.DIGER, QStringLiteral("He/she has attended a minor programme."));
        QCOMPARE(p.DOGYERAD, QStringLiteral("Alanya, ANTALYA, TÜRKİYE, 02/01/1988"));
        QCOMPARE(p.UNVAN, QStringLiteral("Bilgisayar, Lisans"));
        QCOMPARE(p.BOLSURE, QStringLiteral("4 Years; 240 ECTS credits"));
        QCOMPARE(p.INGBOLAMAC, QStringLiteral("Objectives of 0301"));
        QCOMPARE(p.BIRADI1, QStringLiteral("Faculty of Engineering web site:"));
        QCOMPARE(p.emphasis, Emphasis::FirstCycle);
        // One message for the whole graduate, holding the number and the course code. The
        // preparatory class that was filtered out and the replaced course of the pair are not
        // reported.
        QCOMPARE(h->ui.texts(), QStringList{coursesWithoutOfferText({U1 + QStringLiteral(" 0301106")})});
    }

    // The 4-point bands of a graduate's word, the same for a first-cycle average and a
    // master's one, each band from its lower bound.
    // The deployment's texts replace the program's key by key; a file that is not UTF-8
    // text, holds a control character or cannot be opened is refused, named with its line,
    // and no page is made with the program's texts in its place.
    void deploymentTexts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("place"); // 0 the file, 1 a broken link, 2 a folder, 3 a file without read permission
        QTest::addColumn<QString>("refusal"); // after "Diploma eki metinleri dosyası okunamadı: <path>\n"; empty: taken
        // Line ends of CR LF are dropped from the value, and the line beginning with # is not part
        // of any text. The purpose therefore equals "Our purpose." exactly.
        QTest::newRow("sound, CR LF") << QByteArray("# own\r\n[purpose]\r\nOur purpose.\r\n") << 0 << "";
        QTest::newRow("latin-5 byte") << QByteArray("[purpose]\nAma\xe7\n") << 0 << "2. satır geçerli bir UTF-8 metni değil.";
        // The position is counted in characters from 1: O, u, r and then the control character as
        // the fourth. In the message it appears as its hexadecimal value in angle brackets, so
        // that it can be seen.
        QTest::newRow("control character") << QByteArray("[purpose]\nOur\x07 purpose.\n") << 0
                                           << "2. satır, metin: \"Our<07> purpose.\" 4. karakteri bir kontrol karakteri (07)";
        QTest::newRow("NUL") << QByteArray("[purpose]\n\nOur\0purpose.\n", 26) << 0
                             << "3. satır, metin: \"Our<00>purpose.\" 4. karakteri bir kontrol karakteri (00)";
        // For places 1 to 3 the expected text is the full message, with %1 standing for the path.
        // For place 0 it is the detail that follows the path.
        QTest::newRow("a broken link") << QByteArray() << 1 << "Diploma eki metinleri dosyası bulunamadı: %1";
        QTest::newRow("a folder") << QByteArray() << 2 << "Diploma eki metinleri dosyası yerine bir klasör seçilmiş: %1";
        QTest::newRow("no read permission") << QByteArray("[purpose]\nOur purpose.\n") << 3 << "Diploma eki metinleri dosyası için okuma izniniz yok: %1";
    }
    void deploymentTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, place);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("supplement_texts.txt"));
        QFile f(path);
        if (place == 1) {
            // The target gone.txt is not created, so the link exists by name but leads nowhere. It
            // has to be refused like a missing file and not taken as a folder without own texts.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.txt")), path));
        } else if (place == 2) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("supplement_texts.txt")));
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
        }
        if (place == 3) {
            // Leaves the owner write permission alone. An account that ignores permissions can
            // still read the file, and for it the case is skipped, since no refusal could arise.
            QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
            if (QFileInfo(path).isReadable())
                QSKIP("this user reads every file");
        }
        const bool readable = place == 0;
        // The loader is called directly with a copy of the settings, and the same folder is then
        // set in the shared context for a whole run. Both ways have to end alike.
        Settings settings = h->ctx.settings;
        const QString folder = settings.imageFolder;
        settings.imageFolder = dir.path();
        QString error;
        const SupplementTexts t = SupplementTexts::load(settings, &error);
        h->ctx.settings.imageFolder = dir.path();
        const QList<SupplementPage> ps = pages(byNumber(U1));
        // Restored before the first check on the results, because a failed check leaves the
        // function at once and the other slots share this context.
        h->ctx.settings.imageFolder = folder;
        if (readable && refusal.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(t[QStringLiteral("purpose")], QStringLiteral("Our purpose."));
            QCOMPARE(ps.size(), 1);
            QCOMPARE(ps.first().AMAC, QStringLiteral("Our purpose."));
            return;
        }
        // A file that opens but has bad content gets the path, the line and the closing sentence
        // in one frame. The other cases bring their own message, in which only the path is filled
        // in.
        const QString expected = readable ? QStringLiteral("Diploma eki metinleri dosyası okunamadı: %1\n%2\n\nDiploma eki basılmadı.").arg(path, refusal)
                                          : refusal.arg(path);
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("Diploma eki basılmadı.")), qPrintable(error));
        QVERIFY(ps.isEmpty());
        // The run shows the very text the loader returned, and shows it once.
        QCOMPARE(h->ui.texts(), QStringList{error});
    }

    void fourPointWords_data()
    {
        // Averages are given as text and turned into decimals, so the pairs 2.49 and 2.50, 3.49
        // and 3.50 lie exactly on either side of a bound.
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("word");
        QTest::newRow("below every band") << "1.99" << "";
        QTest::newRow("2.00") << "2.00" << "ORTA";
        QTest::newRow("2.49") << "2.49" << "ORTA";
        QTest::newRow("2.50") << "2.50" << "İYİ (Honour)";
        QTest::newRow("3.49") << "3.49" << "İYİ (Honour)";
        QTest::newRow("3.50") << "3.50" << "PEKİYİ (High Honour)";
        QTest::newRow("4.00") << "4.00" << "PEKİYİ (High Honour)";
        // The top band is closed at 4.00: a value above the scale gets no word, the same as one
        // below 2.00.
        QTest::newRow("4.01") << "4.01" << "";
    }
    void fourPointWords()
    {
        QFETCH(QString, average);
        const Decimal a = Decimal::fromString(average);
        // One expected word for three calls. The graduate-school levels "Y" and "T" share the
        // undergraduate bands; level "D" has its own, which institute() tests.
        QTEST(undergraduateGradeWord(a, false), "word");
        QTEST(instituteGradeWord(a, QStringLiteral("Y")), "word");
        QTEST(instituteGradeWord(a, QStringLiteral("T")), "word");
    }

    // Before 26/12/2005: 100-point marks, "/100", the 100-point bands; a country of birth.
    void hundredPointScale()
    {
        // The graduation date of 15/06/2005 alone puts U2 on this scale. Marks are printed
        // right-aligned in three places, so 85 has a space before it and 100 has none.
        const QList<SupplementPage> ps = pages(byNumber(U2));
        QCOMPARE(ps.size(), 1);
        const CourseTable &t = ps.first().courses;
        QCOMPARE(col(t.NOTU), QStringLiteral("| 85||100| ||"));
        // A different function from the one used for U1: this one gives the average on the
        // 100-point scale, and the divisor printed after it is 100 and not 4.
        const grading::GpaResult gpa = grading::MEZGANOHSP(h->ctx, U2);
        QCOMPARE(t.YAZ, report::picture(gpa.average, u"N5.2B") + QStringLiteral("/100"));
        QCOMPARE(t.YAZ1, QStringLiteral("PEKİYİ (High Honour)"));
        QCOMPARE(ps.first().DOGYERAD, QStringLiteral(", 02/01/1988")); // no row for country 82
    }

    // Graduate-school graduates: sums by evaluation type and result, the chart for entrants
    // up to 2013, the ECTS-weighted mean from 2014, the bands of each level, no divisor.
    void institute()
    {
        const QList<SupplementPage> m = pages(byNumber(E13));
        QCOMPARE(m.size(), 1);
        const CourseTable &a = m.first().courses;
        // The two graduates have the same first course, but their marks are read by different
        // rules because they entered in 2013 and in 2014.
        QCOMPARE(col(a.KODLAR), QStringLiteral("Semester 1|700101101|700101102|700101103| ||"));
        QCOMPARE(col(a.ADLAR), QStringLiteral("|||(BHP)| ||")); // the fixture's offers carry no English name
        // A passed course without a mark is shown as "G*" for this entrant. The 2014 entrant below
        // has an empty grade in the same place.
        QCOMPARE(col(a.NOTU), QStringLiteral("|BA|G*|CC| ||"));
        QCOMPARE(col(a.DEGER), QStringLiteral("|Required|Elective|Core Elective| |Total Credits:|CGPA:"));
        // N = 3 (only the graded course counts), E = 7.5 + 5 + 6; 89 through the chart: (3 x 89 - 20) / 70.
        QCOMPARE(a.KREDI.at(a.size() - 2), QStringLiteral("3"));
        QCOMPARE(a.ECTS.at(a.size() - 2), QStringLiteral("18.5"));
        // With the mark 89 the calculation is (267 - 20) / 70 = 3.5286, printed as 3.53. The
        // course marked "B" does not enter it.
        QCOMPARE(a.YAZ, QStringLiteral("3.53/4"));
        QCOMPARE(a.YAZ1, QStringLiteral("PEKİYİ (High Honour)"));
        QCOMPARE(m.first().band, InnerBand::Master);
        QCOMPARE(m.first().UNVAN, QStringLiteral("Fizik, Yüksek Lisans"));
        QCOMPARE(m.first().OGRDER, QStringLiteral("Second Cycle (Master's Degree)"));

        const QList<SupplementPage> d = pages(byNumber(E14));
        // The ECTS-weighted sum is 30 + 18.75 + 0 = 48.75, and divided by 20 it gives 2.4375,
        // printed as 2.44. Leaving the pass/fail course out of the divisor would give 3.25.
        const CourseTable &b = d.first().courses;
        // (7.5 x 4 + 7.5 x 2.5 + 5 x 0) / 20: the pass/fail course counts with its ECTS.
        QCOMPARE(b.YAZ, QStringLiteral("2.44/4"));
        QCOMPARE(col(b.NOTU), QStringLiteral("|AA||CB| ||")); // no "G*" from 2014
        QCOMPARE(b.YAZ1, QString());                          // doctorate: 2.44 in no band
        // The department row says "Yüksek Lisans" for both graduates. "Doktora" therefore has to
        // come from the graduate's own level "D".
        QCOMPARE(d.first().UNVAN, QStringLiteral("Fizik, Doktora"));
        // The doctorate uses other bounds: 3.50 is "İYİ" here and "PEKİYİ" for a master's, and
        // 3.75 has no word at all while the master's has one.
        QCOMPARE(instituteGradeWord(gradetest::d("3.50"), QStringLiteral("D")), QStringLiteral("İYİ (Honour)"));
        QCOMPARE(instituteGradeWord(gradetest::d("3.75"), QStringLiteral("D")), QString());
        QCOMPARE(instituteGradeWord(gradetest::d("3.75"), QStringLiteral("Y")), QStringLiteral("PEKİYİ (High Honour)"));
        QCOMPARE(instituteGradeWord(gradetest::d("3.00"), QStringLiteral("D")), QStringLiteral("ORTA"));

        // Nothing to divide by: blank average and grade lines.
        const CourseTable &z = pages(byNumber(E15)).first().courses;
        // E15 has no course rows, so there is no divisor. The lines have to stay blank and not
        // show a zero average or a bare "/4".
        QCOMPARE(z.YAZ, QString());
        QCOMPARE(z.YAZ1, QString());
        QCOMPARE(z.KREDI.last(), QString());
    }

    // A department run: graduates in diploma-number order, the month filter, the second
    // department; nothing of one graduate reaches the next.
    void departmentRun()
    {
        const QList<SupplementPage> ps = pages(department(QStringLiteral("0301 Bilgisayar"), 2010));
        QStringList who;
        for (const SupplementPage &p : ps)
            who << p.subject;
        // Ordered by D-001, D-003 and D-004. U2 is of the same department but graduated in 2005,
        // so the year keeps it out.
        QCOMPARE(who, (QStringList{U1, U3, U4}));
        // U3 has no courses and no remark, and it follows U1, which has both. Any value found here
        // would be one left over from U1.
        const SupplementPage &u3 = ps[1];
        QCOMPARE(u3.DIGER, QString());
        QCOMPARE(u3.DOGYERAD, QStringLiteral("Berlin, 02/01/1988"));
        // Only the three closing lines of the table remain: spacer, totals and average.
        QCOMPARE(col(u3.courses.KODLAR), QStringLiteral(" ||"));
        QCOMPARE(u3.courses.YAZ, QString());
        QCOMPARE(u3.courses.YAZ1, QString());
        const SupplementPage &u4 = ps[2];
        QCOMPARE(u4.DIGER, QStringLiteral("He/she has attended a foreign student exchange programme."));
        // With a second department the title joins the short name of the first, from one table,
        // and the full name of the second, from the other. The English line below shows the same
        // split through its " (D)".
        QCOMPARE(u4.UNVAN, QStringLiteral("Bilgisayar / Elektrik Mühendisliği, Lisans"));
        QCOMPARE(u4.BOLADI2, QStringLiteral("Computer Engineering (D) / Electrical Engineering"));
        // The objectives are those of the second department, 0302, and not of the one in the
        // graduate's number.
        QCOMPARE(u4.INGBOLAMAC, QStringLiteral("Objectives of 0302"));
        // July only.
        QCOMPARE(pages(department(QStringLiteral("0301 Bilgisayar"), 2010, 7)).size(), 1);
        // The blank supplement: no number, names or birth line; the diploma number stays.
        SupplementOptions blank;
        // Meant for printing the form without the holder's data. The diploma number is kept, so
        // the sheet can still be matched to its record.
        blank.blank = true;
        const SupplementPage b = pages(byNumber(U1), blank).first();
        QVERIFY(b.OGRNO.isEmpty() && b.OGRADI.isEmpty() && b.OGRSOY.isEmpty() && b.DOGYERAD.isEmpty());
        QCOMPARE(b.DIPNO, QStringLiteral("D-001"));
    }

    // The pages of a run: the outer side first in the preview, the inner sides first in a
    // print; "2" prints the inner side only.
    void pagesOfARun()
    {
        report::Builder out(report::Paper::named(QStringLiteral("A3"), QPageLayout::Landscape));
        QVERIFY(DIPEKBILGI(h->ctx, department(QStringLiteral("0301 Bilgisayar"), 2010), {}, out).ok());
        const report::Document doc = out.finish();
        // Three graduates with two sides each. In the document the sides alternate, outer and then
        // inner, so even indexes are outer sides and odd ones inner.
        QCOMPARE(doc.pageCount(), 6);
        QCOMPARE(doc.pages[0].structure, QStringLiteral("DOKUM1"));
        QCOMPARE(doc.pages[1].structure, QStringLiteral("DOKUM"));
        // Printing takes the inner sides 1, 3, 5 of the whole run first and then the outer sides
        // 0, 2, 4, each group in the graduates' order.
        QCOMPARE(doc.printedPages(), (QList<int>{1, 3, 5, 0, 2, 4}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:OGRNO")).isEmpty(), true); // the number is on the outer side
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:OGRNO")), QStringList{U1});
        // Index 3 is the inner side of U3. The field is on the page with an empty text: it is
        // printed blank and not left out.
        QCOMPARE(doc.pages[3].texts(QStringLiteral("RPT:YAZ")), QStringList{QString()});
        SupplementOptions inner;
        inner.FORM = QStringLiteral("2");
        report::Builder only(report::Paper::named(QStringLiteral("A3"), QPageLayout::Landscape));
        QVERIFY(DIPEKBILGI(h->ctx, byNumber(U1), inner, only).ok());
        QCOMPARE(only.finish().pageCount(), 1);
    }

    // A unit without its published row: blank unit texts, one message naming the unit.
    void unitWithoutRow()
    {
        SupplementOptions o;
        o.associate = true;
        const QList<SupplementPage> ps = pages(byNumber(V1), o);
        QCOMPARE(ps.size(), 1);
        // The four fields that need the published row are blank, yet the page is still made.
        QVERIFY(ps.first().BIRADI1.isEmpty() && ps.first().AMAC.isEmpty() && ps.first().OGRDER.isEmpty() && ps.first().TEXT9.isEmpty());
        // The title is built from the department tables and so does not depend on the missing row.
        QCOMPARE(ps.first().UNVAN, QStringLiteral("Elektrik, Önlisans"));
        QCOMPARE(h->ui.texts(), QStringList{unitsWithoutRowText({10})});
    }

    // The addition: holder lines with the stored place only, the minor course's later
    // attempt, the main programme's CGPA; an unknown number gives a message and no page.
    void addition()
    {
        // Whether the graduate exists is told through found and not through the status, which
        // stays ok for an unknown number as well, as the last part of this test shows for
        // DIPEK43B.
        AdditionPage p;
        bool found = false;
        QVERIFY(additionPage(h->ctx, U1, false, &p, &found).ok());
        QVERIFY(found);
        // Unlike the supplement itself, which gives "Alanya, ANTALYA, TÜRKİYE" for the same
        // graduate, the addition does not go through the birthplace code.
        QCOMPARE(p.DOGYERAD, QStringLiteral("Alanya, 02/01/1988"));
        QCOMPARE(p.UNVAN, QStringLiteral("Bilgisayar Mühendisliği, Lisans"));
        QCOMPARE(col(p.courses.KODLAR), QStringLiteral("4.3.B/1.|Semester 1|0302101| ||"));
        // Two heading lines come first, then the course. The grade is the BA of 2008; the FF of
        // 2007 leaves no line.
        QCOMPARE(col(p.courses.NOTU), QStringLiteral("|| BA| ||"));
        // The average belongs to the main programme although the courses listed are those of the
        // minor, so it does not follow from the table above it.
        QCOMPARE(p.courses.KREDI.last(), report::picture(grading::MEZGANO(h->ctx, U1).average, u"N5.2B"));
        QVERIFY(p.courses.YAZ.isEmpty() && p.courses.YAZ1.isEmpty());

        report::Builder out(report::Paper::a4());
        QVERIFY(DIPEK43B(h->ctx, QStringLiteral("20990301001"), false, out).ok());
        QCOMPARE(out.finish().pageCount(), 0);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("20990301001") + additionNoGraduateText});
    }

    // The window: a run needs a number or a department and a year; the addition needs 11
    // digits; "43B DÖK" after "KABUL" leaves only the addition's A4 page in the preview.
    void window()
    {
        QStringList structures;
        // Starts at -1 so that a window without any document can be told from a document with no
        // pages.
        int pagesAfterKabul = 0, pagesAfterAddition = -1;
        report::Paper paper;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            // Neither a number nor a department is set at this point, so the first click has to
            // end in selectionNeededText. The ten-digit number typed next is refused by the other
            // button with additionNumberText.
            retype(d, QStringLiteral("SCR:OGRNO"), QString());
            click(d, QStringLiteral("BKABUL"));
            retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("2006030100"));
            click(d, QStringLiteral("DOK43B"));
            retype(d, QStringLiteral("SCR:OGRNO"), U1);
            click(d, QStringLiteral("BKABUL"));
            const auto *w = static_cast<report::ReportWindow *>(d);
            // The window has no document until a run has produced one, so the pointer is tested
            // before it is used, here and after the addition.
            if (w->document()) {
                pagesAfterKabul = w->document()->pageCount();
                for (const report::Page &p : w->document()->pages)
                    structures << p.structure;
            }
            click(d, QStringLiteral("DOK43B"));
            if (w->document()) {
                pagesAfterAddition = w->document()->pageCount();
                // The paper is read along with the page count: the addition has to change the
                // sheet to A4 as well as replace the two supplement pages.
                paper = w->document()->paper;
            }
            return 0;
        };
        DIPEKI(h->ctx);
        // Only the first two messages are compared, since the run for U1 that follows adds the one
        // about its course without an offer.
        QCOMPARE(h->ui.texts().mid(0, 2), (QStringList{selectionNeededText, additionNumberText}));
        QCOMPARE(pagesAfterKabul, 2);
        QCOMPARE(structures, (QStringList{QStringLiteral("DOKUM1"), QStringLiteral("DOKUM")}));
        QCOMPARE(pagesAfterAddition, 1);
        QVERIFY(paper == report::Paper::a4());
        QCOMPARE(h->ctx.scr.OGRNO, U1);
    }

    // The window refuses a run whose deployment texts cannot be read as they stand and says
    // why; no page is shown.
    void windowRefusesUnreadableTexts()
    {
        QTemporaryDir dir;
        // Written in capitals here and in small letters in deploymentTexts. The refusal expected
        // below shows that the file is found under this spelling too.
        QFile f(dir.filePath(QStringLiteral("SUPPLEMENT_TEXTS.TXT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[purpose]\nOur\x1b purpose.\n");
        f.close();
        const QString folder = h->ctx.settings.imageFolder;
        h->ctx.settings.imageFolder = dir.path();
        // Starts as true, so the test also fails if the window never opens and the handler is not
        // called.
        bool shown = true;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRNO"), U1);
            click(d, QStringLiteral("BKABUL"));
            const auto *w = static_cast<report::ReportWindow *>(d);
            shown = w->document() && w->document()->pageCount() > 0;
            return 0;
        };
        DIPEKI(h->ctx);
        // The folder is restored as soon as the window has closed and before the checks, so a
        // failure here does not leave the other slots with a folder that is about to be deleted.
        h->ctx.settings.imageFolder = folder;
        QVERIFY(!shown);
        // The joined messages are searched for the detail alone, which names the line, the visible
        // form of the character and its position, 4.
        QVERIFY2(h->ui.texts().join(QLatin1Char('|')).contains(QStringLiteral("2. satır, metin: \"Our<1B> purpose.\" 4. karakteri bir kontrol karakteri (1B)")),
                 qPrintable(h->ui.texts().join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TestSupplement)
#include "test_supplement.moc"
