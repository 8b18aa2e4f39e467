#pragma once
// The clearance certificate ILSKESME ("İLİŞİK KESME BELGESİ") of graduates and leavers
// (ogr.MEZUNKIM1): for one number, or for every graduate (status M) of an equivalence
// group's departments in one graduation year; the identity table, the sign-off grid (the
// medical faculty's own for unit 1) and the closing request by status and unit type.

#include "report/documents.h"
#include "report/reportwindow.h"

namespace ogris::certificates {

using report::TitleTable;

// The closing request: by number by status (M graduated, else deleted) and unit type;
// by department the graduates' wording.
QString clearanceRequest(bool byDepartment, const QString &ogrsta, const QString &unitType);
// The signatory's title by the issuing office.
const TitleTable &clearanceTitles();

QString ilskesmeCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef ilskesmeDef();
void ILSKESME(Context &c);

} // namespace ogris::certificates
