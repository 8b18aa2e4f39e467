#pragma once
// The walk the 100-point documents of current students share: the students of a typed
// number or department key (optionally of one class and status), the names of the key's
// unit and department, and each student's history in the order of the student number,
// read set-wise for a department.

#include "grading/history.h"
#include "report/reportwindow.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace ogris::transcripts {

struct StudentWalk {
    bool byDepartment = false;
    int unit = 0, dept = 0;      // of the key
    QString unitName, deptName;  // 40 characters, blank when the row is missing
    QString unitEnglish, deptEnglish; // the English names, whole; blank when the row is missing
    std::vector<db::Record> students; // ogr.KIMLIK1 rows, in the order of entry year and number
    // The records' table when a few columns were read: the number and those columns alone.
    std::shared_ptr<const db::TableDef> readColumns;
};

// Reads the selection of a checked key: "SEC:SECIM" (department or number), "SCR:BILGI",
// "SCR:OGRSNF" (0: every class); `status` limits OGRSTA when not empty; a user of a unit
// reaches only its students.
db::Status selectStudents(Context &c, const report::Values &v, const QString &status, StudentWalk *out);
// The same over the graduates and leavers (ogr.MEZUNKIM1) when `graduates`.
db::Status selectStudents(Context &c, const report::Values &v, const QString &status, bool graduates, StudentWalk *out);
// The same reading only the number and `columns` of each row (the others are blank): a
// department run reads a few of the identity table's many columns.
// The columns the transcripts and report cards print of a student (identity lines,
// internship, study level), in both identity tables.
QStringList transcriptColumns();
db::Status selectStudents(Context &c, const report::Values &v, const QString &status, bool graduates, const QStringList &columns,
                          StudentWalk *out);

// Hands every selected student over with the history `opt` asks for and the student's
// elective names (when `electives`), in the order of the students: a department's
// histories and names in one read each, a number's in one query each. A student without
// course rows in the range comes with an empty history.
using EachStudent = std::function<void(const db::Record &, const grading::StudentHistory &, const QHash<quint32, QString> &)>;
db::Status walkStudents(Context &c, const StudentWalk &w, const grading::HistoryOptions &opt, bool electives, const EachStudent &each);

} // namespace ogris::transcripts
