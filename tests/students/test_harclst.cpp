// The fee list: the students of a department and of the departments whose equivalence
// code it is, the last registration or renewal of the term by date with every amount
// added in hundredths, the running total; the dBase export of the chosen department read
// back with shapelib.

#include "numbering.h"
#include "fees_fixture.h"
#include "students/harclst.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <shapefil.h>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::students;

// Builds one small department with fee records and checks three results drawn from it: the rows of
// the fee list, the printed report and the exported dBase file. init() makes a fresh database,
// user and export folder before each test, so no test depends on the order of the others. The
// expected values all come from the records written there, so a changed amount or student in
// init() has to be carried into the tests.
class TestHarclst : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Replaced in init() but not released in cleanup(), so the folder of the last test stays until
    // the test object goes.
    std::unique_ptr<QTemporaryDir> exportDir;

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(feetest::build(*h->db));
        exportDir = std::make_unique<QTemporaryDir>();
        h->ctx.settings.exportFolder = exportDir->path();
        h->ctx.kul.USERNAME = QStringLiteral("MALI");
        h->ctx.kul.STATU = QStringLiteral("01");
        db::Database &db = *h->db;
        // Department 4/5 counts as 4/1.
        QVERIFY(feetest::add(db, QStringLiteral("ogr.BOLUM1"),
                             {{QStringLiteral("BIRKOD"), 4}, {QStringLiteral("BOLKOD"), 5}, {QStringLiteral("OSYMKODU"), QStringLiteral("140105")},
                              {QStringLiteral("ESDBLKD"), QStringLiteral("0401")}, {QStringLiteral("BOLADI"), QStringLiteral("İşletme (Eski)")}})
                    .ok());
        // The surname has 18 letters, two more than the export's 16-byte field holds, so disket()
        // can check the cut.
        feetest::StudentSpec a{QStringLiteral("20100401001"), QStringLiteral("ŞULE"), QStringLiteral("ÇAKIRGÖZOĞLUGİLLER")};
        a.harckre = 1;
        QVERIFY(feetest::addStudent(db, a));
        QVERIFY(feetest::addStudent(db, {QStringLiteral("20100401002"), QStringLiteral("ALİ"), QStringLiteral("AK")}));
        // Number 20080405001 reads as year 2008, unit 04, department 05, serial 001. It joins the
        // list of 0401 only through the ESDBLKD value set above.
        QVERIFY(feetest::addStudent(db, {QStringLiteral("20080405001"), QStringLiteral("ESKİ"), QStringLiteral("BÖLÜM")}));
        // The status D keeps this student out of the expected rows, and the next one belongs to
        // 0402, outside the group. Both are there to be missed.
        QVERIFY(feetest::addStudent(db, {QStringLiteral("20100401003"), QStringLiteral("DON"), QStringLiteral("MUŞ"), QStringLiteral("D")}));
        QVERIFY(feetest::addStudent(db, {QStringLiteral("20100402001"), QStringLiteral("BAŞ"), QStringLiteral("KA")}));
        // Writes one record for term 1 of 2011, splitting the student number into its four key
        // columns. The number must be one that parse() accepts, because the result is dereferenced
        // directly. One date serves as both operation date and receipt date.
        auto op = [&](const QString &no, const QString &code, const QString &type, const QDate &date, const QString &dekno, const QString &amount) {
            const auto n = StudentNumber::parse(no);
            return feetest::add(db, QStringLiteral("ogr.KAYITISLEM1"),
                                {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                                 {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("AKTYIL"), 2011}, {QStringLiteral("DONEM"), 1},
                                 {QStringLiteral("ISLNED"), code}, {QStringLiteral("ISLTIP"), type}, {QStringLiteral("ISLTAR"), date},
                                 {QStringLiteral("DEKTAR"), date}, {QStringLiteral("DEKNO"), dekno}, {QStringLiteral("MIKTAR"), feetest::dec(amount)}})
                .ok();
        };
        // The later record is inserted before the earlier one, so receipt B2 can only be picked by
        // date and not by order of insertion.
        QVERIFY(op(QStringLiteral("20100401001"), QStringLiteral("Y02"), QStringLiteral("YENİLEME"), QDate(2011, 9, 20), QStringLiteral("B2"), QStringLiteral("100.25")));
        QVERIFY(op(QStringLiteral("20100401001"), QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2011, 9, 1), QStringLiteral("B1"), QStringLiteral("50.50")));
        // This has the latest date of all but is neither a registration nor a renewal. If it
        // counted, the row would show receipt X and 159.75 in place of B2 and 150.75.
        QVERIFY(op(QStringLiteral("20100401001"), QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2011, 9, 30), QStringLiteral("X"), QStringLiteral("9")));
        QVERIFY(op(QStringLiteral("20080405001"), QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 9, 5), QStringLiteral("C1"), QStringLiteral("10.01")));
    }
    void cleanup() { h.reset(); }

    void rows()
    {
        QList<FeeListRow> rows;
        QVERIFY(readFeeList(h->ctx, QStringLiteral("0401"), 2011, 1, &rows).ok());
        QStringList got;
        // Each row is flattened to one text, so a single comparison covers number, receipt, date,
        // amount and loan status.
        for (const FeeListRow &r : rows)
            got << QStringList{r.no.text(), r.dekno, r.dektar.toString(QStringLiteral("yyyyMMdd")), r.miktar.toString(2), loanStatusText(r.harckre)}.join(QLatin1Char('|'));
        // 100.25 + 50.50 gives 150.75, with the receipt and date of the later record. A student
        // without a record keeps a row with empty receipt fields and 0.00. The 2008 student comes
        // last, so the rows are not in plain order of student number.
        QCOMPARE(got, (QStringList{QStringLiteral("20100401001|B2|20110920|150.75|Alıyor"), QStringLiteral("20100401002|||0.00|"),
                                   QStringLiteral("20080405001|C1|20110905|10.01|")}));
        // No record exists for term 2, yet the same three students are listed with zero. The list
        // still holds the rows of the first call, so a size of 3 also shows that they are replaced
        // and not added to.
        QVERIFY(readFeeList(h->ctx, QStringLiteral("0401"), 2011, 2, &rows).ok());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].miktar.toString(2), QStringLiteral("0.00"));
    }

    // The printed list: every student of the group, the running total with hundredths.
    void report()
    {
        const report::Document doc = report::buildReport(
            h->ctx, harclstDef(), {{QStringLiteral("SCR:BOLUM"), QStringLiteral("0401 İşletme")}, {QStringLiteral("SCR:AKTYIL"), 2011}, {QStringLiteral("SCR:YARIYIL"), 1}});
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")).size(), 3);
        QCOMPARE(printedNumbers(doc), oneTo(3));
        QCOMPARE(h->ctx.printRange.I, 3);
        // 150.75 + 0.00 + 10.01 makes 160.76; the last printed total is the one that covers the
        // whole list.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TOPLAM")).last(), QStringLiteral("160.76"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("İşletme"));
    }

    // The export: the chosen department only, 11 + 14 + 16 bytes, record length 42, code
    // page byte 0xCA, Turkish letters; the term is the name's fifth character.
    void disket()
    {
        const dbf::WriteResult r1 = writeFeeListFile(h->ctx, QStringLiteral("0401"), 2011, 1);
        QVERIFY2(r1.ok, qPrintable(r1.error));
        const dbf::WriteResult r2 = writeFeeListFile(h->ctx, QStringLiteral("0401"), 2011, 2);
        QVERIFY(r2.ok);
        // The name is year, term and department: 2011, 1, 0401. The listing must come before the
        // copy below, which puts a third file in the folder.
        QCOMPARE(QDir(exportDir->path()).entryList(QDir::Files), (QStringList{QStringLiteral("201110401.DBF"), QStringLiteral("201120401.DBF")}));
        QFile file(r1.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(32);
        // The length is a two-byte number with the low byte first. 42 is the three fields, 11 + 14
        // + 16 = 41, and the one-byte deletion mark that starts each dBase record.
        QCOMPARE(int(quint8(header[10])) | int(quint8(header[11])) << 8, 42); // record length
        const QString copy = exportDir->filePath(QStringLiteral("okunan.dbf"));
        QVERIFY(QFile::copy(r1.path, copy));
        DBFHandle d = DBFOpen(QFile::encodeName(copy).constData(), "rb");
        QVERIFY(d);
        // Two records against three rows in the list: the student of 0405 is left out of the file.
        QCOMPARE(DBFGetRecordCount(d), 2);
        // Shapelib reports the language byte of the header as a decimal number, and 0xCA is 202.
        QCOMPARE(QByteArray(DBFGetCodePage(d)), QByteArray("LDID/202"));
        // Records and fields count from 0. Shapelib returns a pointer to a buffer it uses again on
        // the next read, so the value is copied at once.
        QCOMPARE(QByteArray(DBFReadStringAttribute(d, 0, 0)), QByteArray("20100401001"));
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(d, 0, 1)), QStringLiteral("ŞULE"));
        // One letter takes one byte in code page 1254, so 16 bytes keep 16 letters and the final
        // ER is lost.
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(d, 0, 2)), QStringLiteral("ÇAKIRGÖZOĞLUGİLL"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(d, 1, 0)), QByteArray("20100401002"));
        DBFClose(d);
    }
};

QTEST_MAIN(TestHarclst)
#include "test_harclst.moc"
