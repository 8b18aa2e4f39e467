#pragma once
// The graduation move window MEZISL: a typed number moves, through the one move service
// (students/graduatemove.h), from the student tables to the graduate tables
// ("MEZUNİYET/AYRILMA") or back ("GERİ ALMA"). The window stays open and its status line
// says what happened: the service's messages, the rows moved or left, a failure with its
// table and the driver's text.

#include "context.h"
#include "students/graduatemove.h"

#include <QString>

namespace ogris::graduation {

// Users of these statuses only look: both move buttons are disabled.
bool mayMoveGraduates(const QString &statu);

// One press of a move button.
struct GraduationStep {
    bool ran = false;       // the service was called
    students::MoveResult result;
    QString status;         // the status line
    int leftInCourses = 0;  // a medical student's course rows left in ogr.DERSALMA1
    int progressSteps = 0;  // back: one per identity row and two per course row moved
};

// Checks the typed number (11 digits) and the user's access to its unit, then moves the
// student in `direction`; `acceptCuts` is asked before any value is cut.
GraduationStep graduationStep(Context &c, const QString &typed, students::MoveDirection direction,
                              const students::AcceptCuts &acceptCuts);

inline const QString wrongNumberText = QStringLiteral("ÖĞRENCİ NOSUNU HATALI GİRDİNİZ ...");
inline const QString noAccessText = QStringLiteral("BU ÖĞRENCİYE ERİŞEMEZSİNİZ...");

// The window (registered as MEZISL).
void MEZISL(Context &c);

} // namespace ogris::graduation
