#pragma once
// The routines of the grade tabs of the course-and-grade window, without widgets: the
// student searches of the GPA and letter conversion tabs (by number, by the departments of
// an equivalence code, by unit or over everyone, or by a typed SELECT), the term-by-term
// GPA list of each student with its stores, the letter re-evaluation of each student
// (HNYENIDEG, which every tab that re-decides letters calls), and the bulk tab's work on
// typed SELECT texts (student list, GPA list with its 2007 counters, course rows with the
// letters of a mark of 0 and their store).
//
// Every run over many students reads set-wise (registration operations, stored GPA rows,
// course rows with their results and offers, the lock codes of the working term) a slice of
// students at a time, computes in memory and hands its lists back, or appends them slice by
// slice to a list kept in a file (engine/spooledlist.h) that the stores read back a slice
// at a time; the stores write each student's rows in one transaction, so a failure rolls
// back that student only, is shown and reported, and the run goes on. A typed SELECT runs on a read-only connection of its own (db/freequery.h).

#include "context.h"
#include "grading/groupstore.h"
#include "grading/letters.h"
#include "grading/recompute.h"
#include "grading/termgpa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ogris::grading {

// "Q" or one of the two personal accounts of the settings (trailing blanks ignored).
bool isPrivilegedLogin(const Context &c);
// The login "Q".
bool isQLogin(const Context &c);
// Status "00" or "01": the statuses that use the grade tabs.
bool usesGradeTabs(const Context &c);

// A student of a tab's student list (OGRLST, HOGRLST, OGRLSTS).
struct TabStudent {
    int NUM = 0;
    StudentNumber ogr;
    QString AD_SOY;
    QString KAYSEK;
    QString KILIT;
    QString ISRT; // the bulk tab's mark
    QString OGR_NUM() const { return ogr.text(); }
};

// The selection of the GPA tab and of the letter conversion tab.
struct StudentSearch {
    bool oneStudent = false;  // ?ONO / ?ON
    QString ogrno;            // ?OGR_NUM / ?OGR_NUMH
    bool yearFilter = false;  // ?KY / ?KYH
    QString yearText;         // ?KAY_YIL / ?KAY_YILH
    bool yearBelow = false;   // ?KYKCK / ?HKYKCK
    bool byUnit = false;      // ?BL / ?BLH
    int BIRKOD = 0;           // ?BIRKOD / ?HBIR
    int BOLKOD = 0;           // ?BOLKOD / ?HBOL; 0 = the whole unit
    bool freeQuery = false;   // ?HATACEK / ?HATACEK2 ("Q" only)
    QString queryText;        // ?SQHATA / ?SQHATA2
};

enum class GradeTab { Gpa, Letters };

// The checks of "BUL" in their order. `unitCode` is the selection's unit code, changed by
// the checks; `lock` gets the lock code (GPA tab: always; letter tab: for one student or a
// department or unit). Answers the message of the first failing check, empty when the
// search may run.
QString checkStudentSearch(Context &c, GradeTab tab, const StudentSearch &s, QString *unitCode, QString *lock);

// The students found by a search, with the message it ends with (empty when none).
struct StudentList {
    QList<TabStudent> students;
    QString message;
    db::Status status;
};
// ogrbul / hogrbul: one student (by number), the departments of an equivalence code, a
// unit or everyone; each entry carries `lock`.
StudentList findStudents(Context &c, GradeTab tab, const StudentSearch &s, const QString &lock, const RunProgress &progress = {});
// The free-query searches: SQLDERSDONGU (GPA tab: course rows of ogr.DERSALMA1), SQLOGRDONGU
// (letter tab: students of ogr.KIMLIK1) and GANOOGRYUK (bulk tab: course rows, no closing
// message). Refused for any login but "Q".
enum class FreeSearch { CourseRowsGpa, Students, CourseRowsBulk };
StudentList findStudentsByQuery(Context &c, FreeSearch kind, const QString &text, const RunProgress &progress = {});

// ------------------------------------------------------------------ GPA lists

struct GpaListOptions {
    // GANOHSP's write of the term values (KRETOP, AOTOP, DGANO) into the stored rows.
    bool storeTermValues = true;
    // GANOHSP2: VAGANO is the AGANO stored before, and the bulk tab's 2007 mark is set.
    bool bulk = false;
    // The last year of the list when it ends before the working year (0: the working year).
    int lastYear = 0;
};
struct GpaListResult {
    QList<GpaListEntry> entries;
    int GDEG = 0; // bulk: students whose 2007 GPA changed
    int GKS = 0;  // bulk: of them, those below 1.80
    QStringList failures;
    db::Status status;
};
// GANOLSTHSP / GANOHSPLST: every counted term of every student of the list, in list order;
// AGANO runs over the student's computed terms, MGANO is the cumulative GPA over the course
// rows up to the term, `say` counts the computed terms on (the window keeps it).
GpaListResult gpaList(Context &c, const QList<TabStudent> &students, const GpaListOptions &opt, int *say,
                      const RunProgress &progress = {});
// The same a slice of students at a time (as the letter run), each entry appended to `into`
// as its slice is computed, so that a unit's list is never held in memory: the window's list
// and the store read it back. Nothing is appended when a read fails.
using GpaEntries = engine::SpooledList<GpaListEntry>;
GpaListResult gpaList(Context &c, const QList<TabStudent> &students, const GpaListOptions &opt, int *say, GpaEntries &into,
                      const RunProgress &progress = {});
// The 2007 marks and counters of the bulk tab over a computed list.
void markChanged2007(GpaListResult *r);
// GANOKYDT / GANOKYDT2 over a list, each entry on its own: an entry whose stored row is gone
// or was changed by another desk since the run read it writes nothing and the student's
// other terms are stored; a failed write rolls back that student's entries only. The
// entries passed over and the failures are shown once at the end (RunWarnings), the rows
// written a batch of students per transaction while nothing fails.
struct GpaStoreReport {
    int stored = 0; // entries stored
    QStringList failures;
    QStringList skipped; // one per entry passed over
};
inline QString gpaStoreTitle(bool bulk)
{
    return bulk ? QStringLiteral("Gano Kaydı (GANOKYDT2)") : QStringLiteral("Gano Kaydı (GANOKYDT)");
}
inline const QString gpaTermValuesTitle = QStringLiteral("Dönem Ganoları (GANODNM)");
GpaStoreReport storeGpaList(Context &c, const QList<GpaListEntry> &entries, const QString &callerLabel, bool bulk,
                            const RunProgress &progress = {});
// The same over a list kept in a file, read back studentSlice students at a time (a
// student's entries that follow each other are one group, as in a list in memory).
GpaStoreReport storeGpaList(Context &c, const GpaEntries &entries, const QString &callerLabel, bool bulk, const RunProgress &progress = {});

// ------------------------------------------------------------------ the letter re-evaluation

struct LetterRunOptions {
    // The registration-type exceptions: type "5" counts every year before the working year
    // as renewed, type "8" ignores the lock code (off in the bulk tab).
    bool typeExceptions = true;
};
struct LetterRunResult {
    QList<LetterEntry> entries;
    QString lastQuery; // the text of the last course-row read, shown (never run) by the tabs
    db::Status status;
    // Course rows of registered terms that the lock code left out, and that code (the last
    // student's so left out): with no entry, the run says the term is locked.
    int lockedRows = 0;
    QString lockedBy;
    // Course rows with a mark outside 0-100, each named (letterRowRefusal): not decided,
    // not listed; the caller shows them in its summary.
    QStringList refused;
};
// The title of the letter tab's summary of refused rows.
inline const QString letterRunTitle = QStringLiteral("Harf Notu Değerlendirme");
// HNYENIDEG for each student of the list in order (SQLHNDEG): `counter` is the student
// counter, increased per student. The cumulative GPAs of the decisions come from the
// student's stored GPA rows by the lock code. A course row whose marks are no marks is
// refused (`refused`) and the run goes on with the others.
LetterRunResult reevaluateLetters(Context &c, const QList<TabStudent> &students, const LetterRunOptions &opt, int *counter,
                                  const RunProgress &progress = {});
// The same with each entry appended to `into` as its slice of students is decided, so that a
// unit's letter list is never held in memory (`entries` of the result stays empty). Nothing
// is appended when a read fails.
using LetterEntries = engine::SpooledList<LetterEntry>;
LetterRunResult reevaluateLetters(Context &c, const QList<TabStudent> &students, const LetterRunOptions &opt, int *counter,
                                  LetterEntries &into, const RunProgress &progress = {});

// The GPA rows and final letters of a list of students computed and stored in one go, as
// gpaList, storeGpaList, reevaluateLetters and storeLetters one after the other, with the
// students' rows read once: the letters take the GPA rows as just stored. It goes a slice
// of students at a time (read, GPA rows computed and stored, letters decided and stored),
// so what it holds does not grow with the list; the entries are handed back only into the
// lists kept in files that the caller gives (a window shows them), else only counted.
struct GpaAndLetterOptions {
    GpaListOptions gpa;
    QString gpaLabel;
    LetterRunOptions letters;
    QString letterLabel;
    // Stop after the first step that reports a failure (the GPA list's or its store's);
    // a failed read always stops. The slices before it stay stored.
    bool stopAtFailure = false;
    // Students per slice (tests make it small to cross slices in a small list).
    int slice = studentSlice;
};
struct GpaAndLetters {
    GpaListResult gpa;       // gpa.status: a failed read of the rows; gpa.entries stays empty
    GpaStoreReport gpaStore;
    LetterRunResult letters; // letters.entries stays empty
    StoreReport letterStore;
    qsizetype gpaEntries = 0;    // the GPA list's entries computed
    qsizetype letterEntries = 0; // the letter entries decided
    // A read failed: the run stopped at this student (position in the list, from 0), the
    // first of his slice; the slices before it are stored, the rest is not. -1: it ran to
    // the end.
    qsizetype stoppedAt = -1;
};
// The warnings of all its stores come in one summary when it ends, each store's in the
// order of the students. A run stopped by a failed read says so first in that summary
// (gpaAndLettersStopText with the read's failure below it), and shows no box of its own
// before it. `gpaInto` and `lettersInto` (when given) get every entry in list order; a
// failed read leaves them with the slices stored before it.
inline const QString gpaAndLettersTitle = QStringLiteral("Gano ve Harf Notu Kaydı");
inline const QString gpaAndLettersStoppedKind = QStringLiteral("Yarıda kalan işlem");
// Where the run stopped (position `at` from 0, the student's number), what is stored and
// what is not: the students before `at` whole (but those the summary names, when
// `othersNamed`), the GPA rows only of those from `at` up to `gpaStoredTo`, nothing after.
QString gpaAndLettersStopText(qsizetype at, const QString &number, qsizetype gpaStoredTo, qsizetype total, bool othersNamed);
GpaAndLetters storeGpaAndLetters(Context &c, const QList<TabStudent> &students, const GpaAndLetterOptions &opt, int *say, int *counter,
                                 const RunProgress &progress = {}, GpaEntries *gpaInto = nullptr, LetterEntries *lettersInto = nullptr);

// ------------------------------------------------------------------ the bulk tab's course rows

// An entry of LIST3S: a course row with the values to store.
struct BulkRow {
    int NUM = 0;
    QString OGR_NUM;
    db::Record row;  // the course row as read
    Decimal YBASNOT; // success mark to store
    Decimal YN4;     // 4-point value to store
    QString YHN;     // letter to store
    QString YYHN;
};
// "Dersalma": the course rows of a typed SELECT ("Q" only).
QList<BulkRow> bulkRows(Context &c, const QString &text, db::Status *status);
// "4'lük Notbul": the letter and 4-point value a mark of 0 gets by the row's scale.
void fillZeroMarks(QList<BulkRow> &rows);
// "4'lük Kaydet": NOT4, HARFNOT, NUMBASNOT with the TUSR trail and LOG, each student's rows
// in one transaction; a row no longer there is skipped.
GpaStoreReport storeBulkRows(Context &c, const QList<BulkRow> &rows, const RunProgress &progress = {});
// The TUSR of "4'lük Kaydet".
QString bulkTrail(Context &c, const QString &oldTusr);

} // namespace ogris::grading
