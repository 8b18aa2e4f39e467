#pragma once
// The identity-card application KIMKART: for every selected registered student one page
// with the petition for a new student identity card to the student's dean's office or
// directorate, the attachments and the student's identity data.

#include "report/documents.h"
#include "report/reportwindow.h"

namespace ogris::certificates {

using report::UnitRow;

// The addressee: the unit's name + " DEKANLIĞINA" for a faculty, else + " MÜDÜRLÜĞÜNE".
QString cardAddressee(const UnitRow &unit);
// The class and semester printed: the class digit and the whole semester, or the
// preparatory code and "-" for class 0.
QPair<QString, QString> cardClassSemester(const db::Record &student);

QString kimKartCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef kimKartDef();
void KIMKART(Context &c);

} // namespace ogris::certificates
