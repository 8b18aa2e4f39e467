#pragma once
// Graduates' course rows: the list MEZNOT of one graduate's rows of ogr.MEZUNNOT1 with the
// results other tables hold for them (the course list of enrolment/dersnot.h on the
// graduates' book), the form MEZNOTISLEM with its update routine MNOTUPD, and the elective
// names of ogr.SECADI1 (SECADIISLEM with its save routine KAYIT).

#include "context.h"
#include "enrolment/dersnot.h"
#include "grading/gradetypes.h"

#include <QDate>

namespace ogris::graduation {

// The graduate of a typed number: found, the name (first name, a blank, the surname) and
// the graduation date; nothing for a graduate the user's unit does not reach.
struct GraduateName {
    bool found = false;
    QString name;
    QDate MEZTAR;
};
GraduateName graduateName(Context &c, const QString &ogrno);

// "ARA": the lines of a graduate (a number that is 0 is refused with its message).
struct MeznotSearch {
    QString message; // shown, the list stays as it is
    db::Status status;
};
MeznotSearch graduateCourseLines(Context &c, const QString &ogrno, const QDate &graduated, QVector<enrolment::CourseLine> *out,
                                 const std::function<void(int bar)> &progress = {});

// The checks of "Kayıt" of MEZNOTISLEM: the user's unit (a user with a unit keeps only
// the rows of graduates of that unit, as the list shows them), the enrolment status of
// rows from 2006 on ("I", "Y" or "D"); then the end status is derived (endStatusOf).
enrolment::DnotCheck checkMeznotForm(const Context &c, enrolment::DnotForm &form);

// MNOTUPD: the row with its audit stamp, or its deletion with the deletion-log row
// "MNOTFILE", in one transaction; *line gets the written row's list line.
engine::WriteResult MNOTUPD(Context &c, engine::Mode mode, const enrolment::DnotForm &form, const db::Record &original,
                            enrolment::CourseLine *line = nullptr);

// The elective name of a graduate's course (empty when there is none).
QString electiveName(Context &c, const StudentNumber &ogr, const CourseCode &ders, bool *found = nullptr);

// KAYIT with its checks: refused for another unit's graduate ("Birim Koduna Dikkat Ediniz",
// the window closes) and for an empty name ("SEÇMELİ DERS ADI BOŞ OLAMAZ", the window
// stays); otherwise the name is added or replaces the stored one.
struct ElectiveSave {
    enum Outcome { Saved, Refused, Empty, Failed };
    Outcome outcome = Failed;
    QString message;
};
ElectiveSave saveElectiveName(Context &c, const StudentNumber &ogr, const CourseCode &ders, const QString &name);
// "DERS SİL": deletes the stored name; true when one was deleted ("DERS SİLİNDİ").
bool deleteElectiveName(Context &c, const StudentNumber &ogr, const CourseCode &ders);

// The windows.
void MEZNOT(Context &c);
bool MEZNOTISLEM(Context &c, engine::Mode mode, const db::Record &buffer, enrolment::CourseLine *line = nullptr);
void SECADIISLEM(Context &c, const StudentNumber &ogr, const CourseCode &ders);

} // namespace ogris::graduation
