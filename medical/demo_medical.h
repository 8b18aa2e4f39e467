#pragma once
// The medical faculty's demo rows: letter ranges, committees, committee and medical
// courses, class lists, the first-term parameter rows of unit 1 and the committee and
// course grade history of a few medical students of several entry years; and the
// generator's medical classes.

#include "db/database.h"

#include <QList>

namespace ogris::medical {

// A demo medical student (unit 01, department 01) written by writeMedicalDemo, with what
// the student's grade history shows.
struct DemoMedicalStudent {
    int KAYYIL;
    int SIRNUM;
    const char *first;
    const char *last;
    int phase;          // OGRSNF: the phase the student is in
    const char *story;
};
const QList<DemoMedicalStudent> &demoMedicalStudents();

// The small demo's medical rows (called by the demo builder after the students).
db::Status writeMedicalDemo(db::Database &db);
// The generator's medical rows: the reference rows of the demo, `perPhase` medical
// students per phase (their identity columns copied from students of other units), the
// working year's class lists of them and their committee and course grades of the phases
// before the current one; set-wise.
db::Status writeMedicalBench(db::Database &db, int perPhase = 300);

} // namespace ogris::medical
