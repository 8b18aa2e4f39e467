#pragma once
// Values read by position from a query, whatever form the engine hands them in (SQLite:
// integers and floating numbers; PostgreSQL: exact numerics as text). A text that is no
// number is never read as 0 without a word (faults.h).

#include "db/decimal.h"
#include "db/faults.h"
#include "db/text.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <cmath>

namespace ogris::db {

// The decimal a value holds, floating numbers rounded to `places` (their stored precision),
// texts and decimals parsed exactly and rounded to `places`; NULL and a blank text are 0.
// False for a text that holds no number ("abc", "1.2.3"): *out is then untouched.
inline bool numberOf(const QVariant &v, int places, Decimal *out)
{
    if (!v.isValid() || v.isNull()) {
        *out = Decimal();
        return true;
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Values of a few places, as the grade tables hold them, without the general route.
        static const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        const double x = v.toDouble();
        if (places >= 0 && places <= 6 && x > -1e9 && x < 1e9)
            *out = Decimal::fromUnits(std::llround(x * scales[places]), places);
        else
            *out = Decimal::fromDouble(x, places);
        return true;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        *out = Decimal(v.toLongLong());
        return true;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        *out = v.value<Decimal>().rounded(places);
        return true;
    }
    const QString t = v.toString();
    bool ok = false;
    const Decimal d = Decimal::fromString(t, &ok);
    if (ok)
        *out = d.rounded(places);
    else if (t.trimmed().isEmpty())
        *out = Decimal();
    else
        return false;
    return true;
}

// A number column as a decimal, as numberOf() reads it. A text that is no number is told
// (faults.h) and reads as 0: the caller that can stop its read does (db::Rows fails at the
// next row).
inline Decimal decimalOf(const QVariant &v, int places = 6)
{
    Decimal d;
    if (!numberOf(v, places, &d))
        notANumber({}, {}, v.toString(), {}, {});
    return d;
}

// A whole-number column (codes, years, terms, keys packed into one number, stored as
// integers, decimals or reals); NULL is 0, a decimal or real rounded to a whole. False for a
// text that holds no number.
inline bool wholeNumberOf(const QVariant &v, qint64 *out)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        *out = v.toLongLong();
        return true;
    default: {
        Decimal d;
        if (!numberOf(v, 0, &d))
            return false;
        *out = d.toLongLong();
        return true;
    }
    }
}
// As wholeNumberOf() reads it; a text that is no number is told and reads as 0.
inline qint64 wholeOf(const QVariant &v)
{
    qint64 n = 0;
    if (!wholeNumberOf(v, &n))
        notANumber({}, {}, v.toString(), {}, {});
    return n;
}
inline int intOf(const QVariant &v) { return int(wholeOf(v)); }

// A text column without trailing blanks; NULL reads as blank.
inline QString textOf(const QVariant &v) { return v.isNull() ? QString() : rtrim(v.toString()); }

// A date column (a date, a time stamp, or its ISO text as SQLite keeps it); NULL and a text
// that is no date read as no date.
inline QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace ogris::db
