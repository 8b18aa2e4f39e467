#pragma once
// The total credits list KRETOP ("Toplam Kredi Listesi"): every registered student of a
// department group with the credits of the courses taken in a year and term, exempt rows
// and the enrolment kinds T, A and Y left out (a blank result or kind counts), summed
// exactly and printed as a whole number rounded half away from zero. One query.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct CreditTotal {
    QString OGRNO, AD, SOYAD;
    Decimal KRETOP;
};

// The registered students of the group of `code` (BBKK) by unit, department, entry year and
// sequence number, each with the credit total of `year` and `term`.
db::Status creditTotals(Context &c, const QString &code, int year, int term, std::vector<CreditTotal> *out);

report::ReportDef kretopDef();
void KRETOP(Context &c);

} // namespace ogris::listings
