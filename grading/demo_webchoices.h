#pragma once
// Web course choices of the demo university for the working term: the choices behind the
// course rows of the students who entered in the working year, with sections, instructors
// and some who do not want to sit the midterm, one further choice each that has no course
// row yet (for the transfer to add), two staff members at and above position code 104, and
// advisers in the students' web user rows.

#include "db/database.h"

namespace ogris::grading {

// Call it after the demo's students, course rows, staff and web accounts are written.
db::Status addDemoWebChoices(db::Database &db);

} // namespace ogris::grading
