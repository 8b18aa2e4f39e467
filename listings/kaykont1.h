#pragma once
// Registration counts KAYKONT1 ("ÖĞRENCİ SAYILARI"), for every department or every unit:
// - first or second placement: the placed students, how many made the web
//   pre-registration ("Kayıt") and how many paid the fee at the bank ("Banka"); per unit
//   the units 1 to 49 (graduate schools left out);
// - course registration: the registered and frozen students, how many chose courses on
//   the web in the chosen year and term (each student once), and how many registration
//   or renewal operations were recorded in that term (operations, not students); per
//   unit every unit above 0.
// A group is printed when one of its two step counts is not 0; the totals add every group
// read, printed or not. Counted by grouped queries, a fixed number per run.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct RegistrationCountQuery {
    int mode = 3;        // 1 first placement, 2 second placement, any other course registration
    bool byUnit = false;
    int year = 0;        // course registration only
    int term = 0;
};

struct RegistrationCountRow {
    QString BOLKODU; // unit and department as 2 digits each, or the unit as 2 digits
    QString BOLADI;
    int KSAY = 0, BSAY = 0, TOGR = 0;
    int KFARK() const { return TOGR - KSAY; }
    int BFARK() const { return TOGR - BSAY; }
};

struct RegistrationCounts {
    std::vector<RegistrationCountRow> rows; // the printed groups
    int TOPLAM = 0, KTOPLAM = 0, BTOPLAM = 0;
};

db::Status registrationCounts(Context &c, const RegistrationCountQuery &q, RegistrationCounts *out);

report::ReportDef kaykont1Def();
void KAYKONT1(Context &c);

} // namespace ogris::listings
