#pragma once
// The graduates of a department by success MEZBAS: the graduates (status M) of a unit's
// department (by BOLKOD, or by the first two digits of OKULNO as written) who graduated in
// the chosen year and have no failed course left, highest credit-weighted 100-point
// average first, with the graduation GPA of their date printed as "Mez.Notu" (the 100-point
// mean before 26/12/2005, the 4-point GPA from then on).
//
// Over each course's latest attempt, leaving out a course that is neither passed nor
// exempt when an equivalent course was also taken: a result beginning with a letter other
// than "G" or "M" is a failure; a course of evaluation type 1 weighs its credit when it is
// not exempt and not flagged out (TRANSFLAG 1), or when it is exempt and its KAYITDUR is
// "M"; any other course weighs 0; a course without its term offer has credit and
// evaluation type 0. The average is the one rounding of the grade library.

#include "grading/history.h"
#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct GraduateSuccess {
    int failures = 0;
    Decimal average; // the weighted 100-point average, rounded to 0.01
};
GraduateSuccess graduateSuccess(const grading::StudentHistory &h);

struct GraduateSuccessEntry {
    QString OGRNO, AD, SOYAD, DIPNO;
    QDate MEZTAR;
    Decimal average;  // the sort key
    QString MEZNOTU;  // the printed graduation GPA
};

// The sorted list of a department ("BBKK") and graduation year, set-wise: the graduates,
// their course rows with the term offers and the equivalences in a fixed number of queries.
db::Status graduatesBySuccess(Context &c, const QString &bbkk, int year, std::vector<GraduateSuccessEntry> *out);

// "Mezuniyet Yılını Boş Geçmeyiniz..."
QString graduationYearMessage();

report::ReportDef mezbasDef();
void MEZBAS(Context &c);

} // namespace ogris::listings
