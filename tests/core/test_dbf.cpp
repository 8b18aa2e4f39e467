// The dBase writer: files read back with shapelib (fields, record length, code-page byte,
// Turkish texts, numbers with a point whatever the locale, too-wide values, dates), the
// exact file name, and a failed write that keeps the old file.

#include "dbf.h"
#include "testkit.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

#include <shapefil.h>

using namespace ogris;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A locale that writes numbers with a decimal comma, when the system has one.
void commaLocale()
{
    for (const char *name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            return;
}

} // namespace

class TestDbf : public QObject {
    Q_OBJECT
    testkit::Recorder m_ui;

private Q_SLOTS:
    void init()
    {
        m_ui.clear();
        Interaction::install(&m_ui);
        commaLocale();
    }
    void cleanup()
    {
        std::setlocale(LC_NUMERIC, "C");
        Interaction::install(nullptr);
    }

    // The fee list's three text fields: 41 bytes of data, a record of 42 with the deletion
    // flag, the code-page byte 0xCA, Turkish letters in code page 1254, no side file.
    void feeListLayout()
    {
        QTemporaryDir dir;
        dbf::Writer w({dbf::text("OGRNO", 11), dbf::text("OGRADI", 14), dbf::text("OGRSOY", 16)});
        w.add({QStringLiteral("20110401023"), QStringLiteral("ŞÜKRÜ İLKNUR ÇAĞ"), QStringLiteral("ÖZGÜLĞIŞIKÇIOĞLUX")});
        w.add({QStringLiteral("20110401024"), QStringLiteral("AYŞE"), QString()});
        const dbf::WriteResult r = w.write(dir.path(), QStringLiteral("201120401.DBF"), QDate(2011, 3, 7));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.path, dir.filePath(QStringLiteral("201120401.DBF")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("201120401.DBF")});

        const QByteArray bytes = readAll(r.path);
        QCOMPARE(quint8(bytes[29]), quint8(0xCA));
        QCOMPARE(int(quint8(bytes[1])), 111); // year since 1900
        QCOMPARE(int(bytes[2]), 3);
        QCOMPARE(int(bytes[3]), 7);

        DBFHandle h = DBFOpen(QFile::encodeName(r.path).constData(), "rb");
        QVERIFY(h);
        QCOMPARE(DBFGetRecordCount(h), 2);
        QCOMPARE(DBFGetFieldCount(h), 3);
        QCOMPARE(QByteArray(DBFGetCodePage(h)), QByteArray("LDID/202"));
        int width = 0, decimals = 0, total = 0;
        char name[12];
        const int widths[] = {11, 14, 16};
        const char *names[] = {"OGRNO", "OGRADI", "OGRSOY"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(DBFGetFieldInfo(h, i, name, &width, &decimals), FTString);
            QCOMPARE(QByteArray(name), QByteArray(names[i]));
            QCOMPARE(width, widths[i]);
            total += width;
        }
        QCOMPARE(total, 41);
        // Record length in the header (bytes 10-11): the data and the deletion flag.
        QCOMPARE(int(quint8(bytes[10])) | int(quint8(bytes[11])) << 8, 42);
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(h, 0, 1)), QStringLiteral("ŞÜKRÜ İLKNUR Ç"));
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(h, 0, 2)), QStringLiteral("ÖZGÜLĞIŞIKÇIOĞLU"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 1, 0)), QByteArray("20110401024"));
        QVERIFY(DBFIsAttributeNULL(h, 1, 2) || QByteArray(DBFReadStringAttribute(h, 1, 2)).isEmpty());
        DBFClose(h);
    }

    // A student's records repeat the same strings: each record holds them whole, a text
    // outside the code page is noted for every record that holds it.
    void repeatedValues()
    {
        QTemporaryDir dir;
        dbf::Writer w({dbf::text("OGRNO", 11), dbf::text("OGRADI", 6), dbf::text("DERSKOD", 7)});
        const QString no = QStringLiteral("20110401023"), name = QStringLiteral("ΩMEGA ŞÜKRÜ"), other = QStringLiteral("AYŞE");
        w.add({no, name, QStringLiteral("0101001")});
        w.add({no, name, QStringLiteral("0101002")});
        w.add({no, other, QStringLiteral("0101003")});
        w.add({QStringLiteral("20110401024"), other, QVariant()});
        const dbf::WriteResult r = w.write(dir.path(), QStringLiteral("tekrar.dbf"), QDate(2011, 3, 7));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.notes.size(), 2);
        QVERIFY(r.notes[0].startsWith(QStringLiteral("1. kayıt")) && r.notes[1].startsWith(QStringLiteral("2. kayıt")));
        DBFHandle h = DBFOpen(QFile::encodeName(r.path).constData(), "rb");
        QVERIFY(h);
        const QStringList names = {QStringLiteral("?MEGA"), QStringLiteral("?MEGA"), QStringLiteral("AYŞE"), QStringLiteral("AYŞE")};
        const QStringList numbers = {no, no, no, QStringLiteral("20110401024")};
        const QStringList codes = {QStringLiteral("0101001"), QStringLiteral("0101002"), QStringLiteral("0101003"), QString()};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(h, i, 0)), numbers[i]);
            QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(h, i, 1)), names[i]);
            QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(h, i, 2)), codes[i]);
        }
        DBFClose(h);
    }

    // Numbers keep their hundredths with a point in a comma locale; a value too wide for
    // its field is asterisks and reported; dates are YYYYMMDD or blank.
    void numbersAndDates()
    {
        QTemporaryDir dir;
        dbf::Writer w({dbf::number("MIKTAR", 8, 2), dbf::number("ADET", 3), dbf::date("TARIH")});
        w.add({QVariant::fromValue(Decimal::fromString(u"1234.5")), 12, QDate(2011, 3, 7)});
        w.add({QVariant::fromValue(Decimal::fromString(u"123456.785")), 1000, QDate()});
        w.add({QVariant::fromValue(Decimal::fromString(u"-0.25")), QVariant(), QVariant()});
        const dbf::WriteResult r = w.write(dir.path(), QStringLiteral("SAYI"), QDate(2011, 3, 7));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.notes.size(), 2); // 123456.79 does not fit 8, 1000 does not fit 3

        // shapelib opens only names ending in ".dbf": a copy is read.
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("SAYI")), dir.filePath(QStringLiteral("kopya.dbf"))));
        DBFHandle h = DBFOpen(QFile::encodeName(dir.filePath(QStringLiteral("kopya.dbf"))).constData(), "rb");
        QVERIFY(h);
        int width = 0, decimals = 0;
        QCOMPARE(DBFGetFieldInfo(h, 0, nullptr, &width, &decimals), FTDouble);
        QCOMPARE(width, 8);
        QCOMPARE(decimals, 2);
        QCOMPARE(DBFGetNativeFieldType(h, 2), 'D');
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 0, 0)), QByteArray("1234.50"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 0, 1)), QByteArray("12"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 0, 2)), QByteArray("20110307"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 1, 0)), QByteArray("********"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 1, 1)), QByteArray("***"));
        QVERIFY(QByteArray(DBFReadStringAttribute(h, 1, 2)).trimmed().isEmpty());
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 2, 0)), QByteArray("-0.25"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(h, 2, 1)), QByteArray("0"));
        DBFClose(h);
        // The raw record: right-aligned numbers.
        const QByteArray bytes = readAll(dir.filePath(QStringLiteral("SAYI")));
        const int headerLength = int(quint8(bytes[8])) | int(quint8(bytes[9])) << 8;
        QCOMPARE(bytes.mid(headerLength, 20), QByteArray(" ") + QByteArray(" 1234.50") + QByteArray(" 12") + QByteArray("20110307"));
    }

    // A long extract (more records than the writer keeps in memory) reads back whole and in
    // order; written again after more records it holds those too.
    void longExtract()
    {
        QTemporaryDir dir;
        dbf::Writer w({dbf::text("OGRNO", 11), dbf::text("DERSAD", 40), dbf::number("NOT", 3)});
        constexpr int count = 100000; // 5.5 MB of records of 55 bytes, then more
        for (int i = 0; i < count; ++i)
            w.add({QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')), QStringLiteral("DERS %1 ÇĞİÖŞÜ").arg(i), i % 101});
        auto check = [&](const QString &name, int records) {
            const dbf::WriteResult r = w.write(dir.path(), name, QDate(2011, 3, 7));
            QVERIFY2(r.ok, qPrintable(r.error));
            DBFHandle h = DBFOpen(QFile::encodeName(r.path).constData(), "rb");
            QVERIFY(h);
            QCOMPARE(DBFGetRecordCount(h), records);
            for (int i : {0, 19065, 19066, 76259, 76260, 99999, records - 1}) {
                QCOMPARE(QByteArray(DBFReadStringAttribute(h, i, 0)), QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')).toLatin1());
                QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(h, i, 1)), QStringLiteral("DERS %1 ÇĞİÖŞÜ").arg(i));
                QCOMPARE(DBFReadIntegerAttribute(h, i, 2), i % 101);
            }
            DBFClose(h);
        };
        check(QStringLiteral("uzun.dbf"), count);
        for (int i = count; i < count + 20000; ++i)
            w.add({QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')), QStringLiteral("DERS %1 ÇĞİÖŞÜ").arg(i), i % 101});
        check(QStringLiteral("uzun2.dbf"), count + 20000);
        check(QStringLiteral("uzun3.dbf"), count + 20000);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("uzun2.dbf"))), readAll(dir.filePath(QStringLiteral("uzun3.dbf"))));
    }

    // A write that fails (missing folder, a name that is a folder) keeps what was there and
    // answers the path and the reason.
    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("ESKI.DBF"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("KLASOR.DBF")));
        dbf::Writer w({dbf::text("OGRNO", 11)});
        w.add({QStringLiteral("20110401023")});

        const dbf::WriteResult missing = w.write(dir.filePath(QStringLiteral("yok")), QStringLiteral("ESKI.DBF"), QDate(2011, 3, 7));
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.contains(QStringLiteral("KLASÖRÜ BULUNAMADI")));

        const dbf::WriteResult onFolder = w.write(dir.path(), QStringLiteral("KLASOR.DBF"), QDate(2011, 3, 7));
        QVERIFY(!onFolder.ok);
        QVERIFY(onFolder.error.contains(dir.filePath(QStringLiteral("KLASOR.DBF"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("KLASOR.DBF"))).isDir());
        QCOMPARE(readAll(target), QByteArray("old"));

        dbf::report(missing);
        QCOMPARE(m_ui.shown.size(), 1);
        QCOMPARE(missing.records, 0);

        // A file written: where and how many records.
        m_ui.clear();
        const dbf::WriteResult written = w.write(dir.path(), QStringLiteral("YENI.DBF"), QDate(2011, 3, 7));
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(written.records, 1);
        dbf::report(written);
        QCOMPARE(m_ui.texts(), QStringList{textfile::writtenMessage(dir.filePath(QStringLiteral("YENI.DBF")), 1)});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("ESKI.DBF"), QStringLiteral("YENI.DBF")}));
    }
};

QTEST_MAIN(TestDbf)
#include "test_dbf.moc"
