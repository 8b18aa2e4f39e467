#pragma once
// Moving a student between the current tables and the graduate tables: the identity row
// (ogr.KIMLIK1 <-> ogr.MEZUNKIM1) with the student's course rows (ogr.DERSALMA1 <->
// ogr.MEZUNNOT1) or, for the medical faculty, committee rows. One service for the
// identity form's move of a leaving student and for the graduation window (both
// directions).
//
// A move is all or nothing: the identity row and every row that moves with it are
// written in one transaction, under the lock of the student's rows at the source taken
// before they are read (another desk's change of them, or its move of the same student,
// waits and fails when its wait ends); any failure rolls all of it back and is reported. Rows are
// copied column by column by name; a text longer than the destination column, or a number
// the destination cannot hold exactly, is never cut silently: the cuts are listed and the
// caller is asked before anything is written.

#include "context.h"
#include "students/kimlik.h"

#include <QStringList>
#include <functional>

namespace ogris::students {

enum class MoveDirection { ToGraduates, FromGraduates };

// Rows of one table that move with the identity row.
struct MovedRows {
    QString source;        // the table of current students ("ogr.DERSALMA1")
    QString graduate;      // its graduate twin ("ogr.MEZUNNOT1")
    QString orderBy;       // order in which the rows are read (empty: none)
    // LOG path of the copy; the copy is stamped (user, date, time, 'E', LOG). Empty: the
    // row is copied unchanged, its audit columns included.
    QString stampPath;
    // Shown once per row already present at the destination; that row stays where it is.
    QString presentText;
};

struct MoveSpec {
    MoveDirection direction = MoveDirection::ToGraduates;
    QString identityPath;          // LOG path of the copied identity row
    bool identityTypedName = false; // LOG starts with the name typed at login
    QString identityPresentText;   // the identity row is at the destination already
    QList<MovedRows> courseRows;   // students outside unit 01
    QList<MovedRows> medicalRows;  // students of unit 01
    bool medicalExcluded = false;  // students of unit 01 are not moved at all
    // After the move the working year and term are those of the last course row read.
    bool followWorkingPeriod = false;
};

// The identity form's move of a leaving student (forward only).
const MoveSpec &identityFormMove();
// The graduation window's move, forward or back.
MoveSpec graduationMove(MoveDirection direction);

struct MoveResult {
    enum Outcome {
        Moved,        // committed
        NotFound,     // no identity row at the source
        NotLeaving,   // status not S, A or M (or a student of unit 01 where excluded)
        AlreadyThere, // the identity row is at the destination already: nothing moved
        Declined,     // values would be cut and the caller said no: nothing moved
        Failed        // a read or write failed, or a value does not fit: nothing moved
    };
    Outcome outcome = Failed;
    QStringList messages;  // what to show, in order
    QStringList cuts;      // the values cut to the destination's widths
    int rowsMoved = 0;     // rows moved with the identity row
    int rowsLeft = 0;      // rows left at the source (already present at the destination)
    db::Status status;     // the failing operation
    bool moved() const { return outcome == Moved; }
};

// Asked with the list of cuts before anything is written; false stops the move.
using AcceptCuts = std::function<bool(const QStringList &cuts)>;

// Moves one student the way the MoveSpec describes. Without acceptCuts cuts are made and listed in the
// result (the caller must show them).
MoveResult moveStudent(Context &c, const MoveSpec &decl, const StudentNumber &number, const AcceptCuts &acceptCuts = {});

inline MoveResult moveToGraduates(Context &c, const StudentNumber &number, const AcceptCuts &acceptCuts = {})
{
    return moveStudent(c, identityFormMove(), number, acceptCuts);
}

// Tests: called inside a move's transaction between the read of what it moves and the
// first write (another desk acts there).
void setMoveSeam(std::function<void(const StudentNumber &)> seam);

// The question that asks whether to go on with the cuts.
QString cutsQuestion(MoveDirection direction, const QStringList &cuts);

// Copies every column of the same name from `from` into `to`, fitting each value to the
// destination column. Columns in `skip` are left alone. Each value changed on the way is
// described in *cuts ("MEMADR1 (23): ..."); a value that cannot be held at all (a number
// too large) is described in *unfit. Answers true when nothing is unfit.
bool copyFitted(const db::Record &from, db::Record &to, const QStringList &skip, QStringList *cuts, QStringList *unfit);

} // namespace ogris::students
