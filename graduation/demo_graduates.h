#pragma once
// Graduates of the demo university, moved from the student tables by the move service:
// graduates and leavers of every undergraduate department (diploma numbers, a few stored
// grades, sub-programmes), four graduates of 2005 whose dates fall on both sides of the
// grading cut-offs (13/09/2005, 26/12/2005), and graduate-school graduates of every level
// with their course rows in the graduate-school tables, entrants before and from 2014.
// Demo data added later that needs more graduates extends this file.

#include "db/database.h"

namespace ogris::graduation {

// Adds the demo's graduates once (nothing when ogr.MEZUNKIM1 already holds rows). Call it
// after the students, their course rows and the grade chart are written.
db::Status addDemoGraduates(db::Database &db);

// The graduates of the generated university: every graduate of the non-medical units gets
// a twin whose entry year lies before the generated years (its course rows keep their
// terms, so their offers and credits stand), and each twin is moved to the graduate tables
// by the move service, as the graduation window moves a student. The current tables end
// as they were, so every other benchmark reads the same students; the graduate tables
// hold what a move writes. Nothing when ogr.MEZUNKIM1 already holds rows.
db::Status addBenchGraduates(db::Database &db);

} // namespace ogris::graduation
