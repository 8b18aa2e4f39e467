#pragma once
// The result codes a mark entry takes as typed, besides a number (grading/marks.h converts them).

#include <QStringList>

namespace ogris::grading {

// "B", "BC", "U", "D", "SG", ... in the order of the conversion of a typed mark.
QStringList typedMarkCodes();

} // namespace ogris::grading
