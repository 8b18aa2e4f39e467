#pragma once
// Summer-school web rows of the demo university for the summer of 2011: own students
// retaking a course they hold a weak letter in, taking a course of their department they
// never took (some without a second exam yet), taking a course of another unit with and
// without an equivalent course, and guests of other universities.

#include "db/database.h"

namespace ogris::grading {

// Call it after the demo's students, course rows and offers are written.
db::Status addDemoSummerSchool(db::Database &db);

} // namespace ogris::grading
