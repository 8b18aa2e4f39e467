#pragma once
// The bank identity list's windows: the picked students (KIMGON1) and the whole unit
// (KIMGON); the file and its records are students/exchange/bankidentity.h.

#include "report/reportwindow.h"

namespace ogris::students {

void KIMGON1(Context &c);
report::ReportDef kimgonDef();
void registerBankIdentity();

} // namespace ogris::students
