#pragma once
// The window BILGIAKTARSCR of the course transfer to newly registered students (procedure
// yaktar): department, year, semester, the course list, section, staff number, placement
// type; the run is grading/newcourses.h.

#include "context.h"

namespace ogris::enrolment {

void yaktar(Context &c);

} // namespace ogris::enrolment
