// The medical faculty's certificates: the three types of a graduate, the student's letter
// with its note and full identity number, the typed date (valid, blank, impossible), the
// kinship word, the signatory's title and the unit rule.

#include "certificates/tmezbel.h"
#include "grading/gradetypes.h"
#include "report/audit.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {

// An empty date or signatory stands for a field left blank: the tests expect today's date and
// "Fakülte Dekanı" for those. RPT:DTAR is fixed at 5 March 2012, which the replacement's text must
// print as 05/03/2012.
report::Values values(const QString &ogrno, const QString &dok, const QString &tarih = {}, const QString &yetkili = {})
{
    return {{QStringLiteral("SCR:OGRNO"), ogrno}, {QStringLiteral("SCR:DOK"), dok}, {QStringLiteral("SCR:TARIH"), tarih},
            {QStringLiteral("SCR:YETKILI"), yetkili}, {QStringLiteral("RPT:DTAR"), QDate(2012, 3, 5)}};
}

} // namespace

// The tests share nothing but h. Qt Test runs init() and cleanup() around each test function and
// each data row, so widestIdentity() can overwrite a person and refusals() can change the user's
// unit without reaching the next test.
class TestTmezbel : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A failed QVERIFY2 returns from this helper alone, so person() and init() carry on. Qt Test
    // has the failure by then and skips the test function that was to follow.
    void add(const db::Record &r)
    {
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // The two long numbers are there to be cut. Of the 15 digits of TCKIMLIKNO a graduate's paper
    // prints 11 and the student's letter all; of DIPNO the student's letter prints the first 11
    // characters, "0102-2011-9". OGRSTA follows the table: "M" where its name contains MEZUN, else
    // "K".
    void person(const QString &table, const QString &number, const QString &sex, const QString &asksubad)
    {
        db::Record r = grading::blankRecord(*h->db, table);
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Can")).set(QStringLiteral("OGRSOY"), QStringLiteral("EREN"))
            .set(QStringLiteral("OGRCINS"), sex).set(QStringLiteral("BABAADI"), QStringLiteral("Oğuz"))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("123456789012345")).set(QStringLiteral("DIPNO"), QStringLiteral("0102-2011-98765"))
            .set(QStringLiteral("ASKSUBAD"), asksubad).set(QStringLiteral("MEZTAR"), QDate(2011, 6, 30))
            .set(QStringLiteral("OGRSTA"), table.contains(u"MEZUN") ? QStringLiteral("M") : QStringLiteral("K"));
        add(r);
    }
    // A status that is not ok is logged and does not fail the test, because some callers expect no
    // document. They judge by the page count, the outcome and the refusal text.
    report::Document build(MedicalBook book, const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, tmezbelDef(book), v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // With 0 the user may print for the people of unit 1; refusals() later sets 3 and gets no
        // pages.
        h->ctx.kul.BIRKODU = 0;
        // Printed as the first line of the replacement's RPT:TEXT2.
        h->ctx.settings.documents.rectorDeputyLine = QStringLiteral("Prof. Dr. Yardımcı");
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        u.set(QStringLiteral("BIRKODU"), 1).set(QStringLiteral("BIRADI"), QStringLiteral("Tıp Fakültesi")).set(QStringLiteral("OTIP"), QStringLiteral("F"))
            .set(QStringLiteral("DEKMUD"), QStringLiteral("Prof. Dr. Dekan")).set(QStringLiteral("SAYI"), QStringLiteral("B.30.1"));
        add(u);
        // The title is found by unit 1 and section 2, matching the 01 and 02 inside the numbers
        // below (2005-01-02-001). Change one side and "Tıp Doktoru" is missing from the texts.
        db::Record t = grading::blankRecord(*h->db, QStringLiteral("ogr.UNVAN1"));
        t.set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 2).set(QStringLiteral("UNVAN"), QStringLiteral("Tıp Doktoru"));
        add(t);
        // The second graduate is the edge case: a sex that is neither E nor K, and no military
        // office. The third person is a student, held in ogr.KIMLIK1 and not among the graduates.
        person(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20050102001"), QStringLiteral("E"), QStringLiteral("KADIKÖY"));
        person(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20050102002"), QStringLiteral("X"), QString());
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20060102001"), QStringLiteral("K"), QStringLiteral("ÜSKÜDAR"));
    }
    void cleanup() { h.reset(); }

    void graduateTypes_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dok");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("office"); // RPT:ASKSUBAD, or the replacement's heading
        // "today" is a marker that graduateTypes() replaces with the date of the context's clock.
        QTest::addColumn<QString>("date");
        QTest::newRow("temporary, typed date") << "20050102001" << "1" << "15/07/2011" << "GEÇİCİ MEZUNİYET BELGESİ" << "15/07/2011";
        QTest::newRow("military, blank date") << "20050102001" << "2" << "" << "KADIKÖY ASKERLİK ŞUBESİ BAŞKANLIĞINA" << "today";
        // The heading is the office, a blank and the fixed words, so without an office it starts
        // with the blank.
        QTest::newRow("military without an office") << "20050102002" << "2" << "" << " ASKERLİK ŞUBESİ BAŞKANLIĞINA" << "today";
        // 31 February would be refused for type 1, as refusals() shows; here it must neither stop
        // the paper nor be printed.
        QTest::newRow("replacement ignores the date") << "20050102001" << "3" << "31/02/2011" << "Tıp Fakültesi DEKANLIĞI" << "today";
    }
    void graduateTypes()
    {
        QFETCH(QString, number);
        QFETCH(QString, dok);
        QFETCH(QString, tarih);
        QFETCH(QString, office);
        QFETCH(QString, date);
        const report::Document doc = build(MedicalBook::Graduates, values(number, dok, tarih));
        QCOMPARE(doc.pageCount(), 1);
        // Taken from the context's clock and not from QDate, so that the test and the report go by
        // the same day.
        const QString expectedDate = date == u"today" ? h->ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy")) : date;
        // value(0) answers an empty string when the item was not printed, so a missing item fails
        // the comparison instead of reading past the list.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TARIH")).value(0), expectedDate);
        QCOMPARE(doc.texts(dok == u"3" ? QStringLiteral("RPT:BASLIK") : QStringLiteral("RPT:ASKSUBAD")).value(0), office);
        QCOMPARE(doc.texts(QStringLiteral("RPT:TCKIMLIKNO")).value(0), QStringLiteral("12345678901"));
        QVERIFY(doc.texts(QStringLiteral("NOT")).isEmpty());
        // The text is broken into lines to fit the page. With the breaks turned into blanks, the
        // phrases below match wherever a line ends.
        const QString text = doc.texts(QStringLiteral("RPT:TEXT")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (dok == u"3") {
            QVERIFY(text.contains(QStringLiteral("Can EREN, Üniversitemiz Tıp Fakültesi 'nden mezun olmuş ve Tıp Doktoru ünvanını")));
            QVERIFY(text.contains(QStringLiteral("23. maddesi gereğince, 05/03/2012 tarihli")));
            QCOMPARE(doc.texts(QStringLiteral("RPT:BOLBSK1")).value(0), QStringLiteral("DEKAN"));
            QCOMPARE(doc.texts(QStringLiteral("RPT:TEXT2")).value(0), QStringLiteral("Prof. Dr. Yardımcı\nREKTÖR A.\nREKTÖR YARDIMCISI"));
        } else {
            // Number ...001 has sex E and prints "Oğlu". Number ...002 has X, and four blanks keep
            // the place of the word, so six blanks in a row stand between "Oğuz" and "Can".
            const QString kin = number.endsWith(u'1') ? QStringLiteral("Oğlu") : QStringLiteral("    ");
            QVERIFY2(text.contains(QStringLiteral("bulunan Oğuz ") + kin + QStringLiteral(" Can EREN lisans eğitimini tamamlayarak fakültemizden "
                                                                                          "mezun olmuş ve Tıp Doktoru ünvanını")),
                     qPrintable(text));
            QCOMPARE(doc.texts(QStringLiteral("RPT:YETKILI")).value(0), QStringLiteral("Fakülte Dekanı"));
        }
    }

    // Names and places as wide as their columns, in the widest capitals: the letter of a
    // student and of a graduate and the replacement print every identity value whole within
    // its characters (a place of 50 puts its date on the line below), nothing overlaps.
    void widestIdentity_data()
    {
        // The book travels as an int and is cast back to MedicalBook for build(), which spares
        // declaring the enum as a metatype.
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dok");
        QTest::newRow("student's letter") << int(MedicalBook::Students) << "20060102001" << "2";
        QTest::newRow("graduate's letter") << int(MedicalBook::Graduates) << "20050102001" << "2";
        QTest::newRow("replacement") << int(MedicalBook::Graduates) << "20050102001" << "3";
    }
    void widestIdentity()
    {
        QFETCH(int, book);
        QFETCH(QString, number);
        QFETCH(QString, dok);
        const QString table = book == int(MedicalBook::Students) ? QStringLiteral("ogr.KIMLIK1") : QStringLiteral("ogr.MEZUNKIM1");
        const db::TableDef &t = *h->db->table(table);
        db::Record r(h->db->table(table));
        StudentNumber::parse(number)->into(r);
        // The row is read whole by its key first, so the update below writes back the columns the
        // loop does not touch as they were.
        QVERIFY(h->db->get(r).ok());
        for (const char *column : {"OGRADI", "OGRSOY", "BABAADI", "ANAADI", "DOGYERAD", "KAYYERAD", "ASKSUBAD"}) {
            const QString name = QString::fromLatin1(column);
            // The width comes from the schema, so a column made wider is tested at its new width
            // without a change here.
            r.set(name, report::auditCapitals(t.columns.at(t.columnIndex(name)).textWidth()));
        }
        QVERIFY(h->db->update(r).ok());

        report::PageAudit audit;
        // The audit is a local object, so it is taken out again right after the build. A failing
        // check returns from the function at once and would otherwise leave a pointer to a dead
        // object installed.
        report::installPageAudit(&audit);
        const report::Document doc = build(MedicalBook(book), values(number, dok));
        report::installPageAudit(nullptr);
        QCOMPARE(doc.pageCount(), 1);
        // Findings come from two places: those gathered while the pages were built and those of
        // the finished document. Both must be empty.
        const QStringList found = audit.findings + report::auditDocument(doc);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // The letter prints 50 characters of the place, the replacement 30.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DOGYERAD")).value(0), r.text(QStringLiteral("DOGYERAD")).left(dok == u"3" ? 30 : 50));
    }

    // The student's letter: the full identity-number column and the validity note.
    void studentLetter()
    {
        const report::Document doc = build(MedicalBook::Students, values(QStringLiteral("20060102001"), QStringLiteral("1"), {},
                                                                         QStringLiteral("Dekan V.")));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("RPT:TCKIMLIKNO")).value(0), QStringLiteral("123456789012345"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DIPNO")).value(0), QStringLiteral("0102-2011-9"));
        // A typed signatory replaces the default "Fakülte Dekanı" seen in graduateTypes().
        QCOMPARE(doc.texts(QStringLiteral("RPT:YETKILI")).value(0), QStringLiteral("Dekan V."));
        QCOMPARE(doc.texts(QStringLiteral("RPT:ADSOY")).value(0), QStringLiteral("Dr. Can EREN"));
        QVERIFY(!doc.texts(QStringLiteral("NOT")).isEmpty());
        // A graduate's number is no student's: nothing.
        QCOMPARE(build(MedicalBook::Students, values(QStringLiteral("20050102001"), QStringLiteral("1"))).pageCount(), 0);
    }

    // An impossible date is refused with the identity form's message; a user of another unit gets nothing.
    void refusals()
    {
        report::Outcome outcome;
        QString refusal;
        QString focus;
        // The form's own check, made without building anything: it returns the message and names
        // the field to go back to.
        QCOMPARE(tmezbelCheck(h->ctx, values(QStringLiteral("20050102001"), QStringLiteral("1"), QStringLiteral("31/02/2011")), &focus),
                 QStringLiteral("Tarih Alanına Girilen 31/02/2011 Diye Bir Gün Yok..."));
        QCOMPARE(focus, QStringLiteral("SCR:TARIH"));
        // "1/2/x" is not a date at all, so the message differs from that of the impossible day.
        // build() is called without tmezbelCheck() before it, which shows that the report refuses
        // a bad date by itself.
        QCOMPARE(build(MedicalBook::Graduates, values(QStringLiteral("20050102001"), QStringLiteral("2"), QStringLiteral("1/2/x")),
                       &outcome, &refusal).pageCount(), 0);
        QCOMPARE(refusal, QStringLiteral("Tarih Alanına Tarihi gg/aa/yyyy olarak giriniz..."));
        // Stays in force until cleanup(), so the checks made as user of unit 0 have to come before
        // it.
        h->ctx.kul.BIRKODU = 3;
        QCOMPARE(build(MedicalBook::Graduates, values(QStringLiteral("20050102001"), QStringLiteral("1")), &outcome).pageCount(), 0);
        QCOMPARE(outcome, report::Outcome::Refused);
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestTmezbel)
#include "test_tmezbel.moc"
