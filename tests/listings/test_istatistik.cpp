// The statistics form by sex: the counting year's edges, the populations' selections,
// departments counted under their equivalence code, the class order ("H" after the
// digits), whole graduation durations, arrivals and leavers, and the window's checks.

#include "listfixture.h"
#include "listings/istatistik.h"
#include "report/listcommon.h"
#include "testkit.h"

#include <QComboBox>
#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::report;
using namespace ogris::testkit;

namespace {

// The population travels as the integer value of the enum, beside integer unit and year. checks()
// starts from this same map and overwrites SCR:AKTYIL, so its refused cases differ from a good
// request in the year alone.
report::Values values(Population p, int unit, int year)
{
    return {{QStringLiteral("SEC:SECIM"), int(p)}, {QStringLiteral("SCR:BIRKOD"), unit}, {QStringLiteral("SCR:AKTYIL"), year}};
}

} // namespace

// Each test gets its own Harness: init() builds and seeds it, and cleanup() drops it, so no test
// sees rows or context changes left by another. The expectations all refer to unit 2 and counting
// year 2012, which makes the rows in init() shared by several tests; a row added there can shift
// more than one expected list.
class TestIstatistik : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Counts one population in two ways, from the student list through countBySex() and through
    // sexCounts(), and returns the lines when both agree. A failed status is just a warning here;
    // the caller then notices it because the lines do not match its expected, non-empty list.
    QStringList counts(Population p)
    {
        std::vector<CountedStudent> students;
        const db::Status st = countedStudents(h->ctx, p, 2, 2012, &students);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        const auto lines = [](const std::vector<CountRow> &rows) {
            QStringList out;
            // A row becomes department, class, nationality, sex and count, as in "0203 1 1 E 3".
            // The four texts are filled in one call and the number last, into the %5 that remains.
            for (const CountRow &r : rows)
                out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.BOLKOD, r.SINIF, r.UYRUK, r.CINSIYET).arg(r.count);
            return out;
        };
        // The grouped count the form prints gives the rows counted student by student.
        std::vector<CountRow> grouped;
        const db::Status gst = sexCounts(h->ctx, p, 2, 2012, &grouped);
        if (!gst.ok())
            qWarning("%s", qPrintable(gst.text));
        const QStringList out = lines(countBySex(students));
        if (lines(grouped) != out)
            qWarning("grouped: %s", qPrintable(lines(grouped).join(QStringLiteral("; "))));
        // Lists compare element by element, so the two ways must agree in order as well as in
        // content. On a difference the single text returned equals no expected list, and the
        // caller's QCOMPARE fails.
        return lines(grouped) == out ? out : QStringList{QStringLiteral("grouped counts differ")};
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        listtest::ListFixture f(*h->db);
        f.unit(2, QStringLiteral("Mühendislik Fakültesi"));
        f.dept(2, 3, QStringLiteral("0203"), QStringLiteral("Bilgisayar Mühendisliği"));
        f.dept(7, 1, QStringLiteral("0203"), QStringLiteral("Eski Bilgisayar")); // another unit's row counted as 0203
        f.dept(2, 4, QStringLiteral("0204"), QStringLiteral("Elektrik Mühendisliği"));
        f.dept(3, 1, QStringLiteral("0301"), QStringLiteral("Fizik"));              // another unit
        using P = listtest::ListFixture::Person;
        auto add = [&](const char *no, int snf, const char *sta, const char *cins, const char *uyr = "1") {
            P p{QString::fromLatin1(no)};
            p.snf = snf;
            p.sta = QString::fromLatin1(sta);
            p.cins = QString::fromLatin1(cins);
            p.uyr = QString::fromLatin1(uyr);
            f.person(p);
        };
        add("20120203001", 1, "K", "E");
        // Class 0 is the one that comes out as "H" in the expected lines.
        add("20120203002", 0, "K", "K");
        add("20120203003", 2, "K", "E");      // a new student already in class 2
        add("20120203004", 1, "", "E");       // a blank status counts as not left
        add("20120701001", 1, "K", "E");      // the other unit's row: counted under 0203
        add("20110203001", 2, "K", "E", "2");
        add("20110203002", 3, "D", "K", "9"); // a nationality of its own group
        add("20100204001", 4, "K", "K");
        add("20120301001", 1, "K", "E");      // not of the unit
        // Graduates around the counting year 2012 (1 Nov 2011 - 31 Oct 2012).
        auto graduate = [&](const char *no, const QDate &d, const char *sta = "M") {
            // Graduates go to ogr.MEZUNKIM1 instead of the fixture's default table. Sex and
            // nationality keep the defaults of Person, which show up as E and 1 in the expected
            // lines.
            P p{QString::fromLatin1(no)};
            p.sta = QString::fromLatin1(sta);
            p.meztar = d;
            f.person(p, QStringLiteral("ogr.MEZUNKIM1"));
        };
        graduate("20080203001", QDate(2011, 11, 1));
        graduate("20080203002", QDate(2012, 10, 31));
        graduate("20080203003", QDate(2012, 11, 1));  // the next counting year
        graduate("20080203004", QDate(2011, 10, 31)); // the year before
        graduate("20000203001", QDate(2012, 6, 30));  // twelve years
        // The date lies inside the year, but status S keeps this one out of the graduates. Were it
        // counted, its duration of 4 would raise "0203 4 1 E" from 1 to 2. It serves as the leaver
        // instead.
        graduate("20080203005", QDate(2012, 6, 30), "S");
        // Operations.
        f.operation(QStringLiteral("20120203001"), 2012, 1, QStringLiteral("K01"), QDate(2012, 9, 10));
        f.operation(QStringLiteral("20110203001"), 2012, 1, QStringLiteral("K03"), QDate(2011, 11, 1));
        f.operation(QStringLiteral("20110203001"), 2012, 1, QStringLiteral("K09"), QDate(2012, 10, 31));
        // This student gives no arrival at all: K02 lies inside the year and is still left out,
        // and K04 is dated one day after its end.
        f.operation(QStringLiteral("20110203002"), 2012, 1, QStringLiteral("K02"), QDate(2012, 9, 10));
        f.operation(QStringLiteral("20110203002"), 2012, 1, QStringLiteral("K04"), QDate(2012, 11, 1));
        f.operation(QStringLiteral("20110203099"), 2012, 1, QStringLiteral("K03"), QDate(2012, 3, 1)); // nobody's
        // S01 belongs to the row with status S in ogr.MEZUNKIM1 and gives the one expected leaver.
        // The S04 below has the same date, but its student still has status K.
        f.operation(QStringLiteral("20080203005"), 2012, 1, QStringLiteral("S01"), QDate(2012, 6, 30));
        f.operation(QStringLiteral("20120203003"), 2012, 1, QStringLiteral("S04"), QDate(2012, 6, 30)); // still a student
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanup() { h.reset(); }

    // The counting year carries the number of the calendar year it ends in, and both limits belong
    // to it.
    void countingYearEdges()
    {
        const CountingYear cy = countingYear(2012);
        QCOMPARE(cy.from, QDate(2011, 11, 1));
        QCOMPARE(cy.to, QDate(2012, 10, 31));
    }

    // New students in class 1 are 20120203001, 20120203004 and 20120701001, hence the 3;
    // 20120203003 entered in 2012 but is in class 2, so it appears among the current ones alone.
    // Graduation durations equal the graduation year less the entry year: 2011 - 2008 = 3, 2012 -
    // 2008 = 4, 2012 - 2000 = 12. Classes sort as numbers, since as text 12 would come before 3.
    void populations()
    {
        // The rows of another unit mapped to 0203 count there; a blank status is not left.
        QCOMPARE(counts(Population::New), (QStringList{"0203 1 1 E 3", "0203 H 1 K 1"}));
        // Class "H" after the digits; a nationality of its own group.
        QCOMPARE(counts(Population::Current),
                 (QStringList{"0203 1 1 E 3", "0203 2 1 E 1", "0203 2 2 E 1", "0203 3 9 K 1", "0203 H 1 K 1", "0204 4 1 K 1"}));
        // Both edge days counted, the days beyond them not; the whole duration.
        QCOMPARE(counts(Population::Graduates), (QStringList{"0203 3 1 E 1", "0203 4 1 E 1", "0203 12 1 E 1"}));
    }

    void arrivalsAndLeavers()
    {
        std::vector<Movement> list;
        QVERIFY(movements(h->ctx, Population::Arrivals, 2, 2012, &list).ok());
        QStringList seen;
        for (const Movement &m : list)
            seen << m.OGRNO + QLatin1Char(' ') + m.ISLNED + QLatin1Char(' ') + m.ISLTAR.toString(Qt::ISODate);
        QCOMPARE(seen, (QStringList{"20110203001 K03 2011-11-01", "20110203001 K09 2012-10-31"}));
        // The vector still holds the two arrivals when it is passed again. The size of 1 below
        // therefore also requires movements() to replace the contents and not append to them.
        QVERIFY(movements(h->ctx, Population::Leavers, 2, 2012, &list).ok());
        QCOMPARE(int(list.size()), 1);
        QCOMPARE(list[0].OGRNO + list[0].ISLNED, QStringLiteral("20080203005S01"));
    }

    // Builds the same definition without a window for three populations. The department heading
    // has a different item name in each: RPT:BOLADI1 for graduates, RPT:BOLADI for current
    // students and RPT:BOLADI2 for arrivals.
    void reports()
    {
        report::Document doc = report::buildReport(h->ctx, istcinsDef(), values(Population::Graduates, 2, 2012));
        QCOMPARE(doc.texts(QStringLiteral("RPT:SINIF")), (QStringList{"3", "4", "12"}));
        // Three rows but one heading: the department name is printed once for its group.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI1")), QStringList{QStringLiteral("Bilgisayar Mühendisliği")});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SECIM")).value(0), QStringLiteral("Mezun Olan"));
        // The width comes first, so the sheet is wider than it is high.
        QCOMPARE(doc.paper.sizeThou().toSize(), QSize(11000, 8000));

        doc = report::buildReport(h->ctx, istcinsDef(), values(Population::Current, 2, 2012));
        // The same six rows as in populations(). Class 2 appears twice because nationality splits
        // it, and the 4 after "H" already belongs to department 0204.
        QCOMPARE(doc.texts(QStringLiteral("RPT:SINIF")), (QStringList{"1", "2", "2", "3", "H", "4"}));
        // Nationality 1 prints as TC and 2 as YABANCI. Code 9 prints an empty text, which still
        // takes its place in the list, so the columns stay parallel.
        QCOMPARE(doc.texts(QStringLiteral("RPT:UYRUK")), (QStringList{"TC", "TC", "YABANCI", "", "TC", "TC"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSAY")), (QStringList{"3", "1", "1", "1", "1", "1"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")),
                 (QStringList{QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("Elektrik Mühendisliği")}));

        doc = report::buildReport(h->ctx, istcinsDef(), values(Population::Arrivals, 2, 2012));
        QCOMPARE(doc.texts(QStringLiteral("RPT:ISLNED")), (QStringList{"K03", "K09"}));
        // Both operations are those of 20110203001, who was entered with nationality 2.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRUYR")), (QStringList{"YABANCI", "YABANCI"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:ISLTAR")), (QStringList{"01/11/2011", "31/10/2012"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI2")), QStringList{QStringLiteral("Bilgisayar Mühendisliği")});
    }

    void checks_data()
    {
        QTest::addColumn<QVariant>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("good") << QVariant(2012) << QString();
        // A year of 0 counts as a field left blank and gets that message, while 212 is filled in
        // but too short for a year.
        QTest::newRow("year 0") << QVariant(0) << emptyFieldsMessage();
        QTest::newRow("year short") << QVariant(212) << yearMessage();
    }
    // Calls the check hook directly, with no window. An empty message means that the values are
    // accepted.
    void checks()
    {
        QFETCH(QVariant, year);
        QFETCH(QString, message);
        report::Values v = values(Population::New, 2, 2012);
        v[QStringLiteral("SCR:AKTYIL")] = year;
        QString focus;
        QCOMPARE(istcinsDef().hooks.check(h->ctx, v, &focus), message);
    }

    // The window: a unit must be chosen; a user of a unit sees only that unit.
    void window()
    {
        // Unit and year are set before the window is constructed, because it takes its starting
        // values from the context.
        h->ctx.kul.BIRKODU = 2;
        h->ctx.scr.AKTYIL = 2012;
        report::ReportWindow w(h->ctx, istcinsDef());
        auto *units = find<QComboBox>(&w, QStringLiteral("SCR:BIRKOD"));
        QVERIFY(units);
        QCOMPARE(units->count(), 2); // the blank start and unit 2
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(h->ui.texts(), QStringList{emptyFieldsMessage()});
        // A refused acceptance leaves the outcome at None, so the same window can be corrected and
        // accepted again below.
        QCOMPARE(w.outcome(), report::Outcome::None);
        units->setCurrentIndex(1);
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(w.outcome(), report::Outcome::Built);
    }
};

// QTEST_MAIN supplies the application object that the widgets in window() need. The moc file is
// included here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestIstatistik)
#include "test_istatistik.moc"
