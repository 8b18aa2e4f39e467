#pragma once
// The 100-point transcripts of one graduate or leaver, read from the graduate tables: the
// vertical one (MEZTRANS) and the horizontal one (MEZTRAN1), whose window also hands the
// graduates over to the higher-education register (YOKSISAKTAR).

#include "report/reportwindow.h"

namespace ogris::transcripts {

QString graduateNumberCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef meztransDef();
report::ReportDef meztran1Def();
void MEZTRANS(Context &c);
void MEZTRAN1(Context &c);

// What a hand-over did.
struct RegisterExport {
    bool done = false;   // false: refused or failed, nothing written
    int added = 0;       // rows written
    int present = 0;     // graduates already in the table, left as they were
    QString last;        // number of the last graduate handed over (blank without graduates)
};
// Adds one ogr.YOKSIS row per graduate or leaver missing from it, in one transaction, and
// tells the numbers; only users of status "00" may run it. Its messages go through ui().
RegisterExport YOKSISAKTAR(Context &c);

} // namespace ogris::transcripts
