#pragma once
// The graduates' diploma list DIPLISTE ("MEZUNLAR LİSTESİ", report "Diploma Listesi"): the
// graduates (status 'M') of one department, with the sub-programme rows of the diploma
// printing, optionally of one graduation year and month, one line each in the order their
// diplomas are numbered and printed; the last column is left empty for the office. Opened
// from the diploma printing window.

#include "report/reportwindow.h"

namespace ogris::listings {

report::ReportDef diplisteDef();
void DIPLISTE(Context &c);

} // namespace ogris::listings
