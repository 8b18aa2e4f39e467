// The course registration form: the course lines with names, statuses and credits, the
// total without "Y" rows, missing offers and catalogue courses, a page without rows, the
// class filter and the status rule of the two selections, the term names, the unit rule,
// the checks, and the pages as PDF text.

#include "coursefixture.h"
#include "enrolment/dersaldk.h"
#include "../report/pdftools.h"

#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::testkit;
namespace cf = coursefixture;

namespace {
// Student numbers are read as year, unit, department and serial: 2010, 05, 02, 001. All three
// students share department 0502, so a department selection has to tell them apart by status and
// class.
const QString s1 = QStringLiteral("20100502001");
const QString s2 = QStringLiteral("20090502002");
const QString s3 = QStringLiteral("20100502003"); // frozen
} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so changes to the
// harness, such as a new unit code for the user, do not reach the next case.
class TestDersaldk : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Runs the report for year 2010 with the given selection; snf 0 means every class and term 2
    // is the default. A bad status is only logged and the document is returned either way, so
    // callers judge the result by its pages and texts, or by outcome and refusal when they pass
    // those pointers.
    report::Document build(const QString &kind, const QString &code, int snf = 0, int term = 2, report::Outcome *outcome = nullptr,
                           QString *refusal = nullptr)
    {
        report::Values v;
        v.insert(QStringLiteral("SEC:SECIM"), kind);
        v.insert(QStringLiteral("SCR:BILGI"), code);
        v.insert(QStringLiteral("SCR:AKTYIL"), 2010);
        v.insert(QStringLiteral("SCR:DONEM"), term);
        v.insert(QStringLiteral("SCR:OGRSNF"), snf);
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, enrolment::dersaldkDef(), v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }
    // Cuts both codes into the integer key columns, which drops leading zeros: "20100502001"
    // becomes 2010, 5, 2, 1 and "0502101" becomes 5, 2, 101. The year taken is fixed at 2010,
    // matching the year build asks for.
    void courseRow(const QString &no, const QString &course, int term, const QString &ilkdur)
    {
        cf::add(*h->db, QStringLiteral("ogr.DERSALMA1"),
                {{"KAYYIL", no.left(4).toInt()}, {"BIRKOD", no.mid(4, 2).toInt()}, {"BOLKOD", no.mid(6, 2).toInt()},
                 {"SIRNUM", no.mid(8, 3).toInt()}, {"DBIRKOD", course.left(2).toInt()}, {"DBOLKOD", course.mid(2, 2).toInt()},
                 {"DKOD", course.mid(4, 3).toInt()}, {"AKTYIL", 2010}, {"DONEM", term}, {"ILKDUR", ilkdur}});
    }
    static QString dept() { return QStringLiteral("Bölüm Kodu"); }
    static QString number() { return QStringLiteral("Öğrenci Numarası"); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("OGRISL");
        h->ctx.kul.STATU = QStringLiteral("01");
        db::Database &db = *h->db;
        cf::unit(db, 5, QStringLiteral("FEN FAKÜLTESİ"));
        cf::department(db, 5, 2, QStringLiteral("MATEMATİK"));
        cf::student(db, s1, QStringLiteral("ALİ"), QStringLiteral("ŞEN"), QStringLiteral("K"), 1);
        // This student gets no course rows below, which gives the department selection a page
        // without lines.
        cf::student(db, s2, QStringLiteral("AYŞE"), QStringLiteral("ÖZ"), QStringLiteral("K"), 2);
        cf::student(db, s3, QStringLiteral("CAN"), QStringLiteral("DONUK"), QStringLiteral("D"), 1);
        cf::offer(db, QStringLiteral("0502101"), 2010, 2, QStringLiteral("ANALİZ II"), QStringLiteral("4"));
        cf::offer(db, QStringLiteral("0502102"), 2010, 2, QStringLiteral("CEBİR"), QStringLiteral("3.5"));
        // The same course is offered in terms 2 and 3 under different names and credits, so a
        // lookup that ignored the term would show up in the expected texts.
        cf::offer(db, QStringLiteral("0502103"), 2010, 2, QStringLiteral("SEÇMELİ"), QStringLiteral("2"));
        cf::offer(db, QStringLiteral("0502103"), 2010, 3, QStringLiteral("YAZ DERSİ"), QStringLiteral("5"));
        // The last argument decides the printed status: 1 is expected as "Z" and 2 as "S". The
        // other courses stay out of the catalogue on purpose.
        cf::catalogue(db, QStringLiteral("0502101"), QStringLiteral("ANALİZ II"), 1);
        cf::catalogue(db, QStringLiteral("0502102"), QStringLiteral("CEBİR"), 2);
        // The rows go in out of code order, so the sorted list expected in oneStudent cannot come
        // from insertion order alone.
        courseRow(s1, QStringLiteral("0502102"), 2, QStringLiteral("Y"));
        courseRow(s1, QStringLiteral("0502101"), 2, QStringLiteral("I"));
        courseRow(s1, QStringLiteral("0502199"), 2, QStringLiteral("I")); // neither offered nor in the catalogue
        courseRow(s1, QStringLiteral("0502103"), 2, QStringLiteral("D")); // offered, not in the catalogue
        // A term 3 row for the same student; it must stay off the term 2 form and be the only line
        // on the term 3 form.
        courseRow(s1, QStringLiteral("0502103"), 3, QStringLiteral("I"));
        courseRow(s3, QStringLiteral("0502101"), 2, QStringLiteral("I"));
    }
    void cleanup() { h.reset(); }

    void oneStudent()
    {
        const report::Document doc = build(number(), s1);
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        QCOMPARE(p.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0502101", "0502102", "0502103", "0502199"}));
        // 0502199 has no offer, yet its line is kept, with an empty name and a credit of 0.00.
        QCOMPARE(p.texts(QStringLiteral("RPT:DERSAD")), (QStringList{"ANALİZ II", "CEBİR", "SEÇMELİ", ""}));
        // Credits are stored as text such as "3.5" and printed with two decimals. The total below
        // is 4.00 + 2.00 + 0.00 = 6.00, leaving out the 3.50.
        QCOMPARE(p.texts(QStringLiteral("RPT:KREDI")), (QStringList{"4.00", "3.50", "2.00", "0.00"}));
        QCOMPARE(p.texts(QStringLiteral("RPT:ILKDUR")), (QStringList{"I", "Y", "D", "I"}));
        // Only 0502101 is "Z". The last two courses have no catalogue row and fall back to "S".
        QCOMPARE(p.texts(QStringLiteral("RPT:STATU")), (QStringList{"Z", "S", "S", "S"}));
        // The "Y" row is printed but not counted.
        QCOMPARE(p.texts(QStringLiteral("RPT:TOPLAM")), QStringList{QStringLiteral("6.00")});
        QCOMPARE(p.texts(QStringLiteral("RPT:DONEM")), QStringList{QStringLiteral("2010 BAHAR")});
        QCOMPARE(p.texts(QStringLiteral("RPT:ADI")), QStringList{QStringLiteral("ALİ ŞEN")});
        QCOMPARE(p.texts(QStringLiteral("RPT:BIRADI")), QStringList{QStringLiteral("FEN FAKÜLTESİ")});
        QCOMPARE(p.texts(QStringLiteral("RPT:BOLADI")), QStringList{QStringLiteral("MATEMATİK")});
        QCOMPARE(p.texts(QStringLiteral("RPT:TARIH")), QStringList{QStringLiteral("07/03/2011")});
        // Each of these fields must be present once with blank text; a missing field would give an
        // empty list and fail.
        for (const char *empty : {"RPT:DSICILNO", "RPT:DUNVAN", "RPT:DADSOYAD"})
            QCOMPARE(p.texts(QString::fromLatin1(empty)), QStringList{QString()});
    }

    void selections_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("snf");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("totals");
        // The 2009 number comes before the 2010 one although its class is higher. The frozen
        // student is in the same department but is left out, and the student without courses still
        // gets a page with total 0.00.
        QTest::newRow("department, every class, status K only") << dept() << "0502" << 0 << QStringList{s2, s1} << QStringList{"0.00", "6.00"};
        QTest::newRow("department, class 2") << dept() << "0502" << 2 << QStringList{s2} << QStringList{"0.00"};
        // The frozen student is printed when asked for by number; the one course row gives 4.00.
        QTest::newRow("number, whatever the status") << number() << s3 << 0 << QStringList{s3} << QStringList{"4.00"};
        QTest::newRow("number without identity row") << number() << "20100502009" << 0 << QStringList{} << QStringList{};
    }
    void selections()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(int, snf);
        const report::Document doc = build(kind, code, snf);
        // QTEST compares with the data column of that name, so numbers and totals need no QFETCH.
        QTEST(doc.texts(QStringLiteral("RPT:OGRNO")), "numbers");
        QTEST(doc.texts(QStringLiteral("RPT:TOPLAM")), "totals");
    }

    void termNames_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("courses");
        // The student has no courses in term 1, but the form is still printed with its term name.
        QTest::newRow("1") << 1 << "2010 GÜZ" << QStringList{};
        QTest::newRow("3") << 3 << "2010 YAZ" << QStringList{"YAZ DERSİ"};
        // A term outside 1 to 3 has no name, so only the year remains.
        QTest::newRow("4") << 4 << "2010" << QStringList{};
    }
    void termNames()
    {
        QFETCH(int, term);
        const report::Document doc = build(number(), s1, 0, term);
        // value(0) gives an empty string when there are no pages, so that case fails the
        // comparison instead of reading past the list.
        QTEST(doc.texts(QStringLiteral("RPT:DONEM")).value(0).trimmed(), "name");
        QTEST(doc.texts(QStringLiteral("RPT:DERSAD")), "courses");
    }

    void unitRule()
    {
        // The students belong to unit 5, so a user of unit 7 gets no pages from either selection,
        // even with a valid number.
        h->ctx.kul.BIRKODU = 7;
        QCOMPARE(build(number(), s1).pageCount(), 0);
        QCOMPARE(build(dept(), QStringLiteral("0502")).pageCount(), 0);
        h->ctx.kul.BIRKODU = 5;
        // Two pages, not three: the frozen student is still excluded.
        QCOMPARE(build(dept(), QStringLiteral("0502")).pageCount(), 2);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("message");
        // Term 0 counts as an empty field and gets the same message as an empty code.
        QTest::newRow("no term") << number() << s1 << 0 << "Alanları boş geçmeyiniz...";
        QTest::newRow("no code") << dept() << "" << 2 << "Alanları boş geçmeyiniz...";
        QTest::newRow("department of 3 digits") << dept() << "052" << 2 << "Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...";
        QTest::newRow("department with SQL") << dept() << "05 OR" << 2 << "Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...";
        QTest::newRow("number of 10 digits") << number() << "2010050200" << 2 << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
    }
    void checks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(int, term);
        report::Values v{{QStringLiteral("SEC:SECIM"), kind}, {QStringLiteral("SCR:BILGI"), code}, {QStringLiteral("SCR:AKTYIL"), 2010},
                         {QStringLiteral("SCR:DONEM"), term}};
        QString focus;
        // The hook is called directly first, to read the message and the focus field. The same
        // input then goes through buildReport, which must return no pages, a Refused outcome and
        // the same message.
        QTEST(enrolment::dersaldkDef().hooks.check(h->ctx, v, &focus), "message");
        // The focus goes to the code field in every row, even when the term is what is missing.
        QCOMPARE(focus, QStringLiteral("SCR:BILGI"));
        report::Outcome outcome;
        QString refusal;
        QCOMPARE(build(kind, code, 0, term, &outcome, &refusal).pageCount(), 0);
        QCOMPARE(outcome, report::Outcome::Refused);
        QTEST(refusal, "message");
    }

    void readsBackAsPdfText()
    {
        const report::Document doc = build(dept(), QStringLiteral("0502"));
        // The directory and the PDF in it are removed when this object goes out of scope, so all
        // reading of the file has to happen inside this function.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dersaldk.pdf"));
        QString error;
        QVERIFY2(doc.writePdf(path, &error), qPrintable(error));
        const QString text = pdfText(path);
        QVERIFY2(!text.isNull(), "pdftotext failed");
        // The document's texts are joined without separators, so both sides pass through squeezed
        // before they are compared. The text order has to match as well.
        QCOMPARE(squeezed(text), squeezed(doc.texts().join(QString())));
        for (const QString &s : {QStringLiteral("Ders Alma Formu"), QStringLiteral("ANALİZ II"), QStringLiteral("Toplam Kredi"),
                                 QStringLiteral("Öğrencinin Adı, Soyadı ve İmzası")})
            QVERIFY2(text.contains(s), qPrintable(s));
        // One page for each of the two students with status K.
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), 2);
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this source file
// rather than in a header.
QTEST_MAIN(TestDersaldk)
#include "test_dersaldk.moc"
