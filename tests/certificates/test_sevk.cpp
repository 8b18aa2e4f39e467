// The referral form: the band by request, paper and unit 5, the third paper choice of the
// window, the referral date on and off, the issuing office, the typed document number.

#include "certificates/certificates.h"
#include "certificates/sevk.h"
#include "procedures.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QRadioButton>
#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {
// Sets up a request by student number. Request "1" is the normal examination and "2" the dental
// one; sec 2 is the unit as issuer, 1 the office. The paper isn't among these values, as it is
// read from the shared print range.
report::Values values(const QString &number, const QString &request, int sec = 2, bool date = true, const QString &evrak = {})
{
    return {{QStringLiteral("SEC:SECIM"), QStringLiteral("Öğrenci Numarasına Göre")},
            {QStringLiteral("SCR:BILGI"), number},
            {QStringLiteral("SCR:ISTEK"), request},
            {QStringLiteral("SCR:SEC"), sec},
            {QStringLiteral("SCR:TARIH"), date},
            {QStringLiteral("RPT:EVRAK"), evrak}};
}
// Printed by the normal form. The dental form has its own spelling, with other spacing, in the
// field A1, so the two can't be mistaken for each other.
const QString institution = QStringLiteral("Blr.Üni.Sağlık,Kültür ve Spor");
} // namespace

// Each test and each data row gets its own harness with two units, and builds the form from
// values(). Only the last test goes through the window, because the paper is chosen there.
class TestSevk : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Adds a student; unit and department come from the number, which must be well formed because
    // the parse result is used untested. The surname has 17 characters and is printed with 16,
    // while the first name fits.
    void student(const QString &number, int sinif, const QString &status = QStringLiteral("K"))
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Mehmetcanberk")).set(QStringLiteral("OGRSOY"), QStringLiteral("Yılmazoğullarıdır"))
            .set(QStringLiteral("OGRSTA"), status).set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    // Builds the form directly. A failed status is logged, and the document is returned in any
    // case.
    report::Document build(const report::Values &v)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, sevkDef(), v, &st);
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
        // Unit 3 is an ordinary faculty and unit 5 the one for which the form differs. There is no
        // row for unit 0, so the registrar's office has no signatory in these tests.
        for (auto [code, name, type] : {std::tuple{3, "Mühendislik Fakültesi", "F"}, std::tuple{5, "Teknik Yüksekokul", "Y"}}) {
            db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
            r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QString::fromUtf8(name)).set(QStringLiteral("OTIP"), QString::fromLatin1(type))
                .set(QStringLiteral("SEKRETER"), QStringLiteral("Sekreter %1").arg(code));
            QVERIFY(h->db->insert(r).ok());
            db::Record d(h->db->table(QStringLiteral("ogr.BOLUM1")));
            // The equivalence code is the unit in two digits followed by 01: unit 3 gives "0301"
            // and unit 5 gives "0501".
            d.set(QStringLiteral("BIRKOD"), code).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("BOLADI"), QStringLiteral("Bölüm %1").arg(code))
                .set(QStringLiteral("ESDBLKD"), QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')) + QStringLiteral("01"));
            QVERIFY(h->db->insert(d).ok());
        }
        // Class 0 is printed as "H", which printedValues() expects.
        student(QStringLiteral("20100301001"), 0);
        student(QStringLiteral("20100501001"), 3);
        // The deregistered student, for whom no form may be printed.
        student(QStringLiteral("20100301002"), 2, QStringLiteral("S"));
    }
    void cleanup() { h.reset(); }

    void bands_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("dental");
        QTest::addColumn<bool>("institutionText");
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QSize>("paper");
        // Sizes are rounded to whole numbers before they are compared, so that fractions in the A4
        // measure don't matter.
        const QSize a4 = report::Paper::a4().sizeThou().toSize();
        // The rows separate three influences: the request chooses the title, the choice of paper
        // the size, and unit 5 removes the institution's name. That name stands as fixed text in
        // the normal form and in A1 in the dental one, so both columns are empty for unit 5.
        QTest::newRow("normal, A4") << "20100301001" << "1" << "1" << false << true << "" << a4;
        QTest::newRow("normal, unit 5, continuous") << "20100501001" << "1" << "2" << false << false << "" << QSize(11000, 8000);
        QTest::newRow("normal, half") << "20100301001" << "1" << "3" << false << true << "" << QSize(5500, 8000);
        QTest::newRow("normal, unit 5, half") << "20100501001" << "1" << "3" << false << false << "" << QSize(5500, 8000);
        QTest::newRow("dental, half paper") << "20100301001" << "2" << "3" << true << false << "Blr. Üni. Sağlık Kültür ve Spor"
                                            << QSize(5500, 8000);
        QTest::newRow("dental, unit 5") << "20100501001" << "2" << "1" << true << false << "" << a4;
    }
    void bands()
    {
        QFETCH(QString, number);
        QFETCH(QString, request);
        QFETCH(QString, form);
        QFETCH(bool, dental);
        QFETCH(bool, institutionText);
        QFETCH(QString, a1);
        QFETCH(QSize, paper);
        // The choice of paper must be set before the build, since it reaches the report through
        // the context.
        h->ctx.printRange.FORM = form;
        const report::Document doc = build(values(number, request));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.paper.sizeThou().toSize(), paper);
        QCOMPARE(doc.texts().contains(QStringLiteral("ÖĞRENCİ DİŞ MUAYENE İSTEĞİ")), dental);
        QCOMPARE(doc.texts().contains(QStringLiteral("ÖĞRENCİ MUAYENE İSTEĞİ")), !dental);
        QCOMPARE(doc.texts().contains(institution), institutionText);
        QCOMPARE(doc.texts(QStringLiteral("RPT:A1")).value(0), a1);
    }

    void printedValues_data()
    {
        QTest::addColumn<int>("sec");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QStringList>("expected"); // SEKRETER YETKILI TARIH EVRAK OGRSNF AD SOYAD
        const QString today = QDate(2000, 1, 1).isValid() ? QString() : QString();
        // "today" only holds the place of the date, which the test fills in from the harness's
        // clock. The document number has a blank, a slash and a quote, and must be printed just as
        // typed.
        QTest::newRow("unit, dated") << 2 << true << QStringList{"Sekreter 3", "Fakülte Sekreteri", "today", "B-12/ 7'x", "H", "Mehmetcanberk", "Yılmazoğullarıdı"};
        // Without a row for the office the signatory is blank, but the title is still printed.
        // With the date switched off, its field stays empty.
        QTest::newRow("office, undated") << 1 << false << QStringList{"", "Daire Başkanı", "", "B-12/ 7'x", "H", "Mehmetcanberk", "Yılmazoğullarıdı"};
        Q_UNUSED(today);
    }
    void printedValues()
    {
        QFETCH(int, sec);
        QFETCH(bool, date);
        QFETCH(QStringList, expected);
        if (expected[2] == u"today")
            expected[2] = h->ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy"));
        const report::Document doc = build(values(QStringLiteral("20100301001"), QStringLiteral("1"), sec, date, QStringLiteral("B-12/ 7'x")));
        QStringList got;
        for (const char *f : {"SEKRETER", "YETKILI", "TARIH", "EVRAK", "OGRSNF", "AD", "SOYAD"})
            got << doc.texts(QStringLiteral("RPT:") + QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
    }

    // A deregistered student, another unit's student, a malformed number: no form.
    void nothingPrinted()
    {
        QVERIFY(build(values(QStringLiteral("20100301002"), QStringLiteral("1"))).isEmpty());
        // Eleven characters with a quote at the end, so the length is right and only the content
        // is wrong.
        QVERIFY(build(values(QStringLiteral("2010030100'"), QStringLiteral("1"))).isEmpty());
        // Changed last, so that the user's unit plays no part in the two cases above. The same
        // number does give a form in bands(), where the user has unit 0.
        h->ctx.kul.BIRKODU = 5;
        QVERIFY(build(values(QStringLiteral("20100301001"), QStringLiteral("1"))).isEmpty());
    }

    // The third paper choice is this window's: it stays in the shared choice.
    void thirdPaperInTheWindow()
    {
        registerModules();
        // Begins as an invalid size, so if no document is built the comparison below fails.
        QSize paper;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            retype(d, QStringLiteral("SCR:BILGI"), QStringLiteral("20100301001"));
            // The third button exists only in this window's choice of paper, and its value must
            // reach the report when "KABUL" is clicked.
            find<QRadioButton>(d, QStringLiteral("SCR:FORM:3"))->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            if (w->document())
                paper = w->document()->paper.sizeThou().toSize();
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("SEVK")));
        QCOMPARE(paper, QSize(5500, 8000));
        // Read after the window has closed: the choice is still in the context, where a later form
        // would find it.
        QCOMPARE(h->ctx.printRange.FORM, QStringLiteral("3"));
    }
};

QTEST_MAIN(TestSevk)
#include "test_sevk.moc"
