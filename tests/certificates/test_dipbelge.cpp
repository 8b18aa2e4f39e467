// The diploma inquiry: the request and reply texts per issuing office and unit type, the
// date by selection, the school and its province from the high-school code, the
// department run with class and entry year, and the checks of what was typed.

#include "certificates/dipbelge.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {
// Builds diploma inquiry letters from a seeded database and compares their fields and running text
// with expected wording. The two selection texts, by number and by department, go with the typed
// values into a value map; the report is built from it and the named fields are read back from the
// document. The seeded students differ in class, status, entry year and school code, and the page
// counts and blank lines expected below rest on these differences. A change to the seed therefore
// means checking the expectations of the department run again.
const QString byNo = QString::fromUtf16(diplomaByNumber);
const QString byDept = QString::fromUtf16(diplomaByDepartment);

// The default sec of 2 asks for the letter of the student's own unit, 1 for that of the student
// affairs office. An empty class and year 0 set no filter: department 0301 gives three pages with
// them and one page with "H" and 2010.
report::Values values(const QString &choice, const QString &typed, int sec = 2, const QString &cls = {}, int year = 0)
{
    return {{QStringLiteral("SEC:SECIM"), choice}, {QStringLiteral("SCR:BILGI"), typed}, {QStringLiteral("SCR:SEC"), sec},
            {QStringLiteral("SCR:SINIF"), cls},    {QStringLiteral("SCR:KAYYIL"), year}};
}
} // namespace

class TestDipBelge : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Works on a record made from the table's description and sets only the given columns. The
    // status text is shown on failure, and the failed check leaves just this helper.
    void insert(const QString &table, const QVariantMap &values)
    {
        db::Record r(h->db->table(table));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // The number must be a valid one, as the result of parse is dereferenced directly. Each
    // student is called Can Er, which is why the expected letters can hold the name as fixed text.
    void student(const QString &number, int sinif, const QString &status, const QString &school)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Can")).set(QStringLiteral("OGRSOY"), QStringLiteral("Er")).set(QStringLiteral("OGRSTA"), status)
            .set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("OKULKODU"), school).set(QStringLiteral("BABAADI"), QStringLiteral("Hasan"))
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    // A failed status is only logged and the document still returned, so a test notices a failure
    // through the missing pages or texts. The outcome is passed on for tests that must tell a
    // refusal from an empty result.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, dipBelgeDef(), v, &st, {}, outcome);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }
    // Takes the field's first text and turns line breaks into spaces, so the expected letters need
    // not know where the report wraps its lines. A field that does not occur gives an empty
    // string.
    static QString flat(const report::Document &doc, const char *field)
    {
        return doc.texts(QString::fromLatin1(field)).value(0).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
        // Two cities are set so the place line shows which one was chosen: KARADERE is expected
        // for a letter of unit 5 and BELORAN in the other cases.
        h->ctx.settings.documents.universityCity = QStringLiteral("BELORAN");
        h->ctx.settings.documents.campusCityUnit5 = QStringLiteral("KARADERE");
        // Secretary and document number contain the unit code, so "Sekreter 3" or "S-3" in a
        // letter proves which unit's row was read. The type letter decides the signatory's title
        // and the word for the unit.
        auto unit = [&](int code, const char *name, const char *type) {
            insert(QStringLiteral("ogr.FAKULTE1"), {{"BIRKODU", code}, {"BIRADI", QString::fromUtf8(name)}, {"OTIP", QString::fromLatin1(type)},
                                                    {"SEKRETER", QStringLiteral("Sekreter %1").arg(code)}, {"SAYI", QStringLiteral("S-%1").arg(code)}});
        };
        // Unit 0 is the student affairs office itself: its secretary signs when sec is 1. Its
        // "S-0" is not printed there, as the office case expects an empty number.
        unit(0, "Öğrenci İşleri", "");
        unit(3, "Mühendislik Fakültesi", "F");
        unit(5, "Teknik Yüksekokul", "Y");
        unit(51, "Fen Bilimleri Enstitüsü", "E");
        auto dept = [&](int u, int d, const char *name, const char *esd) {
            insert(QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", u}, {"BOLKOD", d}, {"BOLADI", QString::fromUtf8(name)}, {"ESDBLKD", QString::fromLatin1(esd)}});
        };
        dept(3, 1, "Bilgisayar Mühendisliği", "0301");
        dept(5, 1, "Makine", "0501");
        dept(51, 1, "Fizik", "5101");
        // The province is found by the first two digits of the school code. 06999999 has no school
        // row but still gives ANKARA.
        insert(QStringLiteral("ogr.ILLER1"), {{"ILKODU", QStringLiteral("06")}, {"ILADI", QStringLiteral("ANKARA")}});
        insert(QStringLiteral("ogr.LISE1"), {{"LISEKODU", QStringLiteral("06010203")}, {"LISEADI", QStringLiteral("ANKARA FEN LİSESİ")}});
        student(QStringLiteral("20100301001"), 2, QStringLiteral("K"), QStringLiteral("06010203"));
        // The school code has no row in ogr.LISE1, so this student's school heading stays blank in
        // the department run.
        student(QStringLiteral("20100301002"), 0, QStringLiteral("K"), QStringLiteral("06999999"));
        student(QStringLiteral("20110301003"), 0, QStringLiteral("K"), QStringLiteral("06010203"));
        // Status "S" keeps this student out of the department run, which prints three of the four
        // students of 0301.
        student(QStringLiteral("20100301004"), 0, QStringLiteral("S"), QStringLiteral("06010203"));
        student(QStringLiteral("20100501001"), 1, QStringLiteral("K"), QStringLiteral("34000001"));
        student(QStringLiteral("20115101001"), 1, QStringLiteral("K"), QStringLiteral("06010203"));
    }
    void cleanup() { h.reset(); }

    void texts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("sec");
        QTest::addColumn<QStringList>("expected"); // BASLIK BASLIK4 SAYI SEKRETER YETKILI SEHIR
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reply");
        // The letters are put together from shared pieces around the student number: the opening
        // differs per unit type, req and end stay the same, and the last words of the request name
        // the office that wants the reply.
        const QString req = QStringLiteral(" öğrenci numarası ile kayıt yaptıran aşağıda açık kimliği ve diploma bilgileri belirtilen Can "
                                           "Er'ın Okulunuz mezunlarından olup olmadığı ile diploma bilgilerinin kayıtlarınızdan kontrol "
                                           "edilip, aşağıdaki belgenin onaylanarak ");
        const QString end = QStringLiteral(" numaralı öğrencisi Can Er Okulumuzdan ............... numaralı diploma ile ..../..../........ "
                                           "tarihinde mezun olmuştur.");
        const QString ilgi = QStringLiteral("          İlgi yazınızla açık kimliği ve diploma bilgileri bildirilen, ");
        // The student affairs office writes to the school about a student of any unit, so unit and
        // department are spelled out in both texts.
        QTest::newRow("office") << "20100301001" << 1
            << QStringList{"ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI", "ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞINA", "", "Sekreter 0",
                           "Öğrenci İşleri Daire Başkanı V.", "BELORAN"}
            << "          Üniversitemiz Mühendislik Fakültesi Bilgisayar Mühendisliği bölümüne 20100301001" + req +
                   "Başkanlığımıza gönderilmesini rica ederim."
            << ilgi + "Üniversiteniz Mühendislik Fakültesi Bilgisayar Mühendisliği bölümü 20100301001" + end;
        // The same student with sec 2: heading, number and secretary now come from unit 3, and the
        // text says just "Fakültemize" without naming the department.
        QTest::newRow("faculty") << "20100301001" << 2
            << QStringList{"Mühendislik Fakültesi SEKRETERLİĞİ", "Mühendislik Fakültesi SEKRETERLİĞİNE", "S-3", "Sekreter 3",
                           "Fakülte Sekreteri", "BELORAN"}
            << "          Fakültemize 20100301001" + req + "Sekreterliğimize gönderilmesini rica ederim."
            << ilgi + "Fakülteniz 20100301001" + end;
        QTest::newRow("school of unit 5") << "20100501001" << 2
            << QStringList{"Teknik Yüksekokul SEKRETERLİĞİ", "Teknik Yüksekokul SEKRETERLİĞİNE", "S-5", "Sekreter 5",
                           "Yüksekokul Sekreteri", "KARADERE"}
            << "          Yüksekokulumuza 20100501001" + req + "Sekreterliğimize gönderilmesini rica ederim."
            << ilgi + "Yüsekokulunuz 20100501001" + end;
        // Unit 51 has type E but shares the title and the unit words of type Y. Its city is the
        // general one, which shows that KARADERE goes with unit 5 and not with the type.
        QTest::newRow("graduate school") << "20115101001" << 2
            << QStringList{"Fen Bilimleri Enstitüsü SEKRETERLİĞİ", "Fen Bilimleri Enstitüsü SEKRETERLİĞİNE", "S-51", "Sekreter 51",
                           "Yüksekokul Sekreteri", "BELORAN"}
            << "          Yüksekokulumuza 20115101001" + req + "Sekreterliğimize gönderilmesini rica ederim."
            << ilgi + "Yüsekokulunuz 20115101001" + end;
    }
    void texts()
    {
        QFETCH(QString, number);
        QFETCH(int, sec);
        QFETCH(QStringList, expected);
        QFETCH(QString, request);
        QFETCH(QString, reply);
        const report::Document doc = build(values(byNo, number, sec));
        QCOMPARE(doc.pageCount(), 1);
        QStringList got;
        // The field names stand in the order of the expected column and must change together with
        // it. A field without a text yields an empty string and so matches an expected "".
        for (const char *f : {"RPT:BASLIK", "RPT:BASLIK4", "RPT:SAYI", "RPT:SEKRETER", "RPT:YETKILI", "RPT:SEHIR:2"})
            got << doc.texts(QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
        QCOMPARE(flat(doc, "RPT:TEXT"), request);
        QCOMPARE(flat(doc, "RPT:TEXT1"), reply);
        // Compared with the harness clock's date rather than the system's.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TARIH")), QStringList{h->ctx.clock.today().toString(QStringLiteral("dd/MM/yyyy"))});
    }

    // By department: no date, class and year; the school lines blank without its row.
    void departmentRun()
    {
        const report::Document all = build(values(byDept, QStringLiteral("0301")));
        QCOMPARE(all.pageCount(), 3); // the deregistered student gets none
        // Three empty entries, not an empty list: the date field is there on each page but has no
        // text.
        QCOMPARE(all.texts(QStringLiteral("RPT:TARIH")), (QStringList{"", "", ""}));
        QCOMPARE(all.texts(QStringLiteral("RPT:BASLIK3")), (QStringList{"ANKARA FEN LİSESİ MÜDÜRLÜĞÜNE", "", "ANKARA FEN LİSESİ MÜDÜRLÜĞÜNE"}));
        QCOMPARE(all.texts(QStringLiteral("RPT:BASLIK2")).value(0), QStringLiteral("ANKARA FEN LİSESİ MÜDÜRLÜĞÜ"));
        QCOMPARE(all.texts(QStringLiteral("RPT:ILADI")), (QStringList{"ANKARA", "ANKARA", "ANKARA"}));
        // "H" picks class 0. Of the three students printed above, 20100301001 is in class 2 and
        // 20110301003 entered in 2011, which leaves 20100301002 alone.
        const report::Document prep = build(values(byDept, QStringLiteral("0301"), 2, QStringLiteral("H"), 2010));
        QCOMPARE(flat(prep, "RPT:TEXT").contains(QStringLiteral("20100301002")), true);
        QCOMPARE(prep.pageCount(), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<bool>("refused");
        // The first four rows hold input that fails the checks: a condition or an unknown letter
        // as class, a number of ten digits, a quote in the department code. The last row is well
        // formed and merely belongs to another unit.
        QTest::newRow("class unquoted") << values(byDept, "0301", 2, "1 OR 1=1") << 0 << true;
        QTest::newRow("class letter") << values(byDept, "0301", 2, "X") << 0 << true;
        QTest::newRow("short number") << values(byNo, "2010030100") << 0 << true;
        QTest::newRow("department letters") << values(byDept, "03'1") << 0 << true;
        QTest::newRow("another unit") << values(byNo, "20100301001") << 5 << false;
    }
    void refusals()
    {
        QFETCH(report::Values, v);
        QFETCH(int, userUnit);
        QFETCH(bool, refused);
        h->ctx.kul.BIRKODU = userUnit;
        report::Outcome outcome;
        // The document is empty in each row, so only the outcome separates them: Refused for bad
        // input, Built when the input was fine but the user of unit 5 may not see a student of
        // unit 3.
        QVERIFY(build(v, &outcome).isEmpty());
        QCOMPARE(outcome, refused ? report::Outcome::Refused : report::Outcome::Built);
    }
};

QTEST_MAIN(TestDipBelge)
#include "test_dipbelge.moc"
