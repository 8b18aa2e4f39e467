#pragma once
// The term courses of a department group: the exam-paper handover form DERSTES ("Sınav
// Evrakı Teslim Tutanağı", one line per course with the empty handover columns) and the
// courses with their instructors and section counts DERSVER ("Dersler/Öğretim Elemanı/
// Öğrenci Sayısı", grouped by semester), whose "Diske Kaydet" writes the department's
// instructor assignments of the term as a dBase table "<year><term><BBKK>.DBF" into the
// course-files folder. The group is the chosen department and every department whose
// equivalence code names it; the term is the teaching-load term SCR:YARIYIL.

#include "dbf.h"
#include "report/reportwindow.h"

#include <QPair>
#include <QVector>
#include <vector>

namespace ogris::listings {

struct TermCourse {
    int DBIRKOD = 0, DBOLKOD = 0, DKOD = 0;
    QString DERSKOD, DERSAD;
    Decimal DERSTEO, DERSUYG, DERSLAB, DERSKRE;
    QString OGRAD;                          // the instructors' text, at most 40 characters
    QVector<QPair<QString, int>> sections;  // section and its students (exempt rows left out)
};

// The term courses of the group of `code` (BBKK) in `year` and `term`, by unit and
// department, each department's courses by number. With `details` each department's
// courses are ordered by the first digit of their number (then the number) and carry
// their instructors and sections. A fixed number of queries whatever the group's size.
db::Status termCourses(Context &c, const QString &code, int year, int term, bool details, std::vector<TermCourse> *out);

// The semester of a course number in a term: 2 x (first digit - 1) + term, the first digit
// of the number written without leading zeros; 0 when that digit is 0.
int semesterOf(int dkod, int term);
// "<semester>. YARIYIL" (a blank number for semester 0).
QString semesterText(int dkod, int term);

// The dBase table of "Diske Kaydet": the name "<year><term><BBKK>.DBF" and its records.
QString assignmentTableName(int year, int term, const QString &code);
// Writes the table of the typed values. A blank department or year, a department outside
// the user's unit and a missing folder are refused with their message in `*refusal`.
dbf::WriteResult writeAssignmentTable(Context &c, const QString &code, int year, int term, QString *refusal);

report::ReportDef derstesDef();
report::ReportDef dersverDef();
void DERSTES(Context &c);
void DERSVER(Context &c);

} // namespace ogris::listings
