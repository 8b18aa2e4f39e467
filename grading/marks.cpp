/*
 * Converts a mark between its stored text, its screen text and its number in the 900 series, and
 * checks whether a number may be graded. The text conversions are table driven: trailing blanks go
 * first, a number is tried next, and the code tables are searched last, so a code found there
 * replaces what the numeric steps left. SNVSAYKOD goes the other way, from a number, and returns
 * at its first match. The tables are constants and nothing is kept between calls, so calls may
 * come in any order.
 */
#include "grading/marks.h"
#include "grading/markcodes.h"

#include "intake.h"

#include <cmath>

namespace ogris::grading {

namespace {

// The answer is a view into the caller's text, so it must not outlive that text. Just the blank
// character is cut, no tab and no leading blank.
QStringView rtrimmed(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

const Decimal zero;
const Decimal hundredOne(101);

// Both ends are open: 100.5 counts as in range for the conversions, though markFault refuses it,
// and 0 does not.
bool inMarkRange(const Decimal &v) { return v > zero && v < hundredOne; }

struct CodeRow {
    const char16_t *text;
    const char16_t *result;
};

// Stored letter -> screen code.
const CodeRow storedToScreen[] = {
    {u"B", u"B"}, {u"U", u"BC"}, {u"D", u"D"}, {u"G", u"SG"}, {u"I", u"I"}, {u"M", u"SD"}, {u"O", u"O"},
    {u"Y", u"Y"}, {u"A", u"A"},  {u"T", u"T"}, {u"C", u"C"},  {u"K", u"K"}, {u"X", u"UB"},
};

// Typed text -> stored letter ("X" itself is not accepted).
const CodeRow typedToStored[] = {
    {u"B", u"B"}, {u"BC", u"U"}, {u"U", u"U"}, {u"D", u"D"}, {u"SG", u"G"}, {u"G", u"G"}, {u"I", u"I"},
    {u"SD", u"M"}, {u"M", u"M"}, {u"O", u"O"}, {u"Y", u"Y"}, {u"T", u"T"}, {u"C", u"C"},  {u"A", u"A"},
    {u"K", u"K"}, {u"UB", u"X"},
};

struct NumberRow {
    const char16_t *text;
    int number;
};

// Stored letter or screen code -> number.
const NumberRow codeNumbers[] = {
    {u"B", 901},  {u"BC", 902}, {u"U", 902},  {u"D", 903},  {u"G", 908},  {u"SG", 908}, {u"I", 905},
    {u"M", 907},  {u"SD", 907}, {u"O", 909},  {u"Y", 911},  {u"A", 912},  {u"T", 913},  {u"C", 914},
    {u"K", 915},  {u"X", 916},  {u"UB", 916},
};

// Number -> mark text; 904, 906 and 910 give the stored letters G, M and U.
const NumberRow numberCodes[] = {
    {u"B", 901},  {u"BC", 902}, {u"D", 903}, {u"G", 904}, {u"I", 905}, {u"M", 906}, {u"SD", 907}, {u"SG", 908},
    {u"O", 909},  {u"U", 910},  {u"Y", 911}, {u"A", 912}, {u"T", 913}, {u"C", 914}, {u"K", 915},  {u"UB", 916},
};

// The comparison is exact, upper and lower case differing, and the first matching row wins; null
// means the text is no code.
template <typename Row, size_t N>
const Row *findText(const Row (&rows)[N], QStringView text)
{
    for (const Row &r : rows)
        if (text == QStringView(r.text))
            return &r;
    return nullptr;
}

} // namespace

QStringList typedMarkCodes()
{
    QStringList codes;
    for (const CodeRow &r : typedToStored)
        codes << QString::fromUtf16(r.text);
    return codes;
}

bool isNumeric(QStringView text)
{
    bool ok = false;
    Decimal::fromString(rtrimmed(text), &ok);
    return ok;
}

Decimal numericValue(QStringView text)
{
    bool ok = false;
    const Decimal v = Decimal::fromString(rtrimmed(text), &ok);
    return ok ? v : Decimal();
}

QString markFault(const QVariant &mark)
{
    if (!mark.isValid() || mark.isNull())
        return {};
    const QString outside = QStringLiteral("0 ile 100 arasında olmalı");
    const Decimal hundred(100);
    Decimal v;
    if (mark.metaType() == QMetaType::fromType<Decimal>()) {
        v = mark.value<Decimal>();
    } else {
        switch (mark.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = mark.toDouble();
            // Must come before the range test: a NaN compares false with both limits and would
            // pass as a mark.
            if (!std::isfinite(d))
                return QStringLiteral("bir sayı değil");
            if (d < 0 || d > 100)
                return outside;
            return {};
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: {
            const long long n = mark.toLongLong();
            return n < 0 || n > 100 ? outside : QString();
        }
        default: {
            // A text: a result code or a blank is no number and passes.
            const QString t = mark.toString().trimmed();
            bool ok = false;
            v = Decimal::fromString(t, &ok);
            if (!ok)
                return {};
        }
        }
    }
    return v.isNegative() || v > hundred ? outside : QString();
}

// The search ends at the first fault, so a row with two bad marks is named by the one listed
// first.
QString markRefusal(const QString &where, std::initializer_list<MarkValue> marks)
{
    for (const MarkValue &m : marks)
        if (const QString why = markFault(m.value); !why.isEmpty())
            return intake::refusal(where, QString::fromUtf8(m.column), m.value, why);
    return {};
}

QString SNVKODGOS(QStringView mark)
{
    const QStringView m = rtrimmed(mark);
    // The "?" stays for a number the later steps leave alone: "150" is neither zero, in range nor
    // in the table. A letter reads as 0, becomes blank and then takes its table text, as "G"
    // becomes "SG".
    QString r = QStringLiteral("?");
    const Decimal v = numericValue(m);
    if (v.isZero())
        r = QStringLiteral("");
    if (inMarkRange(v))
        r = m.toString();
    if (const CodeRow *row = findText(storedToScreen, m))
        r = QString::fromUtf16(row->result);
    return r;
}

QString SNVGOSKOD(QStringView typed)
{
    const QStringView t = rtrimmed(typed);
    QString r = QStringLiteral("");
    const Decimal v = numericValue(t);
    if (inMarkRange(v))
        r = t.toString();
    if (const CodeRow *row = findText(typedToStored, t))
        r = QString::fromUtf16(row->result);
    return r;
}

Decimal SNVKODSAY(QStringView mark)
{
    const QStringView m = rtrimmed(mark);
    Decimal r;
    const Decimal v = numericValue(m);
    // A code also reads as 0 and gets 900 here, so the table search has to follow: "BC" goes 0,
    // 900, 902, while an unlisted "Z" stays at 900.
    if (m.isEmpty() || v.isZero())
        r = Decimal(900);
    if (inMarkRange(v))
        r = v;
    if (const NumberRow *row = findText(codeNumbers, m))
        r = Decimal(row->number);
    return r;
}

QString SNVSAYKOD(const Decimal &number)
{
    if (number.isZero())
        return QStringLiteral("");
    if (inMarkRange(number))
        return number.toString().left(3);
    // The way back does not restore the stored letter: "U" gives 902 in SNVKODSAY, and 902 gives
    // "BC" here.
    for (const NumberRow &row : numberCodes)
        if (number == Decimal(row.number))
            return QString::fromUtf16(row.text);
    return QStringLiteral("");
}

QString HNSTIL(QStringView letter)
{
    const QStringView l = rtrimmed(letter);
    if (l.isEmpty())
        return QStringLiteral("0F4F4FFH");
    if (l == u"AA" || l == u"BA" || l == u"BB")
        return QStringLiteral("1");
    if (l == u"CB" || l == u"CC")
        return QStringLiteral("2");
    if (l == u"DC" || l == u"DD")
        return QStringLiteral("3");
    if (l == u"ED" || l == u"EE" || l == u"FF" || l == u"+")
        return QStringLiteral("4");
    return QStringLiteral("");
}

} // namespace ogris::grading
