/*
 * Spells grades and averages from their decimal digits. A text is first brought to a fixed width,
 * so that each position stands for hundreds, tens, units or decimals, and the words found for the
 * positions are joined without blanks. The functions taking exact values scale them to whole
 * tenths or hundredths and end in the same two spellers, NOTYAZI and ORTYAZI.
 */
#include "medical_transcripts/words.h"

#include <QList>
#include <array>

namespace ogris::medical_transcripts {

namespace {

// Entry 0 is empty here and in tens(), so a zero digit adds no word and 70 becomes "YETMİŞ" alone.
const std::array<QString, 10> &units()
{
    static const std::array<QString, 10> w = {QString(), QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ"),
                                             QStringLiteral("DÖRT"), QStringLiteral("BEŞ"), QStringLiteral("ALTI"),
                                             QStringLiteral("YEDİ"), QStringLiteral("SEKİZ"), QStringLiteral("DOKUZ")};
    return w;
}

const std::array<QString, 10> &tens()
{
    static const std::array<QString, 10> w = {QString(), QStringLiteral("ON"), QStringLiteral("YİRMİ"), QStringLiteral("OTUZ"),
                                             QStringLiteral("KIRK"), QStringLiteral("ELLİ"), QStringLiteral("ALTMIŞ"),
                                             QStringLiteral("YETMİŞ"), QStringLiteral("SEKSEN"), QStringLiteral("DOKSAN")};
    return w;
}

// The digits of `text` right-aligned in `width` positions (a longer text keeps its first
// `width` characters); a blank or any other character than a digit is 0.
QList<int> digits(const QString &text, int width)
{
    QString t = text;
    // Trailing blanks go before the padding: "785 " must read as 0,7,8,5. Left in place, the blank
    // would move the 7 to the hundreds.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    t = t.left(width).rightJustified(width, QLatin1Char(' '));
    QList<int> d;
    for (QChar ch : t)
        d << (ch >= u'0' && ch <= u'9' ? ch.unicode() - u'0' : 0);
    return d;
}

// Unit word of the hundreds digit (none for 1: 100 is "YUZ", never "BİRYUZ") and the word
// for hundred.
QString hundreds(int h, const WordForm &form)
{
    if (h == 0)
        return {};
    return (h == 1 ? QString() : units()[h]) + (form.dottedHundred ? QStringLiteral("YÜZ") : QStringLiteral("YUZ"));
}

} // namespace

QString NOTYAZI(const QString &tenths, const WordForm &form)
{
    // "785" gives the digits 0,7,8,5 and "YETMİŞSEKİZ.BEŞ"; "1000" gives 1,0,0,0 and the hundred
    // alone. A grade of 0 gives an empty text.
    const QList<int> d = digits(tenths, 4);
    QString out = hundreds(d[0], form) + tens()[d[1]] + units()[d[2]];
    if (d[3] > 0)
        out += QLatin1Char('.') + units()[d[3]];
    return out;
}

QString ORTYAZI(const QString &hundredths, const WordForm &form)
{
    const QList<int> d = digits(hundredths, 5);
    QString out = hundreds(d[0], form) + tens()[d[1]] + units()[d[2]];
    // The decimals follow the same tables: "7850" ends in ".ELLİ" and "7805" in ".BEŞ".
    if (form.dotWhenWhole || d[3] > 0 || d[4] > 0)
        out += QLatin1Char('.') + tens()[d[3]] + units()[d[4]];
    return out;
}

QString gradeWords(const Decimal &tenths, const WordForm &form)
{
    // NOTYAZI has four positions, so the value must lie between 0 and 9999 tenths; a fifth digit
    // would be cut off.
    return NOTYAZI(QString::number(tenths.rounded(0).toLongLong()), form);
}

QString averageWords(const Decimal &average, const WordForm &form)
{
    return ORTYAZI(QString::number((average.rounded(2) * Decimal(100)).toLongLong()), form);
}

QString pointsWords(const QString &points, const WordForm &form)
{
    bool ok = false;
    const Decimal v = Decimal::fromString(points.trimmed(), &ok);
    if (!ok)
        return {};
    return gradeWords(v * Decimal(10), form);
}

} // namespace ogris::medical_transcripts
