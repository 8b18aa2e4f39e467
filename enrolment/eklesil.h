#pragma once
// The add/drop list EKLESIL ("Ekle - Sil Listesi"): one page per student with the web
// choices of the term in "TABLO 1", an empty "TABLO 2" for courses to add and the
// signature lines of the student and the adviser.

#include "context.h"
#include "report/reportwindow.h"

namespace ogris::enrolment {

report::ReportDef eklesilDef();
void EKLESIL(Context &c);

} // namespace ogris::enrolment
