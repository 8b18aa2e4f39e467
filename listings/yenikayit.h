#pragma once
// New-student reports over the placement tables (ogr.ORCLOSYM, first placement, and
// ogr.ORCLOSYM1, the additional quota): the scored list OLIST1, the plain list OLIST with
// the high school, and the contribution-loan wish report KATKREDURDOK. Each lists one
// department's entrants of the chosen year.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

// One placed student as the three reports print him.
struct NewStudent {
    QString OGRNO;     // 11 digits
    QString KADI;
    QString KSOY;
    Decimal KYPUANI;
    QString KATKREDUR; // '0' does not want the loan, '1' wants it
    QString KOKOD;     // code of the high school left
    QString LISEADI;   // its name in ogr.LISE1; empty when the code is not there
};

struct NewStudentQuery {
    int tip = 1;       // 1: ogr.ORCLOSYM, 2: ogr.ORCLOSYM1
    int birkod = 0;
    int bolkod = 0;
    int kayyil = 0;    // entry year
};

// The entrants of a department and entry year by sequence; a user whose unit is not 0
// reads only his unit's rows.
db::Status readNewStudents(Context &c, const NewStudentQuery &q, std::vector<NewStudent> *out);

// The loan wish as printed: the code and its meaning, blank for any other code.
QString loanWishText(const QString &katkredur);
// The high school as printed: its name, or the bare code when the school is unknown.
QString schoolText(const NewStudent &s);

report::ReportDef olist1Def();
report::ReportDef olistDef();
report::ReportDef katkredurdokDef();

void OLIST1(Context &c);
void OLIST(Context &c);
void KATKREDURDOK(Context &c);

} // namespace ogris::listings
