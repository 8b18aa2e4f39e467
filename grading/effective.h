#pragma once
// The effective grade of one course row. A later single-course exam, summer school or
// make-up exam writes its result into a table of its own and leaves the course row as it
// was; the grade that counts is the single-course result, else the summer-school result,
// else the make-up result, else the row's own grade.

#include "context.h"
#include "grading/history.h"

namespace ogris::grading {

// Everything that decides the grade of one course row, read in one query.
struct CourseResults {
    ResultGrade single;    // ogr.teknot: ENOT4, EHARFNOT
    ResultGrade summer;    // ogr.YAZ: NOT4, HARFNOT
    ResultGrade makeUp;    // ogr.butnot: ENOT4, EHARFNOT
    ResultGrade own;       // the course row: NOT4, HARFNOT
    ResultGrade article44; // ogr.mad44: NOT444, HNOT44 (when asked for)
    db::Status status;

    EffectiveGrade effective() const { return effectiveGrade(single, summer, makeUp, own); }
};
CourseResults readCourseResults(Context &c, const GradeKey &k, CourseRows table = CourseRows::Main, bool article44 = false);

// GECNOT4 and GECHARF of an enrolled student's course row (ogr.DERSALMA1) and of a
// graduate's (ogr.MEZUNNOT1): 0 and blank when there is neither a result nor the row.
EffectiveGrade OGRGECNOT(Context &c, const GradeKey &k);
EffectiveGrade MEZGECNOT(Context &c, const GradeKey &k);
// The course row's own letter HARFNOT, whatever the result tables hold; blank when the row
// is missing.
QString OGRHARF(Context &c, const GradeKey &k);
QString MEZHARF(Context &c, const GradeKey &k);

} // namespace ogris::grading
