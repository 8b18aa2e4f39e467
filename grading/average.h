#pragma once
// The one rounding of grade-point averages. Every average of the system (term GPA,
// cumulative GPAs, the 100-point graduate average, the running averages of GPA lists) and
// every rounded point sum goes through these functions, so every document shows the same
// value for the same student.

#include "db/decimal.h"

#include <QString>

namespace ogris::grading {

// Rounded half away from zero to 0.01.
Decimal roundAverage(const Decimal &v);
// points / credits rounded by roundAverage. A credit total of 0 (no counted course)
// answers 0.
Decimal average(const Decimal &points, const Decimal &credits);
// The average as the grade services hand it out (GANOSONUC): two decimals, right-aligned
// in five positions (" 2.57", "78.45"); 100.00 keeps its six characters.
QString averageText(const Decimal &avg);

} // namespace ogris::grading
