// Files of the identity table read back with shapelib, and the workbook import:
// - the identity exports: 110 fields in order (892 bytes, record 893), the code-page byte,
//   Turkish text, cut texts, dates, decimals under a comma-decimal locale, a term too wide
//   for its field written as asterisks and named, both books (no option: the graduates'),
//   a failure said instead of "BİTTİ", the window kept for the office's operators;
// - the loan-institution file: 16 fields (214 bytes, record 215) and its rules as a table
//   (statuses, foreign, frozen terms, preparatory year, extra time against the working
//   year, the graduate-school score, the evening programme, unit 10's fixed codes);
// - the import: good rows with both date forms, empty rows skipped, an existing number
//   skipped and counted, a bad row refusing the whole file, generated hostile rows, and the
//   run from the identity list, which stays open.

#include "fees_fixture.h"

#include "menutable.h"
#include "mutations.h"
#include "procedures.h"
#include "students/kimlikexport.h"
#include "students/students.h"
#include "textfile.h"
#include "xlsx.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

#include <clocale>
#include <shapefil.h>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using feetest::add;
using feetest::dec;

namespace {

// A locale that writes numbers with a decimal comma, when the system has one.
void commaLocale()
{
    // setlocale returns null and changes nothing when a locale is not installed, so the names are
    // tried in turn. On a system with none of them the numeric locale stays as it was, and the
    // export is still checked, only without a decimal comma in force.
    for (const char *name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            return;
}

// A dBase file opened with shapelib (from a copy: shapelib wants a lower-case extension).
struct DbfFile {
    // Null when shapelib cannot open the copy. Tests check it with QVERIFY before reading fields.
    DBFHandle d = nullptr;
    // The first 32 bytes of the file as stored, for values that are compared byte by byte: the
    // record length at offsets 10 and 11 and the code-page byte at offset 29. It stays empty if
    // the copy cannot be opened.
    QByteArray header;
    explicit DbfFile(const QString &path)
    {
        // The copy lies beside the export and adds one more file to the folder, so a test that
        // lists the folder must do so before it makes a DbfFile. QFile::copy does not overwrite,
        // hence the removal of an earlier copy first.
        const QString copy = path + QStringLiteral(".okunan.dbf");
        QFile::remove(copy);
        QFile::copy(path, copy);
        QFile f(copy);
        if (f.open(QIODevice::ReadOnly))
            header = f.read(32);
        d = DBFOpen(QFile::encodeName(copy).constData(), "rb");
    }
    // The handle belongs to this object and is closed here, also when a QCOMPARE leaves the test
    // early.
    ~DbfFile()
    {
        if (d)
            DBFClose(d);
    }
    // The length is stored low byte first: 893 is 0x037D, so byte 10 holds 125 and byte 11 holds
    // 3, and 125 + 3 * 256 = 893. The quint8 casts matter for bytes above 127: the 215 of the loan
    // file would otherwise come out negative where char is signed.
    int recordLength() const { return int(quint8(header[10])) | int(quint8(header[11])) << 8; }
    // "NAME C 11.0"
    QString field(int i) const
    {
        // Room for an eleven-character dBase name and its closing NUL.
        char name[12] = {};
        int width = 0, decimals = 0;
        // The returned type is shapelib's own reading of the field, where an N field becomes an
        // integer or a double by its width and decimals. The layout is checked by the letter
        // stored in the file, so only the name, width and decimals are taken from this call.
        const DBFFieldType t = DBFGetFieldInfo(d, i, name, &width, &decimals);
        const char type = DBFGetNativeFieldType(d, i);
        Q_UNUSED(t);
        return QStringLiteral("%1 %2 %3.%4").arg(QString::fromLatin1(name)).arg(QLatin1Char(type)).arg(width).arg(decimals);
    }
    // Reads a field as Turkish text. shapelib strips the blank padding, so expected values are
    // written without it: "12" for a field four wide.
    QString text(int record, const char *name) const
    {
        const int i = DBFGetFieldIndex(d, name);
        return textfile::decodeCp1254(DBFReadStringAttribute(d, record, i));
    }
    // The bytes of a field as stored (numbers unparsed).
    QByteArray raw(int record, const char *name) const
    {
        // The QByteArray takes its own copy, because shapelib reuses its buffer at the next read.
        // Comparing these bytes keeps the reader's number parsing, and with it the locale, out of
        // the check.
        const int i = DBFGetFieldIndex(d, name);
        return QByteArray(DBFReadStringAttribute(d, record, i));
    }
};

} // namespace

// Qt Test runs init() and cleanup() around every test function and every row of its data table, so
// each case starts with a new harness, a new folder and the same units and departments, and no
// case depends on another. The helpers put rows straight into the tables; the tests then call the
// export or import and read the result back from the file or the table.
class TestKimlikExport : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Receives the workbooks and exports of one case and is deleted with its contents.
    std::unique_ptr<QTemporaryDir> dir;

    // Adds a unit with its length of study in years, from which the loan file works out extra
    // time. QVERIFY in a helper leaves only the helper: the case is marked as failed, but the
    // caller runs on.
    void unit(int code, int sure, const QString &name)
    {
        QVERIFY(add(*h->db, QStringLiteral("ogr.FAKULTE1"),
                    {{QStringLiteral("BIRKODU"), code}, {QStringLiteral("SURE"), dec(QString::number(sure))}, {QStringLiteral("BIRADI"), name}})
                    .ok());
    }
    // Adds a department. esd names the head department as unit and department, "0401" for 4 and 1;
    // oskodu is what the loan file gives as GIRBOLKOD, taken from the head's row when the two
    // differ.
    void department(int u, int d, const QString &esd, const QString &osym, const QString &oskodu, const QString &name)
    {
        QVERIFY(add(*h->db, QStringLiteral("ogr.BOLUM1"),
                    {{QStringLiteral("BIRKOD"), u}, {QStringLiteral("BOLKOD"), d}, {QStringLiteral("ESDBLKD"), esd},
                     {QStringLiteral("OSYMKODU"), osym}, {QStringLiteral("OSKODU"), oskodu}, {QStringLiteral("BOLADI"), name}})
                    .ok());
    }
    // Inserts a student who by default meets every condition of the loan file: registered,
    // nationality code 1, with an identity number, in class 2. A test passes just the columns it
    // is about. The number must be well formed, since the parse result is used without a check.
    void student(const QString &table, const QString &number, const QVariantMap &values)
    {
        db::Record r(h->db->table(table));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("ALİ")).set(QStringLiteral("OGRSOY"), QStringLiteral("YILMAZ"))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRUYR"), QStringLiteral("1"))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")).set(QStringLiteral("OGRSNF"), 2)
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        // Set after the defaults, so a caller's value replaces the default of the same column.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // Adds n frozen terms, two to a year from 2005 on: n = 3 gives 2005/1, 2005/2 and 2006/1. The
    // registration below them is added for n = 0 too, so each loan case also has a movement that
    // must not be counted.
    void frozenTerms(const QString &number, int n)
    {
        const auto no = StudentNumber::parse(number);
        for (int i = 0; i < n; ++i)
            QVERIFY(add(*h->db, QStringLiteral("ogr.KAYITISLEM1"),
                        {{QStringLiteral("KAYYIL"), no->KAYYIL}, {QStringLiteral("BIRKOD"), no->BIRKOD}, {QStringLiteral("BOLKOD"), no->BOLKOD},
                         {QStringLiteral("SIRNUM"), no->SIRNUM}, {QStringLiteral("AKTYIL"), dec(QString::number(2005 + i / 2))},
                         {QStringLiteral("DONEM"), dec(QString::number(1 + i % 2))}, {QStringLiteral("ISLNED"), QStringLiteral("D01")},
                         {QStringLiteral("ISLTIP"), QStringLiteral("DONDURMA")}})
                        .ok());
        // A registration is no frozen term.
        QVERIFY(add(*h->db, QStringLiteral("ogr.KAYITISLEM1"),
                    {{QStringLiteral("KAYYIL"), no->KAYYIL}, {QStringLiteral("BIRKOD"), no->BIRKOD}, {QStringLiteral("BOLKOD"), no->BOLKOD},
                     {QStringLiteral("SIRNUM"), no->SIRNUM}, {QStringLiteral("AKTYIL"), dec(QStringLiteral("2010"))},
                     {QStringLiteral("DONEM"), dec(QStringLiteral("1"))}, {QStringLiteral("ISLNED"), QStringLiteral("K01")},
                     {QStringLiteral("ISLTIP"), QStringLiteral("KAYIT")}})
                    .ok());
    }
    QString exportPath(const QString &name) const { return QDir(dir->path()).filePath(name); }

    // A workbook of identity rows: row 1 headings, then the rows given (cells 1-20; a
    // QDate is written as a spreadsheet date, a double as a number).
    QString workbook(const QList<QVariantList> &rows)
    {
        xlsx::Sheet s;
        for (int col = 1; col <= 20; ++col)
            s.setText(1, col, QStringLiteral("Sütun %1").arg(col));
        // Entry r of the list lands on sheet row r + 2, below the headings; the second entry is
        // therefore the one that messages call "3. satır". An empty list leaves its row blank.
        for (int r = 0; r < rows.size(); ++r)
            for (int col = 0; col < rows[r].size(); ++col) {
                const QVariant v = rows[r][col];
                // A spreadsheet date is the number of days since 30 December 1899: 28 February
                // 1993 is written as 34028. The cell format is what marks that number as a date.
                if (v.metaType().id() == QMetaType::QDate)
                    s.setNumber(r + 2, col + 1, double(QDate(1899, 12, 30).daysTo(v.toDate())), QStringLiteral("dd/mm/yyyy"));
                else if (v.metaType().id() == QMetaType::Double)
                    s.setNumber(r + 2, col + 1, v.toDouble());
                else if (!v.toString().isEmpty())
                    s.setText(r + 2, col + 1, v.toString());
            }
        // The name is fixed, so each call replaces the workbook before it and a path returned
        // earlier then leads to the new content.
        const QString path = QDir(dir->path()).filePath(QStringLiteral("ogrenciler.xlsx"));
        QFile::remove(path);
        QString error;
        // A failed write is only logged and the path returned all the same; the import that
        // follows then shows the failure.
        if (!xlsx::write(s, path, &error))
            qWarning("%s", qPrintable(error));
        return path;
    }
    static QVariantList goodRow(const QString &number, const QVariant &birth)
    {
        // Twenty cells in the order of the sheet, so cell n is at index n - 1. The dates put the
        // day first. The address in cell 15 has 81 characters, more than one address column of 50
        // holds, so that its splitting is exercised.
        return {number, QStringLiteral("98765432109"), QStringLiteral("GÜLŞEN"), QStringLiteral("ÖZDEMİR"), QStringLiteral("KADIN"),
                QStringLiteral("TC"), QStringLiteral("05/09/2011"), QStringLiteral("HATİCE"), QStringLiteral("İSMAİL"),
                QStringLiteral("ÇORUM"), birth, QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA"), QString(),
                QStringLiteral("Kızılay Mah. Atatürk Bulvarı No 12 Daire 4 Çankaya Ankara Türkiye 06420 (yanında)"),
                QStringLiteral("03124445566"), QStringLiteral("Öğrenci Yurdu"), QStringLiteral("03125556677"),
                QStringLiteral("gulsen@example.org"), QStringLiteral("KAYITLI")};
    }
    int students() { QVariant n; h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1"), {}, &n); return n.toInt(); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        dir = std::make_unique<QTemporaryDir>();
        // Exports and workbooks share the temporary folder, which keeps the tests away from any
        // real one.
        h->ctx.settings.exportFolder = dir->path();
        h->ctx.settings.workbookFolder = dir->path();
        h->ctx.kul.USERNAME = QStringLiteral("OPERATOR");
        h->ctx.kul.GIRISADI = QStringLiteral("OPERATOR");
        // Status "00" is the one allowed to export and import; tests of refusal change it
        // themselves.
        h->ctx.kul.STATU = QStringLiteral("00");
        // Unit 0 is a user not tied to one unit, so students of any unit may be imported.
        h->ctx.kul.BIRKODU = 0;
        // The extra-time cases of the loan table are worked out against this year; changing it
        // changes their expected values.
        h->ctx.scr.AKTYIL = 2011;
        // A fixed time gives the import's date and log stamps a value that can be compared
        // exactly.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 10, 3), QTime(9, 30)));
        unit(4, 4, QStringLiteral("İktisadi ve İdari Bilimler Fakültesi"));
        unit(10, 4, QStringLiteral("Mühendislik Fakültesi"));
        unit(51, 2, QStringLiteral("Sosyal Bilimler Enstitüsü"));
        department(4, 1, QStringLiteral("0401"), QStringLiteral("140101"), QStringLiteral("1040101"), QStringLiteral("İşletme"));
        department(4, 2, QStringLiteral("0402"), QStringLiteral("240102"), QStringLiteral("1040102"), QStringLiteral("İşletme (İÖ)"));
        // An old department that names 0401 as its head. Its own code 9999999 must not appear in
        // the loan file, while the identity export still uses its own name.
        department(4, 5, QStringLiteral("0401"), QStringLiteral("140105"), QStringLiteral("9999999"), QStringLiteral("İşletme (Eski)"));
        // The loan file must not show this department's own code 1100003, because unit 10 takes
        // its codes from the settings.
        department(10, 3, QStringLiteral("1003"), QStringLiteral("110003"), QStringLiteral("1100003"), QStringLiteral("Çevre Mühendisliği"));
        department(51, 1, QStringLiteral("5101"), QStringLiteral("351101"), QStringLiteral("5101001"), QStringLiteral("İktisat (Yüksek Lisans)"));
        // Unit 7 is deliberately not added above, so this department serves the case of a unit
        // without a row.
        department(7, 1, QStringLiteral("0701"), QStringLiteral("170101"), QStringLiteral("1070101"), QStringLiteral("Birimi Olmayan Bölüm"));
    }
    void cleanup()
    {
        // The numeric locale belongs to the whole process, so a comma locale left in force would
        // reach the tests that run after this one.
        std::setlocale(LC_NUMERIC, "C");
        // The harness goes first, since its settings still name the folder that is deleted next.
        h.reset();
        dir.reset();
    }

    // ------------------------------------------------------------ identity exports

    // Both books write the same 110 fields; texts are cut, numbers keep their point under
    // a comma-decimal locale, a term of 10 does not fit its one position and is named.
    void identityExport_data()
    {
        // The book travels as an int, which needs no registration as a metatype, and is cast back
        // in the test.
        QTest::addColumn<int>("book");
        QTest::newRow("current students") << int(IdentityBook::Students);
        QTest::newRow("graduates and leavers") << int(IdentityBook::Graduates);
    }
    void identityExport()
    {
        QFETCH(int, book);
        const IdentityBook b = IdentityBook(book);
        const QString table = identityTable(b);
        // Each value here tries one rule. The surname has 18 characters for a field of 16, the
        // date text 10 for a field of 8, and term 10 has two digits for a field of one. KAYTAR,
        // OSSPUAN and MEZYIL show how a date, a decimal and a whole number are stored.
        student(table, QStringLiteral("20080401007"),
                {{QStringLiteral("OGRSOY"), QStringLiteral("ÇAKIRGÖZOĞLUGİLLER")}, {QStringLiteral("OGRADI"), QStringLiteral("ŞÜKRÜ")},
                 {QStringLiteral("YARIYIL"), 10}, {QStringLiteral("KAYTAR"), QDate(2008, 9, 15)},
                 // The graduates' address lines hold 23 characters, the current students' 50.
                 {QStringLiteral("MEMADR1"), QStringLiteral("Atatürk Bulvarı Gökçe Apartmanı Kat 3 No 14").left(b == IdentityBook::Students ? 50 : 23)},
                 {QStringLiteral("VERTAR"), QStringLiteral("12/05/2001")}, {QStringLiteral("OKULNO"), 12},
                 {QStringLiteral("OSSPUAN"), dec(QStringLiteral("345.678"))}, {QStringLiteral("MEZYIL"), 2007},
                 {QStringLiteral("KAYSEK"), QStringLiteral("1")}});
        // Inserted before the 2009 student of department 1 but expected after him, so the order of
        // the file cannot come from the order of insertion. His term 7 fits its field and must not
        // be counted as an overflow.
        student(table, QStringLiteral("20080405001"), {{QStringLiteral("YARIYIL"), 7}, {QStringLiteral("OGRSTA"), QStringLiteral("M")}});
        student(table, QStringLiteral("20090401001"), {{QStringLiteral("OGRSTA"), QStringLiteral("S")}});
        // Set only after the students are stored, so the comma applies to the writing of the file
        // and the reading back.
        commaLocale();
        const IdentityExportResult r = writeIdentityExport(h->ctx, b);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.path, exportPath(identityExportFileName(b)));
        // Graduated and deregistered students are written as well; unlike the loan file, this
        // export does not select by status.
        QCOMPARE(r.records, 3);
        // One line for each field that overflowed, with the number of records and the first
        // student concerned.
        QCOMPARE(r.overflows, QStringList{QStringLiteral("YARIYIL: 1 kayıt (ilki 20080401007)")});
        // An overflow is a remark, not a failure: the message still opens with "BİTTİ" and names
        // the field below it.
        QCOMPARE(identityExportMessage(r).section(QLatin1Char('\n'), 0, 0), QStringLiteral("BİTTİ"));
        QVERIFY(identityExportMessage(r).contains(QStringLiteral("YARIYIL: 1 kayıt (ilki 20080401007)")));

        DbfFile f(r.path);
        QVERIFY(f.d);
        // shapelib builds this text from the language byte of the header, 202 being 0xCA; the next
        // check reads the same byte directly.
        QCOMPARE(QByteArray(DBFGetCodePage(f.d)), QByteArray("LDID/202"));
        QCOMPARE(int(quint8(f.header[29])), 0xCA);
        QCOMPARE(DBFGetFieldCount(f.d), 110);
        // Every dBase record starts with one byte for the deletion mark, hence 892 + 1.
        QCOMPARE(f.recordLength(), 893);
        int sum = 0;
        for (int i = 0; i < 110; ++i) {
            int w = 0;
            DBFGetFieldInfo(f.d, i, nullptr, &w, nullptr);
            sum += w;
        }
        QCOMPARE(sum, 892);
        // The positions are spread over the whole record, so a field added, lost or moved shifts
        // at least one of them.
        QCOMPARE(f.field(0), QStringLiteral("OGRNO C 11.0"));
        QCOMPARE(f.field(10), QStringLiteral("OGRSNF N 1.0"));
        QCOMPARE(f.field(16), QStringLiteral("KAYTAR D 8.0"));
        QCOMPARE(f.field(37), QStringLiteral("VERTAR C 8.0"));
        // The width is 23 for both books. The current students' longer address is cut on writing,
        // the graduates' was stored at 23, and both come out as "Atatürk Bulvarı Gökçe A".
        QCOMPARE(f.field(45), QStringLiteral("MEMADR1 C 23.0"));
        QCOMPARE(f.field(67), QStringLiteral("OKULNO C 4.0"));
        QCOMPARE(f.field(74), QStringLiteral("OSSPUAN N 7.3"));
        QCOMPARE(f.field(92), QStringLiteral("DIPNOTU N 4.2"));
        QCOMPARE(f.field(105), QStringLiteral("YPUANI N 7.3"));
        QCOMPARE(f.field(109), QStringLiteral("ARTMAEA N 6.3"));

        QCOMPARE(DBFGetRecordCount(f.d), 3);
        // In the order of unit, department, entry year and sequence.
        QCOMPARE(f.text(0, "OGRNO"), QStringLiteral("20080401007"));
        // The 2009 student comes before the 2008 one because the department is compared before the
        // entry year: department 1, then 5.
        QCOMPARE(f.text(1, "OGRNO"), QStringLiteral("20090401001"));
        QCOMPARE(f.text(2, "OGRNO"), QStringLiteral("20080405001"));
        QCOMPARE(f.text(0, "BIRADI"), QStringLiteral("İktisadi ve İdari Bilimler Fakültesi"));
        QCOMPARE(f.text(0, "BOLADI"), QStringLiteral("İşletme"));
        // Here the department goes by its own row; the loan file gives the same department the
        // name of its head.
        QCOMPARE(f.text(2, "BOLADI"), QStringLiteral("İşletme (Eski)"));
        QCOMPARE(f.text(0, "OGRADI"), QStringLiteral("ŞÜKRÜ"));
        QCOMPARE(f.text(0, "OGRSOY"), QStringLiteral("ÇAKIRGÖZOĞLUGİLL"));
        QCOMPARE(f.text(0, "MEMADR1"), QStringLiteral("Atatürk Bulvarı Gökçe A"));
        QCOMPARE(f.text(0, "VERTAR"), QStringLiteral("12/05/20"));
        QCOMPARE(f.text(0, "OKULNO"), QStringLiteral("12"));
        // dBase keeps a date as eight digits: year, month, day.
        QCOMPARE(f.raw(0, "KAYTAR"), QByteArray("20080915"));
        // Fills the field of seven with three decimals exactly. A number written with the locale's
        // comma would show up here.
        QCOMPARE(f.raw(0, "OSSPUAN"), QByteArray("345.678"));
        QCOMPARE(f.raw(0, "MEZYIL"), QByteArray("2007"));
        // The asterisk marks a value that did not fit. A cut 10 would read as a believable term 1.
        QCOMPARE(f.raw(0, "YARIYIL"), QByteArray("*"));
        QCOMPARE(f.raw(2, "YARIYIL"), QByteArray("7"));
        QCOMPARE(f.text(1, "OGRSTA"), QStringLiteral("S"));
    }

    // The window: no option chosen writes the graduates' file, the first option the current
    // students'; the displays show the last record written; the window stays for another
    // run, which replaces the file. A folder that is missing is said instead of "BİTTİ".
    void exportWindow()
    {
        // One student in each book, under different names, so the display tells which table a run
        // has read.
        student(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20100401001"), {{QStringLiteral("OGRADI"), QStringLiteral("İLKNUR")}});
        student(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20010401001"), {{QStringLiteral("OGRADI"), QStringLiteral("MEZUN")}});
        QStringList displays;
        // Runs while KIMLST1 has its window open and plays the operator: three runs that succeed,
        // one that fails, then the way out.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            displays << find<QLineEdit>(d, QStringLiteral("RPT:OGRNO"))->text() + QLatin1Char(' ') + find<QLineEdit>(d, QStringLiteral("RPT:AD"))->text();
            // The choice stays set for the runs that follow, so the next two both write the
            // current students' file.
            find<QRadioButton>(d, QStringLiteral("SCR:TIP:1"))->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            // The same file once more. The single record counted at the end shows that it was
            // replaced and not added to.
            click(d, QStringLiteral("BKABUL"));
            displays << find<QLineEdit>(d, QStringLiteral("RPT:OGRNO"))->text() + QLatin1Char(' ') + find<QLineEdit>(d, QStringLiteral("RPT:AD"))->text();
            // The folder is never created, so writing must fail. Changing the setting with the
            // window open also shows that it is read anew at each run.
            h->ctx.settings.exportFolder = dir->filePath(QStringLiteral("yok"));
            click(d, QStringLiteral("BKABUL"));
            click(d, QStringLiteral("BIPTAL"));
            return 0;
        };
        KIMLST1(h->ctx);
        QCOMPARE(displays, (QStringList{QStringLiteral("20010401001 MEZUN"), QStringLiteral("20100401001 İLKNUR")}));
        const QStringList texts = h->ui.headlines();
        QCOMPARE(texts.mid(0, 3), (QStringList{QStringLiteral("BİTTİ"), QStringLiteral("BİTTİ"), QStringLiteral("BİTTİ")}));
        QCOMPARE(texts.size(), 4);
        QVERIFY(!texts[3].contains(QStringLiteral("BİTTİ")));
        // The exact set is compared, so a leftover temporary file or a file from the failed run
        // would be noticed. The list is taken before DbfFile puts its copy into the folder.
        const QStringList files = QDir(dir->path()).entryList(QDir::Files);
        QCOMPARE(QSet<QString>(files.begin(), files.end()), (QSet<QString>{QStringLiteral("Mkimlik.DBF"), QStringLiteral("kimlik.DBF")}));
        DbfFile f(exportPath(QStringLiteral("kimlik.DBF")));
        QCOMPARE(DBFGetRecordCount(f.d), 1);
    }

    // The exports are kept for the office's operators.
    void exportKeptForOperators()
    {
        // The rights are asked about a menu entry by its name, with a login that differs only in
        // its status.
        installProgramMenu();
        auto allows = [](const char *status) {
            FrameLogin l;
            l.loginName = l.userName = QStringLiteral("KAYIT");
            l.status = QString::fromLatin1(status);
            return MenuRights(l).allows(QStringLiteral("KIMLST1"));
        };
        QVERIFY(allows("00"));
        // The status serves as the failure text, so a failing run says which one was let in.
        for (const char *status : {"01", "02", "55", "77", "88", "99"})
            QVERIFY2(!allows(status), status);
    }

    // ------------------------------------------------------------ loan-institution file

    // The file's fields in order, 214 bytes of data, the code-page byte, Turkish text, and
    // the closing message with the configured path.
    void loanFileLayout()
    {
        // A student of the evening department, so OSEKLI and the department's name carry Turkish
        // letters as well as his own names.
        student(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20100402001"),
                {{QStringLiteral("OGRSOY"), QStringLiteral("ÇAĞLAYAN")}, {QStringLiteral("OGRADI"), QStringLiteral("İŞIL")}});
        // Makes "KREDIYAZ" known to the procedure table, through which it is called by name below.
        registerIdentityExports();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("KREDIYAZ")));
        const QString path = exportPath(loanFileName);
        // The first line shows the configured path without an extension, the second the file
        // really written and its number of records.
        QCOMPARE(h->ui.texts(), QStringList{QDir::toNativeSeparators(exportPath(QStringLiteral("BELORANKREDI"))) + QStringLiteral(" DOSYASI YARATILDI\n")
                                            + textfile::writtenMessage(path, 1)});
        QCOMPARE(loanFileWaitText(h->ctx), QStringLiteral("Lütfen '%1' Dosyası yaratılırken bekleyiniz... ")
                                               .arg(QDir::toNativeSeparators(exportPath(QStringLiteral("BELORANKREDI")))));
        DbfFile f(path);
        QVERIFY(f.d);
        QCOMPARE(int(quint8(f.header[29])), 0xCA);
        // The sixteen widths below add up to 214, and the deletion mark makes 215.
        QCOMPARE(f.recordLength(), 215);
        QStringList fields;
        for (int i = 0; i < DBFGetFieldCount(f.d); ++i)
            fields << f.field(i);
        // Every field is character type, the year and the score included, so nothing here is
        // stored as a number.
        QCOMPARE(fields, (QStringList{"BIRIM C 4.0", "TCKIMLIKNO C 15.0", "OGRSOY C 25.0", "OGRADI C 25.0", "BIRADI C 50.0", "BOLADI C 50.0",
                                      "GIRBOLKOD C 10.0", "OSEKLI C 2.0", "KAYYIL C 4.0", "OGRSNF C 10.0", "HAZIRLIK C 1.0", "KAYDUR C 1.0",
                                      "MEZOKUL C 1.0", "KAYSEK C 1.0", "PUANTUR C 5.0", "PUAN C 10.0"}));
        QCOMPARE(f.text(0, "OGRSOY"), QStringLiteral("ÇAĞLAYAN"));
        QCOMPARE(f.text(0, "OGRADI"), QStringLiteral("İŞIL"));
        QCOMPARE(f.text(0, "OSEKLI"), QStringLiteral("İÖ"));
        QCOMPARE(f.text(0, "BOLADI"), QStringLiteral("İşletme (İÖ)"));

        // A file that cannot be written is said, never announced as made; the program goes on.
        h->ui.clear();
        // The file written above stays in the old folder; only this second call meets the missing
        // one.
        h->ctx.settings.exportFolder = dir->filePath(QStringLiteral("yok"));
        // The call still returns true: it tells that the procedure was found and run, and the
        // failure reaches the user as a message.
        QVERIFY(procedures().call(h->ctx, QStringLiteral("KREDIYAZ")));
        QCOMPARE(h->ui.texts().size(), 1);
        QVERIFY(!h->ui.texts().constFirst().contains(QStringLiteral("YARATILDI")));
        QVERIFY(h->ui.texts().constFirst().contains(QStringLiteral("KLASÖRÜ BULUNAMADI")));
    }

    // The rules of a record, one student each: whether he is written and, if so, "BIRIM |
    // OGRSNF | HAZIRLIK | KAYDUR | OSEKLI | PUANTUR | PUAN | GIRBOLKOD | BIRADI | BOLADI |
    // KAYSEK". The working year is 2011; units 4 and 10 last four years.
    void loanRules_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("frozen");
        // Kept as text so that an empty string can stand for a student without a row in
        // ogr.ENSTITU1.
        QTest::addColumn<QString>("less"); // the graduate-school row's score; empty: no row
        // Eleven values joined by bars, in the order in which loanRules() reads the fields. An
        // empty text means that the student must not be in the file at all.
        QTest::addColumn<QString>("expected");
        // Unit and department name as they stand next to each other in the expected text; the bar
        // between them is part of it.
        const QString isletme = QStringLiteral("İktisadi ve İdari Bilimler Fakültesi|İşletme");
        const QVariantMap none;
        // Lets a row be written with plain literals, turning the keys into the QString keys that
        // student() takes.
        auto v = [](std::initializer_list<std::pair<const char *, QVariant>> l) {
            QVariantMap m;
            for (const auto &[k, val] : l)
                m.insert(QString::fromLatin1(k), val);
            return m;
        };
        QTest::newRow("registered") << "20100401001" << v({{"YPUANI", dec("345.678")}, {"YTURU", "EA"}}) << 0 << ""
                                    << "0401|2|||N|EA|345.678|1040101|" + isletme + "|";
        QTest::newRow("frozen") << "20100401001" << v({{"OGRSTA", "D"}}) << 0 << "" << "0401|2|||N|||1040101|" + isletme + "|";
        QTest::newRow("deregistered") << "20100401001" << v({{"OGRSTA", "S"}}) << 0 << "" << "";
        QTest::newRow("graduate") << "20100401001" << v({{"OGRSTA", "M"}}) << 0 << "" << "";
        QTest::newRow("foreign") << "20100401001" << v({{"OGRUYR", "2"}}) << 0 << "" << "";
        // Only code 2 keeps a student out; another code that is not 1 does not.
        QTest::newRow("other nationality code") << "20100401001" << v({{"OGRUYR", "3"}}) << 0 << "" << "0401|2|||N|||1040101|" + isletme + "|";
        QTest::newRow("no identity number") << "20100401001" << v({{"TCKIMLIKNO", ""}}) << 0 << "" << "";
        // KAYDUR counts whole years of two terms: 2 terms give 1, 4 give 2 and 6 give 3, while one
        // term or seven leave it blank. The entry years 2008 and 2009 plus four years lie beyond
        // 2011, so extra time does not interfere with these cases.
        QTest::newRow("one frozen term") << "20080401001" << none << 1 << "" << "0401|2|||N|||1040101|" + isletme + "|";
        QTest::newRow("two frozen terms") << "20080401001" << none << 2 << "" << "0401|2||1|N|||1040101|" + isletme + "|";
        QTest::newRow("four frozen terms") << "20090401001" << none << 4 << "" << "0401|2||2|N|||1040101|" + isletme + "|";
        QTest::newRow("six frozen terms") << "20090401001" << none << 6 << "" << "0401|2||3|N|||1040101|" + isletme + "|";
        QTest::newRow("seven frozen terms") << "20080401001" << none << 7 << "" << "0401|2|||N|||1040101|" + isletme + "|";
        // Entry 2005 + 4 years + the preparatory year + a year of frozen terms = 2011.
        QTest::newRow("over time in the working year") << "20050401001" << v({{"HAZIRLIK", "H"}, {"OGRSNF", 3}}) << 2 << ""
                                                       << "0401|EK SÜRE|E|1|N|||1040101|" + isletme + "|";
        // 2006 + 4 + 1 + 1 = 2012, later than the working year, so the class number is still
        // written.
        QTest::newRow("a year later still in time") << "20060401001" << v({{"HAZIRLIK", "H"}, {"OGRSNF", 3}}) << 2 << ""
                                                    << "0401|3|E|1|N|||1040101|" + isletme + "|";
        // 2007 + 4 = 2011: reaching the working year is enough, it need not be passed.
        QTest::newRow("over time without extra years") << "20070401001" << none << 0 << "" << "0401|EK SÜRE|||N|||1040101|" + isletme + "|";
        // Class 0 of a preparatory student is written as "H", and the stored mark "H" becomes "E"
        // in HAZIRLIK.
        QTest::newRow("preparatory class") << "20110401001" << v({{"HAZIRLIK", "H"}, {"OGRSNF", 0}}) << 0 << ""
                                           << "0401|H|E||N|||1040101|" + isletme + "|";
        QTest::newRow("evening programme") << "20100402001" << none << 0 << ""
                                           << "0402|2|||İÖ|||1040102|İktisadi ve İdari Bilimler Fakültesi|İşletme (İÖ)|";
        // BIRIM keeps the student's own department 0405, while the name and GIRBOLKOD come from
        // the head 0401.
        QTest::newRow("old department named by its head") << "20100405001" << none << 0 << "" << "0405|2|||N|||1040101|" + isletme + "|";
        // Of the stored KAYSEK codes, 4 is written as "E"; the other cases leave the field blank.
        QTest::newRow("vertical transfer") << "20100401001" << v({{"KAYSEK", "4"}}) << 0 << "" << "0401|2|||N|||1040101|" + isletme + "|E";
        // 1109993 is set in loanRules() for department 3 and takes the place of the 1100003 stored
        // with the department; the name still comes from the department's row.
        QTest::newRow("unit 10 department 3: the configured code") << "20101003001" << none << 0 << ""
                                                                   << "1003|2|||N|||1109993|Mühendislik Fakültesi|Çevre Mühendisliği|";
        // 80.5 is rounded up to 81. The 300 in YPUANI, which other units would write, is passed
        // over here, and PUANTUR stays blank.
        QTest::newRow("graduate school: the student's score") << "20105101001" << v({{"PUAN", "80.5"}, {"YPUANI", dec("300")}}) << 0 << ""
                                                              << "5101|2|||N||81|5101001|Sosyal Bilimler Enstitüsü|İktisat (Yüksek Lisans)|";
        // The institute's 71.6 goes before the student's own 80.5 and is rounded to 72.
        QTest::newRow("graduate school: the institute's score") << "20105101001" << v({{"PUAN", "80.5"}}) << 0 << "71.6"
                                                                << "5101|2|||N||72|5101001|Sosyal Bilimler Enstitüsü|İktisat (Yüksek Lisans)|";
        // With four years of study an entry in 2000 would be far over time. Without a unit row
        // there is no length to add, so the class number stays.
        QTest::newRow("unit without a row: blank name, no extra time") << "20000701001" << none << 0 << ""
                                                                       << "0701|2|||N|||1070101||Birimi Olmayan Bölüm|";
        // Neither unit 8 nor its department 9 exists. BIRIM is still written, as it follows from
        // the student number; both names and GIRBOLKOD stay blank.
        QTest::newRow("department without a row") << "20100809001" << none << 0 << "" << "0809|2|||N||||||";
    }
    void loanRules()
    {
        QFETCH(QString, number);
        QFETCH(QVariantMap, values);
        QFETCH(int, frozen);
        QFETCH(QString, less);
        QFETCH(QString, expected);
        const QString no = number;
        // Set in the test itself because init() makes new settings for every row of the table.
        h->ctx.settings.loanUnit10Codes = {{3, QStringLiteral("1109993")}, {4, QStringLiteral("1109994")}};
        student(QStringLiteral("ogr.KIMLIK1"), no, values);
        frozenTerms(no, frozen);
        // The institute's row carries the same key as the student, by which the export finds it.
        if (!less.isEmpty()) {
            db::Record e(h->db->table(QStringLiteral("ogr.ENSTITU1")));
            StudentNumber::parse(no)->into(e);
            e.set(QStringLiteral("LESS"), less);
            QVERIFY(h->db->insert(e).ok());
        }
        const dbf::WriteResult r = writeLoanFile(h->ctx);
        QVERIFY2(r.ok, qPrintable(r.error));
        DbfFile f(r.path);
        QVERIFY(f.d);
        // With nobody to write, the export still succeeds and leaves a file without records.
        if (expected.isEmpty()) {
            QCOMPARE(DBFGetRecordCount(f.d), 0);
            return;
        }
        QCOMPARE(DBFGetRecordCount(f.d), 1);
        QStringList got;
        // This order must match the expected texts of loanRules_data().
        for (const char *name : {"BIRIM", "OGRSNF", "HAZIRLIK", "KAYDUR", "OSEKLI", "PUANTUR", "PUAN", "GIRBOLKOD", "BIRADI", "BOLADI", "KAYSEK"})
            got << f.text(0, name);
        QCOMPARE(got.join(QLatin1Char('|')), expected);
        QCOMPARE(f.text(0, "KAYYIL"), no.left(4));
        // No case fills this field; it is there only because the layout asks for it.
        QCOMPARE(f.text(0, "MEZOKUL"), QString());
    }

    // ------------------------------------------------------------ workbook import

    // Good rows (a date as text and as a spreadsheet date), empty rows skipped, an existing
    // number skipped and counted; every row added with the presets and a full stamp.
    void importGoodRows()
    {
        // Stored under another name than the workbook gives, so an overwritten record would be
        // noticed.
        student(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20110401003"), {{QStringLiteral("OGRADI"), QStringLiteral("ESKİ")}});
        // The blank rows stand between good ones, two of them in succession, so an import that
        // stopped at the first blank row would miss the last student.
        const QString path = workbook({goodRow(QStringLiteral("20110401001"), QDate(1993, 2, 28)), {},
                                       goodRow(QStringLiteral("20110401002"), QStringLiteral("07/08/1992")),
                                       goodRow(QStringLiteral("20110401003"), QString()), {}, {},
                                       goodRow(QStringLiteral("20110401004"), QString())});
        const WorkbookImportResult r = importIdentityWorkbook(h->ctx, path);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.added, 3);
        QCOMPARE(r.existing, 1);
        QCOMPARE(r.message.section(QLatin1Char('\n'), 0, 0), QStringLiteral("AKTARMA TAMAMLANDI"));
        // Three added and the one already there.
        QCOMPARE(students(), 4);

        db::Record row;
        QVERIFY(readStudent(h->ctx, *StudentNumber::parse(QStringLiteral("20110401001")), &row).ok());
        QCOMPARE(row.text(QStringLiteral("OGRADI")), QStringLiteral("GÜLŞEN"));
        QCOMPARE(row.text(QStringLiteral("OGRSOY")), QStringLiteral("ÖZDEMİR"));
        // The cell says "KADIN"; only its first letter is stored.
        QCOMPARE(row.text(QStringLiteral("OGRCINS")), QStringLiteral("K"));
        // The cell reads 05/09/2011 and means 5 September. Read month first it would be 9 May.
        QCOMPARE(row.date(QStringLiteral("KAYTAR")), QDate(2011, 9, 5));
        QCOMPARE(row.date(QStringLiteral("DOGTAR")), QDate(1993, 2, 28));
        // Cells 12 and 13 hold province and district; they are stored in one column the other way
        // round, district first.
        QCOMPARE(row.text(QStringLiteral("KAYYERAD")), QStringLiteral("ÇANKAYA/ANKARA"));
        // The first 50 characters end after "Çankaya", so the second part begins with the blank
        // that followed it. That leading blank is kept; only blanks at the end are dropped.
        QCOMPARE(row.text(QStringLiteral("MEMADR1")), goodRow(QString(), QString())[14].toString().left(50));
        QCOMPARE(row.text(QStringLiteral("MEMADR2")), rtrim(goodRow(QString(), QString())[14].toString().mid(50)));
        QCOMPARE(row.text(QStringLiteral("EPOSTA")), QStringLiteral("gulsen@example.org"));
        // Status, entry kind, nationality code, class and term are presets of the import, as are
        // the values of the stamp after them.
        QCOMPARE(row.text(QStringLiteral("OGRSTA")), QStringLiteral("K"));
        QCOMPARE(row.text(QStringLiteral("KAYSEK")), QStringLiteral("1"));
        QCOMPARE(row.text(QStringLiteral("OGRUYR")), QStringLiteral("1"));
        QCOMPARE(int(row.integer(QStringLiteral("OGRSNF"))), 1);
        QCOMPARE(int(row.integer(QStringLiteral("YARIYIL"))), 1);
        QCOMPARE(row.text(QStringLiteral("USERNAME")), QStringLiteral("OPERATOR"));
        QCOMPARE(row.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(row.date(QStringLiteral("TARIH")), QDate(2011, 10, 3));
        // User, date and source joined by "&"; the date is that of the fixed clock.
        QCOMPARE(row.text(QStringLiteral("LOG")), QStringLiteral("OPERATOR&03/10/2011&kimlik(EXCELAKTAR)"));
        QVERIFY(readStudent(h->ctx, *StudentNumber::parse(QStringLiteral("20110401002")), &row).ok());
        QCOMPARE(row.date(QStringLiteral("DOGTAR")), QDate(1992, 8, 7));
        // The existing student keeps his old name: he is counted, not updated.
        QVERIFY(readStudent(h->ctx, *StudentNumber::parse(QStringLiteral("20110401003")), &row).ok());
        QCOMPARE(row.text(QStringLiteral("OGRADI")), QStringLiteral("ESKİ"));
    }

    // A bad row refuses the whole file, naming its row and cell.
    void importBadRowRefusesAll_data()
    {
        // Counted from 1, as in the messages.
        QTest::addColumn<int>("cell");
        QTest::addColumn<QVariant>("value");
        // The beginning of the message. Where the text goes on after the cell, the reason is
        // checked too.
        QTest::addColumn<QString>("where");
        QTest::newRow("ten-digit number") << 1 << QVariant(QStringLiteral("2011040100")) << "3. satır, 1. sütun";
        // The fifth character is the letter O in place of a zero; the length is right, so only a
        // check of the characters finds it.
        QTest::newRow("letters in the number") << 1 << QVariant(QStringLiteral("2011O401005")) << "3. satır, 1. sütun";
        QTest::newRow("no such date") << 11 << QVariant(QStringLiteral("31/02/1990")) << "3. satır, 11. sütun (DOGTAR): \"31/02/1990\" diye bir gün yok.";
        // 2011 is no leap year, so the day is refused although the form is right.
        QTest::newRow("no 29 February that year") << 7 << QVariant(QStringLiteral("29/02/2011")) << "3. satır, 7. sütun (KAYTAR): \"29/02/2011\" diye bir gün yok.";
        QTest::newRow("a date without its year") << 7 << QVariant(QStringLiteral("29/02")) << "3. satır, 7. sütun (KAYTAR): Tarih gg/aa/yyyy olmalıdır.";
        // The character cannot be seen, so the message shows its code in angle brackets and counts
        // its place: after A and L it is the third.
        QTest::newRow("right-to-left override inside a name") << 3 << QVariant(QStringLiteral("AL\u202EİŞ")) << "3. satır, 3. sütun (OGRADI): \"AL<202E>İŞ\" 3. karakteri görünmeyen bir biçim ya da yön karakteri (202E).";
        QTest::newRow("line separator inside a surname") << 4 << QVariant(QStringLiteral("ÖZ\u2028DEMİR")) << "3. satır, 4. sütun (OGRSOY): \"ÖZ<2028>DEMİR\" 3. karakteri bir satır ya da paragraf ayırıcı (2028).";
        QTest::newRow("a date in another form") << 7 << QVariant(QStringLiteral("2011-09-05")) << "3. satır, 7. sütun";
        // 26 characters, one more than the 25 allowed.
        QTest::newRow("first name too long") << 3 << QVariant(QStringLiteral("ABDÜLKADİR MUHAMMED EMİNEE")) << "3. satır, 3. sütun";
        // 45 + 5 = 50 characters, which the cell would allow; the database column is narrower, and
        // its width decides.
        QTest::newRow("e-mail longer than its column") << 19 << QVariant(QString(45, QLatin1Char('a')) + QStringLiteral("@b.tr")) << "3. satır, 19. sütun";
        QTest::newRow("line feed inside a surname") << 4 << QVariant(QStringLiteral("ÖZ\nDEMİR")) << "3. satır, 4. sütun (OGRSOY): \"ÖZ<0A>DEMİR\" 3. karakteri bir kontrol karakteri (0A).";
        // A line feed at the end is refused, not trimmed away silently.
        QTest::newRow("line feed after a first name") << 3 << QVariant(QStringLiteral("GÜLŞEN\n")) << "3. satır, 3. sütun (OGRADI): \"GÜLŞEN<0A>\" 7. karakteri bir kontrol karakteri (0A).";
        // Cell 14 goes into no column, yet its control characters are checked like those of the
        // others.
        QTest::newRow("a tab alone in a cell not stored") << 14 << QVariant(QStringLiteral("\t")) << "3. satır, 14. sütun";
        QTest::newRow("carriage return inside an address") << 15 << QVariant(QStringLiteral("ATATÜRK CAD.\r5")) << "3. satır, 15. sütun";
        QTest::newRow("DEL inside a name") << 3 << QVariant(QStringLiteral("AL\x7fİ")) << "3. satır, 3. sütun";
        QTest::newRow("tab inside a telephone") << 16 << QVariant(QStringLiteral("0312\t123")) << "3. satır, 16. sütun";
        // The district fits by itself, but with "/ANKARA" it makes 23 + 7 = 30 characters, too
        // many for the shared column. The message names the district's cell.
        QTest::newRow("birth place with province too long") << 13 << QVariant(QStringLiteral("KÜÇÜKÇEKMECE BÜYÜKŞEHİR")) << "3. satır, 13. sütun";
    }
    void importBadRowRefusesAll()
    {
        QFETCH(int, cell);
        QFETCH(QVariant, value);
        QFETCH(QString, where);
        QVariantList bad = goodRow(QStringLiteral("20110401005"), QString());
        bad[cell - 1] = value;
        // The bad row stands between two good ones. The good row before it must not remain stored,
        // and the bad one is sheet row 3.
        const QString path = workbook({goodRow(QStringLiteral("20110401001"), QString()), bad, goodRow(QStringLiteral("20110401002"), QString())});
        const WorkbookImportResult r = importIdentityWorkbook(h->ctx, path);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(where), qPrintable(r.message));
        QCOMPARE(r.added, 0);
        QCOMPARE(students(), 0);
    }

    // A few hundred generated rows, each a good row of its own student with one cell changed
    // (seeded: a failing case names its seed and case), in one workbook. The import refuses
    // the whole file at its first bad row, naming the row and cell, and writes nothing; that
    // row is taken out and the workbook imported again, until it goes in. Every row that
    // must be refused is named so, and none other; every row that must pass is stored with
    // its cells as given; the last import counts every row left.
    void importGeneratedRows()
    {
        const db::TableDef *identity = h->db->table(QStringLiteral("ogr.KIMLIK1"));
        // The width of a column as the table defines it, so the limits below follow the schema.
        const auto held = [&](const char *column) { return identity->column(QString::fromLatin1(column))->textWidth(); };
        using testkit::Field;
        // The cells in their order, each as wide as the cell and the column it goes into allow.
        const QVariantList good = goodRow(QString(), QStringLiteral("28/02/1993"));
        // The province may use what the shared column leaves after the district and the slash, and
        // the district what is left after the province. As only one cell of a row is changed, the
        // other keeps the length taken here.
        const QString district = good[12].toString(), province = good[11].toString();
        const QList<Field> fields = {
            Field::number(QStringLiteral("OGRNO")),
            Field::text(QStringLiteral("TCKIMLIKNO"), std::min(15, held("TCKIMLIKNO"))),
            Field::text(QStringLiteral("OGRADI"), std::min(25, held("OGRADI"))),
            Field::text(QStringLiteral("OGRSOY"), std::min(25, held("OGRSOY"))),
            Field::text(QStringLiteral("CINSIYET"), 5).notKept(), // its first letter kept
            Field::text(QStringLiteral("UYRUK"), 20).notKept(),
            Field::text(QStringLiteral("KAYTAR"), 10).onlyControls(),
            Field::text(QStringLiteral("ANAADI"), std::min(30, held("ANAADI"))),
            Field::text(QStringLiteral("BABAADI"), std::min(30, held("BABAADI"))),
            Field::text(QStringLiteral("DOGYERAD"), std::min(30, held("DOGYERAD"))),
            Field::text(QStringLiteral("DOGTAR"), 10).onlyControls(),
            // Province and district go together into one column as "district/province".
            Field::text(QStringLiteral("NUFKAYIL"), held("KAYYERAD") - 1 - int(district.size())),
            Field::text(QStringLiteral("NUFKAYILCE"), held("KAYYERAD") - 1 - int(province.size())),
            Field::text(QStringLiteral("ASKSUB"), 30).notKept(),
            Field::text(QStringLiteral("MEMADR"), std::min(100, held("MEMADR1") + held("MEMADR2"))),
            Field::text(QStringLiteral("MEMTLF"), std::min(15, held("MEMTLF"))),
            Field::text(QStringLiteral("KNTADR"), std::min(100, held("KNTADR1") + held("KNTADR2"))),
            Field::text(QStringLiteral("KNTTLF"), std::min(15, held("KNTTLF"))),
            Field::text(QStringLiteral("EPOSTA"), std::min(50, held("EPOSTA"))),
            Field::text(QStringLiteral("OGRDUR"), 30).notKept()};
        // In the order of the cells, so the index of a name plus 1 is its column in the sheet.
        QStringList names;
        for (const Field &f : fields)
            names << f.name;
        // The fixed seed gives the same rows at every run, so a failing case can be repeated.
        testkit::Mutations gen(72014, fields, false); // a workbook cell carries no NUL
        QList<testkit::Mutant> rows;
        // The number the student was given before any change, taken from his place: index 0 is
        // 20110401001. He can thus be looked up whichever cell was altered.
        const auto numberOf = [](const testkit::Mutant &m) { return QStringLiteral("20110401%1").arg(m.index + 1, 3, 10, QLatin1Char('0')); };
        QMap<int, QVariantList> left; // the workbook's rows by their place
        for (int i = 0; i < 300; ++i) {
            QVariantMap values;
            for (int col = 0; col < 20; ++col)
                values.insert(names[col], good[col]);
            values.insert(QStringLiteral("OGRNO"), QStringLiteral("20110401%1").arg(i + 1, 3, 10, QLatin1Char('0')));
            const testkit::Mutant m = gen.next(values);
            QVariantList cells;
            for (const QString &name : std::as_const(names))
                cells << m.values.value(name);
            // The key is the sheet row, index + 2, and stays the same when other rows are taken
            // out.
            left.insert(i + 2, cells);
            rows << m;
        }

        const auto cellOf = [&](const testkit::Mutant &m) {
            // A province or district too long together is named at the district.
            const bool together = (m.field == u"NUFKAYIL" || m.field == u"NUFKAYILCE") && m.change == testkit::Change::Longer;
            return together ? 13 : int(names.indexOf(m.field)) + 1;
        };
        // The opening that a refusal of this row must have, for example "3. satır, 2. sütun
        // (TCKIMLIKNO)" for index 1.
        const auto named = [&](const testkit::Mutant &m) {
            return QStringLiteral("%1. satır, %2. sütun (%3)").arg(m.index + 2).arg(cellOf(m)).arg(names[cellOf(m) - 1]);
        };
        QStringList refusals;
        WorkbookImportResult r;
        // Each refusal takes out one row, so there can be at most as many refusals as rows, and
        // one more round for the import that succeeds.
        for (int tries = 0; tries <= rows.size(); ++tries) {
            QList<QVariantList> sheet;
            // A row taken out gives an empty list here and becomes a blank row, which the import
            // skips. The rows after it keep their places, so the row numbers in later messages
            // still fit.
            for (int at = 2; at <= left.lastKey(); ++at)
                sheet << left.value(at);
            r = importIdentityWorkbook(h->ctx, workbook(sheet));
            if (r.ok)
                break;
            // Checked after every refusal, since a row left behind would be counted as existing in
            // the next round.
            QCOMPARE(students(), 0);
            QCOMPARE(r.added, 0);
            QVERIFY2(r.message.endsWith(QStringLiteral("\nDosyadaki hiçbir öğrenci aktarılmadı.")), qPrintable(r.message));
            // The message begins with the row number. If it does not, the result is 0, which is no
            // key of the map, and the check below fails with the seed and the message.
            const int at = r.message.section(QStringLiteral(". satır"), 0, 0).toInt();
            QVERIFY2(left.contains(at), qPrintable(QStringLiteral("seed %1: %2").arg(gen.seed()).arg(r.message)));
            // Only the first line names the row and cell; the closing sentence has been checked
            // already.
            refusals << r.message.section(QLatin1Char('\n'), 0, 0);
            left.remove(at);
        }
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.added + r.existing, int(left.size()));
        // Each row has a number of its own and the table was empty, so none may be taken for an
        // existing one.
        QCOMPARE(r.existing, 0);
        QCOMPARE(students(), int(left.size()));

        QHash<QString, db::Record> stored;
        {
            // The block ends the cursor before the comparison starts.
            db::Record row(identity);
            db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.KIMLIK1"));
            while (cur.next(row).ok())
                stored.insert(StudentNumber::fromRecord(row).text(), row);
        }
        // Gives back the changed cell as the database holds it: no value when the student was not
        // stored, an empty text when the cell is not kept as given, otherwise the cell put
        // together again from its columns.
        const auto kept = [&](const testkit::Mutant &m) -> std::optional<QString> {
            const auto it = stored.constFind(numberOf(m));
            if (it == stored.cend())
                return std::nullopt;
            const db::Record &row = *it;
            // The first part is padded back to 50 characters before the second is added. Blanks at
            // the split are lost in storing, and without the padding the rest would move to the
            // left.
            const auto address = [&](const char *first, const char *second) {
                const QString rest = row.text(QString::fromLatin1(second));
                return rest.isEmpty() ? row.text(QString::fromLatin1(first)) : row.text(QString::fromLatin1(first)).leftJustified(50) + rest;
            };
            const QString field = m.field;
            if (!m.kept)
                return QString();
            if (field == u"OGRNO")
                return StudentNumber::fromRecord(row).text();
            if (field == u"KAYTAR" || field == u"DOGTAR")
                return row.date(field).toString(QStringLiteral("dd/MM/yyyy"));
            // Reverses "ÇANKAYA/ANKARA": what follows the first slash is the province, what stands
            // before it the district.
            if (field == u"NUFKAYIL")
                return row.text(QStringLiteral("KAYYERAD")).section(QLatin1Char('/'), 1);
            if (field == u"NUFKAYILCE")
                return row.text(QStringLiteral("KAYYERAD")).section(QLatin1Char('/'), 0, 0);
            if (field == u"MEMADR")
                return address("MEMADR1", "MEMADR2");
            if (field == u"KNTADR")
                return address("KNTADR1", "KNTADR2");
            return row.text(field);
        };
        const QStringList faults = testkit::judge(rows, refusals, named, kept);
        // At most twenty faults are printed, after their full number.
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults:\n") + faults.mid(0, 20).join(QLatin1Char('\n'))));
    }

    // A workbook whose shared texts are damaged is refused whole, named: no student is
    // stored with empty names.
    void importDamagedWorkbookRefusesAll()
    {
        const QString path = workbook({goodRow(QStringLiteral("20110401001"), QString())});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray z = f.readAll();
        const QByteArray name("xl/sharedStrings.xml");
        qsizetype header = -1;
        // The name also stands in the archive's directory at the end. The right place is the local
        // header, which has its signature 30 bytes before the name.
        for (qsizetype i = z.indexOf(name); i >= 0; i = z.indexOf(name, i + 1))
            if (i >= 30 && z.mid(i - 30, 4) == QByteArray("PK\x03\x04", 4)) {
                header = i - 30;
                break;
            }
        QVERIFY(header >= 0);
        // The length of the extra field, low byte first at offset 28. The packed data begin after
        // the 30 fixed bytes, the name and this field.
        const int extra = uchar(z[header + 28]) | uchar(z[header + 29]) << 8;
        const qsizetype data = header + 30 + name.size() + extra;
        // Eight bytes are replaced by eight, so the offsets in the archive's directory still hold
        // and only the unpacking of this part fails. The low three bits of 0xFF announce a last
        // block of type 3, which deflate does not define.
        z.replace(data, 8, QByteArray(8, '\xff')); // a deflate block of a reserved type
        f.seek(0);
        QVERIFY(f.write(z) == z.size());
        // Closed before the import opens the workbook, so that the changed bytes have reached the
        // file.
        f.close();

        const WorkbookImportResult r = importIdentityWorkbook(h->ctx, path);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("Çalışma kitabının paylaşılan metinleri (xl/sharedStrings.xml) okunamadı, dosya bozuk: ") + path),
                 qPrintable(r.message));
        QVERIFY2(r.message.endsWith(QStringLiteral("Dosyadaki hiçbir öğrenci aktarılmadı.")), qPrintable(r.message));
        QCOMPARE(students(), 0);
    }

    // The identity list creates the button disabled for every status; the import itself
    // (called by its name) takes the chosen workbook, a cancelled choice imports nothing,
    // and a read-only status is refused before any file is asked for.
    void importByItsName()
    {
        registerModules();
        const QString path = workbook({goodRow(QStringLiteral("20110401001"), QString())});
        // Starts as true, so the check below also fails if the list never opens.
        bool enabled = true;
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *list) {
            enabled = find<QPushButton>(list, QStringLiteral("TIPBILGI"))->isEnabled();
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("KIMLIKANA")));
        QVERIFY(!enabled);

        // The answers to the two file questions in turn: an empty name is a cancelled choice.
        h->ui.files = {QString(), path};
        QVERIFY(procedures().call(h->ctx, QStringLiteral("EXCELAKTAR"))); // cancelled
        QVERIFY(procedures().call(h->ctx, QStringLiteral("EXCELAKTAR")));
        QCOMPARE(h->ui.fileRequests.size(), 2);
        // The second part of a recorded request is the folder in which the choice starts, here the
        // configured workbook folder.
        QCOMPARE(h->ui.fileRequests[0].section(QLatin1Char('|'), 1, 1), dir->path());
        // A single headline for two calls: the cancelled one says nothing.
        QCOMPARE(h->ui.headlines(), QStringList{QStringLiteral("AKTARMA TAMAMLANDI")});
        QCOMPARE(students(), 1);

        h->ui.clear();
        // Emptied so that the count below shows whether the refused call asked for a file.
        h->ui.fileRequests.clear();
        h->ctx.kul.STATU = QStringLiteral("99");
        // True here means that the procedure was found and called; the refusal itself is the
        // message checked next.
        QVERIFY(procedures().call(h->ctx, QStringLiteral("EXCELAKTAR")));
        QCOMPARE(h->ui.texts(), QStringList{notAllowedNotice()});
        QCOMPARE(h->ui.fileRequests.size(), 0);
        QCOMPARE(students(), 1);
    }

    // A user of a unit imports his unit's students only: a row of another unit is refused
    // by its place in the file and nothing is added.
    void anotherUnitsStudentIsRefused()
    {
        h->ctx.kul.BIRKODU = 10;
        // The first row belongs to the user's own unit 10 and is good by itself. The row of unit 4
        // after it, sheet row 3, must keep both out.
        const QString path = workbook({goodRow(QStringLiteral("20111003001"), QString()), goodRow(QStringLiteral("20110401002"), QString())});
        const WorkbookImportResult r = importIdentityWorkbook(h->ctx, path);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("3. satır, 1. sütun")), qPrintable(r.message));
        QVERIFY2(r.message.contains(QStringLiteral("Birim Koduna Dikkat Ediniz")), qPrintable(r.message));
        QCOMPARE(students(), 0);
    }
};

// Supplies main() with the application object that the windows need. The class is declared in a
// source file, so its generated moc code has to be included at the end.
QTEST_MAIN(TestKimlikExport)
#include "test_kimlikexport.moc"
