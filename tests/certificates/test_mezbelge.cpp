// The temporary graduation certificate: the number check, the failed-course check over the
// latest attempts and equivalences (retakes, exemption, blank result, replaced courses),
// the refusal with its count, the unit and department by the mapping date, the programme
// band, the signature block and sentence variants, and the unit rule.

#include "certificates/certificates.h"
#include "certificates/mezbelge.h"
#include "grading/gradetypes.h"
#include "procedures.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {

// The full text is compared, so any change of wording or of the digit count in the check has to be
// made here too.
const QString ogrnoMessage = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");
// Result texts as the SONUC column holds them; an empty result is written as QString() in the
// attempts instead.
const QString passed = QStringLiteral("GEÇTİ"), failed = QStringLiteral("KALDI"), exempt = QStringLiteral("MUAF");

// The defaults give an empty title and both boxes unticked, so a test passes only the values it
// varies. Every test that builds a report gets its screen values here.
report::Values values(const QString &ogrno, const QString &yetkili = {}, bool sekreter = false, bool onlisans = false)
{
    return {{QStringLiteral("SCR:OGRNO"), ogrno},
            {QStringLiteral("SCR:YETKILI"), yetkili},
            {QStringLiteral("SCR:SEKRETER"), sekreter},
            {QStringLiteral("SCR:ONLISANS"), onlisans}};
}

// One attempt: "0301101 20092 GEÇTİ".
struct Attempt {
    // Split into DBIRKOD, DBOLKOD and DKOD by CourseCode when the row is inserted; attempts with
    // the same code are retakes of one course.
    QString code;
    // Stored as AKTYIL and DONEM; together they decide which attempt of a course is the latest.
    int year, term;
    // An empty text stands for a course without a result yet, which the certificate counts as
    // failed.
    QString sonuc;
};

} // namespace

// Qt Test runs init and cleanup around every data row, so each row starts from the same seeded
// students. The private helpers insert one kind of row each, and build runs the report that the
// slots then inspect.
class TestMezBelge : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A failed insert marks the test as failed but by default returns only from this helper, so
    // the caller still goes on to its next row.
    void add(const db::Record &r)
    {
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // The secretary, the head and the number are derived from the code so that a result shows
    // which unit it came from: code 3 gives "Sekreter 3" and "B.30.3/302", the number
    // unitAndDepartment expects.
    void unit(int code, const QString &name, const QString &type)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name).set(QStringLiteral("OTIP"), type)
            .set(QStringLiteral("SEKRETER"), QStringLiteral("Sekreter %1").arg(code))
            .set(QStringLiteral("DEKMUD"), QStringLiteral("Prof. Dr. Başkan %1").arg(code))
            .set(QStringLiteral("SAYI"), QStringLiteral("B.30.%1/302").arg(code));
        add(r);
    }
    // Here esd is the four-digit unit and department code kept in ESDBLKD, for example "0302" for
    // department 3/2.
    void department(int u, int d, const QString &name, const QString &esd, const QString &degree = {})
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("ESDBLKD"), esd);
        add(r);
        // Without a degree no UNVAN1 row is written at all; department 12/1 relies on this for the
        // sentence with a missing title.
        if (!degree.isEmpty()) {
            db::Record t = grading::blankRecord(*h->db, QStringLiteral("ogr.UNVAN1"));
            t.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("UNVAN"), degree);
            add(t);
        }
    }
    // Inserts the identity row first and then one course row per attempt. Father's name, surname
    // and birth data are the same for everyone, so the expected sentences differ only in the
    // values passed in.
    void student(const QString &number, const QString &first, const QString &sex, const QDate &meztar = {}, int okulno = 0,
                 const QList<Attempt> &attempts = {})
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KIMLIK1"));
        // The number must be one that parses, as the result is dereferenced at once. 20070301003
        // becomes year 2007, unit 3, department 1 and sequence number 3.
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), QStringLiteral("GÜNEŞ"))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRCINS"), sex)
            .set(QStringLiteral("BABAADI"), QStringLiteral("Ömer")).set(QStringLiteral("ANAADI"), QStringLiteral("Ayşe"))
            .set(QStringLiteral("DOGYERAD"), QStringLiteral("Afyonkarahisar Merkez")).set(QStringLiteral("DOGTAR"), QDate(1988, 3, 4))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")).set(QStringLiteral("OKULNO"), okulno);
        // An invalid date leaves MEZTAR as the blank record has it, which is how the student
        // without a graduation date is made.
        if (meztar.isValid())
            r.set(QStringLiteral("MEZTAR"), meztar);
        add(r);
        for (const Attempt &a : attempts) {
            // The course row repeats the student's key, so the report can find the attempts by his
            // number.
            db::Record c = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSALMA1"));
            StudentNumber::parse(number)->into(c);
            const CourseCode code = CourseCode::fromTextLenient(a.code);
            c.set(QStringLiteral("DBIRKOD"), code.DBIRKOD).set(QStringLiteral("DBOLKOD"), code.DBOLKOD).set(QStringLiteral("DKOD"), code.DKOD)
                .set(QStringLiteral("AKTYIL"), a.year).set(QStringLiteral("DONEM"), a.term).set(QStringLiteral("SONUC"), a.sonuc)
                .set(QStringLiteral("ILKDUR"), QStringLiteral("I"));
            add(c);
        }
    }
    // The direction matters: code is the course being replaced and other the one that stands in
    // for it. Swapped arguments would drop the wrong course from the failed count.
    void equivalence(const QString &code, const QString &other)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.ESDEGER1"));
        const CourseCode c = CourseCode::fromTextLenient(code), e = CourseCode::fromTextLenient(other);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("EDBIRKOD"), e.DBIRKOD).set(QStringLiteral("EDBOLKOD"), e.DBOLKOD).set(QStringLiteral("EDKOD"), e.DKOD)
            .set(QStringLiteral("AKTYIL"), 2009).set(QStringLiteral("DONEM"), 1);
        add(r);
    }

    // Goes through buildReport as a whole, so the number check, the refusals and the layout are
    // all exercised. Tests that look only at the pages may leave out outcome and refusal.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, mezBelgeDef(), v, &st, {}, outcome, refusal);
        // A database error is only logged here; the caller's comparison of outcome, pages or texts
        // has to fail the test.
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // With unit 0 the user gets certificates of units 3, 4, 10 and 12 alike, and even of a
        // department without a row. Only unitRule sets another unit.
        h->ctx.kul.BIRKODU = 0;
        // The two cities differ, so a certificate that took the campus city by mistake would fail
        // the RPT:SEHIR comparison.
        h->ctx.settings.documents.universityCity = QStringLiteral("BELORAN");
        h->ctx.settings.documents.campusCityUnit5 = QStringLiteral("KARADERE");
        // The type letter steers the wording: F and Y give "lisans" and "bölümünden", M gives
        // "önlisans" and "programından".
        unit(3, QStringLiteral("Mühendislik Fakültesi"), QStringLiteral("F"));
        unit(4, QStringLiteral("Teknik Eğitim Fakültesi"), QStringLiteral("F"));
        unit(10, QStringLiteral("Meslek Yüksekokulu"), QStringLiteral("M"));
        unit(12, QStringLiteral("Turizm Yüksekokulu"), QStringLiteral("Y"));
        department(3, 1, QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("0301"), QStringLiteral("Mühendis"));
        department(3, 2, QStringLiteral("Yazılım Programı"), QStringLiteral("0302"), QStringLiteral("Yazılımcı"));
        // Carries the same code 0301 as department 3/1, yet a graduate from before the mapping
        // date must still be printed under unit 4.
        department(4, 1, QStringLiteral("Bilgisayar Öğretmenliği"), QStringLiteral("0301"), QStringLiteral("Öğretmen"));
        department(10, 1, QStringLiteral("Elektronik"), QStringLiteral("1001"), QStringLiteral("Tekniker"));
        department(12, 1, QStringLiteral("Otelcilik"), QStringLiteral("1201"));
        // Department 4/1 is printed as 0301 from 01/09/2010 on.
        db::Record e = grading::blankRecord(*h->db, QStringLiteral("ogr.ESDBOL2"));
        // The mapping holds from UYGTAR on, that day included. For department 4/1 a graduation on
        // 30/06/2010 stays with unit 4, one on 01/09/2010 moves to unit 3.
        e.set(QStringLiteral("BIRKOD"), 4).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("ESDBLKD"), QStringLiteral("0301"))
            .set(QStringLiteral("UYGTAR"), QDate(2010, 9, 1));
        add(e);
        // 0301105 is replaced by 0301205; the attempts of Zeynep and Deniz depend on this pair.
        equivalence(QStringLiteral("0301105"), QStringLiteral("0301205"));

        const QDate june(2011, 6, 30);
        // Every course passed; a failed first attempt passed later; an exemption.
        student(QStringLiteral("20070301001"), QStringLiteral("Ali"), QStringLiteral("E"), june, 0,
                {{"0301101", 2007, 1, passed}, {"0301102", 2007, 1, failed}, {"0301102", 2008, 1, passed},
                 {"0301103", 2008, 2, exempt}});
        // Passed first, failed on a later retake; a course of the current term without a result.
        student(QStringLiteral("20070301002"), QStringLiteral("Veli"), QStringLiteral("E"), june, 0,
                {{"0301101", 2007, 1, passed}, {"0301101", 2009, 1, failed}, {"0301104", 2010, 2, QString()}});
        // A failed course replaced by a passed equivalent: none left.
        student(QStringLiteral("20070301003"), QStringLiteral("Zeynep"), QStringLiteral("K"), june, 0,
                {{"0301105", 2007, 1, failed}, {"0301205", 2008, 1, passed}});
        // The same, but the equivalent failed too: it counts, the replaced one does not.
        student(QStringLiteral("20070301004"), QStringLiteral("Deniz"), QStringLiteral("X"), june, 0,
                {{"0301105", 2007, 1, failed}, {"0301205", 2008, 1, QStringLiteral("ALAMA")}}); // "ALAMADI" in a column of five
        // A programme run under another department of the unit.
        student(QStringLiteral("20070302001"), QStringLiteral("Programlı"), QStringLiteral("K"), june, 1,
                {{"0302101", 2007, 1, passed}});
        // Old department graduated before / after its mapping, and without a graduation date.
        student(QStringLiteral("20060401001"), QStringLiteral("Önce"), QStringLiteral("E"), QDate(2010, 6, 30));
        // Exactly the mapping date, so a strict comparison with UYGTAR would print unit 4 and
        // fail.
        student(QStringLiteral("20060401002"), QStringLiteral("Sonra"), QStringLiteral("E"), QDate(2010, 9, 1));
        // Without a date the mapping applies as well, so this student is printed under unit 3.
        student(QStringLiteral("20060401003"), QStringLiteral("Tarihsiz"), QStringLiteral("E"));
        // No attempts are given, so the failed count is zero and the certificate is built; the
        // unit's type M brings the two-year wording.
        student(QStringLiteral("20081001001"), QStringLiteral("Meslek"), QStringLiteral("K"), june);
        student(QStringLiteral("20081201001"), QStringLiteral("Turizm"), QStringLiteral("K"), june);
        // A department without a row.
        student(QStringLiteral("20080399001"), QStringLiteral("Yok"), QStringLiteral("K"), june);
    }
    // Nothing may reach the next row: init inserts the same keys again, and some tests change the
    // data or the user's unit.
    void cleanup() { h.reset(); }

    // A number the reads cannot take gives the message and builds nothing.
    void numberCheck_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty message means the number is accepted.
        QTest::addColumn<QString>("message");
        QTest::newRow("good") << "20070301001" << "";
        // Ten digits, one too few.
        QTest::newRow("short") << "2007030100" << ogrnoMessage;
        // The fifth character is the letter O, not a zero. The text has eleven characters, so a
        // check of the length alone would let it through.
        QTest::newRow("letters") << "2007O301001" << ogrnoMessage;
        // Also eleven characters long, so only the check for digits turns it away.
        QTest::newRow("quote") << "2007'OR'1=1" << ogrnoMessage;
        // A single blank counts as an empty field and gets its own message, not the one about
        // eleven digits.
        QTest::newRow("empty") << " " << "Alanları boş geçmeyiniz...";
    }
    void numberCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QString focus;
        // The check is called directly first and then through the report, to show that both give
        // the same message.
        QCOMPARE(mezBelgeCheck(h->ctx, values(typed), &focus), message);
        report::Outcome outcome;
        QString refusal;
        const report::Document doc = build(values(typed), &outcome, &refusal);
        if (message.isEmpty()) {
            QCOMPARE(outcome, report::Outcome::Built);
            QCOMPARE(doc.pageCount(), 1);
        } else {
            // On a refusal the check also names the field to return to.
            QCOMPARE(focus, QStringLiteral("SCR:OGRNO"));
            QCOMPARE(outcome, report::Outcome::Refused);
            QCOMPARE(refusal, message);
            QVERIFY(doc.isEmpty());
        }
    }

    // The latest attempt of each course counts, a replaced course does not, a blank result
    // counts as failed; a refusal names the student and the count.
    void failedCourses_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        // 0301102 was failed in 2007 and passed in 2008, so the later result counts; the exempt
        // course is not counted as failed either.
        QTest::newRow("retake passed, exemption") << "20070301001" << "";
        // Two courses count: 0301101, passed in 2007 but failed in 2009, and 0301104, which has no
        // result.
        QTest::newRow("retake failed, blank result")
            << "20070301002" << "Veli GÜNEŞ'e Geçici Mezuniyet Belgesi veremezsiniz.Başarısız Ders Sayısı :2";
        // 0301105 stays failed in its own row, but its equivalent 0301205 was passed, so the count
        // is zero.
        QTest::newRow("replaced by a passed equivalent") << "20070301003" << "";
        // The count is one, not two: the replaced 0301105 drops out and 0301205 remains. Its
        // result "ALAMA" is not "KALDI" and still counts as failed.
        QTest::newRow("equivalent failed")
            << "20070301004" << "Deniz GÜNEŞ'e Geçici Mezuniyet Belgesi veremezsiniz.Başarısız Ders Sayısı :1";
        QTest::newRow("no course rows") << "20081001001" << "";
    }
    void failedCourses()
    {
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        report::Outcome outcome;
        QString message;
        const report::Document doc = build(values(number), &outcome, &message);
        QCOMPARE(message, refusal);
        // Outcome, message and page count must agree: an empty message goes with Built and one
        // page, any other with Refused and none.
        QCOMPARE(outcome, refusal.isEmpty() ? report::Outcome::Built : report::Outcome::Refused);
        QCOMPARE(doc.pageCount(), refusal.isEmpty() ? 1 : 0);
    }

    // Unit, department and number by the mapping date; the programme band; placeholders
    // for a department without a row.
    void unitAndDepartment_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("expected"); // BIRADI SAYI BOLADI PROGADI
        QTest::newRow("own department") << "20070301001"
                                        << QStringList{"Mühendislik Fakültesi", "B.30.3/302", "Bilgisayar Mühendisliği", ""};
        QTest::newRow("graduated before the mapping")
            << "20060401001" << QStringList{"Teknik Eğitim Fakültesi", "B.30.4/302", "Bilgisayar Öğretmenliği", ""};
        QTest::newRow("graduated on the mapping date")
            << "20060401002" << QStringList{"Mühendislik Fakültesi", "B.30.3/302", "Bilgisayar Mühendisliği", ""};
        QTest::newRow("no graduation date") << "20060401003"
                                            << QStringList{"Mühendislik Fakültesi", "B.30.3/302", "Bilgisayar Mühendisliği", ""};
        // The number belongs to department 3/2, but OKULNO is 1. Department 3/1 is therefore
        // printed as the department and the student's own 3/2 as the programme.
        QTest::newRow("programme") << "20070302001"
                                   << QStringList{"Mühendislik Fakültesi", "B.30.3/302", "Bilgisayar Mühendisliği", "Yazılım Programı"};
        // Unit 3 has a row, but without a row for department 99 the unit's name is replaced by
        // question marks too, and its number stays empty. The page is still built.
        QTest::newRow("department without a row") << "20080399001" << QStringList{"????", "", "????", ""};
    }
    void unitAndDepartment()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, expected);
        const report::Document doc = build(values(number));
        QCOMPARE(doc.pageCount(), 1);
        QStringList got;
        // value(0) gives an empty text when a field was not printed, so a missing field and an
        // empty one compare alike.
        for (const char *f : {"RPT:BIRADI", "RPT:SAYI", "RPT:BOLADI", "RPT:PROGADI"})
            got << doc.texts(QString::fromLatin1(f)).value(0);
        QCOMPARE(got, expected);
        // The combined heading must be there when no programme is printed and must be gone when
        // one is.
        QCOMPARE(doc.texts().contains(QStringLiteral("Bölüm/Program")), expected[3].isEmpty());
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{number});
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRADI")).value(0).endsWith(QStringLiteral(" GÜNEŞ")), true);
        QCOMPARE(doc.texts(QStringLiteral("RPT:SEHIR")), QStringList{"BELORAN"});
    }

    // The sentence by programme, unit type and the associate-degree box; the kinship word
    // and the degree title.
    void sentence_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("onlisans");
        QTest::addColumn<QString>("expected");
        // Ends in a blank right after the father's name, which all seeded students share; each row
        // goes on with the kinship word, "oğlu" for E and "kızı" for K.
        const QString start = QStringLiteral("          Yukarıda açık kimliği yazılı ve onaylı fotoğrafı bulunan Ömer ");
        QTest::newRow("faculty") << "20070301001" << false
            << start + "oğlu Ali GÜNEŞ lisans eğitimini tamamlayarak Bilgisayar Mühendisliği bölümünden mezun olmuş ve "
                       "Mühendis ünvanını almaya hak kazanmıştır.";
        // The box changes only "lisans" to "önlisans"; department and degree title stay the same.
        QTest::newRow("associate degree box") << "20070301001" << true
            << start + "oğlu Ali GÜNEŞ önlisans eğitimini tamamlayarak Bilgisayar Mühendisliği bölümünden mezun olmuş ve "
                       "Mühendis ünvanını almaya hak kazanmıştır.";
        // The box is unticked here, so "önlisans" comes from the unit type alone.
        QTest::newRow("vocational school") << "20081001001" << false
            << start + "kızı Meslek GÜNEŞ önlisans eğitimini tamamlayarak Elektronik programından mezun olmuş ve "
                       "Tekniker ünvanını almaya hak kazanmıştır.";
        // The box is ticked but the sentence keeps "lisans". The degree title is that of the
        // programme's department 3/2, and two blanks stand between "programı" and the department
        // name.
        QTest::newRow("programme whatever the box") << "20070302001" << true
            << start + "kızı Programlı GÜNEŞ lisans eğitimini tamamlayarak Yazılım Programı programı  Bilgisayar Mühendisliği "
                       "bölümünden mezun olmuş ve Yazılımcı ünvanını almaya hak kazanmıştır.";
        // The missing title leaves its place empty, hence the two blanks before "ünvanını".
        QTest::newRow("no degree title") << "20081201001" << false
            << start + "kızı Turizm GÜNEŞ lisans eğitimini tamamlayarak Otelcilik bölümünden mezun olmuş ve  "
                       "ünvanını almaya hak kazanmıştır.";
    }
    void sentence()
    {
        QFETCH(QString, number);
        QFETCH(bool, onlisans);
        QFETCH(QString, expected);
        const report::Document doc = build(values(number, {}, false, onlisans));
        // The sentence as laid out, its lines joined again by the blank they broke at.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TEXT")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' ')), expected);
    }

    // A sex other than E or K leaves two blanks between the father's name and the first name.
    void kinshipLeftOut()
    {
        // Deniz is stored with the sex X but is refused for a failed course, so Zeynep, who gets a
        // page, is changed instead. Among the seeded students only she matches this unit,
        // department and sequence number.
        h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRCINS = ? WHERE SIRNUM = 3 AND BOLKOD = 1 AND BIRKOD = 3"),
                    {QStringLiteral("X")});
        const report::Document doc = build(values(QStringLiteral("20070301003")));
        QVERIFY(doc.texts(QStringLiteral("RPT:TEXT")).value(0).replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .contains(QStringLiteral("bulunan Ömer  Zeynep GÜNEŞ lisans")));
    }

    // The signature block: a typed title wins; else by unit type and the secretary's box.
    void signature_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("yetkili");
        QTest::addColumn<bool>("sekreter");
        QTest::addColumn<QString>("expected");
        // The typed title replaces the wording even though the secretary's box is ticked, and the
        // name above it is the head's.
        QTest::newRow("typed title") << "F" << "Rektör Yardımcısı" << true << "Başkan\n\nRektör Yardımcısı";
        // The secretary signs on behalf of the dean, so "Dekan a." stands between the name and the
        // office.
        QTest::newRow("faculty, secretary") << "F" << "" << true << "Sekreter\n\nDekan a.\n\nFakülte Sekreteri";
        QTest::newRow("faculty, dean") << "F" << "" << false << "Başkan\n\nDekan";
        QTest::newRow("school, secretary") << "Y" << "" << true << "Sekreter\n\nMüdür a.\n\nYüksekokul Sekreteri";
        // Type M is neither F nor Y and gets the school's wording.
        QTest::newRow("other type, director") << "M" << "" << false << "Başkan\n\nYüksekokul Müdürü";
    }
    void signature()
    {
        QFETCH(QString, type);
        QFETCH(QString, yetkili);
        QFETCH(bool, sekreter);
        QFETCH(QString, expected);
        // Filled by hand, so the block is tested on its own without building a report.
        UnitRow u;
        u.type = type;
        u.head = QStringLiteral("Başkan");
        u.secretary = QStringLiteral("Sekreter");
        QCOMPARE(signatureBlock(u, {yetkili, sekreter, false}), expected);
    }

    // The unit rule through the equivalence code of the typed department.
    void unitRule_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own unit") << 3 << "20070301001" << true;
        // The student belongs to unit 3, so a user of unit 10 is refused.
        QTest::newRow("other unit") << 10 << "20070301001" << false;
        // The number says unit 4, but the department's code 0301 leads to unit 3, the user's own.
        QTest::newRow("old department mapped to the own unit") << 3 << "20060401002" << true;
        // The number itself starts with the user's unit 3, yet without a department row there is
        // no equivalence code to compare, and the report is refused.
        QTest::newRow("department without a row") << 3 << "20080399001" << false;
    }
    void unitRule()
    {
        QFETCH(int, userUnit);
        QFETCH(QString, number);
        QFETCH(bool, allowed);
        // Replaces the 0 from init, under which the student without a department row is allowed.
        h->ctx.kul.BIRKODU = userUnit;
        report::Outcome outcome;
        QString refusal;
        const report::Document doc = build(values(number), &outcome, &refusal);
        QCOMPARE(outcome, allowed ? report::Outcome::Built : report::Outcome::Refused);
        // This refusal carries no text, unlike those for a bad number or failed courses.
        QCOMPARE(refusal, QString());
        QCOMPARE(doc.isEmpty(), !allowed);
    }

    // A number without a student builds an empty report without a message.
    void unknownStudent()
    {
        report::Outcome outcome;
        const report::Document doc = build(values(QStringLiteral("20070301999")), &outcome);
        // Built with no pages, not Refused: callers have to look at the document to tell that
        // nobody was found.
        QCOMPARE(outcome, report::Outcome::Built);
        QVERIFY(doc.isEmpty());
    }

    // From the frame: the window shows the shared number and keeps the one typed; a
    // refusal is shown as its message.
    void windowSharesTheNumber()
    {
        // Has to come before the call below, which finds the window by its procedure name.
        registerModules();
        h->ctx.scr.OGRNO = QStringLiteral("20070301001");
        // Starts false, so the test also fails if the window never opens or the handler leaves
        // early.
        bool built = false;
        // Stands in for the user while the window is open. It captures local variables by
        // reference, so it may only run during the call below.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            // Leaving here keeps built false, which reports a window that did not take over the
            // shared number.
            if (find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->text() != QStringLiteral("20070301001"))
                return 0;
            click(d, QStringLiteral("BKABUL"));
            built = w->outcome() == report::Outcome::Built && w->document()->pageCount() == 1;
            // The second number is the student with two failed courses, so the same window goes
            // from a built report to a refused one.
            retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20070301002"));
            click(d, QStringLiteral("BKABUL"));
            // The refusal must also drop the document of the first run, or the old certificate
            // would still be on show.
            built = built && w->outcome() == report::Outcome::Refused && w->document() == nullptr;
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("MEZBELGE")));
        QVERIFY(built);
        // Exactly one message is expected: the successful first run shows none.
        QCOMPARE(h->ui.texts(), QStringList{"Veli GÜNEŞ'e Geçici Mezuniyet Belgesi veremezsiniz.Başarısız Ders Sayısı :2"});
        // The typed number goes back into the shared value even though its certificate was
        // refused.
        QCOMPARE(h->ctx.scr.OGRNO, QStringLiteral("20070301002"));
    }
};

// The test class is declared in this source file, so the moc output has to be included after it
// for its slots to be found.
QTEST_MAIN(TestMezBelge)
#include "test_mezbelge.moc"
