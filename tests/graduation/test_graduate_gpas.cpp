// The set-wise read of graduates' GPAs: every graduate of a selection in number order,
// equal to the one-graduate calls, graduates without course rows included.

#include "gradfixture.h"
#include "grading/graduategpa.h"
#include "graduation/diplomagrade.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradtest::GradFixture;

// Builds a small set of graduates in unit 3 once for the whole class, reads them through
// graduateGpas and checks the values against the calls that work on one graduate. The tests share
// that data and do not change it. read() turns each graduate into one text line, so a selection,
// its order and its averages are compared in one step. The last test feeds the same values to the
// diploma grade.
class TestGraduateGpas : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The callback adds a line where the values differ instead of using QVERIFY, because that
    // macro returns without a value and cannot be used in a function that returns a list. A
    // mismatch or a failed read makes the list differ from the expected one, and the test output
    // then names the graduate or shows the error text.
    QStringList read(const GraduateSelection &sel)
    {
        QStringList out;
        const db::Status st = graduateGpas(h->ctx, sel, [&](const GraduateGpa &g) {
            const GpaResult four = MEZGANO(h->ctx, g.ogr.text());
            const GpaResult hundred = MEZGANOHSP(h->ctx, g.ogr.text());
            // Equal to the one-graduate calls.
            if (!(four.average == g.MEZGANO.average) || four.courses != g.MEZGANO.courses || !(hundred.average == g.MEZGANOHSP.average)
                || four.GANOSONUC != g.MEZGANO.GANOSONUC)
                out << QStringLiteral("differs: ") + g.ogr.text();
            out << QStringLiteral("%1 %2 %3").arg(g.ogr.text(), g.MEZGANO.GANOSONUC.trimmed(), g.MEZGANOHSP.GANOSONUC.trimmed());
        });
        if (!st.ok())
            out << st.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        GradFixture f(*h->db);
        f.offer(QStringLiteral("0301101"), 2008, 1, "3");
        f.offer(QStringLiteral("0301102"), 2008, 1, "2");
        f.offer(QStringLiteral("0302101"), 2008, 1, "4");
        // Department 03/01: graduates of 2010 and 2011, one without course rows; a
        // retaken course counts once.
        f.graduate(QStringLiteral("20060301002"), QDate(2010, 6, 30));
        // The offers' last argument weighs the course: this graduate gets (3*3 + 2*2) / 5 = 2.60
        // and (3*80 + 2*65) / 5 = 74.00.
        f.course(QStringLiteral("20060301002"), QStringLiteral("0301101"), 2008, 1, "3", 80);
        f.course(QStringLiteral("20060301002"), QStringLiteral("0301102"), 2008, 1, "2", 65);
        f.graduate(QStringLiteral("20060301001"), QDate(2011, 6, 30));
        f.course(QStringLiteral("20060301001"), QStringLiteral("0301101"), 2008, 1, "1", 50);
        f.course(QStringLiteral("20060301001"), QStringLiteral("0301101"), 2009, 1, "4", 95);
        // The offer for the year of the retake. If both attempts counted, 20060301001 would get
        // (3*1 + 3*4) / 6 = 2.50 instead of 4.00.
        f.offer(QStringLiteral("0301101"), 2009, 1, "3");
        f.graduate(QStringLiteral("20060301003"), QDate(2010, 6, 30)); // no course rows
        // Department 03/02 and a student still enrolled (not a graduate).
        f.graduate(QStringLiteral("20070302001"), QDate(2005, 10, 1));
        f.course(QStringLiteral("20070302001"), QStringLiteral("0302101"), 2008, 1, "2.5", 77);
        // A course row of unit 3 without a graduate row: this number must not appear in the unit's
        // list.
        f.row(QStringLiteral("20070302009"), QStringLiteral("0302101"), 2008, 1, "4", QStringLiteral("AA"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    void selections_data()
    {
        QTest::addColumn<int>("kind"); // 0 unit, 1 department and year, 2 numbers
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unit") << 0
                              << QStringList{"20060301001 4.00 95.00", "20060301002 2.60 74.00", "20060301003 0.00 0.00",
                                             "20070302001 2.50 77.00"};
        QTest::newRow("department and year") << 1 << QStringList{"20060301002 2.60 74.00", "20060301003 0.00 0.00"};
        QTest::newRow("numbers") << 2 << QStringList{"20060301003 0.00 0.00", "20070302001 2.50 77.00"};
    }
    void selections()
    {
        QFETCH(int, kind);
        // The numbers are given in descending order while the expected list is ascending, so the
        // order of the request must not show in the result.
        const GraduateSelection sel = kind == 0   ? GraduateSelection::unit(3)
                                      : kind == 1 ? GraduateSelection::department(3, 1, 2010)
                                                  : GraduateSelection::of({StudentNumber::fromTextLenient(u"20070302001"), StudentNumber::fromTextLenient(u"20060301003")});
        QTEST(read(sel), "expected");
        // One graduate a page: the same graduates in the same order.
        setGraduatePage(1);
        QTEST(read(sel), "expected");
        setGraduatePage();
    }

    // The diploma grade takes the set-wise value as it would read it itself.
    void diplomaGradeFromTheSet()
    {
        // A failing check leaves only the callback, so the graduates after it are still visited.
        graduateGpas(h->ctx, GraduateSelection::unit(3), [&](const GraduateGpa &g) {
            db::Record r(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
            GradFixture::number(r, g.ogr.text());
            QVERIFY(h->db->get(r).ok());
            const graduation::DiplomaGrade own = graduation::DIPNOTHSP(h->ctx, r);
            // The set's value is the argument after the variant, so the variant has to be written
            // out here.
            const graduation::DiplomaGrade fromSet = graduation::DIPNOTHSP(h->ctx, r, graduation::DiplomaVariant::General, {&g.byDate()});
            QCOMPARE(fromSet.outcome, own.outcome);
            QCOMPARE(fromSet.MGANO, own.MGANO);
            QCOMPARE(fromSet.YMGANO, own.YMGANO);
        });
    }
};

QTEST_MAIN(TestGraduateGpas)
#include "test_graduate_gpas.moc"
