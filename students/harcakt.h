#pragma once
// The bank's collection file (harcakt): one 45-character line per payment, read into the
// payments of newly placed students (ogr.WEBBANK) and into a registration operation of
// every student of the file (ogr.KAYITISLEM1): a registration "KAYIT" (K01) for a student
// who entered in the year of the import, a renewal "YENİLEME" (Y01) for the others, with
// the amount, the payment date and the contribution-loan flag (DEKNO '1' or '2').
//
// The whole file is checked first (a bad line refuses it) and written in one transaction;
// the same file read twice changes no value. Reads are set-wise: the placement rows, the
// identity rows and the existing payments and operations are read once per import.

#include "context.h"
#include "db/decimal.h"
#include "students/kimlik.h"
#include "textfile.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace ogris::students::harcakt {

// One line of the file.
struct Payment {
    int line = 0;
    StudentNumber no;
    Decimal amount;  // TAHTUT: 13 digits of whole units and 2 of hundredths
    QDate date;      // TAHTAR: YYMMDD of the century 2000
};

// A record is 45 characters; the last two (not read) may be missing, so 43 to 45
// characters before the line end make a record. An empty line or one of blanks carries no
// payment and is passed over.
inline constexpr textfile::Layout layout{43, 45, true};

// The payment of one line: false with its faults ("<n>. satır, <field>: <problem>") added
// to `faults`; false without a fault for a line of blanks.
bool parse(const textfile::Line &line, Payment *out, QStringList *faults);

struct Parsed {
    QList<Payment> payments;
    QStringList faults;  // "<n>. satır, <field>: <problem>"
};

// The payments of the file's lines, or the faults of the lines that are none.
Parsed parse(const QList<textfile::Line> &lines);

struct Result {
    db::Status status;      // a failed read or write (nothing is written then)
    QString refusal;        // the file was refused: why, with its faulty lines (nothing is written)
    int lines = 0;          // every line of the file
    int written = 0;        // lines written (a payment and an operation, or an operation)
    int empty = 0;          // empty lines passed over
    int payments = 0;       // rows of ogr.WEBBANK added or updated
    int added = 0;          // operations added
    int updated = 0;        // operations updated
    int unmatchedLines = 0; // lines whose number has no placement or identity row
    QStringList unmatched;  // their first numbers (at most LineAccount::shown)
    QString unmatchedText;  // the first of those lines, for the message
    QString listNote;       // where the whole list of unmatched or refused lines was saved
    bool ok() const { return status.ok() && refusal.isEmpty(); }
};

// Imports the file at `path` for the academic year and term given. The file is streamed
// twice, checked whole and then written as it is read again, a slice of the payments of
// `slice` students at a time: the rows a slice's students need are read for them alone, so
// what is kept is one slice and at most LineAccount::shown lines of each kind for the
// message, whatever the size of the file or of the university; every unmatched or refused
// line goes to the side file beside the import.
Result import(Context &c, const QString &path, int year, int term, int slice = 64);

// "Aktarma Bitti" with the counts, the first unmatched lines and where the whole list is.
QString summary(const Result &r);

// The window BILGIAKTARSCR.
void harcaktWindow(Context &c);

} // namespace ogris::students::harcakt
