// The award certificates: graduate and student texts, a graduate who left without
// graduating, the rector box, the department line by unit type and unit, the kind in the
// heading and the sentence, and that the shared paper choice stays untouched.

#include "certificates/belgedok.h"
#include "grading/gradetypes.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

// Builds award certificates for a handful of people in units of different types and compares the
// printed texts and page counts. init() makes a new Harness before each row and inserts units and
// people; build() then runs the report for one student number with a fixed year and term. The
// student number ties the tables together, since its digits name the unit whose type decides the
// department line and the signatory's title. The two tests differ in scope: one follows a single
// number through both student tables, the other varies unit and signatory.
class TestBelgedok : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void add(const db::Record &r)
    {
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // Adds a unit with a single department. The code is padded to two digits for the department
    // code, so unit 3 gets "0301", and it appears in the names to show which row was printed.
    void unit(int code, const QString &type)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QStringLiteral("Birim %1").arg(code))
            .set(QStringLiteral("OTIP"), type).set(QStringLiteral("DEKMUD"), QStringLiteral("Başkan %1").arg(code));
        add(r);
        db::Record d = grading::blankRecord(*h->db, QStringLiteral("ogr.BOLUM1"));
        d.set(QStringLiteral("BIRKOD"), code).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("BOLADI"), QStringLiteral("Bölüm %1").arg(code))
            .set(QStringLiteral("ESDBLKD"), QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')) + QStringLiteral("01"));
        add(d);
    }
    // Everybody has the same name, so a page is told apart by its table, its status and the unit
    // in its number.
    void person(const QString &table, const QString &number, const QString &sta)
    {
        db::Record r = grading::blankRecord(*h->db, table);
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Ece")).set(QStringLiteral("OGRSOY"), QStringLiteral("TAN")).set(QStringLiteral("OGRSTA"), sta);
        add(r);
    }
    // Year 2011 and term 2 are fixed, which gives "2011 / 2012" and the spring term in the
    // headings. The kind travels in SCR:FORM, a value of this run and separate from the context's
    // paper choice of a similar name.
    report::Document build(const QString &ogrno, int kind = 1, bool rector = false)
    {
        const report::Values v{{QStringLiteral("SCR:OGRNO"), ogrno}, {QStringLiteral("SCR:AKTYIL"), 2011}, {QStringLiteral("SCR:DONEM"), 2},
                               {QStringLiteral("SCR:FORM"), kind}, {QStringLiteral("RPT:REKTOR"), rector}};
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, belgedokDef(), v, &st);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
        h->ctx.settings.documents.rectorName = QStringLiteral("Prof. Dr. Rektör");
        unit(3, QStringLiteral("F"));
        unit(8, QStringLiteral("M"));
        unit(9, QStringLiteral("E"));
        unit(5, QStringLiteral("F"));
        // The same number is put in both tables, as a graduate here and as a current student
        // below, so one request yields two pages.
        person(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20060301001"), QStringLiteral("M"));
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20060301001"), QStringLiteral("D"));
        // In the graduates' table, but with status "S" and no row among current students: the case
        // that must give no page.
        person(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20060301002"), QStringLiteral("S"));
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20090801001"), QStringLiteral("K"));
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20090901001"), QStringLiteral("K"));
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20090501001"), QStringLiteral("K"));
    }
    void cleanup() { h.reset(); }

    void graduateThenStudent()
    {
        // Set to a known value before a run with kind 3, so that the comparison afterwards would
        // notice if the kind had been written over the paper choice.
        h->ctx.printRange.FORM = QStringLiteral("1");
        const report::Document doc = build(QStringLiteral("20060301001"), 3);
        QCOMPARE(doc.pageCount(), 2);
        // The graduate's page comes first and speaks of the whole year; the student's page names
        // the term.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK1")),
                 (QStringList{"2011 / 2012 Eğitim - Öğretim Yılında", "2011 / 2012 Eğitim - Öğretim Yılı Bahar Yarıyılında"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).value(0), QStringLiteral("BAŞARI BELGESİ"));
        QVERIFY(doc.texts().contains(QStringLiteral("Üniversite BAŞARI BELGESİ ile ödüllendirildiniz.")));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")).value(0), QStringLiteral("Sayın Ece TAN"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YETKILI")).value(0), QStringLiteral("Dekan"));
        QCOMPARE(h->ctx.printRange.FORM, QStringLiteral("1"));
        // Left without graduating and not a student: nothing.
        QCOMPARE(build(QStringLiteral("20060301002")).pageCount(), 0);
    }

    void departmentLineAndSignatory_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("rector");
        QTest::addColumn<QStringList>("expected"); // BOLADI DEKMUD YETKILI
        // Type "F" adds BÖLÜMÜ to the department name and "M" adds PROGRAMI, while "E" prints the
        // bare name.
        QTest::newRow("faculty") << "20060301001" << false << QStringList{"Bölüm 3 BÖLÜMÜ", "Başkan 3", "Dekan"};
        QTest::newRow("programmes") << "20090801001" << false << QStringList{"Bölüm 8 PROGRAMI", "Başkan 8", "Yüksekokul Müdürü"};
        QTest::newRow("graduate school") << "20090901001" << false << QStringList{"Bölüm 9", "Başkan 9", "Yüksekokul Müdürü"};
        // Unit 5 has the same type as unit 3, yet its department line is empty, so this rule hangs
        // on the unit code and not on the type.
        QTest::newRow("unit 5") << "20090501001" << false << QStringList{"", "Başkan 5", "Dekan"};
        // The rector box replaces the signatory's name and title; the department line stays as for
        // the unit.
        QTest::newRow("rector") << "20090801001" << true << QStringList{"Bölüm 8 PROGRAMI", "Prof. Dr. Rektör", "Rektör"};
    }
    void departmentLineAndSignatory()
    {
        QFETCH(QString, number);
        QFETCH(bool, rector);
        QFETCH(QStringList, expected);
        const report::Document doc = build(number, 1, rector);
        // The faculty row's number is in both tables and gives two pages, so the count is a
        // minimum and the texts below are taken from the first page.
        QVERIFY(doc.pageCount() >= 1);
        QStringList got;
        for (const char *f : {"RPT:BOLADI", "RPT:DEKMUD", "RPT:YETKILI"})
            got << doc.texts(QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
    }
};

QTEST_MAIN(TestBelgedok)
#include "test_belgedok.moc"
