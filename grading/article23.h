#pragma once
// Re-evaluation of one course row of one student under article 23, as the "23. Madde" tab of
// the course-and-grade window does it: the student and his courses of a term, the row's
// marks, the success mark and letter worked out from the midterm, final, make-up and
// single-course results with the unit's weights (from 2005; an older rule before), and the
// store of the row with its make-up and single-course result rows, the student's term GPAs
// and his final letters. No widgets: the tab passes what was chosen and shows the answers.
//
// The formulas are pure functions over the entries and the weights (evaluate23, evaluateOld).
// "Kaydet" writes everything of the student in one transaction: a failure leaves every table
// as it was.

#include "context.h"
#include "db/decimal.h"
#include "grading/gradelookups.h"
#include "grading/gradetypes.h"
#include "grading/letters.h"
#include "grading/recompute.h"
#include "grading/scales.h"
#include "grading/termgpa.h"

#include <QList>
#include <QString>

namespace ogris::grading {

// The percentage weights of a unit's term (ogr.PARAMETRE1), whole numbers.
struct ExamWeights {
    Decimal ASY, FSY, BSY, TSY;  // midterm, final, make-up, single-course exam
    Decimal HASY, HFSY, HBSY;    // the preparatory class's midterm, final and make-up
};
// Reads the weights of the unit, year and term; false (and `w` unchanged) when the unit has
// no parameter row for the term or it cannot be read.
bool readExamWeights(Context &c, int unit, int year, int term, ExamWeights *w);
// The message of a unit without parameters.
QString missingWeightsMessage();

// Whether a text is `length` digits (a student number 11, a course code 7).
bool isDigits(const QString &text, int length);
// Whether the user reaches what an equivalence code belongs to: the privileged logins and
// users of unit 0 always, others when its first two digits are their unit.
bool reachesEquivalence(Context &c, const QString &esd);

// mark × weight / 100, in decimal arithmetic.
Decimal weighted(const Decimal &mark, const Decimal &weight);
// To the nearest whole number, halves upward.
int roundMark(const Decimal &v);

// What the article-23 calculation works on (marks as stored codes).
struct Eval23Input {
    int year = 0;          // the course row's year
    int entryYear = 0;     // the student's entry year (the scale)
    QString M, F, B, T;    // midterm, final, make-up, single-course result (stored codes)
    QString SD;            // the row's end status as loaded
    QString L0;            // the row's letter as loaded
    Decimal N0;            // the row's 4-point value as loaded
    Decimal P;             // the previous midterm
    bool preparatory = false; // the preparatory-class weights
    bool summerWeb = false;   // the student followed the course at the summer school on the web
    QString courseCode;       // for the messages
    ExamWeights w;
};

// Its answer.
struct Eval23Result {
    bool done = false;        // the calculation completed ("Kaydet" may store it)
    QString refusal;          // the message that ended it, when it did not complete
    bool clearMakeUp = false; // the make-up entry is cleared
    QString RC;               // result code to store into SONDUR
    int V = 0, U = 0, T = 0;  // success marks from midterm and final, from the make-up, from the single course
    int W = 0;                // the chosen success mark
    Grade main;               // L0 and N0 after the calculation
    Grade makeUp;             // of U
    Grade single;             // of T
    Grade shown;              // the letter and 4-point value the tab shows
};

// The calculation from 2005 (every branch as the tab runs it).
Eval23Result evaluate23(const Eval23Input &in);
// The calculation of a year before 2005: no make-up or single-course mark is worked out; W
// takes the make-up, else the final, with the midterm.
Eval23Result evaluateOld(const Eval23Input &in);

// ------------------------------------------------------------------ the tab's routines

// A course of the student's term list: "*" before the name marks a minor-programme row.
struct Article23Course {
    QString code;  // 7 digits
    QString name;  // "*" + name for a minor row
    bool minor = false;
};

// The tab's working values between its steps.
struct Article23 {
    // Chosen on the tab.
    int year = 0, term = 0;   // ?_AKTYIL, ?_DONEM
    QString ogrno;            // ?_OGRNO
    bool preparatory = false; // ?_HZR
    bool noSuccessMark = false; // ?_NBAS
    QString vize, final, but, tek; // the four drop lists (screen codes)

    // Shown.
    QString ADSOY, FAK_ADI, BOL_ADI, DRS_KOD;
    Decimal TNOT, SBASNOT, SNOT4;
    QString SHARFNOT, YHARFNOT;
    QList<CourseListEntry> history; // ?ESDGRLST
    QList<Article23Course> courses; // ?DRSLST

    // Kept.
    QString status;           // OGRSTA
    bool minor = false;
    QString SD, L0;
    Decimal N0, P;
    Eval23Result result;      // of the last completed "Hesapla"
    bool calculated = false;  // "Kaydet" enabled
    bool calcEnabled = false; // "Hesapla" enabled
    QString lockCode;         // shared with the other grade tabs
    QString markRefusal;      // the selected row's mark outside 0-100, named: "Hesapla" refuses it
    QString lastQuery;        // the last course-row query, shown in the make-up tab's box

    // The lists of the last "Kaydet".
    QList<GpaListEntry> gpa;
    QList<LetterEntry> letters;
};

// The student accepted: clears the marks, checks the number and the access, reads the name
// and status. Answers false when the student cannot be worked on (the message is shown).
bool article23Student(Context &c, Article23 &a);
// "Ders Getir": the student's main and minor rows of the term.
void article23Courses(Context &c, Article23 &a);
// A course of the list selected: checks and loads the row, P and the result rows.
bool article23Select(Context &c, Article23 &a, const QString &code, bool minor);
// "Hesapla". `confirmRelative` asks the relative-grading question (true: go on).
bool article23Calculate(Context &c, Article23 &a);
// "Kaydet": the result rows, the course row, the term GPAs and the final letters in one
// transaction. Answers true when everything was stored.
bool article23Save(Context &c, Article23 &a);

// The term GPAs and final letters of one student after one of his rows changed, computed
// and stored inside the caller's transaction (GPA rows with `gpaLabel`, letters with
// `letterLabel`). `gpaLock` limits the GPA terms ("" counts every registered term);
// `letterLock` is the lock code of the letter decisions. False when a store failed (its
// message was shown).
struct StudentRecompute {
    QList<GpaListEntry> gpa;
    QList<LetterEntry> letters;
    QString lastQuery; // the last course-row query of the letter re-evaluation
    bool ok = false;
};
StudentRecompute recomputeOneStudent(Context &c, const QString &ogrno, const QString &gpaLock, const QString &letterLock,
                                     const QString &gpaLabel,
                                     const QString &letterLabel, int *gpaCounter, int *studentCounter,
                                     const RunProgress &progress = {});

} // namespace ogris::grading
