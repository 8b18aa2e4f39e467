/*
 * Brings stored grades of both scales to tenths, from which the points are derived, so the scale
 * is decided in one place.
 */
#include "medical/gradescale.h"

namespace ogris::medical {

std::optional<Decimal> gradeInTenths(const QString &stored, int year)
{
    bool ok = false;
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const Decimal v = Decimal::fromString(t, &ok);
    if (!ok || v.isNegative())
        return std::nullopt;
    // In 2010 "78" becomes 780 and "785" stays 785; in 2005 "78" stays 78, which is 7.8 points.
    const bool tenths = year <= lastTenthsYear || v > Decimal(100);
    const Decimal inTenths = tenths ? v : v * Decimal(10);
    if (inTenths > Decimal(1000))
        return std::nullopt;
    return inTenths;
}

std::optional<Decimal> gradeInPoints(const QString &stored, int year)
{
    const auto t = gradeInTenths(stored, year);
    if (!t)
        return std::nullopt;
    return (*t / Decimal(10)).rounded(1);
}

} // namespace ogris::medical
