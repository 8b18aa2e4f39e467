#pragma once
// Student counts OGRSAY: for one status and one year (0 every year) the male, female and
// all students of every department (by equivalence code, under its unit) or of every
// unit above 0, with grand totals, printed and written to the dBase file "OGRENCISAYI"
// in the export folder. Registered, undetermined, on-hold and frozen students are counted
// in the student table by entry year; graduates, deregistered students and those who left
// at their own request in the graduates' table by the calendar year of graduation (M) or
// of leaving (S, A). A sex code other than "E" and "K" counts only in the total.
//
// The counts are read with one grouped query, the units and the departments with one
// query each, whatever the number of departments.

#include "dbf.h"
#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct StudentCountQuery {
    bool byUnit = false;
    QString status = QStringLiteral("K"); // K, B, E, D, S, A, M
    int year = 0;                          // 0: every year
    int userUnit = 0;                      // above 0: that unit alone
};

struct StudentCountRow {
    QString BKODU; // by department the equivalence code; by unit the unit code as 2 digits
    QString BADI;
    int ESAY = 0, KSAY = 0, OGRSAY = 0;
};

struct StudentCounts {
    std::vector<StudentCountRow> rows; // departments or units with a student, in printing order
    int ETOPLAM = 0, KTOPLAM = 0, TOPLAM = 0;
};

db::Status studentCounts(Context &c, const StudentCountQuery &q, StudentCounts *out);

// "2012 Kayıtlı", "0 Mezun": the year followed by the status word.
QString studentCountStatus(int year, const QString &status);

// The dBase file: BKODU C4, BADI C60, ETOPLAM, KTOPLAM, TOPLAM N(10,0), one record per
// row and a totals record with blank code and name; the exact name "OGRENCISAYI" in
// `folder`. A failure keeps the file that was there.
dbf::WriteResult writeStudentCounts(const StudentCounts &counts, const QString &folder, const QDate &today);
QString studentCountFileName(); // "OGRENCISAYI"

report::ReportDef ogrsayDef(const Settings &s);
void OGRSAY(Context &c);

} // namespace ogris::listings
