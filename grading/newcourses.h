#pragma once
// The course transfer to newly registered students: one term course given to every
// first-year student of a department who entered in the working year (all of them, or
// only those placed on the extra quota with a "K09" registration), as a new course row in
// term 1 or, when the row exists, as a change of its section, staff number and writer.

#include "context.h"
#include "grading/gradetypes.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace ogris::grading {

// The curriculum semester offered when the window opens: 1 from September to December,
// else 2.
int semesterOfMonth(const QDate &today);

// The departments of the drop list, "BBKK name" (name cut to 40 characters): units 2 to 49
// for users of unit 0, else the user's unit.
QStringList newCourseDepartments(Context &c);

// A term course of the list: "BBKKnnn name" (name cut to 40 characters).
struct TermCourse {
    CourseCode code;
    QString name;
    QString line() const { return code.text() + QLatin1Char(' ') + name; }
};
// The courses of a department's semester in the working year, with the common courses of
// unit 00 that its placement-centre code (OSYMKODU) and unit call for.
db::Status newStudentCourses(Context &c, int unit, int dept, int year, int semester, QList<TermCourse> *out);

// A staff member by the number typed (digits only): first name and surname.
struct StaffName {
    QString PER_ADI;
    QString SOY_ADI;
};
std::optional<StaffName> staffByNumber(Context &c, const QString &typed);
inline QString staffMissingText() { return QStringLiteral("Öğretim Elemanı Bulunamamıştır"); }

enum class NewPlacement { None = 0, New = 1, ExtraQuota = 2 };

struct NewCourseTransfer {
    int unit = -1, dept = -1;          // the chosen department (-1: none)
    std::optional<CourseCode> course;  // the chosen course
    int year = 0;
    int section = 0;
    QString sicilno;
    NewPlacement placement = NewPlacement::None;
};

// The checks of "AKTARMA YAP": a message (empty: fine) and the field to put the cursor in.
QString newCourseCheck(Context &c, const NewCourseTransfer &t, QString *focus);

struct NewCourseResult {
    int sayac = 0;       // students processed
    int added = 0;
    int changed = 0;
    QStringList failed;  // numbers of the students whose row could not be written
    db::Status status;   // a failed read: nothing was written
};

// YENIDERSAKTAR: one transaction per student. `step` gets each student's number and names
// before the write.
NewCourseResult YENIDERSAKTAR(Context &c, const NewCourseTransfer &t,
                             const std::function<void(const QString &ogrno, const QString &ad, const QString &soyad)> &step = {});

// What the run ends with: the rows written and the students that failed.
QString newCourseDoneText(const NewCourseResult &r);

} // namespace ogris::grading
