#pragma once
// Values read by position from a query, whatever form the engine hands them in (SQLite:
// integers and floating numbers; PostgreSQL: exact numerics as text).

#include "db/decimal.h"
#include "db/text.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <cmath>

namespace ogris::db {

// A number column as a decimal: floating numbers rounded to `places` (their stored
// precision), texts and decimals parsed exactly and rounded to `places`;
// NULL is 0.
inline Decimal decimalOf(const QVariant &v, int places = 6)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Values of a few places, as the grade tables hold them, without the general route.
        static const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        const double x = v.toDouble();
        if (places >= 0 && places <= 6 && x > -1e9 && x < 1e9)
            return Decimal::fromUnits(std::llround(x * scales[places]), places);
        return Decimal::fromDouble(x, places);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Decimal(v.toLongLong());
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().rounded(places);
    return Decimal::fromString(v.toString()).rounded(places);
}

// A whole-number column (codes, years, terms, keys packed into one number, stored as
// integers, decimals or reals); NULL is 0.
inline qint64 wholeOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return v.toLongLong();
    default:
        return decimalOf(v, 0).toLongLong();
    }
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
