#pragma once
// The course registration form DERSALDK ("Ders Alma Formu"): one page per student with the
// course rows of a year and term, their names, credits, enrolment status and compulsory or
// elective status, the total credit and the signature blocks.

#include "context.h"
#include "report/reportwindow.h"

namespace ogris::enrolment {

report::ReportDef dersaldkDef();
void DERSALDK(Context &c);

} // namespace ogris::enrolment
