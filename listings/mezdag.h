#pragma once
// Distribution of graduates MEZDAG: the graduates (status "M") of one calendar year of
// graduation per department or per unit, with a total. A graduate counts under its own
// department and under the department whose code its sub-programme code (OKULNO) begins
// with, as written; the total counts every graduate once, so it can be less than the sum
// of the rows. Units are taken by the graduates' own unit code. Counted by two grouped
// queries whatever the number of departments.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct GraduateCountRow {
    QString BOLKODU; // "0203" by department, "02" by unit
    QString BOLADI;
    int MEZSAY = 0;
};

struct GraduateDistribution {
    std::vector<GraduateCountRow> rows; // rows with a graduate, in order of code
    int TMEZSAY = 0;                    // every graduate once
};

db::Status graduateDistribution(Context &c, bool byUnit, int year, int userUnit, GraduateDistribution *out);

report::ReportDef mezdagDef();
void MEZDAG(Context &c);

} // namespace ogris::listings
