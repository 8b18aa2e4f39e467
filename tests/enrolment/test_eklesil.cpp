// The add/drop list: the students of an equivalence code's departments in order, one page
// each (also without choices), the class and entry-year filters, the place names, the
// staff texts at position codes 103 and 104, sections and missing offers, the adviser from
// the web user row, the code checks and the unit rule, and the pages as PDF text.

#include "coursefixture.h"
#include "enrolment/eklesil.h"
#include "../report/pdftools.h"

#include <QDir>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::testkit;
namespace cf = coursefixture;

namespace {
// The numbers read as entry year, department code and sequence: 2010 0502 001. Sorted by them, s2
// of 2009 comes before s1 of 2010.
const QString s1 = QStringLiteral("20100502001");
const QString s2 = QStringLiteral("20090502002");
const QString s3 = QStringLiteral("20100502003"); // frozen
const QString s4 = QStringLiteral("20100701001"); // unit 7, department of the same code
} // namespace

// Each test slot, and each data row of the slots that have them, gets a new harness and database
// content from init(), so a test may change the user's unit or add students without touching the
// next one.
class TestEklesil : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Year 2010 and term 2 are fixed here, so a choice stored under another term must not show up
    // in a list. A class or entry year of 0 means that filter is off.
    static report::Values values(const QString &kind, const QString &code, int snf = 0, int kayyil = 0)
    {
        report::Values v;
        v.insert(QStringLiteral("SEC:SECIM"), kind);
        v.insert(QStringLiteral("SCR:BILGI"), code);
        v.insert(QStringLiteral("SCR:AKTYIL"), 2010);
        v.insert(QStringLiteral("SCR:YARIYIL"), 2);
        v.insert(QStringLiteral("SCR:OGRSNF"), snf);
        v.insert(QStringLiteral("SCR:KAYYIL"), kayyil);
        return v;
    }
    // A database error is only logged here and the document is returned as it is, so the caller
    // sees the failure as a wrong page count or wrong texts. The outcome and refusal pointers may
    // stay null when a test does not look at them.
    report::Document build(const QString &kind, const QString &code, int snf = 0, int kayyil = 0, report::Outcome *outcome = nullptr,
                           QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, enrolment::eklesilDef(), values(kind, code, snf, kayyil), &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }
    // These two strings decide how SCR:BILGI is read: as a department code of four digits or as a
    // student number of eleven.
    static QString dept() { return QStringLiteral("Bölüm Kodu"); }
    static QString number() { return QStringLiteral("Öğrenci Numarası"); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // The user's unit is not set here; unitRule() and the end of readsBackAsPdfText() set it
        // where it matters.
        h->ctx.kul.USERNAME = QStringLiteral("OGRISL");
        h->ctx.kul.STATU = QStringLiteral("01");
        // Two different cities, so that the text in RPT:SEHIR shows which setting a page was built
        // from.
        h->ctx.settings.documents.campusCityUnit5 = QStringLiteral("KAMPÜSKENT");
        h->ctx.settings.documents.universityCity = QStringLiteral("MERKEZKENT");
        db::Database &db = *h->db;
        cf::unit(db, 5, QStringLiteral("FEN FAKÜLTESİ"));
        cf::unit(db, 7, QStringLiteral("UZAK YÜKSEKOKULU"));
        cf::department(db, 5, 2, QStringLiteral("MATEMATİK"));
        // The last argument puts department 0701 under the code 0502. It is the reason why a run
        // for 0502 also reaches s4, a student of unit 7.
        cf::department(db, 7, 1, QStringLiteral("UYGULAMALI MATEMATİK"), QStringLiteral("0502"));
        // The last two arguments are status and class. s2 is the only one in class 2, and s3 is
        // the only one with status D, which keeps him out of a department run.
        cf::student(db, s1, QStringLiteral("ALİ"), QStringLiteral("ŞEN"), QStringLiteral("K"), 1);
        cf::student(db, s2, QStringLiteral("AYŞE"), QStringLiteral("ÖZ"), QStringLiteral("K"), 2);
        cf::student(db, s3, QStringLiteral("CAN"), QStringLiteral("DONUK"), QStringLiteral("D"), 1);
        cf::student(db, s4, QStringLiteral("EDA"), QStringLiteral("UZAK"), QStringLiteral("K"), 1);
        cf::offer(db, QStringLiteral("0502101"), 2010, 2, QStringLiteral("ANALİZ II"), QStringLiteral("4"));
        cf::offer(db, QStringLiteral("0502102"), 2010, 2, QStringLiteral("CEBİR"), QStringLiteral("3.5"));
        // The title is stored as "Prof" at position code 103 and must print as "Prof.Dr.", while
        // "Öğr.Gör." at 104 prints unchanged.
        cf::staff(db, 4711, QStringLiteral("AHMET"), QStringLiteral("YILMAZ"), QStringLiteral("Prof"), 103);
        cf::staff(db, 4712, QStringLiteral("AYŞE"), QStringLiteral("KAYA"), QStringLiteral("Öğr.Gör."), 104);
        // The choices go in out of course order, 102 before 101, so the sorted page proves that
        // the report orders them itself. Their sections 2, 0 and 1 cover both the padded and the
        // blank form.
        cf::choice(db, s1, QStringLiteral("0502102"), 2010, 2, QStringLiteral("Y"), 2, QStringLiteral("4712"));
        cf::choice(db, s1, QStringLiteral("0502101"), 2010, 2, QStringLiteral("I"), 0, QStringLiteral("4711"));
        cf::choice(db, s1, QStringLiteral("0502199"), 2010, 2, QStringLiteral("D"), 1, QStringLiteral("9999")); // no offer, no staff row
        cf::choice(db, s1, QStringLiteral("0502201"), 2010, 1, QStringLiteral("I"), 1);                       // another term
        // Gives the frozen student a course, so that oneStudentWhateverStatus() has a line to find
        // on his page.
        cf::choice(db, s3, QStringLiteral("0502101"), 2010, 2, QStringLiteral("I"), 1, QStringLiteral("4711"));
        // This row ties s1 to staff number 4711 as adviser. s2 and s4 have no such row, so their
        // adviser text must stay empty.
        cf::add(db, QStringLiteral("ogr.OGRKULLANICI1"), {{"OGRNO", s1}, {"SICILNO", QStringLiteral("4711")}, {"SIFREADI", QStringLiteral("$argon2id$x")}});
    }
    void cleanup() { h.reset(); }

    void departmentRun()
    {
        report::Outcome outcome;
        const report::Document doc = build(dept(), QStringLiteral("0502"), 0, 0, &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        // Departments in unit and department order, students by entry year and sequence, a
        // page each (Ayşe and Eda without choices too); the frozen student is left out.
        QCOMPARE(doc.pageCount(), 3);
        // s4 comes last although its entry year equals that of s1: the department's place goes
        // before the student's number.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{s2, s1, s4}));
        // The city follows the student's own unit: the first two pages are of unit 5, the third of
        // unit 7.
        QCOMPARE(doc.texts(QStringLiteral("RPT:SEHIR")), (QStringList{"KAMPÜSKENT", "KAMPÜSKENT", "MERKEZKENT"}));
        // The third page is that of s4, from unit 7 and department 0701, yet it carries the unit
        // and department names of the requested code 0502. Only the city differs.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).value(2), QStringLiteral("FEN FAKÜLTESİ"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(2), QStringLiteral("MATEMATİK"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YIL")).value(0), QStringLiteral("2010"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("BAHAR"));
        // A fixed day can be expected only as long as the report does not print the real date of
        // the test run.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TARIH")).value(0), QStringLiteral("07/03/2011"));
        // Ali's page: his three choices of the term in course order.
        const report::Page &ali = doc.pages[1];
        QCOMPARE(ali.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0502101", "0502102", "0502199"}));
        // Section 0 prints as blank, and other sections are padded to three digits: 2 becomes
        // "002".
        QCOMPARE(ali.texts(QStringLiteral("RPT:SUBE")), (QStringList{"", "002", "001"}));
        // A course without an offer keeps its line, with a blank name and a credit of 0.00, so the
        // lists of names, credits and teachers stay in step with the course codes.
        QCOMPARE(ali.texts(QStringLiteral("RPT:DERSAD")), (QStringList{"ANALİZ II", "CEBİR", ""}));
        QCOMPARE(ali.texts(QStringLiteral("RPT:KREDI")), (QStringList{"4.00", "3.50", "0.00"}));
        QCOMPARE(ali.texts(QStringLiteral("RPT:DURUM")), (QStringList{"I", "Y", "D"}));
        QCOMPARE(ali.texts(QStringLiteral("RPT:HOCA")), (QStringList{"Prof.Dr. AHMET YILMAZ", "Öğr.Gör. AYŞE KAYA", ""}));
        QCOMPARE(ali.texts(QStringLiteral("RPT:DANISMAN")), QStringList{QStringLiteral("Prof.Dr. AHMET YILMAZ")});
        QVERIFY(doc.pages[0].texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
        // One empty text, not an empty list: the adviser's field is placed on the page even when
        // there is no adviser.
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DANISMAN")), QStringList{QString()});
        // Fixed parts of the form must print on a page without a single choice too.
        QVERIFY(doc.pages[0].texts().contains(QStringLiteral("TABLO 2")));
    }

    // A department of more students than one read takes: every student once, in order,
    // each with his own choices and adviser on both sides of where a read ends, and the
    // next department's student after them.
    void manyStudentsOfADepartment()
    {
        db::Database &db = *h->db;
        // The expected order is built along with the data: s2 and s1 have earlier entry years than
        // the students of 2011 added below, and the frozen s3 is left out.
        QStringList numbers{s2, s1};
        {
            db::Transaction t(db);
            QVERIFY(t.begin().ok());
            for (int i = 1; i <= 401; ++i) {
                // Padding to three digits keeps text order and number order alike: 1 gives
                // 20110502001 and 401 gives 20110502401.
                numbers << QStringLiteral("20110502%1").arg(i, 3, 10, QLatin1Char('0'));
                cf::student(db, numbers.constLast(), QStringLiteral("AD%1").arg(i), QStringLiteral("SOYAD"));
            }
            // With s2 and s1 ahead of them, these three stand at places 399, 400 and 401 of the
            // list, around the end of a read.
            for (const char *no : {"20110502397", "20110502398", "20110502399"})
                cf::choice(db, QLatin1String(no), QStringLiteral("0502102"), 2010, 2, QStringLiteral("Y"), 2, QStringLiteral("4712"));
            // Only 399 gets an adviser; 397 and 398 have choices but none, so an adviser given to
            // the wrong student would be noticed.
            cf::add(db, QStringLiteral("ogr.OGRKULLANICI1"),
                    {{"OGRNO", QStringLiteral("20110502399")}, {"SICILNO", QStringLiteral("4711")}, {"SIFREADI", QStringLiteral("$argon2id$x")}});
            QVERIFY(t.commit().ok());
        }
        // The student of the second department can be appended only now, after all those of the
        // first.
        numbers << s4;
        const report::Document doc = build(dept(), QStringLiteral("0502"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        const QStringList advisers = doc.texts(QStringLiteral("RPT:DANISMAN"));
        QCOMPARE(advisers.size(), numbers.size());
        for (int i = 0; i < numbers.size(); ++i) {
            const QString no = numbers[i];
            // Using i as the page index relies on the comparisons above, which have shown the
            // numbers to be complete and in the expected order.
            const QStringList courses = doc.pages[size_t(i)].texts(QStringLiteral("RPT:DERSKOD"));
            // Comparing as text is correct here because all the numbers have eleven digits.
            const bool chose = no == s1 || (no >= u"20110502397" && no <= u"20110502399");
            QVERIFY2(chose ? !courses.isEmpty() : courses.isEmpty(), qPrintable(no));
            QVERIFY2(advisers[i].isEmpty() == !(no == s1 || no == u"20110502399"), qPrintable(no));
        }
    }

    void filters_data()
    {
        QTest::addColumn<int>("snf");
        QTest::addColumn<int>("kayyil");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("class 2, every entry year") << 2 << 0 << QStringList{s2};
        // s3 is in class 1 as well, but the status rule still applies under a filter.
        QTest::newRow("class 1") << 1 << 0 << QStringList{s1, s4};
        QTest::newRow("entry year 2009") << 0 << 2009 << QStringList{s2};
        // Both filters must hold together: the only listed student of 2009 is in class 2, so
        // nothing is left.
        QTest::newRow("class 1 of 2009") << 1 << 2009 << QStringList{};
    }
    void filters()
    {
        QFETCH(int, snf);
        QFETCH(int, kayyil);
        QTEST(build(dept(), QStringLiteral("0502"), snf, kayyil).texts(QStringLiteral("RPT:OGRNO")), "numbers");
    }

    // Asked for by number, the student that the department run leaves out gets his page.
    void oneStudentWhateverStatus()
    {
        const report::Document doc = build(number(), s3);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{s3});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSAD")), QStringList{QStringLiteral("ANALİZ II")});
    }

    void unitRule_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pages");
        QTest::newRow("unit 5, by department") << 5 << dept() << "0502" << 3;
        // Code 0701 leads to 0502, which belongs to unit 5, so a user of unit 7 gets no page even
        // for his own department. The next two rows show the same for a single student: the unit
        // of the code decides, not the student's own unit.
        QTest::newRow("unit 7, by department of unit 5's code") << 7 << dept() << "0701" << 0;
        QTest::newRow("unit 7, a student of its own unit under unit 5's code") << 7 << number() << s4 << 0;
        QTest::newRow("unit 5, the same student") << 5 << number() << s4 << 1;
    }
    void unitRule()
    {
        QFETCH(int, unit);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        h->ctx.kul.BIRKODU = unit;
        QTEST(build(kind, code).pageCount(), "pages");
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The input is a single space, so blanks must count as empty.
        QTest::newRow("empty") << dept() << " " << "Alanları boş geçmeyiniz...";
        QTest::newRow("three digits") << dept() << "052" << "Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...";
        // The code has the right length and therefore gets as far as the department lookup, which
        // finds nothing.
        QTest::newRow("no department row") << dept() << "9901" << "Bu koda ait bölüm bulunamadı...";
        QTest::newRow("short number") << number() << "2010050200" << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        // With the quote this is exactly eleven characters long, so a check of the length alone
        // would let it pass; the characters must be digits too.
        QTest::newRow("number with a quote") << number() << "2010'502001" << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
    }
    void codeChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        report::Values v{{QStringLiteral("SEC:SECIM"), kind}, {QStringLiteral("SCR:BILGI"), code}};
        QString focus;
        // The check hook is called directly first, which also shows the field it sends the focus
        // to. The same input then goes through the full build, which must refuse with the same
        // message and no pages.
        QTEST(enrolment::eklesilDef().hooks.check(h->ctx, v, &focus), "message");
        QCOMPARE(focus, QStringLiteral("SCR:BILGI"));
        report::Outcome outcome;
        QString refusal;
        QCOMPARE(build(kind, code, 0, 0, &outcome, &refusal).pageCount(), 0);
        QCOMPARE(outcome, report::Outcome::Refused);
        QTEST(refusal, "message");
    }

    void readsBackAsPdfText()
    {
        const report::Document doc = build(dept(), QStringLiteral("0502"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eklesil.pdf"));
        QString error;
        QVERIFY2(doc.writePdf(path, &error), qPrintable(error));
        const QString text = pdfText(path);
        QVERIFY2(!text.isNull(), "pdftotext failed");
        // The whole text is compared in order, so a field that is lost, doubled or moved in the
        // PDF fails here, not only the samples below.
        QCOMPARE(squeezed(text), squeezed(doc.texts().join(QString())));
        for (const QString &s : {QStringLiteral("Ekle - Sil Listesi"), QStringLiteral("Prof.Dr. AHMET YILMAZ"), QStringLiteral("KAMPÜSKENT"),
                                 QStringLiteral("Derse Kayıt Durumu : [I]:İlk Defa, [D]:Devamsız,[U]:Uyg.Başarısız,[Y]:Yükseltme")})
            QVERIFY2(text.contains(s), qPrintable(s));
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), 3);

        // Written straight from the build, page by page, the file is the same but for its
        // date; stopped, or refused, it leaves the file there as it was.
        const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
        report::PdfRun r = report::writeReportPdf(h->ctx, enrolment::eklesilDef(), values(dept(), QStringLiteral("0502")), streamed);
        QVERIFY2(r.written, qPrintable(r.error));
        QCOMPARE(r.pages, 3);
        // Cuts the PDF date stamps, "D:" with 14 digits up to the closing bracket, since two
        // writes may fall in different seconds. Latin-1 maps each byte to one character, so the
        // binary parts are compared too.
        const auto undated = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).remove(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")))
                                               : QString();
        };
        // A file that cannot be opened gives an empty string; without this line two unreadable
        // files would compare as equal.
        QVERIFY(!undated(path).isEmpty());
        QCOMPARE(undated(streamed), undated(path));
        const QString before = undated(path);
        // The progress callback asks to stop once two of the three pages are done, so the run
        // breaks off with output already begun.
        r = report::writeReportPdf(h->ctx, enrolment::eklesilDef(), values(dept(), QStringLiteral("0502")), path, {},
                                   [](int done, int) { return done < 2; });
        QVERIFY(!r.written);
        QCOMPARE(r.error, report::outputStopped);
        // Unit 7 may not list code 0502, so this run is refused.
        h->ctx.kul.BIRKODU = 7;
        r = report::writeReportPdf(h->ctx, enrolment::eklesilDef(), values(dept(), QStringLiteral("0502")), path);
        QVERIFY(!r.written);
        QCOMPARE(r.outcome, report::Outcome::Refused);
        QCOMPARE(undated(path), before);
        // Only eklesil.pdf and streamed.pdf may be there. Hidden files are counted too, so a
        // leftover work file of the stopped run would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

QTEST_MAIN(TestEklesil)
#include "test_eklesil.moc"
