#pragma once
// The report windows of the bank fee lists (KATKILST, KAYPLST).

#include "report/reportwindow.h"
#include "students/exchange/bankfees.h"

namespace ogris::students {

report::ReportDef katkilstDef();
report::ReportDef kayplstDef();
void registerBankLists();

} // namespace ogris::students
