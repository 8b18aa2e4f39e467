#include "grading/average.h"

namespace ogris::grading {

Decimal roundAverage(const Decimal &v) { return v.rounded(2); }

Decimal average(const Decimal &points, const Decimal &credits)
{
    if (credits.isZero())
        return Decimal();
    // The quotient carries twelve places before the final rounding; with points and credits
    // of at most four places no quotient lies close enough to a half cent for the first
    // rounding to move the second.
    return roundAverage(points.divided(credits));
}

QString averageText(const Decimal &avg) { return roundAverage(avg).toString(2).rightJustified(5, QLatin1Char(' ')); }

} // namespace ogris::grading
