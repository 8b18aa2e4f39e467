#pragma once
// Demo rows of the relative grading run in the working term: a run password for every unit
// (generated, stored as its hash, handed out through `handOut`), course offers graded
// relatively and by article 23, marks entered for most courses and missing for some, the
// lock codes "12" and "02", and a unit user who may start the run.

#include "db/database.h"

#include <QString>
#include <functional>

namespace ogris::grading {

// The working term of the demo.
inline constexpr int DemoRunYear = 2012;
inline constexpr int DemoRunTerm = 1;
// The demo's unit user of the run, of the engineering faculty (unit 8), whose courses
// have the students a relative grading needs.
inline constexpr int DemoRunUnit = 8;
inline constexpr const char *DemoRunUser = "BIRIM08";

// Adds what is missing (a database that already has run passwords is left as it is).
// `handOut` receives a label and the password of each generated secret.
db::Status addDemoRelativeGrading(db::Database &db, const std::function<void(const QString &, const QString &)> &handOut = {});

} // namespace ogris::grading
