#pragma once
// The printed four-point grade sheet shared by the students' and graduates' sheets: the
// label texts of a language, the identity lines of the page header, and the pages of a
// laid-out sheet (class years in pairs of columns, at most 30 rows of a pair on a page,
// the summary with the cumulative average, its 100-point equivalent where the sheet has
// one, the internship and honours lines and the notes).

#include "report/documents.h"
#include "db/record.h"
#include "report/reportwindow.h"
#include "students/kimlik.h"
#include "transcripts/fourpoint.h"

#include <QDate>

namespace ogris::transcripts::fourpointprint {

// The label texts of one language.
struct Labels {
    QString WBAS1, WBAS2, WBAS3, WADSOY, WNO, WDTAR, WBABA, WOKUL, WBOL, WDIL, WKAYTAR, WMZTAR, WKSILTAR, WDERS, WDRSAD, WKRD,
        WN4, WHN, WSAYFA, WHZR, WONY, WTRH, WACIK11, WACIK12, WACIK;
};
Labels labels(bool english);

// "Almanca", "Fransızca", "İngilizce" (or English) for YABDIL1 '1', '2', '3'; blank otherwise.
QString languageWord(const QString &code, bool english);

// The identity lines of a sheet.
struct Identity {
    QString OGRADI, OGRSOY, OGRNO, DOGYERAD, DOGYIL, BABAADI, BIRADI, BOLADI, YABDIL;
    QDate KAYTAR, MEZTAR, KSTAR;
};
// The lines of an identity row (ogr.KIMLIK1 or ogr.MEZUNKIM1), without the unit and
// department names: the number from the row's key, the names, birthplace and father's name
// cut to their fields, the birth year, the foreign language and the dates.
Identity identityOf(const db::Record &row, bool english);
// "Staj Durumu: " and the row's ABDADI; blank without one and above unit 29, where the
// column holds the academic division.
QString internshipLine(const db::Record &row, int unit);

// What a sheet reads of a student in one query: the identity row's columns the sheets
// print and judge (the number, names, birth, father, language, dates, ABDADI, OGRSTA,
// KAYSEK; the others blank), joined with the names of the student's unit and department
// and the department's equivalence code, and, when a term is asked, with the lock code of
// the student's unit for it.
struct SheetStudent {
    bool found = false;                // the identity row exists
    db::Record row;                    // of the identity table
    report::UnitRow unit;        // code, found, name, english ("????" when missing)
    report::DepartmentRow dept;  // unit, dept, found, name, english, equivalence
    QString lock;                      // "99" when the term has no lock row (or none was asked)
};
db::Status readSheetStudent(Context &c, students::IdentityBook book, const StudentNumber &n, bool withLock, int lockYear,
                            int lockTerm, SheetStudent *out);
// The names of a unit and one of its departments in one query (the unit's row whether or
// not the department's exists); missing rows as report::readUnit and readDepartment
// answer them.
db::Status readUnitAndDepartment(Context &c, int unit, int dept, report::UnitRow *u, report::DepartmentRow *d);

// Prints the sheet's pages: the page header and footer, the pairs and the summary.
void printSheet(report::ReportRun &run, const Labels &l, const Identity &id, const FourPointSheet &sheet, const QString &internship);

} // namespace ogris::transcripts::fourpointprint
