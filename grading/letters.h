#pragma once
// The final letter-grade decision. After a term's marks are in, the letter that finally
// counts for a course row (YHARFNOT) may differ from the row's letter HARFNOT: a make-up,
// summer-school, single-course or article-44 result replaces it, a conditional letter (DC,
// DD, ED, EE) becomes CC or FF by the student's cumulative GPAs, and missing or too low
// exams turn it into FE or FF. HARFNOTBUL decides for one course row; YHNKYDT stores the
// decided letter with a history line.

#include "context.h"
#include "engine/spooledlist.h"
#include "interaction.h"
#include "grading/effective.h"
#include "grading/gradetypes.h"
#include "grading/history.h"

#include <QList>
#include <QString>
#include <functional>

namespace ogris::grading {

// The current student, term and course of the letter and GPA procedures (NOTPRMQ).
struct NotPrm {
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    int AKTYIL = 0, DONEM = 0;
    int DBIRKOD = 0, DBOLKOD = 0, DKOD = 0;
    int KAYSEK = 0; // not set by NOTPRMKUR
};
// From the 11-character student number, the 7-character course code (blank: 0 0 0), the
// year and the term.
NotPrm NOTPRMKUR(const QString &ogrno, const QString &derskod, int year, int term);

// The columns of a course row a letter was decided from, as the decision read them: the
// store writes the letter only while the row still holds them.
struct LetterBasis {
    bool known = false; // false for an entry made by hand, whose row the store reads itself
    QString ILKDUR, HARFNOT;
    Decimal NOT4, NUMBASNOT;
    LetterColumns row;
};

// An entry of a letter list (input of the decision and its output).
struct LetterEntry {
    long long S = 0;      // list counter of the caller
    Decimal NUM;          // list number of the caller
    QString OGR_NUM;      // student number (11)
    QString AD_SOY;       // name and surname
    int AKTYIL = 0;
    int DONEM = 0;
    int DBIRKOD = 0;
    int DBOLKOD = 0;
    int DKOD = 0;
    QString VIZE;         // midterm, final, make-up and single-course mark in screen form
    QString FINAL;
    QString BUT;
    QString TD;
    Decimal YAZ;          // summer-school mark
    QString BASNOT;       // success mark (100-point)
    Decimal TNOT;         // T-score
    Decimal NOT4;         // 4-point value
    QString HARFNOT;      // the course row's letter
    QString ST;           // "X" when the decided letter differs from HARFNOT
    QString VHARFNOT;     // letter kept by the caller
    QString YHARFNOT;     // the decided letter
    Decimal AGANO;        // the two cumulative GPAs used by the decision
    Decimal MGANO;
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    QString DER_KOD;      // course code as text (7)
    LetterBasis basis;    // what the decision read of the course row

    GradeKey key() const;
};
// An entry as a spooled list keeps it (engine/spooledlist.h): every field, read back as written.
QDataStream &operator<<(QDataStream &s, const LetterEntry &e);
QDataStream &operator>>(QDataStream &s, LetterEntry &e);

// What the decision reads besides the entry, gathered by HARFNOTBUL (or by a caller that
// has it at hand for many entries).
struct LetterFacts {
    CourseResults results;   // single-course, summer, make-up, the row, article 44
    QString lock;            // PRMKILIT of the working term and the student's unit (read only when needed)
    int workingYear = 0;     // SCR:AKTYIL
};

// The decision itself, without any read: the new entry of the output list.
LetterEntry decideLetter(const LetterEntry &E, const LetterFacts &facts, const Decimal &AGANO, const Decimal &MGANO,
                         const QString &SONDUR, const QString &ILKDUR, const QString &KAYSEK);
// The decided entry of a course row of a student's history, as the letter lists show it
// (marks in screen form; S and NUM left to the caller): decided with the student's
// cumulative GPAs, the working year and the lock code of the working term.
LetterEntry decideCourseRow(const StudentNumber &ogr, const QString &name, const QString &KAYSEK, const CourseAttempt &a,
                            const LetterColumns &x, const Decimal &AGANO, const Decimal &MGANO, int workingYear, const QString &lock);
// The marks the decision reads of a course row (midterm, final, make-up, single-course,
// success and summer marks), checked as marks: the refusal naming the row, empty when it
// may be decided. A run decides no row it refuses and names it in its summary.
QString letterRowRefusal(const StudentNumber &ogr, const CourseAttempt &a, const LetterColumns &x);
// HARFNOTBUL: reads what the decision needs (one query over the result tables and the
// course row, and the lock code when the decision needs it) and decides; the caller adds
// the answer to its list. AGANO and MGANO are the student's cumulative GPAs (from the
// student's ogr.gano row).
LetterEntry HARFNOTBUL(Context &c, const LetterEntry &E, const Decimal &AGANO, const Decimal &MGANO, const QString &SONDUR,
                       const QString &ILKDUR, const QString &KAYSEK);

// The result of storing decided letters.
struct StoreReport {
    int stored = 0;
    QStringList failures; // one per student whose letters were not stored
    QStringList skipped;  // one per entry whose course row was gone when it was stored
};
// YHNKYDT: writes the entry's YHARFNOT into its course row of ogr.DERSALMA1 with the history
// line in TUSR and the audit path in LOG, in one transaction (joining the caller's). A
// missing row or a failed write shows its message and changes nothing; false then.
bool YHNKYDT(Context &c, const LetterEntry &e, const QString &callerLabel);
// Stores every entry of a list as YHNKYDT does, each entry on its own: an entry whose row is
// gone, or no longer holds what its letter was decided from (LetterBasis, as the decision
// read it) or the history line TUSR the store read and continues (an entry made by hand:
// any column as the store reads the row), writes nothing and is named in the summary to be
// stored again, and the student's other letters are stored; what the store itself wrote
// into a row is its own, and a second store of the same list writes again; a failed write rolls back
// that student's entries only; the run goes on. The entries passed over and the failures are
// shown once at the end (RunWarnings: a single one as its box, more as one summary), or
// added to `warnings` when the caller shows them with the rest of its run. The rows are
// written a batch of students per transaction while nothing fails.
inline const QString letterStoreTitle = QStringLiteral("Harf Notu Kaydı (YHNKYDT)");
StoreReport storeLetters(Context &c, const QList<LetterEntry> &entries, const QString &callerLabel, RunWarnings *warnings = nullptr);
// The same over a list kept in a file (a unit's letter list), read back a slice of
// studentSlice students at a time: a student's entries that follow each other are one
// group, as in a list in memory.
StoreReport storeLetters(Context &c, const engine::SpooledList<LetterEntry> &entries, const QString &callerLabel,
                         RunWarnings *warnings = nullptr);
// Tests: called by storeLetters after each slice of students' course rows is read and
// before its letters are written (another desk acts there).
void setLetterStoreSeam(std::function<void()> seam);
// The new TUSR: the part of the first 60 characters of the old one before its first "&"
// (without trailing blanks), "&", the login name, "&", today dd/mm/yyyy, "&*", the label.
QString letterHistory(Context &c, const QString &oldTusr, const QString &callerLabel);

} // namespace ogris::grading

// A letter entry is moved in memory as it is (texts, decimals and numbers): lists of many
// thousand entries grow without copying each one.
Q_DECLARE_TYPEINFO(ogris::grading::LetterEntry, Q_RELOCATABLE_TYPE);
