#pragma once
// Demo rows of the course lists: catalogue courses without Turkish or English contents,
// the instructors' salary hours, the instructors of one unit as users of status "44", a
// graduate-school assignment, and a sample course-registration error file.

#include "db/database.h"

#include <QString>

namespace ogris::listings {

// Adds the rows to a demo database that holds the working term's offers and assignments.
db::Status addDemoCourseLists(db::Database &db);

// Writes a sample error file of a few course rows of the working term at `path`, unless a
// file is already there. False when it could not be written.
bool writeDemoCourseErrors(db::Database &db, const QString &path);

} // namespace ogris::listings
