#pragma once
// The class list SNFLST: the registered students of one department (with every department
// whose equivalence code names it) and one class, optionally of one entry year, with a
// running number; "Disket" writes the same students with their first foreign language as
// fixed lines of 65 characters (code page 1254, CR LF) into the export folder, in a file
// named by the four digits of the department.

#include "report/reportwindow.h"
#include "students/classlist.h"
#include "textfile.h"

#include <vector>

namespace ogris::listings {

using students::ClassListQuery, students::ClassListStudent, students::readClassList;

// The language word of YABDIL1: "Almanca", "Fransızca", "İngilizce", else blank.
QString languageWord(const QString &yabdil1);
// One line of the file (65 characters before the line end).
QString classListLine(const ClassListStudent &s);
// Writes the file of `bbkk` into `folder`.
textfile::WriteResult writeClassListFile(const QString &folder, const QString &bbkk, const std::vector<ClassListStudent> &students);

// The query of the window's values (SCR:BOLUM, SCR:SINIF, SCR:KAYYIL).
ClassListQuery classListQuery(const report::Values &v);
// "Disket": reads the students of the values and writes the file; failures are shown.
textfile::WriteResult classListDisket(Context &c, const report::Values &v);

report::ReportDef snflstDef();
void SNFLST(Context &c);

} // namespace ogris::listings
