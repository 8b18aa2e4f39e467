#pragma once
// The English horizontal 100-point sheets: the academic record sheet of current students
// (INGTRANS) and the transcript of records of graduates and leavers (MINGTRAN), one by
// number or every one of a department, optionally of one class.

#include "report/reportwindow.h"

namespace ogris::transcripts {

report::ReportDef ingtransDef();
report::ReportDef mingtranDef();
void INGTRANS(Context &c);
void MINGTRAN(Context &c);

} // namespace ogris::transcripts
