// The student certificate on a small university: the selection check, both languages and
// issuing offices, preparatory, vocational and graduate-school students, the unit rule,
// a department run with and without a class, photos present and missing, and the
// departments of an equivalence code.

#include "certificates/ogrbelge.h"
#include "demo/photos.h"
#include "procedures.h"
#include "certificates/certificates.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {

// The selection texts are decoded from the UTF-16 constants of the certificate's own header. The
// window test compares the combo box's current text with byNo, so the same constant serves the
// direct builds and the window.
const QString byNo = QString::fromUtf16(byNumber);
const QString byDept = QString::fromUtf16(byDepartment);
// Both texts are compared in full with what the check returns, with the refusal of a build and
// with what the window shows, so a change of one letter in the program's wording fails several
// tests.
const QString ogrnoMessage = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");
const QString deptMessage = QStringLiteral("Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...");

// Collects the window's fields as the report receives them. The defaults are the commonest case:
// sec 2 is the student's own unit as issuer (1 is the registrar's office), dil 1 is Turkish (2 is
// English), and sinif 0 leaves the class open.
report::Values values(const QString &choice, const QString &typed, int sec = 2, int dil = 1, int sinif = 0)
{
    return {{QStringLiteral("SEC:SECIM"), choice},
            {QStringLiteral("SCR:BILGI"), typed},
            {QStringLiteral("SCR:SINIF"), sinif},
            {QStringLiteral("SCR:VERYER"), QStringLiteral("Askerlik şubesine")},
            {QStringLiteral("SCR:SEC"), sec},
            {QStringLiteral("SCR:DIL"), dil}};
}

// Gives the file names, without folders, of the images that have a file, page by page. An image
// item with an empty file is an empty photo frame and is left out, so the list can be shorter than
// the number of pages.
QStringList photoFiles(const report::Document &doc)
{
    QStringList files;
    for (const report::Page &p : doc.pages)
        for (const report::Item &it : p.items)
            if (const auto *img = std::get_if<report::ImageItem>(&it); img && !img->file.isEmpty())
                files << QFileInfo(img->file).fileName();
    return files;
}

} // namespace

// Every test starts from the same small university: Qt Test runs init() before each function and
// each data row, and cleanup() drops the harness afterwards, so a test may change settings, the
// user's unit or rows without harming the next. Most tests follow one path, from values() through
// build() to buildReport(), and then read the document back by field name. The window test goes
// through the registered procedure instead, and two tests also call the check and the department
// query directly.
class TestOgrBelge : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Shared by all tests and left empty, so no student has a photo unless a test points the
    // settings to another folder, as photos() does.
    QTemporaryDir photoDir;

    // Adds a unit row. The document number is made from the code, so unit 3 gets "B.30.3/302",
    // which the language test expects back. A QVERIFY that fails in a helper leaves only the
    // helper; the failure is recorded, but the caller goes on.
    void unit(int code, const QString &name, const QString &english, const QString &type, const QString &secretary)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name).set(QStringLiteral("INGDERSAD"), english)
            .set(QStringLiteral("OTIP"), type).set(QStringLiteral("SEKRETER"), secretary)
            .set(QStringLiteral("SAYI"), QStringLiteral("B.30.%1/302").arg(code));
        QVERIFY(h->db->insert(r).ok());
    }
    // Adds a department under its unit. The last argument is the equivalence code, which several
    // departments may share; the department choice of the certificate selects by this code and not
    // by unit and department.
    void department(int u, int d, const QString &name, const QString &english, const QString &esd)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.BOLUM1")));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("INGDERSAD"), english).set(QStringLiteral("ESDBLKD"), esd);
        QVERIFY(h->db->insert(r).ok());
    }
    // Adds a student whose unit, department, year and sequence all come from the number:
    // 20110301001 is year 2011, unit 03, department 01, sequence 001. Status "K" is a registered
    // student, and hazirlik marks the preparatory class or the graduate level.
    void student(const QString &number, const QString &first, int sinif, int yariyil, const QString &status = QStringLiteral("K"),
                 const QString &hazirlik = {})
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        // The parse result is used without a test, so the number given here must be well formed.
        StudentNumber::parse(number)->into(r);
        // The surname has 28 characters and the identity number below has 14 digits, both longer
        // than their printed columns, so that each certificate also shows the cut: 20 characters
        // and 11 digits.
        r.set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), QStringLiteral("ÇELİKKANATLIOĞLU YILDIRIMTAŞ"))
            .set(QStringLiteral("OGRSTA"), status).set(QStringLiteral("OGRCINS"), QStringLiteral("K"))
            .set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("YARIYIL"), yariyil).set(QStringLiteral("HAZIRLIK"), hazirlik)
            .set(QStringLiteral("BABAADI"), QStringLiteral("Ömer")).set(QStringLiteral("DOGYERAD"), QStringLiteral("Afyonkarahisar Merkez"))
            .set(QStringLiteral("DOGTAR"), QDate(1992, 3, 4)).set(QStringLiteral("KAYTAR"), QDate(2011, 9, 12))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901234")).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        const db::Status st = h->db->insert(r);
        // The database's own text goes into the failure message, since a refused insert would
        // otherwise show up only as a missing certificate.
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

    // Builds the certificate without the window. Callers that don't need the outcome or the
    // refusal pass nothing, and null goes on to buildReport. A failed status is only logged here
    // and the document is returned as it is; the caller's comparisons decide the test.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, ogrBelgeDef(), v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // User unit 0 may print for every unit. unitRule() puts another unit here after init() has
        // run.
        h->ctx.kul.BIRKODU = 0;
        // Two different cities, so that the place line shows which setting was used: students of
        // unit 5 get the second one, the others the first.
        h->ctx.settings.documents.universityCity = QStringLiteral("BELORAN");
        h->ctx.settings.documents.campusCityUnit5 = QStringLiteral("KARADERE");
        h->ctx.settings.photoFolder = photoDir.path();
        // Unit 0 is the registrar's office. Its row supplies the signatory when the office issues
        // the certificate, and officeWithoutItsRow() deletes it to show what is left without it.
        unit(0, QStringLiteral("Öğrenci İşleri Daire Başkanlığı"), QString(), QString(), QStringLiteral("Nermin KARATAŞ"));
        // The type letter chooses the wording of the statement and of the signatory's title: F is
        // a faculty, M a vocational school and E a graduate school. One unit of each type is
        // present, and a second faculty for the other campus.
        unit(3, QStringLiteral("Mühendislik Fakültesi"), QStringLiteral("Faculty of Engineering"), QStringLiteral("F"),
             QStringLiteral("Ayşe DEMİR"));
        unit(5, QStringLiteral("Eğitim Fakültesi"), QStringLiteral("Faculty of Education"), QStringLiteral("F"), QStringLiteral("Ali KAYA"));
        unit(10, QStringLiteral("Meslek Yüksekokulu"), QStringLiteral("Vocational School"), QStringLiteral("M"), QStringLiteral("Veli ŞEN"));
        unit(51, QStringLiteral("Fen Bilimleri Enstitüsü"), QStringLiteral("Graduate School of Sciences"), QStringLiteral("E"),
             QStringLiteral("Gül ÖZ"));
        // Departments 1 and 9 of unit 3 share the code 0301. A run for 0301 must therefore find
        // the students of both, while 0302 next to them must stay out.
        department(3, 1, QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("Computer Engineering"), QStringLiteral("0301"));
        department(3, 9, QStringLiteral("Bilgisayar Müh. (eski)"), QStringLiteral("Computer Eng. (old)"), QStringLiteral("0301"));
        department(3, 2, QStringLiteral("İnşaat Mühendisliği"), QStringLiteral("Civil Engineering"), QStringLiteral("0302"));
        department(5, 2, QStringLiteral("Matematik Öğretmenliği"), QStringLiteral("Mathematics Teaching"), QStringLiteral("0502"));
        department(10, 1, QStringLiteral("Elektronik"), QStringLiteral("Electronics"), QStringLiteral("1001"));
        department(51, 1, QStringLiteral("Fizik"), QStringLiteral("Physics"), QStringLiteral("5101"));
        // The first five students belong to code 0301 and differ in year, class, status and
        // department, so that the order and each filter of the department run can be seen. The
        // others each serve a case of their own.
        student(QStringLiteral("20110301001"), QStringLiteral("Şule"), 2, 4);
        student(QStringLiteral("20120301003"), QStringLiteral("Işıl"), 1, 1);
        // Same department and class as the first student but with status "S": if the status filter
        // were lost, this number would appear in the runs for every class and for the second
        // class.
        student(QStringLiteral("20110301004"), QStringLiteral("Gitti"), 2, 4, QStringLiteral("S"));
        // A preparatory student has class 0 and semester 0; the "H" is what tells the certificate
        // so.
        student(QStringLiteral("20110301005"), QStringLiteral("Hande"), 0, 0, QStringLiteral("K"), QStringLiteral("H"));
        // In the old department 9 and with the earliest year of the code. Sorting by year first
        // would put this student at the top of the run, sorting by department first puts it at the
        // end.
        student(QStringLiteral("20100309002"), QStringLiteral("Eski"), 2, 3);
        // A second-class student of the same unit under code 0302, there to be left out of a run
        // for 0301.
        student(QStringLiteral("20100302001"), QStringLiteral("Başka"), 2, 4);
        student(QStringLiteral("20100502001"), QStringLiteral("Kampüs"), 3, 6);
        student(QStringLiteral("20081001001"), QStringLiteral("Uzun"), 5, 10);
        // Both graduate students have an ordinary class and semester too, so the tests can see
        // that the level, D or Y, is printed in their place.
        student(QStringLiteral("20115101001"), QStringLiteral("Doktor"), 1, 2, QStringLiteral("K"), QStringLiteral("D"));
        student(QStringLiteral("20125101002"), QStringLiteral("Yüksek"), 1, 1, QStringLiteral("K"), QStringLiteral("Y"));
    }
    void cleanup() { h.reset(); }

    // A value the query cannot take gives the message and builds nothing.
    void selectionCheck_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("number good") << byNo << "20110301001" << "";
        // Blanks around the number are accepted, and the student is still found with them.
        QTest::newRow("number with blanks") << byNo << " 20110301001 " << "";
        QTest::newRow("number short") << byNo << "2011030100" << ogrnoMessage;
        // The letter O stands where a zero belongs. The value has the full 11 characters, so a
        // check of the length alone would let it through.
        QTest::newRow("number letters") << byNo << "2011O301001" << ogrnoMessage;
        // Also exactly 11 characters, with quotes inside: it must be stopped for its content
        // before it reaches the query.
        QTest::newRow("number quote") << byNo << "2011'OR'1=1" << ogrnoMessage;
        QTest::newRow("number empty") << byNo << "" << "Alanları boş geçmeyiniz...";
        QTest::newRow("department good") << byDept << "0301" << "";
        QTest::newRow("department short") << byDept << "301" << deptMessage;
        QTest::newRow("department letters") << byDept << "03AB" << deptMessage;
        QTest::newRow("department quote") << byDept << "03'1" << deptMessage;
        // A valid student number is still wrong under the department choice, so the check has to
        // follow the choice and not accept either form.
        QTest::newRow("department number") << byDept << "20110301001" << deptMessage;
        // Blanks alone count as an empty field and give the message for empty fields, not the one
        // about four digits.
        QTest::newRow("department empty") << byDept << "   " << "Alanları boş geçmeyiniz...";
    }
    void selectionCheck()
    {
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QString focus;
        // The check is called by itself first and through the build afterwards. Both must give the
        // same text, and an empty text means that the value is accepted.
        QCOMPARE(ogrBelgeCheck(h->ctx, values(choice, typed), &focus), message);
        report::Outcome outcome;
        QString refusal;
        const report::Document doc = build(values(choice, typed), &outcome, &refusal);
        if (message.isEmpty()) {
            QCOMPARE(outcome, report::Outcome::Built);
            QVERIFY(doc.pageCount() > 0);
        } else {
            // The focus is looked at only on a refusal, where it names the field the user has to
            // correct.
            QCOMPARE(focus, QStringLiteral("SCR:BILGI"));
            QCOMPARE(outcome, report::Outcome::Refused);
            QCOMPARE(refusal, message);
            QVERIFY(doc.isEmpty());
        }
    }

    // Both languages under both issuing offices.
    void languagesAndOffices_data()
    {
        QTest::addColumn<int>("sec");
        QTest::addColumn<int>("dil");
        QTest::addColumn<QStringList>("expected"); // BASLIK SAYI SEKRETER YETKILI BILGI BIRADI BOLADI
        // With the unit as issuer, the heading is the unit's name with the secretary's office
        // added, and the document number and signatory come from the unit's row.
        QTest::newRow("unit, Turkish") << 2 << 1
            << QStringList{"Mühendislik Fakültesi SEKRETERLİĞİ", "B.30.3/302", "Ayşe DEMİR", "Fakülte Sekreteri",
                           "Yukarıda açık kimliği yazılı öğrenci Fakültemizde öğrenim görmektedir.", "Mühendislik Fakültesi",
                           "Bilgisayar Mühendisliği"};
        // With the office as issuer the document number is blank, although unit 0 has one in its
        // row. The statement still speaks of the faculty, because it follows the student's unit
        // and not the issuer.
        QTest::newRow("office, Turkish") << 1 << 1
            << QStringList{"ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI", "", "Nermin KARATAŞ", "Öğrenci İşleri Daire Başkanı V.",
                           "Yukarıda açık kimliği yazılı öğrenci Fakültemizde öğrenim görmektedir.", "Mühendislik Fakültesi",
                           "Bilgisayar Mühendisliği"};
        // The English form has no heading from the unit, hence the empty first entry; names of
        // unit and department come from their English columns.
        QTest::newRow("unit, English") << 2 << 2
            << QStringList{"", "B.30.3/302", "Ayşe DEMİR", "Secretary of Faculty", "Above mentioned student is registered in our faculty.",
                           "Faculty of Engineering", "Computer Engineering"};
        QTest::newRow("office, English") << 1 << 2
            << QStringList{"", "", "Nermin KARATAŞ", "Head of Registrar's Office",
                           "Above mentioned student is registered in our faculty.", "Faculty of Engineering", "Computer Engineering"};
    }
    void languagesAndOffices()
    {
        QFETCH(int, sec);
        QFETCH(int, dil);
        QFETCH(QStringList, expected);
        const report::Document doc = build(values(byNo, QStringLiteral("20110301001"), sec, dil));
        QCOMPARE(doc.pageCount(), 1);
        const QStringList fields = {"RPT:BASLIK", "RPT:SAYI", "RPT:SEKRETER", "RPT:YETKILI", "RPT:BILGI", "RPT:BIRADI", "RPT:BOLADI"};
        QStringList got;
        // value(0) gives an empty text when the field isn't on the page at all, so an empty entry
        // in the expected list covers both a blank field and an absent one.
        for (const QString &f : fields)
            got << doc.texts(f).value(0);
        QCOMPARE(got, expected);
        const bool english = dil == 2;
        // Each fixed title must be there in its own language and absent in the other, which also
        // catches a page that mixes both layouts.
        QCOMPARE(doc.texts().contains(QStringLiteral("ÖĞRENİM BELGESİ")), !english);
        QCOMPARE(doc.texts().contains(QStringLiteral("CERTIFICATE OF EDUCATION")), english);
        // The English certificate carries no place line and no national identity number.
        QCOMPARE(doc.texts(QStringLiteral("RPT:SEHIR")), english ? QStringList() : QStringList{"BELORAN"});
        // The stored number has 14 digits and only the first 11 are printed.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TCKIMLIKNO")), english ? QStringList() : QStringList{"12345678901"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{"20110301001"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SOYAD")), QStringList{"ÇELİKKANATLIOĞLU YIL"}); // cut to 20
        QCOMPARE(doc.texts(QStringLiteral("RPT:VERYER")), QStringList{"Askerlik şubesine"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:TARIH")), QStringList{h->ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy"))});
    }

    // Without the office's row the office's signatory stays blank.
    void officeWithoutItsRow()
    {
        // init() has already added the office's row, so it is taken away here, for this test only.
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.FAKULTE1 WHERE BIRKODU = 0")).ok());
        const report::Document doc = build(values(byNo, QStringLiteral("20110301001"), 1, 1));
        // One empty text means that the field is on the page but blank; an empty list would mean
        // that it isn't printed. The title below stays because it doesn't depend on the row.
        QCOMPARE(doc.texts(QStringLiteral("RPT:SEKRETER")), QStringList{QString()});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YETKILI")), QStringList{"Öğrenci İşleri Daire Başkanı V."});
    }

    // Class texts: preparatory, a tenth semester, the graduate school's levels; the
    // statement and title by unit type; the place line of unit 5.
    void studentKinds_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("dil");
        QTest::addColumn<QStringList>("expected"); // OGRSNF1 OGRSNF YARIYIL BILGI YETKILI SEHIR
        // In Turkish, class and semester share one field, OGRSNF1, and the two separate fields
        // stay empty. In English it is the reverse.
        QTest::newRow("preparatory, Turkish") << "20110301005" << 1
            << QStringList{"Hazırlık", "", "", "Yukarıda açık kimliği yazılı öğrenci Fakültemizde öğrenim görmektedir.",
                           "Fakülte Sekreteri", "BELORAN"};
        // The English form prints the letter H as the class and the stored semester 0 beside it,
        // with no word for the preparatory class.
        QTest::newRow("preparatory, English") << "20110301005" << 2
            << QStringList{"", "H", "0", "Above mentioned student is registered in our faculty.", "Secretary of Faculty", ""};
        // Class 5 and semester 10 print as "5/10"; the two-digit semester shows that the field has
        // room for it.
        QTest::newRow("tenth semester, Turkish") << "20081001001" << 1
            << QStringList{"5/10", "", "", "Yukarıda açık kimliği yazılı öğrenci Yüksekokulumuzda öğrenim görmektedir.",
                           "Yüksekokul Sekreteri", "BELORAN"};
        QTest::newRow("tenth semester, English") << "20081001001" << 2
            << QStringList{"", "5", "10", "Above mentioned student is registered in our vocational school.", "Secretary of the School", ""};
        // The student is in class 1, semester 2, but the level replaces "1/2".
        QTest::newRow("doctorate, Turkish") << "20115101001" << 1
            << QStringList{"Doktora", "", "", "Yukarıda açık kimliği yazılı öğrenci Enstitümüzde öğrenim görmektedir.",
                           "Enstitü Sekreteri", "BELORAN"};
        QTest::newRow("master's, Turkish") << "20125101002" << 1
            << QStringList{"Yüksek Lisans", "", "", "Yukarıda açık kimliği yazılı öğrenci Enstitümüzde öğrenim görmektedir.",
                           "Enstitü Sekreteri", "BELORAN"};
        // In English the graduate student's class and semester both stay blank, and no level is
        // printed in their place.
        QTest::newRow("graduate school, English") << "20115101001" << 2
            << QStringList{"", "", "", "Above mentioned student is registered in our vocational school.", "Secretary of the School", ""};
        // The only row of unit 5, and so the only one with the other campus's city.
        QTest::newRow("second campus") << "20100502001" << 1
            << QStringList{"3/6", "", "", "Yukarıda açık kimliği yazılı öğrenci Fakültemizde öğrenim görmektedir.",
                           "Fakülte Sekreteri", "KARADERE"};
    }
    void studentKinds()
    {
        QFETCH(QString, number);
        QFETCH(int, dil);
        QFETCH(QStringList, expected);
        const report::Document doc = build(values(byNo, number, 2, dil));
        QCOMPARE(doc.pageCount(), 1);
        QStringList got;
        for (const char *f : {"RPT:OGRSNF1", "RPT:OGRSNF", "RPT:YARIYIL", "RPT:BILGI", "RPT:YETKILI", "RPT:SEHIR"})
            got << doc.texts(QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
    }

    // The unit rule through the equivalence code: refused without a message, nothing built.
    void unitRule_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own unit by number") << 3 << byNo << "20110301001" << true;
        QTest::newRow("other unit by number") << 5 << byNo << "20110301001" << false;
        // The student is in department 9, whose code 0301 leads to unit 3, so a user of unit 3 may
        // print.
        QTest::newRow("old department mapped to the own unit") << 3 << byNo << "20100309002" << true;
        QTest::newRow("own unit by department") << 3 << byDept << "0301" << true;
        QTest::newRow("other unit by department") << 5 << byDept << "0301" << false;
        // The number itself points to unit 3, the user's own, yet it is refused: department 99 has
        // no row, so there is no equivalence code to judge by.
        QTest::newRow("department without a row") << 3 << byNo << "20110399001" << false;
        // An allowed row must also produce a page, so the code needs a registered student; 0502
        // has one, 20100502001.
        QTest::newRow("every unit") << 0 << byDept << "0502" << true;
    }
    void unitRule()
    {
        QFETCH(int, userUnit);
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        h->ctx.kul.BIRKODU = userUnit;
        report::Outcome outcome;
        QString refusal;
        const report::Document doc = build(values(choice, typed), &outcome, &refusal);
        QCOMPARE(outcome, allowed ? report::Outcome::Built : report::Outcome::Refused);
        // The empty refusal tells this case apart from a failed selection check, which ends in the
        // same outcome but carries a message.
        QCOMPARE(refusal, QString());
        QCOMPARE(doc.isEmpty(), !allowed);
        QVERIFY(h->ui.texts().isEmpty());
    }

    // Only registered students: a deregistered one gets no certificate.
    void onlyRegistered()
    {
        report::Outcome outcome;
        const report::Document doc = build(values(byNo, QStringLiteral("20110301004")), &outcome);
        // Finding nobody isn't a refusal: the selection was valid, so the outcome is Built with an
        // empty document.
        QCOMPARE(outcome, report::Outcome::Built);
        QVERIFY(doc.isEmpty());
    }

    // A department run covers every department of the code, by department, year and
    // sequence, and prints the code's own unit and department; a class narrows it.
    void departmentRun_data()
    {
        QTest::addColumn<int>("sinif");
        QTest::addColumn<QStringList>("numbers");
        // Department 1 comes first, with 2011/001, 2011/005 and 2012/003, then department 9 with
        // its student of 2010. 20110301004 is missing because of its status.
        QTest::newRow("every class") << 0 << QStringList{"20110301001", "20110301005", "20120301003", "20100309002"};
        // Class 2 drops 20110301005, who has class 0, and 20120301003, who has class 1.
        QTest::newRow("second class") << 2 << QStringList{"20110301001", "20100309002"};
        QTest::newRow("a class nobody is in") << 4 << QStringList{};
    }
    void departmentRun()
    {
        QFETCH(int, sinif);
        QFETCH(QStringList, numbers);
        const report::Document doc = build(values(byDept, QStringLiteral("0301"), 2, 1, sinif));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        QCOMPARE(doc.pageCount(), int(numbers.size()));
        // The student of department 9 gets the name of department 1 as well, not the old
        // department's own name.
        for (const QString &name : doc.texts(QStringLiteral("RPT:BOLADI")))
            QCOMPARE(name, QStringLiteral("Bilgisayar Mühendisliği"));
        // The run leaves the number of certificates in the shared print range; for an empty run
        // that is 0.
        QCOMPARE(h->ctx.printRange.I, int(numbers.size()));
    }

    // A photo is printed when the student has one; otherwise the frame stays empty.
    void photos()
    {
        // A folder of its own; the photo is named with its extension in lower case.
        QTemporaryDir dir;
        h->ctx.settings.photoFolder = dir.path();
        // Photos are kept in a folder for the year of the number, so 20110301001.jpg goes under
        // 2011. The folder is made first, as saving an image doesn't create it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2011")));
        QVERIFY(demo::demoPhoto(QStringLiteral("ŞÇ"), 1).save(dir.filePath(QStringLiteral("2011/20110301001.jpg")), "JPG"));
        // Class 2 of code 0301 has two students, and only one of them has a photo here. Both get a
        // page, and the missing photo gives no message.
        const report::Document doc = build(values(byDept, QStringLiteral("0301"), 2, 1, 2));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(photoFiles(doc), QStringList{"20110301001.jpg"}); // 20100309002 has none
        QVERIFY(h->ui.texts().isEmpty());
    }

    void equivalenceDepartmentsInOrder()
    {
        QList<DepartmentRow> rows;
        QVERIFY(equivalenceDepartments(h->ctx, QStringLiteral("0301"), &rows).ok());
        QStringList got;
        for (const DepartmentRow &d : rows)
            got << QStringLiteral("%1/%2 %3").arg(d.unit).arg(d.dept).arg(d.name);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // arguments of the macro.
        QCOMPARE(got, (QStringList{"3/1 Bilgisayar Mühendisliği", "3/9 Bilgisayar Müh. (eski)"}));
        // A malformed code isn't a database error: the status stays good. The list still held two
        // rows from the call before, so it must also be emptied.
        QVERIFY(equivalenceDepartments(h->ctx, QStringLiteral("03'1"), &rows).ok());
        QVERIFY(rows.isEmpty());
    }

    // The window from the frame's procedure: the check stops "KABUL" on the field; the reason
    // typed is printed whole up to its column's width.
    void windowChecksTheNumber()
    {
        // The procedures must be registered before OGRBELGE can be called by name.
        registerModules();
        // Stays false if the handler doesn't run or leaves early, so the test can't pass without
        // the window having been seen.
        bool checked = false;
        const QString reason = QStringLiteral("Askerlik şubesine ve burs başvurusu için"); // 40 characters
        QCOMPARE(reason.size(), 40);
        // The handler works the open window while the procedure call below is still running. It
        // holds the local variables by reference, so it is of use only within this test.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            auto *choice = find<QComboBox>(d, QStringLiteral("SEC:SECIM"));
            if (!choice || choice->currentText() != byNo || choice->count() != 2)
                return 0;
            // The fixed note under the fields.
            bool noted = false;
            // isVisibleTo() asks whether the label would show together with the window, so the
            // answer doesn't depend on the window being on screen.
            for (const QLabel *l : d->findChildren<QLabel *>())
                noted = noted || (l->text() == QStringLiteral("Not: Sınıfı boş geçerseniz tüm kayıtları görebilirsiniz") && l->isVisibleTo(d));
            if (!noted)
                return 0;
            // Ten digits instead of eleven: the first click must leave the window without outcome
            // and without document.
            retype(d, QStringLiteral("SCR:BILGI"), QStringLiteral("2011030100"));
            click(d, QStringLiteral("BKABUL"));
            checked = w->outcome() == report::Outcome::None && w->document() == nullptr;
            retype(d, QStringLiteral("SCR:BILGI"), QStringLiteral("20110301001"));
            // The reason holds as much as its printed column: forty characters, none lost.
            retype(d, QStringLiteral("SCR:VERYER"), reason + QStringLiteral("XYZ"));
            click(d, QStringLiteral("BKABUL"));
            // The field received 43 characters, and the printed text must be exactly the first 40.
            checked = checked && w->outcome() == report::Outcome::Built && w->document()->pageCount() == 1
                      && w->document()->texts(QStringLiteral("RPT:VERYER")) == QStringList{reason};
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("OGRBELGE")));
        QVERIFY(checked);
        // A single message, from the first click; the successful second one adds none.
        QCOMPARE(h->ui.texts(), QStringList{ogrnoMessage});
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its generated code
// has to be included here, after the class.
QTEST_MAIN(TestOgrBelge)
#include "test_ogrbelge.moc"
