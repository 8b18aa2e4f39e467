#pragma once
// The transfer of the students' web course choices (ogr.WEBDERS) into course rows of
// ogr.DERSALMA1 for the departments of one unit, in the working year and term. Choices
// that already have a course row are left alone; nothing is changed or deleted. The run
// reads set-wise and adds the missing rows by one statement.

#include "context.h"
#include "intake.h"
#include "grading/gradetypes.h"

#include <QStringList>
#include <functional>

namespace ogris::grading {

// One web choice as the transfer takes it over.
struct WebChoice {
    StudentNumber ogr;
    CourseCode ders;
    int AKTYIL = 0;
    int DONEM = 0;
    QString DURUM;
    int DNO = 0;
    QString SICILNO;
};

// The course row made from a web choice: key, enrolment status, section ("012", blank for
// 0), staff number, enrolment date today, every mark and grade blank or 0, and the stamp of
// the login name with LOG = name "&BLROS&DERSAKT&" today's day number.
db::Record webCourseRow(Context &c, const WebChoice &w);

// What the window shows of the row in hand.
struct WebTransferStep {
    QString ogrno;
    QString derskod;
    QString OGRADI;
    QString OGRSOY;
};

struct WebTransferResult {
    int counter = 0;    // choices of students with identity row (and "K09" on the second placement)
    int added = 0;      // course rows added
    QStringList failed; // "<number> <course code>" of the rows that could not be added
    QStringList refused; // the choices that cannot become a course row as they stand, each named (intake::refusal)
    db::Status status;  // a failed read: nothing was added

    // Every choice read: added, passed over (its course row held already, or stored twice)
    // or refused (a value that does not fit, or a row the database did not take).
    intake::Account account() const;
};

// Placement kinds: the first placement, and the second on the extra quota (only students
// with a "K09" registration in the working year and term).
enum class Placement { First = 1, Second = 2 };

// Transfers the choices of the working year and term (SCR:AKTYIL, SCR:DONEM) of the
// students of every department whose equivalence code begins with `unit`. The missing
// rows are added by one statement in one transaction; when that fails, one statement per
// department, and a department that fails is added again row by row. Every choice is
// checked before the first write (in the statement, the few it cannot clear read one by
// one): one that cannot become a course row as it stands is refused by name and the other
// choices of the unit are added row by row. `step` is shown every choice that is not refused.
WebTransferResult transferWebChoices(Context &c, int unit, Placement kind,
                                     const std::function<void(const WebTransferStep &)> &step = {});

// "AKTARMA İŞLEMİ TAMAMLANDI:" and the counter.
QString webTransferDoneText(int counter);
// The rows that could not be added, one a line.
QString webTransferFailedText(const QStringList &failed);

} // namespace ogris::grading
