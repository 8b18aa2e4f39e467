#pragma once
// The fee list (HARCLST): the registered students of a department and of the departments
// whose equivalence code is that department, each with his registration or renewal of the
// year and term (receipt number, date, amount, loan number and status), the running total
// on every page; and its "Disket" export of the department's students as a dBase file
// "<year><term><BBKK>.DBF" in the export folder.

#include "db/decimal.h"
#include "dbf.h"
#include "report/reportwindow.h"
#include "students/kimlik.h"

#include <QDate>

namespace ogris::students {

struct FeeListRow {
    StudentNumber no;
    QString ogradi, ogrsoy;
    QString harckreno;
    int harckre = 0;
    QString dekno;   // of his last registration or renewal of the term (by date, then code)
    QDate dektar;
    Decimal miktar;  // every registration and renewal of the term added, two places
};

// The rows of the list, read set-wise: `bbkk` the chosen department (unit 2, department 2).
db::Status readFeeList(Context &c, const QString &bbkk, int year, int term, QList<FeeListRow> *out);
// "Alıyor", "Almıyor", "Çıktı" for 1, 2, 3; blank otherwise.
QString loanStatusText(int harckre);
// "<year 4><term 1><bbkk 4>.DBF"
QString feeListFileName(int year, int term, const QString &bbkk);
// The export of the chosen department's registered students.
dbf::WriteResult writeFeeListFile(Context &c, const QString &bbkk, int year, int term);

report::ReportDef harclstDef();

} // namespace ogris::students
