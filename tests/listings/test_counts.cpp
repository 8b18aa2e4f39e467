// Counts and statistics of a unit or the university: the pass-rate tables (pass rule before
// and from 2005, status "A", common courses, semester keys, ratios and their rounding),
// the statistics forms by nationality and by age, the student counts with their dBase
// file, the distribution of graduates and the registration counts of each mode.

#include "listfixture.h"
#include "listings/basarioran.h"
#include "listings/istatistik.h"
#include "listings/kaykont1.h"
#include "report/listcommon.h"
#include "listings/listings.h"
#include "listings/mezbas.h"
#include "listings/mezdag.h"
#include "listings/ogrsay.h"
#include "menutable.h"
#include "testkit.h"
#include "textfile.h"

#include <QTemporaryDir>
#include <QTest>
#include <shapefil.h>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;

namespace {

// Decimal constants are made from text, so that an expected value such as 0.81 is exact and does
// not pass through a double.
Decimal d(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

} // namespace

// Each test fills an own set of students, courses or operations over the departments of init(),
// through the helpers below, and compares the counts with totals worked out by hand. The helpers
// do not check anything themselves: errors gather in the fixture, and a test looks at f->ok()
// after its last insert and before the first count.
class TestCounts : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Works on the database of h, so it is made after h and released before it.
    std::unique_ptr<listtest::ListFixture> f;

    // Starts from a blank record of the table, splits the number into its key columns and sets
    // plain defaults. The entries of "more" are applied last and so can replace a default, as the
    // nationality test does with OGRUYR. The table can be changed to hold people who have left, in
    // ogr.MEZUNKIM1.
    void student(const char *no, const char *sta, const char *cins, const QString &table = QStringLiteral("ogr.KIMLIK1"),
                 const QVariantMap &more = {})
    {
        db::Record r = grading::blankRecord(*h->db, table);
        const StudentNumber s = StudentNumber::fromTextLenient(QString::fromLatin1(no));
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRSTA"), QString::fromLatin1(sta))
            .set(QStringLiteral("OGRCINS"), QString::fromLatin1(cins)).set(QStringLiteral("OGRUYR"), QStringLiteral("1"))
            .set(QStringLiteral("OGRSNF"), 1).set(QStringLiteral("OGRADI"), QStringLiteral("Ali")).set(QStringLiteral("OGRSOY"), QStringLiteral("Kaya"));
        for (auto it = more.begin(); it != more.end(); ++it)
            r.set(it.key(), it.value());
        f->add(r);
    }
    // For tables without a helper of their own: the columns not named keep the values of the blank
    // record.
    void row(const char *table, const QVariantMap &values)
    {
        db::Record r = grading::blankRecord(*h->db, QString::fromLatin1(table));
        for (auto it = values.begin(); it != values.end(); ++it)
            r.set(it.key(), it.value());
        f->add(r);
    }
    // Inserts the row through the fixture with grade 0 and no letter, then writes letter, ILKDUR
    // and SONUC with an update. The term is always 1. SONUC is read as UTF-8 because its words
    // hold Turkish letters; the other texts are plain ASCII.
    void courseRow(const char *no, const char *course, int year, const char *letter, const char *ilkdur = "I", const char *sonuc = "")
    {
        f->row(QString::fromLatin1(no), QString::fromLatin1(course), year, 1, "0", QString());
        // The number is cut by position: 20120203001 gives entry year 2012, department 03 and
        // sequence 1. The unit is not part of the condition, and of the course only the last three
        // digits are. Rows of one test must therefore differ in one of these columns or the year,
        // or a later call would change an earlier row too.
        f->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET YHARFNOT = ?, ILKDUR = ?, SONUC = ? WHERE KAYYIL = ? AND SIRNUM = ? AND BOLKOD = ? "
                               "AND DKOD = ? AND AKTYIL = ?"),
                {QString::fromLatin1(letter), QString::fromLatin1(ilkdur), QString::fromUtf8(sonuc),
                 QString::fromLatin1(no).left(4).toInt(), QString::fromLatin1(no).right(3).toInt(), QString::fromLatin1(no).mid(6, 2).toInt(),
                 QString::fromLatin1(course).right(3).toInt(), year});
    }
    // Adds the course in term 1 and then sets SOMESTR with an update. 0203202 is split into unit
    // 02, department 03 and course 202 to find the row again.
    void offer(const char *course, int year, const char *credit, const char *somestr)
    {
        f->offer(QString::fromLatin1(course), year, 1, credit);
        f->exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET SOMESTR = ? WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ?"),
                {QString::fromLatin1(somestr), QString::fromLatin1(course).left(2).toInt(), QString::fromLatin1(course).mid(2, 2).toInt(),
                 QString::fromLatin1(course).right(3).toInt(), year});
    }
    // The type is written by an update that looks for the operation code, so each call needs a
    // code of its own. The counter gives K01, K02 and so on, runs on from test to test because it
    // is static, and repeats after a hundred calls; a single test has to stay below that number.
    void operation(const char *no, int year, int term, const QString &type)
    {
        static int serial = 0;
        const QString code = QStringLiteral("K%1").arg(++serial % 100, 2, 10, QLatin1Char('0'));
        f->operation(QString::fromLatin1(no), year, term, code, QDate(year, 9, 1));
        f->exec(QStringLiteral("UPDATE ogr.KAYITISLEM1 SET ISLTIP = ? WHERE ISLNED = ?"), {type, code});
    }

private Q_SLOTS:
    // The departments hold the special cases the tests count on: common courses under unit 0, a
    // department of unit 7 with the code 0203, and a graduate school as unit 50. Tests add
    // students, so a department without any must not appear in their results.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        f = std::make_unique<listtest::ListFixture>(*h->db);
        f->unit(0, QStringLiteral("Rektörlük"));
        f->unit(2, QStringLiteral("Mühendislik Fakültesi"));
        f->unit(3, QStringLiteral("Fen Fakültesi"));
        f->unit(50, QStringLiteral("Fen Bilimleri Enstitüsü"));
        f->dept(0, 10, QStringLiteral("0010"), QStringLiteral("Ortak Dersler"));
        f->dept(2, 3, QStringLiteral("0203"), QStringLiteral("Bilgisayar Mühendisliği"));
        f->dept(2, 4, QStringLiteral("0204"), QStringLiteral("Elektrik Mühendisliği"));
        f->dept(2, 12, QStringLiteral("0212"), QStringLiteral("Yazılım Mühendisliği"));
        f->dept(2, 13, QStringLiteral("0213"), QStringLiteral("Donanım Mühendisliği"));
        f->dept(7, 1, QStringLiteral("0203"), QStringLiteral("Eski Bilgisayar")); // another unit's row counted as 0203
        f->dept(3, 1, QStringLiteral("0301"), QStringLiteral("Fizik"));
        f->dept(50, 1, QStringLiteral("5001"), QStringLiteral("Fizik Yüksek Lisans"));
        QVERIFY2(f->ok(), qPrintable(f->errors()));
    }
    void cleanup()
    {
        // The fixture goes first, while the database it works on still exists.
        f.reset();
        h.reset();
    }

    // ------------------------------------------------------------------ pass rates

    void ratios_data()
    {
        // The operands are kept as text and turned into Decimal in the test, so the halves below
        // are exact halves.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("zero divisor") << "5" << "0" << "0";
        QTest::newRow("two thirds") << "2" << "3" << "0.67";
        QTest::newRow("one third") << "1" << "3" << "0.33";
        // 1 / 8 is exactly 0.125, and the half goes up to 0.13; the row after it shows the same
        // for a negative value, to -0.13.
        QTest::newRow("half up") << "1" << "8" << "0.13";
        QTest::newRow("half away from zero") << "-1" << "8" << "-0.13";
        // 0.1249999 must become 0.12. Rounding it to four decimals first would give 0.1250, and a
        // second rounding 0.13, so the result has to be rounded once.
        QTest::newRow("just under half") << "1249999" << "10000000" << "0.12";
        // 2.68 / 3.80 = 0.705, which gives 0.71; passRateTables() meets the same division in the
        // row of department 0203.
        QTest::newRow("decimals") << "2.68" << "3.80" << "0.71";
    }
    void ratios()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, ratio);
        QCOMPARE(passRatio(Decimal::fromString(a), Decimal::fromString(b)), Decimal::fromString(ratio));
    }

    // The key is the year of study followed by the term, and the semester is (year - 1) × 2 +
    // term: "22" gives 2 + 2 = 4 and "51" gives 8 + 1 = 9. A key with a blank in place of the year
    // has no name.
    void semesterNames()
    {
        QCOMPARE(semesterName(QStringLiteral("11")), QStringLiteral("I"));
        QCOMPARE(semesterName(QStringLiteral("22")), QStringLiteral("IV"));
        QCOMPARE(semesterName(QStringLiteral("51")), QStringLiteral("IX"));
        QCOMPARE(semesterName(QStringLiteral("62")), QStringLiteral("XII"));
        QCOMPARE(semesterName(QStringLiteral(" 1")), QString());
    }

    // Follows one small data set through the four levels of the calculation: course, semester
    // group, department and unit. Each level is built from the one before, so a change in the pass
    // rule or in the rounding of one level shows in those after it.
    void passRateTables()
    {
        // Unit 0 is not the unit being counted, yet the course appears below under 0203 and 0204,
        // the departments of the students who took it.
        offer("0000105", 2012, "2", "1");   // a common course
        offer("0203101", 2012, "3", "1");
        offer("0203202", 2012, "4", "3");   // semester 3, even number: year 2, term 2
        offer("0204101", 2012, "3", "1");   // taken by nobody
        courseRow("20120203001", "0203101", 2012, "AA");
        courseRow("20120203002", "0203101", 2012, "DC");
        courseRow("20120203003", "0203101", 2012, "FF");
        courseRow("20120203005", "0203101", 2012, "");        // a blank letter passes
        courseRow("20120203004", "0203101", 2012, "AA", "A"); // not taken: not counted
        // FD does not pass, so 0203 has 0 of 1 in the common course, while the BB of the next row
        // gives 0204 1 of 1.
        courseRow("20120203001", "0000105", 2012, "FD");
        courseRow("20120204001", "0000105", 2012, "BB");
        courseRow("20120203001", "0203202", 2012, "CC");
        courseRow("20120301001", "0000105", 2012, "AA");      // another unit
        operation("20120203001", 2012, 1, QStringLiteral("KAYIT"));
        operation("20120203001", 2012, 1, QStringLiteral("YENİLEME"));
        operation("20120203002", 2012, 1, QStringLiteral("DONDURMA"));
        operation("20120204001", 2012, 1, QStringLiteral("KAYIT"));
        operation("20120204001", 2012, 2, QStringLiteral("KAYIT"));
        // Before 2005 the result word decides, whatever the letter.
        offer("0203101", 2004, "3", "1");
        courseRow("20040203001", "0203101", 2004, "FF", "I", "GEÇTİ");
        courseRow("20040203002", "0203101", 2004, "AA", "I", "KALDI");
        // An empty result word does not pass, even with the letter DD, whereas in 2012 an empty
        // letter passes.
        courseRow("20040203003", "0203101", 2004, "DD", "I", "");
        QVERIFY2(f->ok(), qPrintable(f->errors()));

        PassRates r;
        // Arguments after the context are the unit, the year and the term.
        QVERIFY(passRates(h->ctx, 2, 2012, 1, &r).ok());
        QStringList courses;
        for (const PassCourse &c : r.courses)
            courses << QStringLiteral("%1 %2 %3/%4 %5 %6").arg(c.KOD, c.DERSKOD).arg(c.BOS).arg(c.OS).arg(c.BO.toString(2), c.KREXOS.toString(2));
        // KOD is the department code followed by the semester key. 0203101 was taken by four and
        // passed by three (AA, DC and the blank letter), so the ratio is 0.75 and the credit 3
        // times 4 students is 12.00. 0204101 was taken by nobody and has no line.
        QCOMPARE(courses, (QStringList{"020311 0000105 0/1 0.00 2.00", "020311 0203101 3/4 0.75 12.00", "020322 0203202 1/1 1.00 4.00",
                                       "020411 0000105 1/1 1.00 2.00"}));
        QStringList groups;
        for (const PassGroup &g : r.groups)
            groups << QStringLiteral("%1 %2 %3 %4").arg(g.KOD, g.OSM.toString(2), g.SBO.toString(2), g.OSMXSBO.toString(2));
        // For 020311 the weighted credits 2.00 + 12.00 divided by the credits 2 + 3 give 2.80. The
        // pass rate is 3 passes out of 1 + 4 enrolments = 0.60, not the mean of the two course
        // ratios, and the product is 2.80 × 0.60 = 1.68.
        QCOMPARE(groups, (QStringList{"020311 2.80 0.60 1.68", "020322 1.00 1.00 1.00", "020411 1.00 1.00 1.00"}));
        QStringList depts;
        for (const PassDepartment &p : r.departments)
            depts << QStringLiteral("%1 %2 %3 %4").arg(p.KOD).arg(p.GPM).arg(p.PBO.toString(2), p.GPMXPBO.toString(2));
        // PBO divides the sum of the products by the sum of the weights: (1.68 + 1.00) / (2.80 +
        // 1.00) = 0.71. It is rounded before it is multiplied by GPM, so 2 × 0.71 gives 1.42.
        QCOMPARE(depts, (QStringList{"0203 2 0.71 1.42", "0204 1 1.00 1.00"}));
        // (1.42 + 1.00) / 3 = 0.807, where 3 is the sum of GPM over both departments.
        QCOMPARE(r.BBO, d("0.81"));
        QCOMPARE(r.GBM, 3);

        // The same object is filled again. The size of 1 also shows that the courses of 2012 are
        // gone from it.
        QVERIFY(passRates(h->ctx, 2, 2004, 1, &r).ok());
        QCOMPARE(int(r.courses.size()), 1);
        QCOMPARE(r.courses[0].OS, 3);
        // "GEÇTİ" alone passes, in spite of its FF; the AA with "KALDI" does not.
        QCOMPARE(r.courses[0].BOS, 1);

        // The tables: one course table per group, the semester names, each department's
        // semester table on its own page.
        report::Values v{{QStringLiteral("SEC:SECIM"), 1}, {QStringLiteral("SCR:BIRKOD"), 2}, {QStringLiteral("SCR:AKTYIL"), 2012},
                         {QStringLiteral("SCR:DONEM"), 1}};
        report::Document doc = report::buildReport(h->ctx, basariDef(), v);
        // Three groups make three pages, in the order of the groups checked above.
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(doc.texts(QStringLiteral("RPT:SBO")), (QStringList{"0.60", "1.00", "1.00"}));
        // The course table heads the group 020322 with "2.YARIYIL", while the semester table below
        // names the same group IV.
        QCOMPARE(doc.texts(QStringLiteral("RPT:YYAZ")), (QStringList{"1.YARIYIL", "2.YARIYIL", "1.YARIYIL"}));
        v[QStringLiteral("SEC:SECIM")] = 2;
        doc = report::buildReport(h->ctx, basariDef(), v);
        // Two pages for the two departments: the two semesters of 0203 share the first.
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONAD")), (QStringList{"I", "IV", "I"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:PBO:3")), (QStringList{"0.71", "1.00"}));
        v[QStringLiteral("SEC:SECIM")] = 3;
        doc = report::buildReport(h->ctx, basariDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI3")),
                 (QStringList{QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("Elektrik Mühendisliği")}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BBO")), QStringList{"0.81"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:GBM")), QStringList{"3"});
        v[QStringLiteral("SEC:SECIM")] = 4;
        doc = report::buildReport(h->ctx, basariDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:PBO2")), QStringList{"0.81"});
        // The sum of the weighted department rates, 1.42 + 1.00, which is the dividend of the 0.81
        // above.
        QCOMPARE(doc.texts(QStringLiteral("RPT:GPMXPBO1")), QStringList{"2.42"});
    }

    // ------------------------------------------------------------------ statistics forms

    void nationalityAndAge()
    {
        // Writes a student of status K whose nationality code, nationality name and birth date
        // replace the defaults of student().
        auto foreign = [&](const char *no, const char *uyr, const QString &name, const char *cins, const QDate &born) {
            student(no, "K", cins, QStringLiteral("ogr.KIMLIK1"),
                    {{QStringLiteral("OGRUYR"), QString::fromLatin1(uyr)}, {QStringLiteral("UYRADI"), name}, {QStringLiteral("DOGTAR"), born}});
        };
        foreign("20120203001", "2", QStringLiteral("Suriye"), "E", QDate(2000, 1, 1));
        // Born on the last day of 2000, as the first one was on the first day; both must fall into
        // the one row of that birth year.
        foreign("20120203002", "2", QStringLiteral("Irak"), "E", QDate(2000, 12, 31));
        foreign("20120203003", "3", QStringLiteral("Kıbrıs"), "K", QDate(1999, 6, 1));
        foreign("20120203004", "2", QStringLiteral("Kıbrıs"), "K", QDate(2000, 6, 1));
        // Nationality code 1 keeps this student out of the nationality form, but not out of the
        // age form below.
        foreign("20120203005", "1", QStringLiteral("TC"), "K", QDate(2000, 6, 1));
        f->operation(QStringLiteral("20120203001"), 2012, 1, QStringLiteral("K03"), QDate(2012, 3, 1));
        f->operation(QStringLiteral("20120203001"), 2012, 1, QStringLiteral("K09"), QDate(2012, 4, 1));
        f->operation(QStringLiteral("20120203005"), 2012, 1, QStringLiteral("K03"), QDate(2012, 3, 1)); // a Turkish arrival
        QVERIFY2(f->ok(), qPrintable(f->errors()));

        std::vector<GroupCount> groups;
        // The vector is used again for each form. The expected sizes hold because a call replaces
        // what the call before left in it.
        QVERIFY(groupCounts(h->ctx, StatForm::Nationality, Population::Current, 2, 2012, &groups).ok());
        QStringList seen;
        for (const GroupCount &g : groups)
            seen << QStringLiteral("%1 %2 %3 %4 %5").arg(g.BOLKOD, g.UYRUK, g.UYRADI, g.CINSIYET).arg(g.count);
        // Two names of one code, and one name of two codes, each a row of its own.
        QCOMPARE(seen, (QStringList{QStringLiteral("0203 2 Irak E 1"), QStringLiteral("0203 2 Kıbrıs K 1"), QStringLiteral("0203 2 Suriye E 1"),
                                    QStringLiteral("0203 3 Kıbrıs K 1")}));
        // Arrivals are counted per operation, foreign nationals only.
        QVERIFY(groupCounts(h->ctx, StatForm::Nationality, Population::Arrivals, 2, 2012, &groups).ok());
        QCOMPARE(int(groups.size()), 1);
        // Both operations belong to 20120203001, so one student counts as two arrivals.
        QCOMPARE(groups[0].count, 2);

        // Birth years: a whole year in one row, oldest first, the age against the counting year.
        QVERIFY(groupCounts(h->ctx, StatForm::Age, Population::Current, 2, 2012, &groups).ok());
        seen.clear();
        for (const GroupCount &g : groups)
            seen << QStringLiteral("%1 %2 %3 %4 %5").arg(g.BOLKOD).arg(g.DOGYIL).arg(g.YAS).arg(g.CINSIYET).arg(g.count);
        // The age is 2012 minus the birth year, whatever the day of birth: 13 for 1999 and 12 for
        // 2000. The two women of 2000 are the student from Kıbrıs with code 2 and the Turkish one,
        // so this form does not ask for the nationality.
        QCOMPARE(seen, (QStringList{"0203 1999 13 K 1", "0203 2000 12 E 2", "0203 2000 12 K 2"}));

        const report::Values v{{QStringLiteral("SEC:SECIM"), int(Population::Current)}, {QStringLiteral("SCR:BIRKOD"), 2},
                               {QStringLiteral("SCR:AKTYIL"), 2012}};
        report::Document doc = report::buildReport(h->ctx, istyabDef(), v);
        // The printed word comes from the code and not from the stored name: the two rows named
        // Kıbrıs print as "YABANCI" for code 2 and "KKTC" for code 3.
        QCOMPARE(doc.texts(QStringLiteral("RPT:UYRUK")), (QStringList{"YABANCI", "YABANCI", "YABANCI", "KKTC"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{QStringLiteral("Bilgisayar Mühendisliği")});
        doc = report::buildReport(h->ctx, istyasDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:DOGYIL")), (QStringList{"1999", "2000", "2000"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSAY")), (QStringList{"1", "2", "2"}));
        // Counts the students and not the rows: 1 + 2 + 2 = 5 in three rows.
        QCOMPARE(h->ctx.printRange.I, 5);
    }

    // ------------------------------------------------------------------ student counts

    void studentCountsAndFile()
    {
        // Each student stands for one condition of the count, so a wrong total points to the
        // student behind it. The second half builds the printout from the same data, which also
        // writes the file.
        student("20120203001", "K", "E");
        student("20120203002", "K", "K");
        student("20120203003", "K", "X");  // neither E nor K: in the total only
        student("20110203004", "K", "K");  // another entry year
        student("20120701001", "K", "E");  // another unit's row under 0203
        student("20120301001", "K", "K");
        student("20120010001", "K", "E");  // unit 0 is never counted
        student("20120204001", "D", "E");  // another status
        // The two former students have the years of KSTAR and MEZTAR the other way round: 2012 and
        // 2010 here, 2011 and 2012 in the next. Counting for 2012 by the wrong date would find the
        // other one, and the count alone would still be 1.
        student("20050203001", "S", "E", QStringLiteral("ogr.MEZUNKIM1"),
                {{QStringLiteral("KSTAR"), QDate(2012, 5, 1)}, {QStringLiteral("MEZTAR"), QDate(2010, 5, 1)}});
        student("20050203002", "S", "E", QStringLiteral("ogr.MEZUNKIM1"),
                {{QStringLiteral("KSTAR"), QDate(2011, 5, 1)}, {QStringLiteral("MEZTAR"), QDate(2012, 5, 1)}});
        QVERIFY2(f->ok(), qPrintable(f->errors()));

        // Turns a result into text, one line for each row and a last line beginning with "=" for
        // the totals, so that one comparison covers rows, order and sums.
        auto rows = [&](const StudentCountQuery &q) {
            StudentCounts counts;
            const db::Status st = studentCounts(h->ctx, q, &counts);
            if (!st.ok())
                qWarning("%s", qPrintable(st.text));
            QStringList out;
            for (const StudentCountRow &r : counts.rows)
                out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.BKODU, r.BADI).arg(r.ESAY).arg(r.KSAY).arg(r.OGRSAY);
            out << QStringLiteral("= %1 %2 %3").arg(counts.ETOPLAM).arg(counts.KTOPLAM).arg(counts.TOPLAM);
            return out;
        };
        StudentCountQuery q;
        q.year = 2012;
        // Two departments share the code 0203 and stay separate rows with their own names. The
        // student with neither E nor K makes the first total 3 against 1 + 1, and the grand total
        // 5 against 2 + 2.
        QCOMPARE(rows(q), (QStringList{QStringLiteral("0203 Bilgisayar Mühendisliği 1 1 3"), QStringLiteral("0203 Eski Bilgisayar 1 0 1"),
                                       QStringLiteral("0301 Fizik 0 1 1"), QStringLiteral("= 2 2 5")}));
        // Year 0 takes in every entry year, which adds the student of 2011. Unit 02 then has 5,
        // among them the student whose number carries unit 07: the department code 0203 decides
        // the unit.
        q.year = 0;
        q.byUnit = true;
        QCOMPARE(rows(q), (QStringList{QStringLiteral("02 Mühendislik Fakültesi 2 2 5"), QStringLiteral("03 Fen Fakültesi 0 1 1"),
                                       QStringLiteral("= 2 3 6")}));
        q.userUnit = 3;
        QCOMPARE(rows(q), (QStringList{QStringLiteral("03 Fen Fakültesi 0 1 1"), QStringLiteral("= 0 1 1")}));
        // Deregistered students by the year of leaving, not of graduation.
        q = {};
        q.status = QStringLiteral("S");
        q.year = 2012;
        QCOMPARE(rows(q), (QStringList{QStringLiteral("0203 Bilgisayar Mühendisliği 1 0 1"), QStringLiteral("= 1 0 1")}));
        QCOMPARE(studentCountStatus(2012, QStringLiteral("K")), QStringLiteral("2012 Kayıtlı"));

        // The printout and the file, read back with shapelib.
        QTemporaryDir dir;
        // Has to be set before the definition is made, since ogrsayDef() takes the settings as its
        // argument.
        h->ctx.settings.exportFolder = dir.path();
        const report::Values v{{QStringLiteral("SEC:SECIM"), 1}, {QStringLiteral("SCR:AKTYIL"), 2012}, {QStringLiteral("SCR:OGRSTA"), QStringLiteral("K")}};
        report::Document doc = report::buildReport(h->ctx, ogrsayDef(h->ctx.settings), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSTA")).value(0), QStringLiteral("2012 Kayıtlı"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:TOPLAM")), QStringList{"5"});
        const QString file = dir.filePath(QStringLiteral("OGRENCISAYI"));
        QCOMPARE(h->ui.texts().size(), 1);
        QVERIFY2(h->ui.texts().constFirst().startsWith(file + QStringLiteral(" dosyasına ")), qPrintable(h->ui.texts().constFirst()));
        // Shapelib looks for a file with the extension .dbf, and the export has none, so it is
        // read from a copy under a suitable name.
        QVERIFY(QFile::copy(file, dir.filePath(QStringLiteral("okunan.dbf"))));
        DBFHandle dbf = DBFOpen(QFile::encodeName(dir.filePath(QStringLiteral("okunan.dbf"))).constData(), "rb");
        QVERIFY(dbf);
        const QList<QPair<QByteArray, int>> fields = {{"BKODU", 4}, {"BADI", 60}, {"ETOPLAM", 10}, {"KTOPLAM", 10}, {"TOPLAM", 10}};
        QCOMPARE(DBFGetFieldCount(dbf), int(fields.size()));
        for (int i = 0; i < fields.size(); ++i) {
            // Shapelib copies the field name with its closing zero into this buffer, which it
            // expects to hold 12 bytes.
            char name[12] = {};
            int width = 0, decimals = -1;
            DBFGetFieldInfo(dbf, i, name, &width, &decimals);
            QCOMPARE(QByteArray(name), fields[i].first);
            QCOMPARE(width, fields[i].second);
            // The first two fields are text (C), the three counts numeric (N) without decimals.
            QCOMPARE(DBFGetNativeFieldType(dbf, i), i < 2 ? 'C' : 'N');
            if (i >= 2)
                QCOMPARE(decimals, 0);
        }
        // The units 02 and 03 and a closing record with the totals, whose code and name are blank.
        QCOMPARE(DBFGetRecordCount(dbf), 3);
        QCOMPARE(QByteArray(DBFReadStringAttribute(dbf, 0, 0)), QByteArray("02"));
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(dbf, 0, 1)), QStringLiteral("Mühendislik Fakültesi"));
        QCOMPARE(DBFReadIntegerAttribute(dbf, 0, 2), 2);
        // 4 and not the 5 of the query above, because the printout is limited to entry year 2012
        // and leaves out the student of 2011.
        QCOMPARE(DBFReadIntegerAttribute(dbf, 0, 4), 4);
        QVERIFY(QByteArray(DBFReadStringAttribute(dbf, 2, 0)).trimmed().isEmpty());
        QVERIFY(QByteArray(DBFReadStringAttribute(dbf, 2, 1)).trimmed().isEmpty());
        QCOMPARE(DBFReadIntegerAttribute(dbf, 2, 3), 2);
        QCOMPARE(DBFReadIntegerAttribute(dbf, 2, 4), 5);
        DBFClose(dbf);
        // The code of a unit is padded with blanks in its four bytes.
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Bytes 8 and 9 of a dBase header hold its length, low byte first. The cast to quint8
        // keeps a byte above 127 from turning negative before the two are joined.
        const int headerLength = int(quint8(bytes[8])) | int(quint8(bytes[9])) << 8;
        // Each record starts with a one-byte deletion mark, hence the 1 added before the code.
        QCOMPARE(bytes.mid(headerLength + 1, 4), QByteArray("02  "));
        // The name is stored in code page 1254, where ü is the single byte FC.
        QVERIFY(bytes.contains(QByteArray("M\xFC") + "hendislik"));
        raw.close();

        // A file that cannot be written: the message, the printout, the old file as it was.
        h->ctx.settings.exportFolder = dir.filePath(QStringLiteral("yok"));
        h->ui.clear();
        db::Status st;
        report::Outcome outcome = report::Outcome::None;
        doc = report::buildReport(h->ctx, ogrsayDef(h->ctx.settings), v, &st, {}, &outcome);
        // The failed export is reported in a message and does not fail the report: it is built all
        // the same.
        QCOMPARE(outcome, report::Outcome::Built);
        QCOMPARE(h->ui.texts().size(), 1);
        QFile again(file);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), bytes);
        // The window says where the file goes.
        QVERIFY(ogrsayDef(h->ctx.settings).notes.value(0).contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("yok/OGRENCISAYI")))));
    }

    // The heading block before the 1st and 31st row by department, at the start and before
    // the 30th row by unit, the same on every run.
    void headingEveryThirtyRows()
    {
        // Units 10 to 40 give 31 departments with one student each, hence 31 rows in both
        // groupings. That is the smallest number that reaches the second heading by department.
        // The departments of init() have no students here and add no row.
        for (int u = 10; u < 41; ++u) {
            f->unit(u, QStringLiteral("Birim %1").arg(u));
            f->dept(u, 1, QString::number(u) + QStringLiteral("01"), QStringLiteral("Bölüm %1").arg(u));
            // Puts together an eleven-digit number: 2012, the unit, department 01 and sequence
            // 001.
            student(qPrintable(QStringLiteral("2012") + QString::number(u) + QStringLiteral("01001")), "K", "E");
        }
        QVERIFY2(f->ok(), qPrintable(f->errors()));
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        for (int grouping : {1, 2}) {
            // Entry year 0 counts every year, so the year cannot take away rows.
            const report::Values v{{QStringLiteral("SEC:SECIM"), grouping}, {QStringLiteral("SCR:AKTYIL"), 0},
                                   {QStringLiteral("SCR:OGRSTA"), QStringLiteral("K")}};
            // The second run would place its headings differently if the row counter went on from
            // the first one.
            for (int run = 0; run < 2; ++run) {
                const report::Document doc = report::buildReport(h->ctx, ogrsayDef(h->ctx.settings), v);
                QCOMPARE(doc.texts(QStringLiteral("RPT:BOLKODU")).size(), 31);
                QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).size(), 2);
            }
        }
    }

    // ------------------------------------------------------------------ graduates

    void graduateDistribution()
    {
        // Writes a person into the table of those who have left, with status M unless another is
        // given. OKULNO is 0 where no sub-programme is meant.
        auto graduate = [&](const char *no, const QDate &day, int okulno, const char *sta = "M") {
            student(no, sta, "E", QStringLiteral("ogr.MEZUNKIM1"), {{QStringLiteral("MEZTAR"), day}, {QStringLiteral("OKULNO"), okulno}});
        };
        graduate("20080203001", QDate(2012, 12, 31), 0);
        graduate("20080203002", QDate(2013, 1, 1), 0);    // the next year
        graduate("20080203003", QDate(2012, 1, 1), 0, "S"); // left, not graduated
        graduate("20080213001", QDate(2012, 6, 1), 121);  // 0213, and 0212 by its sub-programme
        // OKULNO 12 points to the student's own department 0212, which must not count the same
        // person a second time.
        graduate("20080212001", QDate(2012, 6, 1), 12);   // 0212, once
        graduate("20080204001", QDate(2012, 6, 1), 3);    // a code of one digit names no department
        graduate("20080301001", QDate(2012, 6, 1), 0);
        QVERIFY2(f->ok(), qPrintable(f->errors()));

        GraduateDistribution dist;
        // The qualified name is needed because the test function of the same name hides the one
        // under test. The last number is the unit, and 0 takes in all of them.
        QVERIFY(listings::graduateDistribution(h->ctx, false, 2012, 0, &dist).ok());
        QStringList seen;
        for (const GraduateCountRow &r : dist.rows)
            seen << QStringLiteral("%1 %2").arg(r.BOLKODU).arg(r.MEZSAY);
        // 0212 has its own graduate and the one of 0213 who has the sub-programme 121; 0213 keeps
        // that graduate too.
        QCOMPARE(seen, (QStringList{"0203 1", "0204 1", "0212 2", "0213 1", "0301 1"}));
        QCOMPARE(dist.TMEZSAY, 5); // the rows add up to 6: one graduate counted twice
        QVERIFY(listings::graduateDistribution(h->ctx, true, 2012, 2, &dist).ok());
        QCOMPARE(int(dist.rows.size()), 1);
        // Code and count are joined, so "024" reads as unit 02 with 4 graduates. Both 0212 and
        // 0213 lie in this unit, and the graduate listed under both counts once.
        QCOMPARE(dist.rows[0].BOLKODU + QString::number(dist.rows[0].MEZSAY), QStringLiteral("024"));
        QCOMPARE(dist.TMEZSAY, 4);

        QString focus;
        // Year 0 is refused here; it does not mean every year as it does in the student counts.
        QCOMPARE(mezdagDef().hooks.check(h->ctx, {{QStringLiteral("SCR:MEZYIL"), 0}}, &focus), graduationYearMessage());
        QCOMPARE(focus, QStringLiteral("SCR:MEZYIL"));
        const report::Document doc =
            report::buildReport(h->ctx, mezdagDef(), {{QStringLiteral("SEC:SECIM"), 1}, {QStringLiteral("SCR:MEZYIL"), 2012}});
        QCOMPARE(doc.texts(QStringLiteral("RPT:TMEZSAY")), QStringList{"5"});
    }

    // ------------------------------------------------------------------ registration counts

    void registrationModes()
    {
        // A placed student is stored with the number in its parts and also as one text in OGRNUM.
        auto placed = [&](const char *table, const char *no) {
            const StudentNumber s = StudentNumber::fromTextLenient(QString::fromLatin1(no));
            row(table, {{QStringLiteral("KAYYIL"), s.KAYYIL}, {QStringLiteral("BIRKOD"), s.BIRKOD}, {QStringLiteral("BOLKOD"), s.BOLKOD},
                        {QStringLiteral("SIRNUM"), s.SIRNUM}, {QStringLiteral("OGRNUM"), QString::fromLatin1(no)}});
        };
        // The web tables are filled by the parts of the number alone, while the bank table below
        // holds the number as one text in OGRNO. The three sources of mode 1 are thus matched by
        // different columns.
        auto web = [&](const char *table, const char *no) {
            const StudentNumber s = StudentNumber::fromTextLenient(QString::fromLatin1(no));
            row(table, {{QStringLiteral("KAYYIL"), s.KAYYIL}, {QStringLiteral("BIRKOD"), s.BIRKOD}, {QStringLiteral("BOLKOD"), s.BOLKOD},
                        {QStringLiteral("SIRNUM"), s.SIRNUM}});
        };
        placed("ogr.ORCLOSYM", "20120203001"); // web and bank
        placed("ogr.ORCLOSYM", "20120203002"); // web only
        placed("ogr.ORCLOSYM", "20120203003"); // neither
        placed("ogr.ORCLOSYM", "20120204001"); // neither: no line, still in the total
        placed("ogr.ORCLOSYM", "20125001001"); // a graduate school
        // The tables ending in 1 belong to mode 2. They have a student of their own, so a mode
        // that reads the wrong tables gets other numbers.
        placed("ogr.ORCLOSYM1", "20120203009");
        web("ogr.WEBKIM", "20120203001");
        web("ogr.WEBKIM", "20120203002");
        web("ogr.WEBKIM", "20125001001");
        web("ogr.WEBKIM1", "20120203009");
        row("ogr.WEBBANK", {{QStringLiteral("OGRNO"), QStringLiteral("20120203001")}});
        // Course registration: registered and frozen students, web choices of the term,
        // registration and renewal operations of the term.
        student("20110203001", "K", "E");
        student("20110203002", "D", "E");
        // Status S stays out of the total of mode 3, which is 2 for the registered and the frozen
        // student.
        student("20110203003", "S", "E");
        // A web choice of a course of department 0203; course number, year and term vary.
        auto choice = [&](const char *no, int kod, int year, int term) {
            const StudentNumber s = StudentNumber::fromTextLenient(QString::fromLatin1(no));
            row("ogr.WEBDERS", {{QStringLiteral("KAYYIL"), s.KAYYIL}, {QStringLiteral("BIRKOD"), s.BIRKOD}, {QStringLiteral("BOLKOD"), s.BOLKOD},
                                {QStringLiteral("SIRNUM"), s.SIRNUM}, {QStringLiteral("DBIRKOD"), 2}, {QStringLiteral("DBOLKOD"), 3},
                                {QStringLiteral("DKOD"), kod}, {QStringLiteral("AKTYIL"), year}, {QStringLiteral("DONEM"), term}});
        };
        choice("20110203001", 101, 2012, 1);
        choice("20110203001", 102, 2012, 1); // the same student once
        choice("20110203002", 101, 2011, 2); // another term
        operation("20110203001", 2012, 1, QStringLiteral("KAYIT"));
        operation("20110203001", 2012, 1, QStringLiteral("YENİLEME")); // operations, not students
        // A freeze is neither a registration nor a renewal, and the next operation lies in another
        // term, so this student adds nothing to BSAY.
        operation("20110203002", 2012, 1, QStringLiteral("DONDURMA"));
        operation("20110203002", 2012, 2, QStringLiteral("KAYIT"));
        QVERIFY2(f->ok(), qPrintable(f->errors()));

        // Runs one mode for term 1 of 2012 and writes each row as code, KSAY, BSAY, TOGR and the
        // two differences, then a line with the three totals.
        auto counts = [&](int mode, bool byUnit) {
            RegistrationCountQuery q;
            q.mode = mode;
            q.byUnit = byUnit;
            q.year = 2012;
            q.term = 1;
            RegistrationCounts r;
            const db::Status st = registrationCounts(h->ctx, q, &r);
            if (!st.ok())
                qWarning("%s", qPrintable(st.text));
            QStringList out;
            for (const RegistrationCountRow &l : r.rows)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(l.BOLKODU).arg(l.KSAY).arg(l.BSAY).arg(l.TOGR).arg(l.KFARK()).arg(l.BFARK());
            out << QStringLiteral("= %1 %2 %3").arg(r.KTOPLAM).arg(r.BTOPLAM).arg(r.TOPLAM);
            return out;
        };
        // 0203 has 2 on the web, 1 at the bank and 3 placed, so the differences are 3 - 2 = 1 and
        // 3 - 1 = 2. The total of 5 exceeds the rows' 3 + 1 by the student of 0204, whose
        // department has no line.
        QCOMPARE(counts(1, false), (QStringList{"0203 2 1 3 1 2", "5001 1 0 1 0 1", "= 3 1 5"}));
        // By unit, the student of 0204 is part of the 4 of unit 02. The graduate school 50 has no
        // line here and is missing from the total as well, which is 4 and not 5.
        QCOMPARE(counts(1, true), (QStringList{"02 2 1 4 2 3", "= 2 1 4"}));
        QCOMPARE(counts(2, false), (QStringList{"0203 1 0 1 0 1", "= 1 0 1"}));
        // One student chose on the web (two courses count once), two operations were made by that
        // same student, and two students could register: 2 - 1 = 1 and 2 - 2 = 0.
        QCOMPARE(counts(3, false), (QStringList{"0203 1 2 2 1 0", "= 1 2 2"}));
        QCOMPARE(counts(3, true), (QStringList{"02 1 2 2 1 0", "= 1 2 2"}));

        // The preparation time stands in every mode, the date as dd/mm/yyyy and the clock
        // time with its seconds.
        h->ctx.clock.setNow(QDateTime(QDate(2012, 9, 3), QTime(10, 0, 7)));
        report::Values v{{QStringLiteral("SEC:SECIM"), 1}, {QStringLiteral("SCR:TIP"), QStringLiteral("3")}, {QStringLiteral("SCR:AKTYIL"), 2012},
                         {QStringLiteral("SCR:DONEM"), 1}};
        report::Document doc = report::buildReport(h->ctx, kaykont1Def(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:ZAMAN")), QStringList{"03/09/2012 - 10:00:07"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BTOPLAM")), QStringList{"2"});

        // A read that fails ends the run with its message instead of counting.
        ExpectedFaults tableGone; // the failure this test provokes
        // Mode 1 needs the bank table, so the form is switched to it below. The drop comes last
        // because the counts of mode 1 above read the same table.
        f->exec(QStringLiteral("DROP TABLE ogr.WEBBANK"));
        v[QStringLiteral("SCR:TIP")] = QStringLiteral("1");
        db::Status st;
        report::Outcome outcome = report::Outcome::None;
        report::buildReport(h->ctx, kaykont1Def(), v, &st, {}, &outcome);
        // The outcome tells a failed read from a run that found nobody.
        QCOMPARE(outcome, report::Outcome::Failed);
    }

    // Every unit is counted whatever the user's unit; only the office (status "00") reaches it.
    void registrationCountsRights()
    {
        // The menu has to be installed before the rights are asked for, and the rights are worked
        // out anew after each change of the user, since resetSession() is called with the changed
        // context.
        installProgramMenu();
        h->ctx.kul.STATU = QStringLiteral("00");
        h->ctx.kul.BIRKODU = 0;
        QVERIFY(MenuRights::resetSession(h->ctx).allows(QStringLiteral("KAYKONT1")));
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.kul.BIRKODU = 2;
        QVERIFY(!MenuRights::resetSession(h->ctx).allows(QStringLiteral("KAYKONT1")));
        // The unit stays 2 from the step before, so this differs from it in the status alone.
        h->ctx.kul.STATU = QStringLiteral("02");
        QVERIFY(!MenuRights::resetSession(h->ctx).allows(QStringLiteral("KAYKONT1")));
    }
};

QTEST_MAIN(TestCounts)
#include "test_counts.moc"
