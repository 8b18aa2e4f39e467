#pragma once
// Grade-point averages over a student's course rows: OGRGANO (enrolled students,
// ogr.DERSALMA1), MEZGANO (graduates, ogr.MEZUNNOT1) and MEZGANOHSP (the credit-weighted
// mean of a graduate's 100-point success marks).
//
// One entry per course: the latest attempt counts, with the credit of its term's offer
// (0 without an offer) and its effective grade (for a student of registration type 8 an
// article-44 result of that attempt comes first); a course whose equivalent course the
// student also took is left out. The average is Σ credit × value / Σ credit by the one
// rounding of average.h; a credit total of 0 answers 0.
//
// The computation never looks at the user's unit: whether the user may see a student is
// the window's decision (canReachStudent), taken before it asks for an average.

#include "context.h"
#include "grading/history.h"

#include <QString>
#include <functional>

namespace ogris::grading {

struct GpaResult {
    Decimal average;   // rounded to 0.01
    QString GANOSONUC; // the average as text: two decimals right-aligned in five positions
    int KALANSAY = 0;  // OGRGANO: counted courses whose letter sorts after "DD"
    Decimal credits;   // Σ credit of the counted courses
    Decimal points;    // Σ credit × value
    int courses = 0;   // courses counted
    db::Status status; // a failed read answers 0 with its status
};

enum class GpaRule {
    Enrolled, // OGRGANO: courses 8xx outside unit 15 are left out; KALANSAY counted
    Graduate, // MEZGANO: 8xx courses count only for graduates of unit 15
    Hundred   // MEZGANOHSP: 100-point success marks; pass/fail courses (evaluation type 2) left out
};

// The average of a history under a rule. `keep` (when given) chooses the rows that take part.
GpaResult computeGpa(const StudentHistory &h, GpaRule rule, const std::function<bool(const CourseAttempt &)> &keep = {});

// Rows that OGRGANO reads.
enum class GpaMode {
    All,             // blank: every row
    UpToWorkingYear, // "0": rows up to the working year SCR:AKTYIL
    Term,            // "1": the rows of the given year and term
    UpToTerm         // "2": rows up to and including the given year and term
};
// The mode from its text ("0", "1", "2", blank).
GpaMode gpaMode(const QString &text);

// Cumulative GPA of an enrolled student (11-digit number).
GpaResult OGRGANO(Context &c, const QString &ogrno, GpaMode mode = GpaMode::All, int year = 0, int term = 0);
// The same over the course rows that the caller's own query selects ("SELECT * FROM
// ogr.DERSALMA1 WHERE ..." with bound values), in place of the query the mode builds.
GpaResult OGRGANO(Context &c, const QString &ogrno, const QString &queryText, const QVariantList &binds = {});
// Cumulative GPA of a graduate.
GpaResult MEZGANO(Context &c, const QString &ogrno);
// Credit-weighted mean of a graduate's 100-point success marks.
GpaResult MEZGANOHSP(Context &c, const QString &ogrno);

// The cumulative GPA (OGRGANO with `mode`) of every enrolled student of a selection,
// read set-wise; `each` receives the students in the order of their numbers. `meanwhile`
// (when given) runs the caller's own reads while the course rows are on their way
// (HistoryOptions::meanwhile).
db::Status cumulativeGpas(Context &c, const StudentSelection &sel, GpaMode mode, int year, int term,
                          const std::function<void(const StudentNumber &, const GpaResult &)> &each,
                          const std::function<db::Status()> &meanwhile = {});

// Whether the logged-in user may see a student: users of unit 0 always; others when the
// first two digits of the equivalence code of the student's unit and department are the
// user's unit.
bool canReachStudent(Context &c, const QString &ogrno);

} // namespace ogris::grading
