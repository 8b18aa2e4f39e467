#pragma once
// Grade data of the demo university: the relative-grading letter table, the 100-point /
// 4-point pairs, long-time students whose course rows reach back to the years of the two
// older fixed scales (one of them evaluated under article 44), and make-up, single-course
// and summer-school results that override some failed course rows. The term GPA rows of
// every student touched are computed again by the grade engine.

#include "db/database.h"

namespace ogris::grading {

// Fills what is missing; call it after the demo's students and course rows are written
// (inside the generator's transaction or not). Tables that already hold rows are left as
// they are (the letter table, the pairs); the long-time students are added once.
db::Status addDemoGradeData(db::Database &db);

} // namespace ogris::grading
