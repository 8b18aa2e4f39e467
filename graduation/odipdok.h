#pragma once
// The single-student diploma printing ODIPDOK ("DOKUM EKRANI (ODİPDOK)"): one graduate by
// number, either the front page of the older design or the back page with its grade, on
// A3 landscape. Like the other diploma printings it prints only a graduate with status
// 'M' whose diploma record exists and is not marked printed, and it writes nothing.

#include "context.h"
#include "graduation/frontpage.h"
#include "report/reportwindow.h"

#include <QDate>
#include <QString>
#include <functional>

namespace ogris::graduation {

// The structures of the window, in the order a print sends them.
QStringList singleStudentStructures();

// The paper of the single-student diploma: A3 landscape.
report::Paper singleStudentPaper();

// The preview is shown at this share of its size when the window opened, after every run.
inline constexpr double singleStudentPreviewScale = 0.55;

// The title cut-off date the window starts with.
inline QDate singleStudentCutOff() { return QDate(2005, 9, 13); }

// The refusal of a number before anything is read (empty when it may run): 11 digits and
// a graduate the user may reach.
QString checkSingleStudent(Context &c, const QString &ogrno);

// The run over one number: `pageChoice` "1" the front page (after the grade is decided),
// any other the back page with its grade. A graduate without diploma record, with one
// marked printed, or whose grade cannot be decided gets a message and no page.
// `perGraduate` is called for every page printed. A read error ends the run.
db::Status singleStudentRun(Context &c, const QString &ogrno, const QString &pageChoice, const FrontOptions &front,
                            report::Builder &out, const std::function<void()> &perGraduate = {});

report::ReportDef odipdokDef();
void ODIPDOK(Context &c);

} // namespace ogris::graduation
