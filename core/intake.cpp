#include "intake.h"

#include "db/composed.h"
#include "db/decimal.h"
#include "db/schema.h"
#include "db/text.h"
#include "interaction.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace ogris::intake {

namespace {

bool isControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); }

// A character that changes how the text around it is shown without being seen itself: a
// format or direction mark (U+202E turns the rest of a printed name around, U+200B hides
// inside it) or a line or paragraph separator (U+2028 breaks a printed name in two).
bool isFormat(char32_t u)
{
    const QChar::Category cat = QChar::category(u);
    return cat == QChar::Other_Format || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

bool isRefused(char32_t u) { return isControl(u) || isFormat(u); }

// The code point at `i` of `text` and how many units it takes.
char32_t codePointAt(QStringView text, qsizetype i, int *units)
{
    *units = 1;
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    return c.unicode();
}

// The whole digits and the places of a number written as text ("-12.50": 2 and 2, the
// trailing zeros of the fraction not counted); false when it is no number.
bool digitsOf(QStringView t, int *whole, int *places, bool *negative)
{
    *negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        *negative = t.front() == u'-';
        t = t.mid(1);
    }
    const qsizetype point = t.indexOf(u'.');
    QStringView w = point < 0 ? t : t.left(point), f = point < 0 ? QStringView() : t.mid(point + 1);
    if (w.isEmpty() && f.isEmpty())
        return false;
    for (QStringView part : {w, f})
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
    while (!w.isEmpty() && w.front() == u'0')
        w = w.mid(1);
    while (!f.isEmpty() && f.back() == u'0')
        f.chop(1);
    *whole = int(w.size());
    *places = int(f.size());
    return true;
}

// A number value as text: a Decimal as it stands, a floating number in its shortest form.
QString numberText(const QVariant &value, bool *isNumber)
{
    *isNumber = true;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) {
            *isNumber = false;
            return {};
        }
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: return value.toString();
    default: *isNumber = false; return value.toString();
    }
}

// A number value read for its digits: `text` empty when there is no value, `fault` set
// when it is no number (`notNumber` for a text that is none).
struct Digits {
    QString text, fault;
    int whole = 0, places = 0;
};

Digits digitsOfValue(const QVariant &value, const QString &notNumber)
{
    Digits d;
    bool isNumber = false;
    // Only blanks around a number are taken away: a tab, a line feed or a no-break space
    // beside the digits is the value's own character, refused as in a text.
    const QString raw = numberText(value, &isNumber);
    if (const QString why = textFault(raw); !why.isEmpty()) {
        d.text = raw;
        d.fault = why;
        return d;
    }
    d.text = trimBlanks(raw);
    bool negative = false;
    // A floating number may be written with an exponent: 1e+20 is no value of any column.
    if (!d.text.isEmpty() && !digitsOf(d.text, &d.whole, &d.places, &negative))
        d.fault = isNumber ? QStringLiteral("sütuna sığmıyor") : notNumber;
    return d;
}

QString wholeNumberFault(const QVariant &value, long long lowest, long long highest)
{
    const Digits digits = digitsOfValue(value, QStringLiteral("tam sayı değil"));
    if (digits.text.isEmpty() || !digits.fault.isEmpty())
        return digits.fault;
    if (digits.places > 0)
        return QStringLiteral("tam sayı değil");
    const QString &text = digits.text;
    const int whole = digits.whole;
    bool ok = false;
    const long long n = whole > 18 ? 0 : text.toLongLong(&ok);
    if (!ok) {
        // "100.0": a whole number written with a point.
        bool read = false;
        const double d = text.toDouble(&read);
        if (read && whole <= 18 && d == std::floor(d))
            return wholeNumberFault(QVariant(qlonglong(d)), lowest, highest);
    }
    if (!ok || n < lowest || n > highest)
        return QStringLiteral("%1 ile %2 arasında olmalı").arg(lowest).arg(highest);
    return {};
}

QString wholeFault(const db::Column &column, const QVariant &value)
{
    long long lowest = std::numeric_limits<qint32>::min(), highest = std::numeric_limits<qint32>::max();
    if (column.type == db::ColumnType::Short)
        lowest = -32768, highest = 32767;
    else if (column.type == db::ColumnType::Byte)
        lowest = 0, highest = 255;
    return wholeNumberFault(value, lowest, highest);
}

QString decimalFault(const db::Column &column, const QVariant &value)
{
    const Digits digits = digitsOfValue(value, QStringLiteral("bir sayı değil"));
    if (digits.text.isEmpty() || !digits.fault.isEmpty())
        return digits.fault;
    if (digits.places > column.scale)
        return column.scale == 0 ? QStringLiteral("tam sayı olmalı") : QStringLiteral("en çok %1 ondalık hane alır").arg(column.scale);
    if (digits.whole > column.precision - column.scale)
        return QStringLiteral("sütuna sığmıyor (en çok %1 tam hane)").arg(column.precision - column.scale);
    return {};
}

} // namespace

qsizetype controlAt(QStringView text)
{
    int units = 1;
    for (qsizetype i = 0; i < text.size(); i += units)
        if (isRefused(codePointAt(text, i, &units)))
            return i;
    return -1;
}

QString textFault(QStringView text, int width)
{
    const qsizetype at = controlAt(text);
    if (at >= 0) {
        int units = 1;
        const char32_t u = codePointAt(text, at, &units);
        const QString code = QStringLiteral("%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
        if (isControl(u))
            return QStringLiteral("%1. karakteri bir kontrol karakteri (%2)").arg(at + 1).arg(code);
        if (QChar::category(u) == QChar::Other_Format)
            return QStringLiteral("%1. karakteri görünmeyen bir biçim ya da yön karakteri (%2)").arg(at + 1).arg(code);
        return QStringLiteral("%1. karakteri bir satır ya da paragraf ayırıcı (%2)").arg(at + 1).arg(code);
    }
    // Counted as it is kept: a letter and its combining mark are one character.
    const QString kept = composed(text.toString());
    qsizetype n = kept.size();
    while (n > 0 && kept[n - 1] == u' ')
        --n;
    if (width > 0 && n > width)
        return QStringLiteral("%1 karakterden uzun").arg(width);
    return {};
}

QString wholeFault(const QVariant &value, long long lowest, long long highest)
{
    if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty())
        return QStringLiteral("boş olamaz");
    return wholeNumberFault(value, lowest, highest);
}

QString columnFault(const db::Column &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.type) {
    case db::ColumnType::String:
    case db::ColumnType::CString: return textFault(value.toString(), column.textWidth());
    case db::ColumnType::Short:
    case db::ColumnType::Long:
    case db::ColumnType::Byte: return wholeFault(column, value);
    case db::ColumnType::Decimal: return decimalFault(column, value);
    case db::ColumnType::Real: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok && std::isfinite(d) ? QString() : QStringLiteral("bir sayı değil");
    }
    case db::ColumnType::Date:
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().isValid() ? QString() : QStringLiteral("geçerli bir tarih değil");
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? QString() : QStringLiteral("geçerli bir tarih değil");
        return value.toString().trimmed().isEmpty() ? QString() : QStringLiteral("geçerli bir tarih değil");
    case db::ColumnType::Time:
    case db::ColumnType::Stamp:
    case db::ColumnType::Blob: return {};
    }
    return {};
}

QString columnFault(const db::TableDef &table, const QString &name, const QVariant &value)
{
    const db::Column *column = table.column(name);
    if (!column)
        return QStringLiteral("%1 tablosunda %2 sütunu yok").arg(table.qualifiedName(), name);
    return columnFault(*column, value);
}

QString shown(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    bool isNumber = false;
    const QString text = value.metaType().id() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("dd/MM/yyyy")) : numberText(value, &isNumber);
    QString out;
    int units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        if (out.size() >= 60) {
            out += QStringLiteral("…");
            break;
        }
        const char32_t u = codePointAt(text, i, &units);
        if (isRefused(u))
            out += QStringLiteral("<%1>").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringView(text).mid(i, units);
    }
    return out;
}

QString refusal(const QString &where, const QString &field, const QVariant &value, const QString &reason)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("%1, %2: boş, %3").arg(where, field, reason);
    return QStringLiteral("%1, %2: \"%3\" %4").arg(where, field, shown(value), reason);
}

void Account::passOver(const QString &line)
{
    ++m_passedOver;
    if (!line.isEmpty())
        m_passedLines << line;
}

void Account::refuse(const QString &line) { m_refused << line; }

void Account::unwrite(const QString &line)
{
    --m_written;
    refuse(line);
}

QString Account::counts() const
{
    return QStringLiteral("%1 kayıt okundu: %2 yazıldı, %3 atlandı, %4 reddedildi.").arg(m_read).arg(m_written).arg(m_passedOver).arg(refusedCount());
}

void Account::show(const QString &title) const
{
    const QStringList lines = m_refused + m_passedLines;
    if (lines.size() == 1) {
        ui().message(lines.first() + QStringLiteral("\n\n") + counts());
        return;
    }
    if (lines.isEmpty())
        return;
    QList<Interaction::Count> kinds;
    if (!m_refused.isEmpty())
        kinds.append({QStringLiteral("Reddedilen"), int(m_refused.size())});
    if (!m_passedLines.isEmpty())
        kinds.append({QStringLiteral("Atlanan"), int(m_passedLines.size())});
    ui().showSummary(title + QStringLiteral(": ") + counts(), kinds, lines);
}

} // namespace ogris::intake
