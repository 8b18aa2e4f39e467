#pragma once
// The classroom printout DERSLIKDOKUM: every classroom of the user's unit (of every unit
// for a user of unit 0) as a framed card, under a heading per unit that names its campus.

#include "report/reportwindow.h"

namespace ogris::reference {

// The campus heading of a unit: "<campus> YERLEŞKESİ DERSLİK ÖZELLİKLERİ" for the units
// of the outlying campuses, "ANA YERLEŞKE DERSLİK ÖZELLİKLERİ" for every other unit.
// Campus names come from the settings ([campuses], keyed "12", "8-18", "5", "16", "17",
// "23", "25", "7-26", "28", "27-29").
QString derslikBaslik(const Settings &s, int unit);
// Keys of the outlying campuses, in the order of the fixed table.
QStringList derslikKampusKeys();
// A campus name set under any other key would head no page: each such key is refused in
// the settings' faults (Settings::refuse), and the program does not start on them.
void checkCampusKeys(Settings &s);

// Builds the printout into run.out.
db::Status derslikDokum(report::ReportRun &run);
// The report window of the printout.
report::ReportDef derslikDokumDef();
void DERSLIKDOKUM(Context &c);

} // namespace ogris::reference
