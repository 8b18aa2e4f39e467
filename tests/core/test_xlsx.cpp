// The spreadsheet writer and reader: a sheet written and read back (texts with Turkish
// letters, numbers with a point whatever the locale, a date, merges, page breaks, the
// title), formats and widths as the model keeps them, range texts, the file written
// through a temporary name and never half-written, names that never overwrite, and
// workbooks that unpack beyond the bound refused unread.

#include "interaction.h"
#include "xlsx.h"
#include "xlsxread.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <zip.h>

using namespace ogris;

namespace {

// A locale that writes numbers with a decimal comma, when the system has one.
bool commaLocale()
{
    for (const char *name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            return true;
    return false;
}

// A workbook of the given parts made with minizip, as another program might make it.
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    for (const auto &[name, data] : parts) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(z, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0) == ZIP_OK
          && zipWriteInFileInZip(z, data.constData(), unsigned(data.size())) == ZIP_OK && zipCloseFileInZip(z) == ZIP_OK;
    }
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

// The uncompressed size the local and central headers of part `name` declare, set to `size`.
bool declareSize(const QString &path, const QByteArray &name, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray z = f.readAll();
    int patched = 0;
    auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            z[at + i] = char((size >> (8 * i)) & 0xff);
        ++patched;
    };
    for (qsizetype i = 0; (i = z.indexOf(name, i)) >= 0; i += name.size()) {
        if (i >= 30 && z.mid(i - 30, 4) == QByteArray("PK\x03\x04", 4))
            put(i - 30 + 22);
        else if (i >= 46 && z.mid(i - 46, 4) == QByteArray("PK\x01\x02", 4))
            put(i - 46 + 24);
    }
    f.seek(0);
    return patched == 2 && f.write(z) == z.size();
}

QByteArray workbookXml()
{
    return "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
           "<sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

QByteArray relsXml()
{
    return "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
}

// A sheet of `rows` rows: a shared string in A and the row's number in B; or, as a bomb,
// `rows` copies of one row that compress to almost nothing.
QByteArray sheetXml(int rows, bool bomb = false)
{
    QByteArray x = "<worksheet><sheetData>";
    if (bomb)
        x += QByteArray("<row><c t=\"s\"><v>0</v></c><c><v>1</v></c></row>").repeated(rows);
    for (int r = 1; r <= rows && !bomb; ++r)
        x += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>" + QByteArray::number(r % 2)
           + "</v></c><c r=\"B" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r) + "</v></c></row>";
    return x + "</sheetData></worksheet>";
}

QByteArray sharedXml(qsizetype padding)
{
    return "<sst><si><t>ÇİFT</t></si><si><t>TEK</t></si><si><t>" + QByteArray(padding, 'x') + "</t></si></sst>";
}

} // namespace

class TestXlsx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { std::setlocale(LC_NUMERIC, "C"); }

    void ranges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("back");
        QTest::newRow("cell") << "A5" << true << "A5";
        QTest::newRow("range") << "A5:N5" << true << "A5:N5";
        QTest::newRow("lower case, reversed") << "m9:c5" << true << "C5:M9";
        QTest::newRow("two letters") << "AA10:AB12" << true << "AA10:AB12";
        QTest::newRow("no row") << "A" << false << "A1";
        QTest::newRow("row 0") << "B0" << false << "A1";
        QTest::newRow("not a range") << "5A" << false << "A1";
    }
    void ranges()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, back);
        bool good = !ok;
        QCOMPARE(xlsx::Range::parse(text, &good).text(), back);
        QCOMPARE(good, ok);
        QCOMPARE(xlsx::columnName(28), QStringLiteral("AB"));
        QCOMPARE(xlsx::columnNumber(u"AB"), 28);
    }

    // Properties set by range land on every cell of the range and only there; a later
    // merge that overlaps an earlier one replaces it; width 0 hides a column.
    void modelKeepsFormats()
    {
        xlsx::Sheet s;
        s.setFontName(xlsx::Range::parse(u"A1:C2"), QStringLiteral("Tahoma"));
        s.setBold(xlsx::Range::parse(u"B2:C3"));
        s.setBorder(xlsx::Range::parse(u"D1:D2"), xlsx::Sheet::Edge::Left);
        s.setAlign(xlsx::Range::cell(1, 1), xlsx::HAlign::Right);
        QCOMPARE(s.style(1, 1).fontName, QStringLiteral("Tahoma"));
        QCOMPARE(s.style(1, 1).align, xlsx::HAlign::Right);
        QVERIFY(!s.style(1, 1).bold);
        QVERIFY(s.style(2, 2).bold && s.style(3, 3).bold);
        QVERIFY(s.style(3, 3).fontName.isEmpty());
        QVERIFY(s.style(2, 4).borderLeft && !s.style(3, 4).borderLeft);
        s.merge(xlsx::Range::parse(u"C1:M1"));
        s.merge(xlsx::Range::parse(u"A2:B2"));
        s.merge(xlsx::Range::parse(u"D1:E1")); // overlaps C1:M1
        QCOMPARE(s.merges(), (QList<xlsx::Range>{xlsx::Range::parse(u"A2:B2"), xlsx::Range::parse(u"D1:E1")}));
        s.addRowBreak(20);
        s.addRowBreak(8);
        s.addRowBreak(20);
        QCOMPARE(s.rowBreaks(), (QList<int>{8, 20}));
    }

    // One workbook written and read back, under a comma-decimal locale when the system has
    // one: the numbers keep their point and the locale is left as it was.
    void writtenFileReadsBack()
    {
        const bool comma = commaLocale();
        const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
        QTemporaryDir dir;
        xlsx::Sheet s;
        s.setTitle(QStringLiteral("20090501001 (AYŞE ÖZTÜRK) KARNE DÖKÜMÜ"));
        s.setText(1, 3, QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        s.merge(xlsx::Range::parse(u"C1:M1"));
        s.setAlign(xlsx::Range::cell(1, 3), xlsx::HAlign::Center);
        s.setNumber(2, 4, 3.5, QStringLiteral("0.00"));
        s.setNumber(2, 5, 2009);
        s.setNumber(2, 6, 0.25);
        s.setText(3, 1, QStringLiteral("Genel Ağırlıklı Not Ortalaması : 2.75"));
        s.setText(3, 2, QStringLiteral("007"));
        s.setBold(xlsx::Range::parse(u"A4:B4")); // formatted, no value
        s.setColumnWidth(1, 5.7);
        s.setColumnWidth(3, 0);
        s.setRowHeight(1, 14);
        s.addRowBreak(40);
        s.page().gridlines = false;
        s.page().zoom = 95;
        s.page().top = 0;
        s.page().footer = QStringLiteral("&CSayfa &P / &N");
        s.addPicture({5, 1, 4, 4, 30, 30, QImage(10, 10, QImage::Format_RGB32)});
        const QString path = dir.filePath(QStringLiteral("kitap.xlsx"));
        QString error;
        QVERIFY2(xlsx::write(s, path, &error), qPrintable(error));
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kitap.xlsx")});

        xlsx::ReadSheet r;
        QVERIFY2(xlsx::readFirstSheet(path, &r, &error), qPrintable(error));
        QCOMPARE(r.text(1, 3), QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        QCOMPARE(r.value(2, 4).toDouble(), 3.5);
        QCOMPARE(r.text(2, 4), QStringLiteral("3.5"));
        QCOMPARE(r.text(2, 5), QStringLiteral("2009"));
        QCOMPARE(r.text(2, 6), QStringLiteral("0.25"));
        QCOMPARE(r.text(3, 1), QStringLiteral("Genel Ağırlıklı Not Ortalaması : 2.75"));
        QCOMPARE(r.text(3, 2), QStringLiteral("007"));
        QVERIFY(!r.value(4, 1).isValid());
        QCOMPARE(r.merges, QStringList{QStringLiteral("C1:M1")});
        QCOMPARE(r.rowBreaks, QList<int>{40});
        QCOMPARE(r.title, s.title());
        QCOMPARE(r.name, QStringLiteral("Sheet1"));
        if (!comma)
            qInfo("no comma-decimal locale on this system: written under C");
    }

    // Dates: a number under a date format reads as a date.
    void datesReadAsDates()
    {
        QTemporaryDir dir;
        xlsx::Sheet s;
        s.setNumber(1, 1, 40000, QStringLiteral("dd/mm/yyyy")); // 06/07/2009
        s.setNumber(1, 2, 40000);
        const QString path = dir.filePath(QStringLiteral("tarih.xlsx"));
        QVERIFY(xlsx::write(s, path));
        xlsx::ReadSheet r;
        QVERIFY(xlsx::readFirstSheet(path, &r));
        QCOMPARE(r.value(1, 1).toDate(), QDate(2009, 7, 6));
        QCOMPARE(r.text(1, 2), QStringLiteral("40000"));
    }

    // A failed write leaves no file at the target nor the temporary file; an existing file
    // of another name is never touched; a missing folder is said.
    void failureLeavesNothing()
    {
        QTemporaryDir dir;
        xlsx::Sheet s;
        s.setText(1, 1, QStringLiteral("x"));
        s.setName(QStringLiteral("bad[name]")); // a sheet name the format refuses
        const QString path = dir.filePath(QStringLiteral("kitap.xlsx"));
        QString error;
        QVERIFY(!xlsx::write(s, path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!xlsx::write(s, dir.filePath(QStringLiteral("yok/kitap.xlsx")), &error));
        QVERIFY(error.contains(QStringLiteral("Klasör")));

        xlsx::ReadSheet r;
        QFile junk(dir.filePath(QStringLiteral("bos.xlsx")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a workbook");
        junk.close();
        QVERIFY(!xlsx::readFirstSheet(junk.fileName(), &r, &error));
        QCOMPARE(error, QStringLiteral("Dosya bir çalışma kitabı değil: %1").arg(junk.fileName()));
        QVERIFY(!xlsx::readFirstSheet(dir.filePath(QStringLiteral("none.xlsx")), &r, &error));
        QCOMPARE(error, QStringLiteral("Dosya bulunamadı: %1\n\nNo such file or directory").arg(dir.filePath(QStringLiteral("none.xlsx"))));
        QVERIFY(!xlsx::readFirstSheet(dir.path(), &r, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Dosya yerine bir klasör seçilmiş: %1").arg(dir.path())), qPrintable(error));
    }

    // A workbook whose sheet or shared strings unpack beyond the bound is refused before it
    // is read, whether its headers say so or lie about it; one within the bound reads whole
    // (a sheet of many stream chunks).
    void unpackBound_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qsizetype>("padding");   // of the shared strings
        QTest::addColumn<QByteArray>("liar");     // a part whose declared size is set to 100 bytes
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("refusedPart");
        const qint64 mb = 1 << 20;
        // Rows of 46 bytes: 1.2 million of them unpack to about 55 MB.
        QTest::newRow("sheet declared beyond the default") << 1200000 << qsizetype(0) << QByteArray() << qint64(0) << "xl/worksheets/sheet1.xml";
        QTest::newRow("sheet declared small, unpacks beyond") << 1200000 << qsizetype(0) << QByteArray("xl/worksheets/sheet1.xml") << qint64(0)
                                                               << "xl/worksheets/sheet1.xml";
        QTest::newRow("shared strings beyond a bound of 2 MB") << 10 << qsizetype(3 * mb) << QByteArray("xl/sharedStrings.xml") << 2 * mb
                                                              << "xl/sharedStrings.xml";
        QTest::newRow("within a bound of 5 MB") << 40000 << qsizetype(0) << QByteArray() << 5 * mb << "";
    }
    void unpackBound()
    {
        QFETCH(int, rows);
        QFETCH(qsizetype, padding);
        QFETCH(QByteArray, liar);
        QFETCH(qint64, limit);
        QFETCH(QString, refusedPart);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("öğrenciler.xlsx"));
        QVERIFY(writeZip(path, {{QStringLiteral("xl/workbook.xml"), workbookXml()},
                                {QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml()},
                                {QStringLiteral("xl/sharedStrings.xml"), sharedXml(padding)},
                                {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(rows, !refusedPart.isEmpty())}}));
        QVERIFY(QFileInfo(path).size() < 1 << 20);
        if (!liar.isEmpty())
            QVERIFY(declareSize(path, liar, 100));

        xlsx::ReadSheet r;
        QString error;
        const bool read = limit > 0 ? xlsx::readFirstSheet(path, &r, &error, limit) : xlsx::readFirstSheet(path, &r, &error);
        if (!refusedPart.isEmpty()) {
            QVERIFY(!read);
            QVERIFY2(error.startsWith(QStringLiteral("Çalışma kitabı çok büyük, okunmadı: ") + path), qPrintable(error));
            QVERIFY2(error.contains(refusedPart) && error.contains(QStringLiteral("%1 MB").arg(limit > 0 ? limit >> 20 : 50)),
                     qPrintable(error));
            QVERIFY(r.cells.isEmpty());
            return;
        }
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(r.name, QStringLiteral("Liste"));
        QCOMPARE(r.cells.size(), 2 * rows);
        QCOMPARE(r.lastRow(), rows);
        QCOMPARE(r.text(1, 1), QStringLiteral("TEK"));
        QCOMPARE(r.text(rows, 1), QStringLiteral("ÇİFT"));
        QCOMPARE(r.text(rows, 2), QString::number(rows));
        QCOMPARE(r.text(rows / 2 + 1, 2), QString::number(rows / 2 + 1));
    }

    // A workbook whose shared strings are damaged, or whose cell names a text they do not
    // hold, is refused whole, named; never read as empty texts or another cell's text.
    void damagedStrings_data()
    {
        QTest::addColumn<QByteArray>("strings"); // empty: no shared-strings part
        QTest::addColumn<QByteArray>("cell");    // the value of the text cell A2
        QTest::addColumn<QString>("error");      // how the refusal begins; empty: read
        const QString damaged = QStringLiteral("Çalışma kitabının paylaşılan metinleri (xl/sharedStrings.xml) okunamadı, dosya bozuk: ");
        QTest::newRow("sound") << sharedXml(0) << QByteArray("1") << "";
        QTest::newRow("strings cut off") << sharedXml(0).left(30) << QByteArray("1") << damaged;
        QTest::newRow("strings not XML") << QByteArray("\x01\x02garbage<<") << QByteArray("1") << damaged;
        QTest::newRow("index beyond") << sharedXml(0) << QByteArray("3") << "A2 hücresi paylaşılan metinlerde olmayan bir metni gösteriyor (\"3\"; dosyada 3 metin var).";
        QTest::newRow("index negative") << sharedXml(0) << QByteArray("-1") << "A2 hücresi paylaşılan metinlerde olmayan bir metni gösteriyor";
        QTest::newRow("index not a number") << sharedXml(0) << QByteArray("x1") << "A2 hücresi paylaşılan metinlerde olmayan bir metni gösteriyor";
        QTest::newRow("no strings at all") << QByteArray() << QByteArray("0") << "A2 hücresi paylaşılan metinlerde olmayan bir metni gösteriyor";
    }
    void damagedStrings()
    {
        QFETCH(QByteArray, strings);
        QFETCH(QByteArray, cell);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kimlik.xlsx"));
        QList<QPair<QString, QByteArray>> parts{{QStringLiteral("xl/workbook.xml"), workbookXml()},
                                                {QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml()},
                                                {QStringLiteral("xl/worksheets/sheet1.xml"),
                                                 "<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"s\"><v>" + cell + "</v></c></row></sheetData></worksheet>"}};
        if (!strings.isEmpty())
            parts << QPair<QString, QByteArray>{QStringLiteral("xl/sharedStrings.xml"), strings};
        QVERIFY(writeZip(path, parts));
        xlsx::ReadSheet r;
        QString why;
        const bool read = xlsx::readFirstSheet(path, &r, &why);
        if (error.isEmpty()) {
            QVERIFY2(read, qPrintable(why));
            QCOMPARE(r.text(2, 1), QStringLiteral("TEK"));
            return;
        }
        QVERIFY(!read);
        const bool wholePart = error.startsWith(u"Çalışma");
        QVERIFY2(why.startsWith(wholePart ? error + path
                                          : QStringLiteral("Çalışma kitabının sayfası (xl/worksheets/sheet1.xml) okunamadı, dosya bozuk: ") + path),
                 qPrintable(why));
        QVERIFY2(why.contains(error), qPrintable(why));
        QVERIFY(r.cells.isEmpty());
    }

    // Every part the reader takes is refused, named, when it is there but does not parse:
    // a damaged styles part would otherwise turn every date cell into a bare number.
    void damagedParts_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("what");
        QTest::newRow("workbook") << "xl/workbook.xml" << "sayfa listesi";
        QTest::newRow("relations") << "xl/_rels/workbook.xml.rels" << "bölüm bağlantıları";
        QTest::newRow("shared strings") << "xl/sharedStrings.xml" << "paylaşılan metinleri";
        QTest::newRow("styles") << "xl/styles.xml" << "biçimleri";
        QTest::newRow("properties") << "docProps/core.xml" << "özellikleri";
        QTest::newRow("sheet") << "xl/worksheets/sheet1.xml" << "sayfası";
    }
    void damagedParts()
    {
        QFETCH(QString, part);
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kimlik.xlsx"));
        const QByteArray styles = "<styleSheet><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
        QList<QPair<QString, QByteArray>> parts{
            {QStringLiteral("xl/workbook.xml"), workbookXml()},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml()},
            {QStringLiteral("xl/sharedStrings.xml"), sharedXml(0)},
            {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("docProps/core.xml"), "<coreProperties><title>Liste</title></coreProperties>"},
            {QStringLiteral("xl/worksheets/sheet1.xml"),
             "<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" s=\"1\"><v>40603</v></c></row></sheetData></worksheet>"}};
        {
            // Sound, the date cell is a date.
            QVERIFY(writeZip(path, parts));
            xlsx::ReadSheet r;
            QString why;
            QVERIFY2(xlsx::readFirstSheet(path, &r, &why), qPrintable(why));
            QCOMPARE(r.value(2, 2), QVariant(QDate(2011, 3, 1)));
            QCOMPARE(r.title, QStringLiteral("Liste"));
        }
        for (auto &p : parts)
            if (p.first == part)
                p.second.chop(p.second.size() / 3); // cut off: the XML ends inside its elements
        QVERIFY(QFile::remove(path));
        QVERIFY(writeZip(path, parts));
        xlsx::ReadSheet r;
        QString why;
        QVERIFY(!xlsx::readFirstSheet(path, &r, &why));
        QVERIFY2(why.startsWith(QStringLiteral("Çalışma kitabının %1 (%2) okunamadı, dosya bozuk: %3\n\n").arg(what, part, path)), qPrintable(why));
        QVERIFY(r.cells.isEmpty());
    }

    void namesNeverOverwrite()
    {
        QTemporaryDir dir;
        const QString caption = QStringLiteral("20090501001 (AYŞE/ÖZ:TÜRK) KARNE DÖKÜMÜ");
        const QString first = xlsx::freeFileName(dir.path(), caption);
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("20090501001 (AYŞE_ÖZ_TÜRK) KARNE DÖKÜMÜ.xlsx"));
        QFile f(first);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(QFileInfo(xlsx::freeFileName(dir.path(), caption)).fileName(),
                 QStringLiteral("20090501001 (AYŞE_ÖZ_TÜRK) KARNE DÖKÜMÜ (2).xlsx"));
    }
};

QTEST_GUILESS_MAIN(TestXlsx)
#include "test_xlsx.moc"
