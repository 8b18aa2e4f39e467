#pragma once
// The transfer of web pre-registration rows into identity rows (KAYIT1, routines AKTAR for
// the first placement and AKTAR1 for the second). A student is transferred once the
// documents are confirmed (a row of ogr.KAYITKONTROL); the control row and the identity
// row of one student are written in one transaction. An identity row that exists already
// is changed only when the user says so, and then only in the columns the transfer copies.
// Special-talent entrants are never transferred. Plain functions without widgets; the
// window (kayit1_window.cpp) passes what was typed and shows the student being handled.

#include "context.h"
#include "intake.h"
#include "students/kimlik.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ogris::students {

// "Kayıtlar": 1 first placement (ogr.WEBKIM), 2 second placement (ogr.WEBKIM1).
QString webTable(int placement);

// What the number entry shows of a web row.
struct WebStudent {
    QString OGRNUM;
    QString TCKIMLIKNO;
    QString OGRADI;  // at most 14 characters
    QString OGRSOY;  // at most 16 characters
};
// The web row of an 11-digit number in the table of the chosen placement; nothing when
// the number is no number or has no row.
std::optional<WebStudent> webStudent(Context &c, int placement, const QString &number);

struct WebTransfer {
    int placement = 1;   // ?SCR:TIP
    int by = 1;          // ?SCR:AKTAR: 1 by number, 2 every row of the user's unit
    QString number;      // ?SCR:OGRNO
};

struct WebTransferOutcome {
    bool refused = false;      // nothing read: the number or the unit rule
    int transferred = 0;       // identity rows written
    QStringList notTransferred; // "<number> <name>: <reason>", also those transferred without a birth date
    intake::Account account;    // every web row read: written, passed over, or refused (a value that does not fit, a failed write)
};

// The identity row's columns filled from a web row (the copy): `row` keeps every other
// column. False in *dateRead when the text birth date is no date (the date is then left
// as it was).
void copyWebRow(const db::Record &web, db::Record &row, bool *dateRead = nullptr);

// "AKTAR": asks, writes and ends with "AKTARMA BİTTİ" and the list of students not (or not
// wholly) transferred, all through ui(). `showing` is told each student as the run reaches
// him.
WebTransferOutcome transferWebRows(Context &c, const WebTransfer &in, const std::function<void(const WebStudent &)> &showing = {});

// The transfer window AKTAREKRAN.
void KAYIT1(Context &c);

} // namespace ogris::students
