// The identity-card application: addressee by unit type, class and semester (preparatory,
// a tenth semester), the department run with a class, the unit rule, the page range.

#include "certificates/kimkart.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {
// A class of 0 sets no limit: the department run in pageRangeOnDepartmentRun() leaves it at 0 and
// still prints a student of class 2.
report::Values values(const QString &choice, const QString &typed, int sinif = 0)
{
    return {{QStringLiteral("SEC:SECIM"), choice}, {QStringLiteral("SCR:BILGI"), typed}, {QStringLiteral("SCR:SINIF"), sinif}};
}
const QString byNo = QStringLiteral("Öğrenci Numarasına Göre");
const QString byDept = QStringLiteral("Bölüm Koduna Göre");
} // namespace

// forms() takes its cases from forms_data(), and both tests build on the students that init()
// stores anew for each row. Changes to h->ctx, such as the user's unit or the print range, go away
// with the harness and need no undoing.
class TestKimKart : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The defaults describe an ordinary active student: status K and no preparatory mark. The
    // number must be parseable, as it supplies the key fields of the record.
    void student(const QString &number, int sinif, int yariyil, const QString &status = QStringLiteral("K"), const QString &hazirlik = {})
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Ece")).set(QStringLiteral("OGRSOY"), QStringLiteral("Tan")).set(QStringLiteral("OGRSTA"), status)
            .set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("YARIYIL"), yariyil).set(QStringLiteral("HAZIRLIK"), hazirlik)
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    report::Document build(const report::Values &v)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, kimKartDef(), v, &st);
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
        for (auto [code, name, type] : {std::tuple{3, "Mühendislik Fakültesi", "F"}, std::tuple{10, "Meslek Yüksekokulu", "M"}}) {
            db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
            r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QString::fromUtf8(name)).set(QStringLiteral("OTIP"), QString::fromLatin1(type));
            QVERIFY(h->db->insert(r).ok());
        }
        student(QStringLiteral("20100301001"), 2, 4);
        // Stored second but expected first in the department run, because entry year 2009 precedes
        // 2010.
        student(QStringLiteral("20090301002"), 2, 3);
        // Class and semester are both 0 here; the mark H makes the page print "H" for the class
        // and "-" for the semester.
        student(QStringLiteral("20100301003"), 0, 0, QStringLiteral("K"), QStringLiteral("H"));
        // Has the same class and semester as the first student, so status D alone must keep this
        // one out, both by number and in the run for class 2.
        student(QStringLiteral("20080301004"), 2, 4, QStringLiteral("D"));
        // A two-digit semester, which must be printed whole as 10.
        student(QStringLiteral("20061001001"), 5, 10);
    }
    void cleanup() { h.reset(); }

    void forms_data()
    {
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QStringList>("numbers");
        // Class and semester are paired in one string, so a value printed on the wrong page shows
        // up as a wrong pair.
        QTest::addColumn<QStringList>("classes"); // OGRSNF/YARIYIL of each page
        QTest::addColumn<QString>("addressee");
        QTest::addColumn<QString>("department"); // BOLADI: "????" without its row
        QTest::newRow("faculty by number") << values(byNo, "20100301001") << 0 << QStringList{"20100301001"} << QStringList{"2/4"}
                                           << "Mühendislik Fakültesi DEKANLIĞINA" << "????";
        QTest::newRow("preparatory") << values(byNo, "20100301003") << 0 << QStringList{"20100301003"} << QStringList{"H/-"}
                                     << "Mühendislik Fakültesi DEKANLIĞINA" << "????";
        QTest::newRow("school, tenth semester") << values(byNo, "20061001001") << 0 << QStringList{"20061001001"} << QStringList{"5/10"}
                                                << "Meslek Yüksekokulu MÜDÜRLÜĞÜNE" << "????";
        QTest::newRow("frozen") << values(byNo, "20080301004") << 0 << QStringList{} << QStringList{} << "" << "";
        QTest::newRow("department, second class") << values(byDept, "0301", 2) << 0 << QStringList{"20090301002", "20100301001"}
                                                  << QStringList{"2/3", "2/4"} << "Mühendislik Fakültesi DEKANLIĞINA" << "????";
        // The code 0301 belongs to unit 3 and the user to unit 10, so nothing is printed. User
        // unit 0 in the other rows sets no such limit.
        QTest::newRow("another unit's user") << values(byDept, "0301") << 10 << QStringList{} << QStringList{} << "" << "";
    }
    void forms()
    {
        QFETCH(report::Values, v);
        QFETCH(int, userUnit);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, classes);
        QFETCH(QString, addressee);
        QFETCH(QString, department);
        // Must be set before build(), since the report reads the user's unit from the context.
        h->ctx.kul.BIRKODU = userUnit;
        const report::Document doc = build(v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        QStringList got;
        const QStringList s = doc.texts(QStringLiteral("RPT:OGRSNF")), y = doc.texts(QStringLiteral("RPT:YARIYIL"));
        for (int i = 0; i < s.size(); ++i)
            got << s.at(i) + QLatin1Char('/') + y.value(i);
        QCOMPARE(got, classes);
        // For the rows without pages value(0) yields an empty string, which is why they expect ""
        // here and for the department.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).value(0), addressee);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), department);
    }

    // "Sayfalar" applies to the department run as well.
    void pageRangeOnDepartmentRun()
    {
        // Without the range the run starts with 20090301002 on page 1 and 20100301001 on page 2.
        // From 2 to 2 therefore leaves one page, and the pages are counted from 1.
        h->ctx.printRange.YAZ = QStringLiteral("Sayfalar");
        h->ctx.printRange.SAYFADAN = 2;
        h->ctx.printRange.SAYFAYA = 2;
        const report::Document doc = build(values(byDept, QStringLiteral("0301")));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{"20100301001"});
        // The two blanks in the expected text are intended: they are what remains after line
        // breaks have been turned into blanks.
        QVERIFY(doc.texts(QStringLiteral("RPT:BILGI")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(QStringLiteral("yıpranma  nedeniyle")));
    }
};

// Supplies main(); the moc file included after it holds the meta-object code that the slots of
// this class need.
QTEST_MAIN(TestKimKart)
#include "test_kimkart.moc"
