#pragma once
// The scale of a stored medical grade (NUMBASNOT of the committee and course grades): rows
// of 2007 or earlier hold tenths of a point (0-1000), rows of later years whole points
// (0-100). A value above 100 can only be tenths, whatever the year. Every document that
// prints or compares a medical grade reads it through here, so that a grade means the same
// on every page.

#include "db/decimal.h"

#include <QString>
#include <optional>

namespace ogris::medical {

// The last year whose rows hold tenths.
constexpr int lastTenthsYear = 2007;

// The grade of a row of `year` in tenths of a point (785 = 78.5), or nothing when the
// text is no number of the scale (a result letter, a blank, a negative or too large value).
std::optional<Decimal> gradeInTenths(const QString &stored, int year);
// The same in points, one decimal (78.5).
std::optional<Decimal> gradeInPoints(const QString &stored, int year);

} // namespace ogris::medical
