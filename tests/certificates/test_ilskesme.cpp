// The clearance certificate: by number (graduate, deregistered), by department and year
// over an equivalence group, the medical form, the issuing office's signatory and the
// checks of what was typed.

#include "certificates/ilskesme.h"
#include "grading/gradetypes.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {

// Both modes read the same SCR:BILGI field: an 11-digit student number in the first, a 4-character
// department code in the second. The mode text decides which of the two is expected.
const QString byNumber = QStringLiteral("Öğrenci Numarasına Göre"), byDept = QStringLiteral("Bölüm Koduna Göre");

// The year stays 0 in the by-number tests. With sec 2 the unit's own secretary signs; with sec 1
// it is the student affairs office, as the headings expected below show.
report::Values values(const QString &mode, const QString &bilgi, int year = 0, int sec = 2)
{
    return {{QStringLiteral("SEC:SECIM"), mode}, {QStringLiteral("SCR:BILGI"), bilgi}, {QStringLiteral("SCR:MEZYIL"), year},
            {QStringLiteral("SCR:SEC"), sec}};
}

} // namespace

// QTest calls init() before each test function and again before each data row, so a case never
// sees what an earlier one changed. The _data functions run before init(), while h is null, so
// their rows must be plain values and cannot be read from the database.
class TestIlskesme : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // QVERIFY2 returns from this helper alone, so after a failed insert the callers still go on.
    // The failure is recorded, and QTest skips the test function when init() has failed.
    void add(const db::Record &r)
    {
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    void unit(int code, const QString &type)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QStringLiteral("Birim %1").arg(code))
            .set(QStringLiteral("OTIP"), type).set(QStringLiteral("SEKRETER"), QStringLiteral("Sekreter %1").arg(code));
        add(r);
    }
    // esd is the group code that ties departments of different units together, and the
    // by-department mode searches by it. The name joins both codes: 3 and 1 give "Bölüm 31".
    void dept(int u, int d, const QString &esd)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), QStringLiteral("Bölüm %1%2").arg(u).arg(d))
            .set(QStringLiteral("ESDBLKD"), esd);
        add(r);
    }
    // The number must be one that parse() accepts, since its result is dereferenced at once. It
    // carries the keys: 20050301002 is entry year 2005, unit 3, department 1, sequence 2. KAYYER
    // 0601 leads through its first two digits to province 06, ANKARA.
    void person(const QString &number, const QString &sta, const QDate &meztar)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNKIM1"));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Ada")).set(QStringLiteral("OGRSOY"), QStringLiteral("KAR")).set(QStringLiteral("OGRSTA"), sta)
            .set(QStringLiteral("MEZTAR"), meztar).set(QStringLiteral("KAYYER"), QStringLiteral("0601")).set(QStringLiteral("DIPNO"), QStringLiteral("123456789012"));
        add(r);
    }
    // A failed build is logged as a warning and the document is still returned, so it is the
    // caller's comparisons that make the test fail.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr)
    {
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, ilskesmeDef(), v, &st, {}, outcome);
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
        // The types F and Y decide between "Fakültemizden" and "Yüksekokulumuzdan" in the request.
        // Unit 0 must stay without a row, because medicalAndOffice() expects a blank signatory.
        unit(3, QStringLiteral("F"));
        unit(1, QStringLiteral("F"));
        unit(8, QStringLiteral("Y"));
        dept(3, 1, QStringLiteral("0301"));
        // Shares the code 0301 with department 1 of unit 3, so a search for 0301 has to return
        // graduates of two units.
        dept(4, 2, QStringLiteral("0301"));
        dept(1, 1, QStringLiteral("0101"));
        dept(8, 1, QStringLiteral("0801"));
        db::Record il = grading::blankRecord(*h->db, QStringLiteral("ogr.ILLER1"));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("06")).set(QStringLiteral("ILADI"), QStringLiteral("ANKARA"));
        add(il);
        // Stored before sequence 001, so insertion order alone cannot give the order that
        // byDepartmentAndYear() expects.
        person(QStringLiteral("20050301002"), QStringLiteral("M"), QDate(2009, 6, 30));
        person(QStringLiteral("20050301001"), QStringLiteral("M"), QDate(2009, 7, 15));
        person(QStringLiteral("20040402001"), QStringLiteral("M"), QDate(2009, 1, 1));
        // In the right department but graduated in 2010, so the run for 2009 must leave this one
        // out.
        person(QStringLiteral("20050301003"), QStringLiteral("M"), QDate(2010, 6, 30));
        // Status S stands for a deregistered student, who has no graduation date; the request then
        // asks for the school diploma to be returned.
        person(QStringLiteral("20050301004"), QStringLiteral("S"), QDate());
        person(QStringLiteral("20050801001"), QStringLiteral("S"), QDate());
        person(QStringLiteral("20030101001"), QStringLiteral("M"), QDate(2009, 6, 30));
    }
    // Assigning a new harness in init() would build it before destroying the old one. Resetting
    // here keeps two from being alive at the same time.
    void cleanup() { h.reset(); }

    void byNumberRequest_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("request");
        QTest::newRow("graduate") << "20050301001"
                                  << "Yukarıda adı geçen öğrencimiz Fakültemizden Mezun olmuştur. Diploma düzenlenmesini rica ederim.";
        QTest::newRow("deregistered") << "20050301004"
                                      << "Yukarıda adı geçen öğrencimizin Fakültemizden Kaydı Silinmiştir. Lise diplomasının iade edilmesini rica ederim.";
        QTest::newRow("deregistered, school") << "20050801001"
                                              << "Yukarıda adı geçen öğrencimizin Yüksekokulumuzdan Kaydı Silinmiştir. Lise diplomasının iade edilmesini rica ederim.";
    }
    void byNumberRequest()
    {
        QFETCH(QString, number);
        QFETCH(QString, request);
        const report::Document doc = build(values(byNumber, number));
        QCOMPARE(doc.pageCount(), 1);
        // The printed sentence can contain line breaks, which become blanks to match the one-line
        // text. If the field is missing, value(0) gives an empty string, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BILGI")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' ')), request);
        QCOMPARE(doc.texts(QStringLiteral("RPT:ILAD")).value(0), QStringLiteral("ANKARA"));
        // The stored number has 12 digits and 11 are printed, so the final 2 is dropped.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DIPNO")).value(0), QStringLiteral("12345678901"));
        QVERIFY(doc.texts().contains(QStringLiteral("12) Öğrenci İşleri Dairesi Başkanlığı")));
    }

    // The group's departments by unit and department, each by entry year and sequence; only
    // graduates of the year.
    void byDepartmentAndYear()
    {
        // Unit 3 comes before unit 4, so 20040402001 is last despite its earlier entry year.
        // Within department 3/1, sequence 001 precedes 002; 003 graduated in another year and 004
        // is not a graduate.
        const report::Document doc = build(values(byDept, QStringLiteral("0301"), 2009));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20050301001", "20050301002", "20040402001"}));
        // This mode joins the two statements with a comma, where the by-number form has two
        // sentences.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BILGI")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Yukarıda adı geçen öğrencimiz Fakültemizden Mezun olmuştur, diploma düzenlenmesini rica ederim."));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).value(0), QStringLiteral("Birim 3 SEKRETERLİĞİ"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YETKILI")).value(0), QStringLiteral("Fakülte Sekreteri"));
    }

    // Unit 1 gets the medical form in both modes; the office with no row of unit 0 signs blank.
    void medicalAndOffice()
    {
        // 20030101001 is the one graduate in group 0101, so the number and the department with
        // 2009 both lead to a single page.
        for (const report::Values &v : {values(byNumber, QStringLiteral("20030101001"), 0, 1), values(byDept, QStringLiteral("0101"), 2009, 1)}) {
            const report::Document doc = build(v);
            QCOMPARE(doc.pageCount(), 1);
            QVERIFY(doc.texts().contains(QStringLiteral("Dönem 6 Koordinatörlüğü")));
            QVERIFY(doc.texts().contains(QStringLiteral("9) İdare Amirliği")));
            QCOMPARE(doc.texts(QStringLiteral("RPT:YETKILI")).value(0), QStringLiteral("Öğrenci İşleri Daire Başkanı V."));
            QCOMPARE(doc.texts(QStringLiteral("RPT:SEKRETER")).value(0), QString());
            QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).value(0), QStringLiteral("ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI"));
        }
    }

    void checks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("bilgi");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("message");
        // A single blank counts as empty, so the check cannot rely on the length of the raw text.
        QTest::newRow("blank number") << byNumber << " " << 0 << "Bilgi Alanını boş geçmeyiniz...";
        QTest::newRow("short number") << byNumber << "2005030100" << 0 << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        // In department mode an empty code gets the length message, not the one for a blank field.
        QTest::newRow("blank department") << byDept << "" << 2009 << "Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...";
        // This code has exactly 4 characters, so a length test alone would let it through; the
        // quote is what must be refused.
        QTest::newRow("quote in the code") << byDept << "03'1" << 2009 << "Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...";
        QTest::newRow("year 0") << byDept << "0301" << 0 << "Mezuniyet Yılını Boş Geçmeyiniz...";
        // An empty message means that the input is accepted.
        QTest::newRow("good") << byDept << "0301" << 2009 << "";
    }
    void checks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, bilgi);
        QFETCH(int, year);
        QFETCH(QString, message);
        QString focus;
        QCOMPARE(ilskesmeCheck(h->ctx, values(mode, bilgi, year), &focus), message);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestIlskesme)
#include "test_ilskesme.moc"
