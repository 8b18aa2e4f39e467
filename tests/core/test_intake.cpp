// The one check of a value that comes from another system: what each declared column type
// takes and refuses (nothing cut, rounded or wrapped to fit), how a refused value is named,
// and that a run's account counts every row it read.

#include "db/decimal.h"
#include "db/schema.h"
#include "intake.h"

#include <QDate>
#include <QTest>

using namespace ogris;

namespace {

// The zero defaults let each row state just the limits its type needs. The name ALAN appears in
// none of the expected faults: columnFault() returns the bare phrase, and refusal() puts the place
// and the field before it.
db::Column column(db::ColumnType type, int size = 0, int precision = 0, int scale = 0)
{
    db::Column c;
    c.name = QStringLiteral("ALAN");
    c.type = type;
    c.size = size;
    c.precision = precision;
    c.scale = scale;
    return c;
}

} // namespace

// The macro specialises a Qt template, so it stands at global scope, outside the namespaces, with
// the type fully qualified.
Q_DECLARE_METATYPE(ogris::db::Column)

class TestIntake : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this table with columnFault() by the _data suffix and runs that slot once for
    // each row, so the two are renamed together.
    void columnFault_data()
    {
        using T = db::ColumnType;
        QTest::addColumn<db::Column>("col");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("fault"); // empty: taken
        // Both columns hold three letters: the String of size 3 and the CString of size 4 refuse
        // ABCD with the same "3" in the fault.
        const db::Column text3 = column(T::String, 3), cstr3 = column(T::CString, 4);
        QTest::newRow("text fits") << text3 << QVariant(u"ABC"_qs) << "";
        // Six characters pass in a column of three, because blanks at the end do not count towards
        // the length.
        QTest::newRow("text trailing blanks") << text3 << QVariant(u"ABC   "_qs) << "";
        QTest::newRow("text too long") << text3 << QVariant(u"ABCD"_qs) << "3 karakterden uzun";
        QTest::newRow("cstring holds one less") << cstr3 << QVariant(u"ABCD"_qs) << "3 karakterden uzun";
        QTest::newRow("text NUL") << text3 << QVariant(QString(QChar(0))) << "1. karakteri bir kontrol karakteri (00)";
        // The position counts from 1 and the code is hexadecimal with at least two digits: the
        // line feed, decimal 10, is the second character, which gives 2 and 0A.
        QTest::newRow("text LF") << text3 << QVariant(u"A\nB"_qs) << "2. karakteri bir kontrol karakteri (0A)";
        // QString::trimmed() would drop a trailing carriage return as whitespace; here it must be
        // named, unlike the trailing blanks above.
        QTest::newRow("text CR") << text3 << QVariant(u"AB\r"_qs) << "3. karakteri bir kontrol karakteri (0D)";
        QTest::newRow("text DEL") << text3 << QVariant(u"A\x7f"_qs) << "2. karakteri bir kontrol karakteri (7F)";
        QTest::newRow("text C1") << text3 << QVariant(QString(QChar(0x85))) << "1. karakteri bir kontrol karakteri (85)";
        QTest::newRow("text Turkish") << text3 << QVariant(u"ĞİŞ"_qs) << "";
        // Characters that change how a printed name reads without being seen.
        QTest::newRow("text right-to-left override") << text3 << QVariant(u"A\u202EB"_qs) << "2. karakteri görünmeyen bir biçim ya da yön karakteri (202E)";
        QTest::newRow("text zero-width space") << text3 << QVariant(u"\u200BAB"_qs) << "1. karakteri görünmeyen bir biçim ya da yön karakteri (200B)";
        QTest::newRow("text byte order mark") << text3 << QVariant(u"AB\uFEFF"_qs) << "3. karakteri görünmeyen bir biçim ya da yön karakteri (FEFF)";
        QTest::newRow("text soft hyphen") << text3 << QVariant(u"A\u00ADB"_qs) << "2. karakteri görünmeyen bir biçim ya da yön karakteri (AD)";
        // U+E0041 takes two UTF-16 units, yet the fault names one code point, so the text cannot
        // be checked one QChar at a time.
        QTest::newRow("text tag character") << text3 << QVariant(u"A\U000E0041"_qs) << "2. karakteri görünmeyen bir biçim ya da yön karakteri (E0041)";
        QTest::newRow("text line separator") << text3 << QVariant(u"A\u2028"_qs) << "2. karakteri bir satır ya da paragraf ayırıcı (2028)";
        QTest::newRow("text paragraph separator") << text3 << QVariant(u"\u2029"_qs) << "1. karakteri bir satır ya da paragraf ayırıcı (2029)";
        // Counted as stored: a letter and its combining mark are one letter.
        QTest::newRow("text decomposed fits composed") << text3 << QVariant(u"I\u0307ŞI"_qs) << "";
        // Five UTF-16 units compose to the four letters İŞIK, one too many. In the row above, four
        // units compose to three and fit.
        QTest::newRow("text decomposed too long") << text3 << QVariant(u"I\u0307ŞIK"_qs) << "3 karakterden uzun";
        // A missing value is no fault of the type here, while wholeFault() refuses the same null.
        QTest::newRow("null") << text3 << QVariant() << "";

        const db::Column sh = column(T::Short), by = column(T::Byte), lo = column(T::Long);
        QTest::newRow("short top") << sh << QVariant(32767) << "";
        // The first value past the top; stored in 16 bits it would wrap to -32768.
        QTest::newRow("short over") << sh << QVariant(32768) << "-32768 ile 32767 arasında olmalı";
        QTest::newRow("short text") << sh << QVariant(u"-12"_qs) << "";
        QTest::newRow("short letters") << sh << QVariant(u"12A"_qs) << "tam sayı değil";
        QTest::newRow("short with a thousands comma") << sh << QVariant(u"412,500"_qs) << "tam sayı değil";
        QTest::newRow("short with a plus sign") << sh << QVariant(u"+1"_qs) << "";
        // The control character is reported before the digits are judged, so the fault names the
        // tab and not a bad number.
        QTest::newRow("short tab after") << sh << QVariant(u"12\t"_qs) << "3. karakteri bir kontrol karakteri (09)";
        QTest::newRow("short blanks around") << sh << QVariant(u" 12 "_qs) << "";
        // QString::trimmed() also strips U+00A0, so it would let this value through; plain blanks
        // around the digits pass, a no-break space does not.
        QTest::newRow("short no-break space") << sh << QVariant(u"12\u00a0"_qs) << "tam sayı değil";
        QTest::newRow("short fraction") << sh << QVariant(100.5) << "tam sayı değil";
        QTest::newRow("short whole double") << sh << QVariant(100.0) << "";
        QTest::newRow("short text fraction") << sh << QVariant(u"100.5"_qs) << "tam sayı değil";
        // A whole number far beyond 64 bits. Converting such a double to an integer is undefined
        // in C++, so the size has to be tested first; the fault gives no range.
        QTest::newRow("short huge double") << sh << QVariant(1e300) << "sütuna sığmıyor";
        QTest::newRow("byte negative") << by << QVariant(-1) << "0 ile 255 arasında olmalı";
        QTest::newRow("byte top") << by << QVariant(255) << "";
        // 2147483648, one past the top. The cast matters, as 1 << 31 does not fit a 32-bit int.
        QTest::newRow("long over") << lo << QVariant(qlonglong(1) << 31) << "-2147483648 ile 2147483647 arasında olmalı";
        // Too long for a 64-bit integer, yet still answered as out of range and not as "no whole
        // number".
        QTest::newRow("long many digits") << lo << QVariant(u"99999999999999999999999"_qs) << "-2147483648 ile 2147483647 arasında olmalı";

        // Precision counts all digits and scale those after the point: 5 and 2 leave three whole
        // digits, so 999.99 fits and 1000 does not.
        const db::Column d3 = column(T::Decimal, 0, 3, 0), d52 = column(T::Decimal, 0, 5, 2);
        QTest::newRow("mark 100") << d3 << QVariant(100) << "";
        QTest::newRow("mark 1000") << d3 << QVariant(1000) << "sütuna sığmıyor (en çok 3 tam hane)";
        // Rounding would give 100, which fits, and would silently change the mark.
        QTest::newRow("mark 99.5 not rounded") << d3 << QVariant(99.5) << "tam sayı olmalı";
        QTest::newRow("decimal places") << d52 << QVariant(u"12.345"_qs) << "en çok 2 ondalık hane alır";
        // Zeros at the end carry no value: 12.3400 is 12.34 and keeps within two places.
        QTest::newRow("decimal trailing zeros") << d52 << QVariant(u"12.3400"_qs) << "";
        QTest::newRow("decimal value") << d52 << QVariant::fromValue(Decimal::fromString(u"999.99")) << "";
        QTest::newRow("decimal over") << d52 << QVariant::fromValue(Decimal::fromString(u"1000")) << "sütuna sığmıyor (en çok 3 tam hane)";
        QTest::newRow("decimal letters") << d52 << QVariant(u"1e3"_qs) << "bir sayı değil";
        QTest::newRow("decimal with a comma") << d52 << QVariant(u"412,500"_qs) << "bir sayı değil";
        QTest::newRow("decimal line feed before") << d52 << QVariant(u"\n12.5"_qs) << "1. karakteri bir kontrol karakteri (0A)";

        QTest::newRow("date") << column(T::Date) << QVariant(QDate(2011, 2, 28)) << "";
        // 30 February gives an invalid QDate inside a QVariant that is not empty, so it must not
        // pass as the null text does.
        QTest::newRow("date invalid") << column(T::Date) << QVariant(QDate(2011, 2, 30)) << "geçerli bir tarih değil";
    }
    void columnFault()
    {
        QFETCH(db::Column, col);
        QFETCH(QVariant, value);
        QFETCH(QString, fault);
        QCOMPARE(intake::columnFault(col, value), fault);
    }

    // A whole number within a range the caller names (a part of a code, a section): never
    // rounded into it, and an empty value is none.
    void wholeFault_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("fault");
        QTest::newRow("inside") << QVariant(999) << "";
        QTest::newRow("as text") << QVariant(u"007"_qs) << "";
        QTest::newRow("whole double") << QVariant(100.0) << "";
        QTest::newRow("above") << QVariant(1000) << "0 ile 999 arasında olmalı";
        QTest::newRow("below") << QVariant(-1) << "0 ile 999 arasında olmalı";
        QTest::newRow("fraction") << QVariant(100.5) << "tam sayı değil";
        // The middle character is the letter O, not a zero.
        QTest::newRow("letters") << QVariant(u"1O1"_qs) << "tam sayı değil";
        QTest::newRow("carriage return after") << QVariant(u"101\r"_qs) << "4. karakteri bir kontrol karakteri (0D)";
        QTest::newRow("null") << QVariant() << "boş olamaz";
        QTest::newRow("blank") << QVariant(u"  "_qs) << "boş olamaz";
    }
    void wholeFault()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, fault);
        // The caller's range, 0 and 999, comes back in the expected faults, so changing it here
        // means changing those rows.
        QCOMPARE(intake::wholeFault(value, 0, 999), fault);
    }

    // A refused value is named with its place and field, control characters made visible.
    void refusal()
    {
        const QString name = QStringLiteral("AL\r\nİ");
        // textFault() stops at the first bad character, the carriage return in third place, while
        // the quoted value shows the line feed after it too.
        const QString named = intake::refusal(QStringLiteral("3. satır"), QStringLiteral("OGRADI"), name, intake::textFault(name));
        QCOMPARE(named, QStringLiteral("3. satır, OGRADI: \"AL<0D><0A>İ\" 3. karakteri bir kontrol karakteri (0D)"));
        // A null value is shown as the bare word boş, without quotation marks.
        QCOMPARE(intake::refusal(u"2. kayıt"_qs, u"DKOD"_qs, QVariant(), u"boş olamaz"_qs), u"2. kayıt, DKOD: boş, boş olamaz"_qs);
        // Long text is shortened for the message: 80 letters come back as 61 characters.
        QCOMPARE(intake::shown(QString(80, u'A')).size(), 61);
        QCOMPARE(intake::shown(u"ALİ\u202EKAYA\u2028"_qs), u"ALİ<202E>KAYA<2028>"_qs);
    }

    // An account balances when the rows written, passed over and refused add up to the rows read:
    // here 3 + 1 + 1 = 5.
    void account()
    {
        intake::Account a;
        a.read(5);
        a.written(3);
        a.passOver();
        a.refuse(u"x"_qs);
        QVERIFY(a.balanced());
        // Taking back a written row moves it to the refused ones, 2 + 1 + 2, so the sum stays 5.
        a.unwrite(u"y"_qs);
        QVERIFY(a.balanced());
        QCOMPARE(a.counts(), u"5 kayıt okundu: 2 yazıldı, 1 atlandı, 2 reddedildi."_qs);
        // Without a number one row is counted: six read against five accounted for.
        a.read();
        QVERIFY(!a.balanced());
    }
};

QTEST_GUILESS_MAIN(TestIntake)
#include "test_intake.moc"
