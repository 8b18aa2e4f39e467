// The discipline-penalty certificate: several penalty rows in the order of their start
// dates, the article and clause, both issuing offices, the place line, the unit rule,
// a student without an identity row, and the window on the shared student number.

#include "certificates/certificates.h"
#include "certificates/disbelge.h"
#include "procedures.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

// Prints discipline-penalty certificates from seeded rows and checks order, wording and the
// issuing office, then opens the same report through its window. A certificate draws on several
// tables at once: the penalty, the student's identity, the department, the unit and the province.
// The seed holds one student with three penalties, two with one each, and a penalty whose number
// has no identity row. Tests build the document from a student number and an office choice, and
// the harness's user interface records the messages shown on the way.
class TestDisBelge : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The unit code goes into the secretary's name and into the document number, for example
    // "B.30.3/302" for unit 3, so the expected texts show which row was used.
    void unit(int code, const QString &name, const QString &type)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name).set(QStringLiteral("OTIP"), type)
            .set(QStringLiteral("SEKRETER"), QStringLiteral("Sekreter %1").arg(code)).set(QStringLiteral("SAYI"), QStringLiteral("B.30.%1/302").arg(code));
        QVERIFY(h->db->insert(r).ok());
    }
    // u and d are the department's own key, while esd may be shared: two departments below carry
    // "0301".
    void department(int u, int d, const QString &name, const QString &esd)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.BOLUM1")));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), name).set(QStringLiteral("ESDBLKD"), esd);
        QVERIFY(h->db->insert(r).ok());
    }
    // The registry code "0612" begins with province 06, which is how the place line becomes
    // "Çankaya/ANKARA". The number must be valid, as the parse result is dereferenced directly.
    void student(const QString &number, const QString &surname)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Veli")).set(QStringLiteral("OGRSOY"), surname).set(QStringLiteral("OGRSTA"), QStringLiteral("K"))
            .set(QStringLiteral("KAYYER"), QStringLiteral("0612")).set(QStringLiteral("KAYYERAD"), QStringLiteral("Çankaya"))
            .set(QStringLiteral("MEZOKUL"), QStringLiteral("Atatürk Lisesi")).set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("11122233344"))
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    // The end date lies seven days after the start and the decision three days before it, so a
    // test gives only the start. No identity row is needed for the insert itself.
    void penalty(const QString &number, const QDate &start, const QString &article, const QString &clause, const QString &penalty)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DISIPLIN1")));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("BASTAR"), start).set(QStringLiteral("BITTAR"), start.addDays(7)).set(QStringLiteral("YOKMAD"), article)
            .set(QStringLiteral("YOKFIK"), clause).set(QStringLiteral("CEZA"), penalty).set(QStringLiteral("ISLSUC"), QStringLiteral("Sınav kopyası"))
            .set(QStringLiteral("YKKSAY"), QStringLiteral("2012/4")).set(QStringLiteral("YKKTAR"), start.addDays(-3));
        QVERIFY(h->db->insert(r).ok());
    }
    // Logs a failed status and returns the document all the same; the refusal tests therefore look
    // at the outcome as well as at the missing pages.
    report::Document build(const QString &number, int sec, report::Outcome *outcome = nullptr)
    {
        db::Status st;
        const report::Values v{{QStringLiteral("SCR:OGRNO"), number}, {QStringLiteral("SCR:SEC"), sec}};
        report::Document doc = report::buildReport(h->ctx, disBelgeDef(), v, &st, {}, outcome);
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
        h->ctx.settings.documents.universityCity = QStringLiteral("BELORAN");
        h->ctx.settings.documents.campusCityUnit5 = QStringLiteral("KARADERE");
        unit(0, QStringLiteral("Öğrenci İşleri"), QString());
        unit(3, QStringLiteral("Mühendislik Fakültesi"), QStringLiteral("F"));
        unit(5, QStringLiteral("Teknik Yüksekokul"), QStringLiteral("Y"));
        unit(51, QStringLiteral("Fen Bilimleri Enstitüsü"), QStringLiteral("E"));
        department(3, 1, QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("0301"));
        // The first student's number points to department 9. Since 3/9 and 3/1 share "0301", the
        // certificate is expected to name "Bilgisayar Mühendisliği" and not "Eski Bilgisayar".
        department(3, 9, QStringLiteral("Eski Bilgisayar"), QStringLiteral("0301"));
        department(5, 1, QStringLiteral("Makine"), QStringLiteral("0501"));
        department(51, 1, QStringLiteral("Fizik"), QStringLiteral("5101"));
        db::Record il(h->db->table(QStringLiteral("ogr.ILLER1")));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("06")).set(QStringLiteral("ILADI"), QStringLiteral("ANKARA"));
        QVERIFY(h->db->insert(il).ok());
        student(QStringLiteral("20100309001"), QStringLiteral("Kara"));
        student(QStringLiteral("20100501001"), QStringLiteral("Ak"));
        student(QStringLiteral("20115101001"), QStringLiteral("Boz"));
        // Inserted out of date order.
        penalty(QStringLiteral("20100309001"), QDate(2012, 3, 1), QStringLiteral("9 "), QStringLiteral("a "), QStringLiteral("Kınama"));
        // Without a clause the article stands alone: "7" is expected, with no slash after it.
        penalty(QStringLiteral("20100309001"), QDate(2011, 5, 2), QStringLiteral("7"), QString(), QStringLiteral("Uyarma"));
        penalty(QStringLiteral("20100309001"), QDate(2012, 11, 20), QStringLiteral("10"), QStringLiteral("c"), QStringLiteral("Uzaklaştırma"));
        penalty(QStringLiteral("20100501001"), QDate(2012, 1, 9), QStringLiteral("8"), QString(), QStringLiteral("Kınama"));
        penalty(QStringLiteral("20115101001"), QDate(2012, 1, 9), QStringLiteral("8"), QString(), QStringLiteral("Kınama"));
        // No student call is made for this number, so the penalty has no identity row; refusals
        // relies on that.
        penalty(QStringLiteral("20100301777"), QDate(2012, 1, 9), QStringLiteral("8"), QString(), QStringLiteral("Kınama"));
    }
    void cleanup() { h.reset(); }

    void severalRows()
    {
        const report::Document doc = build(QStringLiteral("20100309001"), 1);
        // One page per penalty row, not one per student.
        QCOMPARE(doc.pageCount(), 3);
        // The rows went in as March 2012, May 2011, November 2012 and come out by start date, May
        // 2011 first.
        QCOMPARE(doc.texts(QStringLiteral("RPT:CEZA")), (QStringList{"Uyarma", "Kınama", "Uzaklaştırma"}));
        // Article "9 " and clause "a " were stored with trailing blanks; both are trimmed before
        // they are joined to "9/a".
        QCOMPARE(doc.texts(QStringLiteral("RPT:YOKMADFIK")), (QStringList{"7", "9/a", "10/c"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASTAR")), (QStringList{"02/05/2011", "01/03/2012", "20/11/2012"}));
        // The equivalence department, the registry place with its province.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("Bilgisayar Mühendisliği"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYYERAD")).value(0), QStringLiteral("Çankaya/ANKARA"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:MEZOKUL")).value(0), QStringLiteral("Atatürk Lisesi"));
        // An ordinary run shows no message, in contrast to the missing identity case in refusals.
        QVERIFY(h->ui.texts().isEmpty());
    }

    void offices_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("sec");
        QTest::addColumn<QStringList>("expected"); // BASLIK SAYI SEKRETER YETKILI SEHIR
        // With sec 1 the heading is a fixed office name, the document number is empty and unit 0's
        // secretary signs, though the student belongs to unit 3.
        QTest::newRow("office") << "20100309001" << 1
            << QStringList{"ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI", "", "Sekreter 0", "Öğrenci İşleri Daire Başkanı V.", "BELORAN"};
        QTest::newRow("faculty") << "20100309001" << 2
            << QStringList{"Mühendislik Fakültesi SEKRETERLİĞİ", "B.30.3/302", "Sekreter 3", "Fakülte Sekreteri", "BELORAN"};
        // The title follows the unit's type: F gives "Fakülte Sekreteri", Y "Yüksekokul Sekreteri"
        // and E "Enstitü Sekreteri". The city follows the unit's code instead, so only unit 5 gets
        // KARADERE.
        QTest::newRow("school of unit 5") << "20100501001" << 2
            << QStringList{"Teknik Yüksekokul SEKRETERLİĞİ", "B.30.5/302", "Sekreter 5", "Yüksekokul Sekreteri", "KARADERE"};
        QTest::newRow("graduate school") << "20115101001" << 2
            << QStringList{"Fen Bilimleri Enstitüsü SEKRETERLİĞİ", "B.30.51/302", "Sekreter 51", "Enstitü Sekreteri", "BELORAN"};
    }
    void offices()
    {
        QFETCH(QString, number);
        QFETCH(int, sec);
        QFETCH(QStringList, expected);
        const report::Document doc = build(number, sec);
        QStringList got;
        // The names must keep the order of the expected column. Only the first page's text is
        // taken, which is enough for the student with three pages since the office is the same on
        // each.
        for (const char *f : {"BASLIK", "SAYI", "SEKRETER", "YETKILI", "SEHIR"})
            got << doc.texts(QStringLiteral("RPT:") + QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
    }

    // Another unit's student, a malformed number, a student without an identity row.
    void refusals()
    {
        // A user of unit 5 asks for a student of unit 3: nothing is printed and no message
        // appears, yet the input counts as accepted.
        h->ctx.kul.BIRKODU = 5;
        report::Outcome outcome;
        QVERIFY(build(QStringLiteral("20100309001"), 1, &outcome).isEmpty());
        QCOMPARE(outcome, report::Outcome::Built);
        QVERIFY(h->ui.texts().isEmpty());
        // Back to unit 0, or the unit rule could hide what the next two cases check.
        h->ctx.kul.BIRKODU = 0;
        // The text has eleven characters, ten digits and a quote, so a check of the length alone
        // would let it through.
        QVERIFY(build(QStringLiteral("2010030900'"), 1, &outcome).isEmpty());
        QCOMPARE(outcome, report::Outcome::Refused);
        // The penalty row of a number without an identity row prints nothing and says so once.
        QVERIFY(build(QStringLiteral("20100301777"), 1, &outcome).isEmpty());
        QCOMPARE(outcome, report::Outcome::Built);
        // The whole list is compared, so a second copy of the message or a message left by an
        // earlier call would fail here.
        QCOMPARE(h->ui.texts(), QStringList{missingIdentityMessage(QStringLiteral("20100301777"))});
    }

    // From the frame and from the discipline browse's button: the window opens on the
    // shared number.
    void window()
    {
        // Registration comes before the report is called by its name below.
        registerModules();
        // The number is set only in the shared context and typed nowhere, so three pages can only
        // come from the window taking it over.
        h->ctx.scr.OGRNO = QStringLiteral("20100309001");
        int pages = 0;
        // Stands in for the user while the dialog is open: presses BKABUL, then notes the page
        // count. The cast relies on the dialog being a ReportWindow. The capture by reference
        // holds because the handler is run during the call below. pages stays 0 if the handler
        // never runs and becomes -1 if no document was built.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            click(d, QStringLiteral("BKABUL"));
            pages = w->document() ? w->document()->pageCount() : -1;
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("DISBELGE")));
        QCOMPARE(pages, 3);
    }
};

QTEST_MAIN(TestDisBelge)
#include "test_disbelge.moc"
