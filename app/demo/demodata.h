#pragma once
// The demo university: a believable small university for the first start, and the same
// generator at university scale for benchmarks.

#include "db/database.h"

namespace ogris::demo {

enum class Size {
    Small, // a few hundred students
    Large  // about 30,000 students and 1.5 million course rows
};

inline constexpr const char *OperatorName = "OPERATOR";
// The reserved one-letter login name of the demo: an operator with the rights the frame
// keeps for the reserved names.
inline constexpr const char *ReservedName = "Q";

// Creates every declared table and fills them. The operator account gets a new password
// meeting the password rules, answered in *operatorPassword (stored only as a hash);
// createDatabase() (newdatabase.h) answers the reserved account's as well.
// A Large one is `scale` times the size of today's university (createDatabase).
db::Status createDemoDatabase(db::Database &db, Size size, QString *operatorPassword, int scale = 1);

// Classrooms, blacklist rows and a few student web accounts (part of the small demo).
db::Status writeDemoExtras(db::Database &db);
// Main-major, minor and other-university course rows, course-form handovers, the common
// courses' unit's parameters and a foreign-language teaching assignment of the operator.
db::Status writeCourseRowExtras(db::Database &db);
// Transfer arrivals in the counting year of the working year.
db::Status writeDemoMovements(db::Database &db);
// Discipline penalties of a few registered students (one of them with two).
db::Status writeDisciplineDemo(db::Database &db);
// Male students after a preparatory year, registered with a recruitment office.
db::Status writeMilitaryDemo(db::Database &db);

} // namespace ogris::demo
