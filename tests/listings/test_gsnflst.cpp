// The class list with GPAs: the class of the whole university through the equivalence
// code (unit 1 and other statuses left out), the stored row of the working term (blank
// averages without one), the three orders, the user's unit and the "Disket" file.

#include "numbering.h"
#include "listfixture.h"
#include "listings/gsnflst.h"
#include "testkit.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;
using gradetest::d;

// Seeds one equivalence code with students who must and must not appear, then checks the class
// list at two levels. order() calls gpaClassList directly and returns shortened student numbers,
// so the sort orders compare as short lists. After that the same data goes through
// report::buildReport, where the printed averages, line numbers, print range and unit check are
// examined. Qt Test runs init() before the test function and cleanup() after it, so h is a fresh
// Harness that must exist before a ListFixture is built on its database.
class TestGsnflst : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Stores one averages row for year 2009, the year order() and the report ask for. Passing a
    // term other than 1 makes a row that the queries must not pick up. Columns not set here keep
    // what blankRecord gave them.
    void gano(listtest::ListFixture &f, const QString &ogrno, const char *dg, const char *ag, const char *mg, int term = 1)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.gano"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), 2009).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("DGANO"), QVariant::fromValue(d(dg))).set(QStringLiteral("AGANO"), QVariant::fromValue(d(ag)))
            .set(QStringLiteral("MGANO"), QVariant::fromValue(d(mg)));
        f.add(r);
    }
    // Lists class sinif of code 0502 in order sc and keeps the last five characters of each
    // number, so 20070502001 becomes "02001" and 20070407001 becomes "07001". A failed query is
    // only warned about; the caller's comparison is what fails.
    QStringList order(int sc, int sinif = 2)
    {
        GpaClassQuery q;
        q.esd = QStringLiteral("0502");
        q.year = 2009;
        q.term = 1;
        q.sinif = sinif;
        q.order = sc;
        std::vector<GpaClassEntry> list;
        const db::Status st = gpaClassList(h->ctx, q, &list);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        QStringList got;
        for (const GpaClassEntry &e : list)
            got << e.student.OGRNO.right(5);
        return got;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
    }
    void cleanup() { h.reset(); }

    void selectionAndOrder()
    {
        listtest::ListFixture f(*h->db);
        f.dept(5, 2, QStringLiteral("0502"), QStringLiteral("Matematik"));
        f.dept(4, 7, QStringLiteral("0502"), QStringLiteral("Eski Matematik"));
        f.dept(1, 2, QStringLiteral("0502"), QStringLiteral("Tıp (eşdeğer)"));
        f.dept(5, 3, QStringLiteral("0503"), QStringLiteral("Fizik"));
        using P = listtest::ListFixture::Person;
        // Two of these numbers must stay out: 20070102001 belongs to unit 1 although its
        // department also carries 0502, and 20070503001 belongs to code 0503. Both get averages of
        // 4.00 below, so a wrong selection would put them at the top.
        for (const char *n : {"20070502001", "20070502002", "20070502003", "20070407001", "20070102001", "20070503001"}) {
            P p{QString::fromLatin1(n)};
            p.snf = 2;
            f.person(p);
        }
        P other{QStringLiteral("20070502004")};
        other.snf = 2;
        other.sta = QStringLiteral("D");
        f.person(other);
        P prep{QStringLiteral("20090502001")};
        prep.snf = 0;
        f.person(prep);
        // The three averages rank the students differently on purpose: 3.00 is the first average
        // of 02002, the second of 02001 and the third of 07001. Mixing up two columns therefore
        // changes the expected order.
        gano(f, QStringLiteral("20070502001"), "2.00", "3.00", "1.00");
        gano(f, QStringLiteral("20070502002"), "3.00", "1.00", "2.00");
        gano(f, QStringLiteral("20070407001"), "1.00", "2.00", "3.00");
        gano(f, QStringLiteral("20070102001"), "4.00", "4.00", "4.00");
        gano(f, QStringLiteral("20070503001"), "4.00", "4.00", "4.00");
        gano(f, QStringLiteral("20070502003"), "4.00", "4.00", "4.00", 2); // another term's row only
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        // Orders 1 to 3 run from the highest average down and put 02003, which has no row for the
        // term, last. Order 0 goes by student number, so 07001 of unit 4 leads.
        QCOMPARE(order(1), (QStringList{"02002", "02001", "07001", "02003"}));
        QCOMPARE(order(2), (QStringList{"02001", "07001", "02002", "02003"}));
        QCOMPARE(order(3), (QStringList{"07001", "02002", "02001", "02003"}));
        QCOMPARE(order(0), (QStringList{"07001", "02001", "02002", "02003"}));
        // This "02001" is 20090502001, the class 0 student, not 20070502001 of class 2.
        QCOMPARE(order(1, 0), (QStringList{"02001"}));

        // Blank averages without a row of the term; the class "H" and the date in the heading.
        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2009},
                               {QStringLiteral("SCR:DONEM"), 1}, {QStringLiteral("SC"), 1}, {QStringLiteral("SCR:KAYYIL"), 0},
                               {QStringLiteral("SCR:SINIF"), QStringLiteral("2")}};
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, gsnflstDef(), v, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DGANO")), (QStringList{"3.00", "2.00", "1.00", ""}));
        QCOMPARE(printedNumbers(doc), oneTo(4));
        QCOMPARE(h->ctx.printRange.I, 4);
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYTAR")).value(0), h->ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy")));

        // A user of another unit gets nothing.
        h->ctx.kul.BIRKODU = 4;
        // Unit 4 has a department with code 0502 itself, yet its user is still refused this list.
        report::Outcome outcome;
        doc = report::buildReport(h->ctx, gsnflstDef(), v, &st, {}, &outcome);
        QCOMPARE(outcome, report::Outcome::Refused);
        QVERIFY(doc.texts(QStringLiteral("RPT:OGRNO")).isEmpty());
    }
};

QTEST_MAIN(TestGsnflst)
#include "test_gsnflst.moc"
