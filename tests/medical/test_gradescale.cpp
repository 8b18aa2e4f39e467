// The scale of a stored medical grade by its row's year: tenths up to 2007, points later,
// a value above 100 always tenths; letters and values off the scale are no grade.

#include "medical/gradescale.h"

#include <QTest>

using namespace ogris;

class TestGradeScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tenths_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("tenths"); // empty: no grade
        QTest::newRow("2004 tenths") << "595" << 2004 << "595";
        QTest::newRow("2007 small value is tenths") << "75" << 2007 << "75";
        QTest::newRow("2008 points") << "75" << 2008 << "750";
        QTest::newRow("2008 hundred") << "100" << 2008 << "1000";
        QTest::newRow("2013 above 100 is tenths") << "595" << 2013 << "595";
        QTest::newRow("blanks around") << " 60 " << 2010 << "600";
        QTest::newRow("letter") << "M" << 2010 << "";
        QTest::newRow("blank") << "" << 2004 << "";
        QTest::newRow("negative") << "-5" << 2004 << "";
        QTest::newRow("beyond the scale") << "1001" << 2004 << "";
    }
    void tenths()
    {
        QFETCH(QString, stored);
        QFETCH(int, year);
        QFETCH(QString, tenths);
        const auto g = medical::gradeInTenths(stored, year);
        QCOMPARE(g ? g->toString() : QString(), tenths);
    }

    void points()
    {
        QCOMPARE(medical::gradeInPoints(QStringLiteral("595"), 2004)->toString(1), QStringLiteral("59.5"));
        QCOMPARE(medical::gradeInPoints(QStringLiteral("70"), 2008)->toString(1), QStringLiteral("70.0"));
        QVERIFY(!medical::gradeInPoints(QStringLiteral("G"), 2008));
    }
};

QTEST_MAIN(TestGradeScale)
#include "test_gradescale.moc"
