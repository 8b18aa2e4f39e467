#pragma once
// Payments of newly placed students: the list and form YKATGIR, the report KAYPARA.

#include "engine/listform.h"
#include "report/reportwindow.h"

namespace ogris::students {

const engine::ListFormSpec &ykatgirSpec();
report::ReportDef kayparaDef();
void registerPayments();

} // namespace ogris::students
