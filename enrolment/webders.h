#pragma once
// The students' web course choices (ogr.WEBDERS, written by the web side only) as the
// viewer WEBDERS lists them: by student number (every term) or by course (the working
// year and term), each with the unit check, and the names its search windows show.
// Plain functions; webders_window.cpp shows them.

#include "context.h"

#include <QList>
#include <QString>
#include <optional>

namespace ogris::enrolment {

// One entry of the viewer's list (WQUE).
struct WebChoiceLine {
    QString ogrno;   // 11 digits
    QString derskod; // 7 digits
    QString ad;      // the course name stored with the choice, or (by course) the student's name
    QString durum;
    QString ogronay; // "HAYIR" when OGRONAY is '1', else "EVET"
};

struct WebChoiceListing {
    QList<WebChoiceLine> lines;
    db::Status status;
};

// The messages of the searches' checks; empty when the value can be listed (an empty
// value is fine: it lists nothing).
QString webNumberMessage(const QString &ogrno);   // not 11 digits
QString webCourseMessage(const QString &derskod); // not 7 characters, or not digits only
inline QString courseCodeLengthText() { return QStringLiteral("Lütfen Ders Kodunu Doğru Girin..."); }

// The user may see the choices of a department's students or courses: users of unit 0,
// or the first two digits of the department's equivalence code are the user's unit.
bool mayViewDepartment(Context &c, int birkod, int bolkod);

// Every choice of one student, oldest term first. Nothing for another unit's student or a
// number that is not 11 digits.
WebChoiceListing webChoicesOfStudent(Context &c, const QString &ogrno);
// The choices of one course in one year and term, by the students' unit, department,
// entry year and sequence; the students' names in place of the course name; choices of
// students without identity row are left out.
WebChoiceListing webChoicesOfCourse(Context &c, const QString &derskod, int aktyil, int donem);

// What the search windows show beside the typed value: the course's name in the term's
// offer, the student's first name and surname; nothing when there is none.
std::optional<QString> offeredCourseName(Context &c, const QString &derskod, int aktyil, int donem);
std::optional<QString> studentFullName(Context &c, const QString &ogrno);

// Only users of status "01" may transfer the choices into course rows.
bool mayTransferWebChoices(const Context &c);

// The viewer window (procedure WEBDERS).
void WEBDERS(Context &c);

} // namespace ogris::enrolment
