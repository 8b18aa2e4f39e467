// The graduates' diploma list: status 'M' only, the sub-programme rows with the
// department, the order of the print run with and without a year, the month only with a
// year, the headings of the equivalence department's unit and department (blank when the
// row is missing), today's date in the footer, A4 or continuous form.

#include "../graduation/diplomafixture.h"
#include "listings/dipliste.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using diptest::DiplomaFixture;

// Tests the diploma list by building it against a seeded database and comparing the texts of its
// fields. One harness, with its database and its context, serves all the tests, and Qt Test runs
// the slots in the order they are declared. The order matters: headingWithoutUnitRow() deletes the
// unit row that headingAndFooter() reads, and nothing puts it back.
class TestDipliste : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Month and year 0 stand for no restriction. The print form is not a parameter: it comes from
    // the shared context, as paper() shows.
    report::Document build(int month, int year, db::Status *st = nullptr)
    {
        report::Values v;
        v.insert(QStringLiteral("SCR:BOLUM"), QStringLiteral("0312 Bölüm 312"));
        v.insert(QStringLiteral("SCR:MEZAY"), month);
        v.insert(QStringLiteral("SCR:MEZYIL"), year);
        return report::buildReport(h->ctx, listings::diplisteDef(), v, st);
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        // Must stay ahead of the fixture, which dereferences the harness's database.
        OGRIS_REQUIRE_DB(*h);
        DiplomaFixture f(*h->db);
        f.namedDepartment(3, 12, QStringLiteral("0312"), QStringLiteral("Matematik"), QStringLiteral("Mathematics"));
        f.unit(3, 'F', QStringLiteral("Fen Fakültesi"), QStringLiteral("Faculty of Science"));
        auto person = [&](const char *n, const QDate &d, const char *dipno, const char *status = "M", int okulno = 0,
                          const char *name = "Ayşe") {
            DiplomaFixture::Person p;
            p.dipno = QString::fromLatin1(dipno);
            p.status = QString::fromLatin1(status);
            p.okulno = okulno;
            // Names hold letters outside Latin-1, so they are read as UTF-8; fromLatin1 would
            // split the ş of "Ayşe" into two characters.
            p.ogradi = QString::fromUtf8(name);
            f.person(QString::fromLatin1(n), d, p);
        };
        person("20080312001", QDate(2008, 6, 30), "D-3");
        person("20080312002", QDate(2008, 7, 15), "D-1");
        person("20080312003", QDate(2008, 6, 30), "D-2", "A");               // a leaver: not listed
        // The number carries 0305, not 0312 as the others do, so only the 125 can bring this
        // student into the list.
        person("20070305004", QDate(2008, 6, 30), "D-4", "M", 125);          // sub-programme 125: listed
        person("20070305005", QDate(2008, 6, 30), "D-5", "M", 13);           // 13: another department
        // The only 2007 graduate, so a 2008 run must drop this row; the long name is for the cut
        // checked in headingAndFooter().
        person("20060312006", QDate(2007, 6, 30), "D-0", "M", 0, "Uzunadlıkişiadıburada");
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    void list_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("numbers");
        // Ordered by student number: by diploma number 20080312002 (D-1) would come second, not
        // last.
        QTest::newRow("every year") << 0 << 0 << QStringList{"20060312006", "20070305004", "20080312001", "20080312002"};
        // D-1, D-3, D-4: the student numbers alone would put 20080312002 last.
        QTest::newRow("2008 by diploma number") << 0 << 2008 << QStringList{"20080312002", "20080312001", "20070305004"};
        // D-1 drops out because it is dated 15 July.
        QTest::newRow("June 2008") << 6 << 2008 << QStringList{"20080312001", "20070305004"};
        QTest::newRow("a month without a year") << 6 << 0 << QStringList{"20060312006", "20070305004", "20080312001", "20080312002"};
    }
    void list()
    {
        QFETCH(QStringList, numbers);
        QFETCH(int, month);
        QFETCH(int, year);
        db::Status st;
        const report::Document doc = build(month, year, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        QStringList counter;
        for (int i = 1; i <= numbers.size(); ++i)
            counter << QString::number(i);
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), counter);
        // The build leaves the last row's counter in the shared context, 4 for the run over every
        // year.
        QCOMPARE(h->ctx.printRange.I, int(numbers.size()));
    }

    void headingAndFooter()
    {
        const report::Document doc = build(0, 0);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{QStringLiteral("Matematik")});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{QStringLiteral("Fen Fakültesi")});
        // A fixed date, so the test relies on the harness's context and not on the machine's
        // clock.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYTAR")), QStringList{QStringLiteral("07/03/2011")});
        // contains() matches whole entries, so the name must be cut to exactly 14 characters.
        QVERIFY(doc.texts(QStringLiteral("RPT:AD")).contains(QStringLiteral("Uzunadlıkişiad")));
    }

    // A unit without its row prints a blank name; the list is still built.
    void headingWithoutUnitRow()
    {
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.FAKULTE1 WHERE BIRKODU = ?"), {3}).ok());
        db::Status st;
        const report::Document doc = build(0, 0, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        // One blank entry, not an empty list: the heading field is still printed.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{QString()});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{QStringLiteral("Matematik")});
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")).size(), 4);
    }

    // The list's paper follows "Form Tipi".
    void paper()
    {
        h->ctx.printRange.FORM = QStringLiteral("2");
        QCOMPARE(build(0, 0).paper, report::Paper::continuousForm());
        h->ctx.printRange.FORM = QStringLiteral("1");
        QCOMPARE(build(0, 0).paper, report::Paper::a4());
    }
};

QTEST_MAIN(TestDipliste)
#include "test_dipliste.moc"
