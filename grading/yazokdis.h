#pragma once
// A summer grade taken at another university: one student and one course at a time, the
// midterm and final marks weighted by the unit's exam weights, the letter of the scale that
// applies, the course row created when it is missing, the summer row stored and the
// follow-up run for the student.

#include "grading/yazkaydet_followup.h"

namespace ogris::grading {

// ------------------------------------------------------------------ a grade from another university

struct OutsideStudent {
    QString message;       // shown; when `refused`, nothing else happens
    bool refused = false;
    bool registered = false;
    QString AD_SOY, FAK_ADI, BOL_ADI;
};
// The checks of an accepted student number and the names shown.
OutsideStudent checkOutsideStudent(Context &c, const QString &ogrno);

struct OutsideCourse {
    QString message;       // shown
    bool accepted = false; // the code passed the checks
    bool courseRow = false; // the course row of the year and term exists
    bool summerRow = false; // a summer row exists; its values follow
    QString VIZE, FINAL;
    Decimal BASNOT, NOT4;
    QString HARFNOT;
};
// The checks of an accepted course code and what is stored for it in the year and term.
OutsideCourse checkOutsideCourse(Context &c, const QString &ogrno, bool registered, const QString &derskod, int year, int term);
// "Dersi Kaydet": the missing course row of the year and term, in its own transaction.
// Answers the message shown on failure (empty on success).
QString createOutsideCourseRow(Context &c, const QString &ogrno, const QString &derskod, int year, int term);

struct OutsideGrade {
    QString message;  // a refusal; nothing computed
    Decimal weighted; // the weighted sum before rounding
    Decimal BASNOT;   // rounded
    Decimal NOT4;
    QString HARFNOT;
};
// "Hesapla": the lock and the unit's weights of the working term, the marks (1-100), the
// success mark and the letter of the scale of the summer year and the entry year.
OutsideGrade computeOutsideGrade(Context &c, const QString &ogrno, int year, const QString &vize, const QString &final);
// The one entry of "Kaydet".
SummerEntry outsideEntry(Context &c, const QString &ogrno, const QString &adSoy, const QString &derskod, int year, int term,
                         const QString &vize, const QString &final, const OutsideGrade &g);

// "Kaydet": the summer row of the entry and the mark in its course row, then the follow-up
// for the student, and the final letter decided for the course, year and term.
struct OutsideSave {
    SummerSaveReport saved;
    FollowUp followUp;
    QString YHARFNOT; // blank when the letter list holds no entry of it
};
OutsideSave saveOutsideGrade(Context &c, const SummerEntry &e, const RunProgress &progress = {});

} // namespace ogris::grading
