#pragma once
// The vertical transcript of current students (TRANS): one student by number or every
// student of a department, optionally of one class, on the 100-point scale.

#include "dbf.h"
#include "report/reportwindow.h"

namespace ogris::transcripts {

inline constexpr const char16_t *transByDepartment = u"Bölüme Göre";
inline constexpr const char16_t *transByNumber = u"Öğrenci Numarasına Göre";

// The dBase extract every run writes into the export folder: every course-list entry of
// every selected student (hidden and unprinted ones too), whatever the print range.
inline constexpr const char16_t *onotFileName = u"ONOTFILE";
QList<dbf::Field> onotFields();

// The window's checks of the typed key: the message to show, empty when it is good.
QString transCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef transDef();
void TRANS(Context &c);

} // namespace ogris::transcripts
