#pragma once
// What the transcripts and report cards show beyond ordinary graded courses, on a few
// students of the small demo: preparatory courses, a pass/fail course, a course without
// effect on the average, exempt courses with and without the exemption that counts,
// elective names, and main-major rows of a registered student. The courses added are worth
// no credit in the 4-point averages (no credit, or numbered 8xx), so the stored grade-point
// rows stay right.

#include "db/database.h"

namespace ogris::demo {

db::Status writeTranscriptDemo(db::Database &db);

} // namespace ogris::demo
