#pragma once
// The class list with GPAs GSNFLST: the registered students (status K) of one class of the
// university (units above 1) whose department's equivalence code is the chosen one,
// optionally of one entry year, with the stored ogr.gano row of the working term (all three
// averages 0, printed blank, without one), sorted highest first by the chosen average
// (equal averages keep the order of unit, department, entry year and sequence). "Disket"
// writes the listed students as the class list's 65-character lines into the export folder.

#include "listings/snflst.h"
#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct GpaClassEntry {
    ClassListStudent student; // number, names, first foreign language
    Decimal DGANO, AGANO, MGANO;
};

struct GpaClassQuery {
    QString esd;     // the equivalence code, 4 digits
    int year = 0, term = 0;
    int sinif = 0;   // 0: the preparatory class
    int kayyil = 0;  // 0: every entry year
    int order = 1;   // "Sıralama Şekli": 1 DGANO, 2 AGANO, 3 MGANO, other: as read
};

// One query: the students joined with their departments and their GPA row of the term.
db::Status gpaClassList(Context &c, const GpaClassQuery &q, std::vector<GpaClassEntry> *out);

report::ReportDef gsnflstDef();
void GSNFLST(Context &c);

} // namespace ogris::listings
