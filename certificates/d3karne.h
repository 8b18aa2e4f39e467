#pragma once
// The medical faculty's practical report card D3KARNE: for every selected registered
// student one cover page with the faculty's logo, the title, the photo, the number and
// the name. By department (one phase, or every phase for 0) or by number.

#include "report/documents.h"
#include "report/reportwindow.h"

namespace ogris::certificates {

QString d3KarneCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef d3KarneDef();
void D3KARNE(Context &c);

} // namespace ogris::certificates
