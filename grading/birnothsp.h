#pragma once
// The end-of-term relative grading run of a unit ("tnottum"), without widgets: the run
// password of the unit and term (ogr.TSIFRE), the list of the unit's course offers with
// their weights and evaluation methods, the completeness check of their marks, the grading
// and storing of each course, the release of the unit's lock, the GPA stage and the closing
// of the run. Each step reports through a progress callback, so tests, benchmarks and the
// window drive the same code.
//
// Writes: each course (its rows in both course-row tables and its offer's class figures) in
// one transaction, re-read inside it; a failure rolls that course back, is reported and the
// run goes on. The lock release runs in its own transaction, the GPA stage one transaction
// per student (recompute.h). The run is closed only when everything was stored.
//
// Memory: one course's rows are held while it is graded (the last graded course's stay for
// the window) and the GPA stage holds a part of the students at a time, so a run over a
// large unit holds no more than one over a small one.

#include "context.h"
#include "grading/relgrade.h"
#include "grading/recompute.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace ogris::grading {

// ------------------------------------------------------------------ who runs and how

// 0: unit run over every course of the unit; 1: single-course run.
enum class RunMode { Unit = 0, SingleCourse = 1 };
// The mode a login runs in: "Q" and the second personal account always run single courses.
RunMode runMode(const Context &c, RunMode requested);
// Statuses that may only read (they cannot start a run).
bool readOnlyStatus(const QString &statu);
// Whether the login may start the run at all; the refusal text otherwise.
QString runRefusal(const Context &c);
// Whether the course selection of a single-course run is offered: status "00" or "01",
// single-course mode and unit 11, 12 or 0.
bool singleCourseControls(const Context &c, RunMode mode);

// ------------------------------------------------------------------ run password

enum class PasswordAnswer { Accepted, NoRow, Wrong, AlreadyRun, Failed };
struct PasswordCheck {
    PasswordAnswer answer = PasswordAnswer::Failed;
    QString message; // blank when accepted
};
// The typed password of the unit's run of the term. The row stores only a hash; a value
// written in clear by another system is compared once (without trailing blanks, case and
// all) and, on a match, replaced by its hash in the same transaction.
PasswordCheck checkRunPassword(Context &c, int unit, int year, int term, const QString &typed);
// Whether a stored run password is a hash (else it came in clear from elsewhere).
bool isPasswordHash(const QString &stored);

// tsifre: closes the run of the unit and term (USR, TARIH, SAAT). Answers the messages shown
// (also through ui()); `closed` tells whether the row was closed.
QStringList closeRun(Context &c, int unit, int year, int term, bool *closed = nullptr);

// A row of the office's list of run passwords.
struct RunPasswordRow {
    int unit = 0;
    QString unitName;
    int year = 0;
    int term = 0;
    bool closed = false;
    QString by;    // USR
    QDate on;      // TARIH
    QString at;    // SAAT
};
QList<RunPasswordRow> runPasswordRows(Context &c, db::Status *status = nullptr);
// Sets the password of a unit's run for a term, typed twice; adds the row when missing.
// Never reopens a closed run. Status "00" only. Answers the refusal or failure, blank when set.
QString setRunPassword(Context &c, int unit, int year, int term, const QString &password, const QString &again);

// ------------------------------------------------------------------ the course list

// A course of the run (DDQ).
struct CourseEntry {
    int OS = 0;       // rows counted by the check
    int N50 = 0;      // rows with a mark above 4
    int YZD = 0;      // percentage of rows with a mark
    QString ST;       // status of the check: "X", "+", "-", "O", "?", "23" or blank
    QString BOLUM;    // "BBKK  name" of the department (single course: the name)
    QString DRST;     // "BG" relative, "23" article 23
    CourseCode ders;
    QString DERSAD;
    int AKTYIL = 0;
    int DONEM = 0;
    QString SOMESTR;
    CourseWeights weights;
    bool weightsRead = false; // the unit's parameter row was found
};

struct CourseList {
    QVector<CourseEntry> courses;
    QStringList messages; // shown while loading, in order
    bool stop = false;    // single course without a method: the run ends
};

// dersyukle, unit run: the offers of the year and term of every department the run takes
// (units "01", "05" and above "49" never, "00" always, others when their equivalence code
// begins with the login's unit), each with its unit's weights (preparatory weights for
// 8xx courses outside unit 15). Offers without a method are left out with a message.
CourseList loadUnitCourses(Context &c, int year, int term, const RunProgress &progress = {});

// What the single-course selection typed.
struct SingleCourseRequest {
    bool evaluate = false; // "Dersi Değerlendir" ticked
    QString DBR, DBL, DKD;  // code parts as typed
    int year = 0;
    int term = 0;
};
// dersyukle, single course: the refusals in their order, then the offer with the weights
// of its unit.
CourseList loadSingleCourse(Context &c, const SingleCourseRequest &req);

// The counters of the check.
struct CheckCounters {
    int listed = 0; // ?BD
    int X = 0;      // ?DR1
    int plus = 0;   // ?DR2
    int minus = 0;  // ?DR3
    int O = 0;      // ?DR4
    int art23 = 0;  // ?DR5
};
// The counts of a course's rows.
struct RowCounts {
    int r = 0; // rows
    int s = 0; // success mark not 0
    int t = 0; // T-score not 0
    int n = 0; // success mark above 4
    int b = 0; // both 0
    int p = 0; // success mark 0, T-score not 0
};
// The status rules in their order, each later one overriding the earlier.
QString courseStatus(const RowCounts &k, CheckCounters *counters = nullptr);
// derskontrol: counts every listed course's rows in one query and sets OS, N50, YZD and ST;
// courses graded by article 23 end with status "23".
db::Status checkCourses(Context &c, QVector<CourseEntry> &courses, CheckCounters *counters, const RunProgress &progress = {});

// dersogrdoldur: the rows of a course (main, then minor-programme rows) of registered
// students, in the order of unit, department, entry year and sequence.
// A row whose midterm, final or success mark is no mark (markRefusal) is not listed: it is
// named in `refused` (when given) and left out of the class and of the store.
db::Status courseStudents(Context &c, const CourseEntry &course, QVector<StudentEntry> *out, QStringList *refused = nullptr);

// ------------------------------------------------------------------ grading and storing

// The result of one course.
struct CourseOutcome {
    bool graded = false;  // graded and stored
    bool skipped = false; // passed over (already graded, nothing to grade)
    CourseFigures figures;
    int rowCount = 0;           // rows graded
    QVector<StudentEntry> rows; // the rows as graded (the student view); in a run, the last graded course's only
    QStringList messages;       // shown
    QString failure;            // the course was rolled back: why
    QStringList refused;        // rows not graded for a mark outside 0-100, each named
};
// Grades one course (TNOTHESAP or madde23ders) and stores it in one transaction.
CourseOutcome gradeCourse(Context &c, const CourseEntry &course, const LetterTable &table, const RunProgress &progress = {});

// The stores inside the caller's transaction; each answers the message of its failure
// (blank when stored) and adds the messages of rows it could not find to `notes`.
QString storeRelative(Context &c, const CourseEntry &course, const QVector<StudentEntry> &rows, QStringList *notes);   // TNKAYDET
QString storeArticle23(Context &c, const CourseEntry &course, const QVector<StudentEntry> &rows, QStringList *notes);  // basnotla
QString storeFigures(Context &c, const CourseEntry &course, const CourseFigures &f, QStringList *notes);                // ortkaydet
// kilitac: releases the login unit's lock of the run term, in its own transaction; answers
// the message shown, blank when released.
QString releaseLock(Context &c, int year, int term);
// The lock code with the run term's position released: "11" in term 2 gives "10".
QString releasedLock(const QString &kilit, int term);

// ------------------------------------------------------------------ the run

struct RunRequest {
    RunMode mode = RunMode::Unit;
    int year = 0;             // run year and term (the working period when the window opened)
    int term = 0;
    int windowYear = 0;       // the window's year field (GPA terms go no further)
    bool evaluateCourse = false; // single course: "Dersi Değerlendir" ticked
};
struct RunReport {
    QVector<CourseOutcome> courses; // one per listed course, in list order (rows: see CourseOutcome)
    QStringList failures;           // courses and students not stored
    // Course rows not graded and letters not decided for a mark outside 0-100, each named:
    // a unit run is not closed while there is one; a single-course run shows them as one
    // summary (relativeGradingTitle).
    QStringList refused;
    QStringList messages;           // every message shown
    RecomputeResult gpa;            // the GPA stage
    bool gpaStage = false;
    bool lockReleased = false;
    bool closed = false;
};
// bagildeg with the steps after it: grades the listed courses, releases the lock (unit run),
// recomputes GPAs and final letters, and closes the run when everything was stored. The
// GPA stage's lists go to `lists` as they are computed. Its last step reports every course
// done, before the closing messages.
inline const QString relativeGradingTitle = QStringLiteral("Bağıl Değerlendirme");
RunReport runRelativeGrading(Context &c, const QVector<CourseEntry> &courses, const RunRequest &req, const RunProgress &progress = {},
                             const RecomputeLists &lists = {});

} // namespace ogris::grading
