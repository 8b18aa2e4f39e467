#pragma once
// Grading of one course of the end-of-term relative grading run, without any read or write.
// A course graded relatively ("BG") gets its missing success marks from midterm and final,
// the class average and sample deviation over the students above the threshold, a T-score
// and a letter of the relative-grading table for each of them, and the absolute letter for
// everybody else; a class of fewer than 16 is graded absolutely (article 23). A course whose
// method is article 23 is graded absolutely from the start.
//
// T-scores are rounded to 0.01 (the rounding of average.h) before they are compared with
// the letter table and stored, so the stored T-score and its letter always agree.

#include "db/decimal.h"
#include "grading/gradetypes.h"
#include "grading/scales.h"

#include <QString>
#include <QVector>

namespace ogris::grading {

// Fixed settings of the run.
namespace relgrade {
inline constexpr int markThreshold = 5;   // a success mark counts towards the class figures from 5 on
inline constexpr int smallClassBound = 15; // fewer than 16 students: article 23
inline constexpr int entryYearBound = 2005; // entry year from which HARFYENI applies; earlier terms get no letter
} // namespace relgrade

// The weights of a course in whole percent as the course list carries them (texts of two
// characters; blank reads as 0): midterm, final, year-end, and the unit's preparatory-class
// weights in the same order.
struct CourseWeights {
    QString VPAR, FPAR, BPAR;
    QString HVPAR, HFPAR, HBPAR;
};

// One course row of the course being graded (DAOQ).
struct StudentEntry {
    int NUM = 0;          // position in the list, from 1
    QString OGR_NUM;      // 11 digits
    QString AD_SOY;
    QString VIZE;         // midterm and final in screen form (SNVKODGOS)
    QString FINAL;
    QString storedFinal;  // the final as stored (CHAYARIYIL)
    Decimal BAS_NOT;      // success mark
    Decimal VTNOT;        // T-score stored before the run
    Decimal TNOT;         // T-score computed now (0: none)
    QString VNOT4;        // 4-point grade stored before the run
    QString NOT4 = QStringLiteral("0");
    QString HARF_NOT;     // "2.00 (CC)"; blank until set
    int YIL = 0;
    int DONEM = 0;
    Decimal XX, XX2, ZNOT;
    CourseCode ders;
    QString ILKDUR, SONDUR;
    QString KAYSEK;
    QString FLG = QStringLiteral("0"); // "0" main course rows, "1" minor-programme rows

    int entryYear() const { return OGR_NUM.left(4).toInt(); }
    // Letter and 4-point grade of the letter text.
    QString letter() const { return HARF_NOT.mid(6, 2); }
    GradeKey key() const { return {StudentNumber::fromTextLenient(OGR_NUM), YIL, DONEM, ders}; }
};

// The figures of a graded course.
struct CourseFigures {
    int R = 0;             // rows
    int N = 0;             // students above the threshold
    Decimal sum;           // their sum of marks
    Decimal average;       // sum / N rounded to a whole number; 0 when N = 0
    Decimal sumSquares;    // Σ (mark − average)²
    Decimal deviation;     // sample standard deviation; 0 when N < 2
    bool article23 = false; // small class: graded absolutely
    // The class figures go into the course's offer row (more than 15 students counted).
    bool storeFigures() const { return N > relgrade::smallClassBound; }
};

// The absolute letter text of a mark for a student ("2.00 (CC)"): HARFYENI for entrants
// from 2005, HARFGECIS for earlier ones.
QString absoluteLetter(int entryYear, const Decimal &mark);

// TNOTHESAP over a course's rows: marks, T-scores, letters and 4-point grades in place.
CourseFigures TNOTHESAP(QVector<StudentEntry> &rows, const CourseWeights &w, const LetterTable &table);
// madde23ders over a course's rows: marks, letters and 4-point grades in place; T-scores 0.
// A preparatory course (number 8xx outside unit 15) computes with the preparatory weights.
void madde23ders(QVector<StudentEntry> &rows, const CourseCode &ders, const CourseWeights &w);

} // namespace ogris::grading
