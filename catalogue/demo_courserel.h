#pragma once
// Demo rows of the course relations and timetables: equivalences, prerequisites and
// alternatives, weekly elective slots, electives offered to departments and weekly
// timetables of the working term (every course that has an instructor), built from the
// demo's catalogue, term offers and instructor assignments.

#include "db/database.h"

namespace ogris::catalogue {

db::Status writeCourseRelationsDemo(db::Database &db);

} // namespace ogris::catalogue
