#pragma once
// Small read-only questions of the grade procedures about a student's past and the term
// parameters: the registration letter of a term, the lock code of a unit's term, whether a
// summer web enrolment has a first-exam mark, when a course was last taken, which course a
// course replaced, and a student's course list with the midterm mark that carries over to a
// retaken or replacing course. None of them writes.

#include "context.h"
#include "grading/gradetypes.h"

#include <QList>
#include <QString>

namespace ogris::grading {

// First letter of the operation code of the student's last registration operation of the
// term (by operation date, a row without a date counting as the latest, then by the moment
// it was written): "K" registration, "Y" renewal, other letters for other operations, blank
// when there is none.
QString KISLHARF(Context &c, const QString &ogrno, int year, int term);
// Whether a KISLHARF answer counts the term as registered ("K" or "Y").
bool isRegisteredLetter(const QString &kislharf);

// Lock code KILIT of a unit's term parameters: "00", "12", "02", ...; "99" when the unit has
// no parameters for the term (or they cannot be read).
QString PRMKILIT(Context &c, int year, int term, int unit);
// The lock rule of the term-by-term recomputations: a registered term counts under "00"
// always, under "12" only in years before the working year, under "02" in every term but
// term 2 of the working year, and under any other value always.
bool lockAllowsTerm(const QString &lock, int year, int term, int workingYear);
// What a document or a letter re-evaluation says when the student has course rows in
// registered terms and the lock code leaves every one of them out: which terms are locked
// and when their marks come in.
QString termLockNotice(const QString &lock, int workingYear);

// 1 when the student's summer web enrolment in the course and year has a first-exam mark
// from 1 to 100 (the last row in the order of the enrolment's key decides), else 0.
int YAZWEBNOTVAR(Context &c, const QString &ogrno, const CourseCode &ders, int year);

// Year and term ("20092") of the last attempt at a course in a year up to `year`, leaving
// out rows of enrolment status "A"; "0" when there is none. Over ogr.DERSALMA1 and over the
// minor-programme rows ogr.YANDAL1.
QString DNOTSONDON(Context &c, const QString &ogrno, const CourseCode &ders, int year);
QString YANSONDON(Context &c, const QString &ogrno, const CourseCode &ders, int year);

// The course that `derskod` replaced (7 digits), the first in the order of its number,
// year and term; "y" when it replaced none.
QString ESDILKDERS(Context &c, const QString &derskod);

// An entry of a student's course list.
struct CourseListEntry {
    QString DERSKOD;   // course code; after the equivalence pass the code of the replacing course
    int DBIRKOD = 0;   // the row's own course code
    int DBOLKOD = 0;
    int DKOD = 0;
    QString ESDEGERKOD; // blank
    QString ORTDERKOD;  // the row's own course code as text
    QString CHAARANOT;  // midterm mark of the row
    Decimal VIZENOTU;   // midterm mark as a number (0 for a code)
    int AKTYIL = 0;
    int DONEM = 0;
    QString YILDIZ;     // "*" for a course replaced by an equivalent course the student also took
};
// The student's course list, one entry per course code in the order of term and course,
// replaced courses carrying the code of the course that replaced them; the first entry of
// `derskod` ends with the midterm mark of the latest attempt among that course and the
// courses it replaced.
QList<CourseListEntry> OGRDERSLST(Context &c, const QString &ogrno, const QString &derskod);

} // namespace ogris::grading
