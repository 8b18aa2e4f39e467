#pragma once
// The update routine shared by every maintenance window: one transaction for the row,
// its audit stamp, its dependants and its deletion-log row, every result checked.

#include "context.h"

#include <functional>

namespace ogris::engine {

enum class Mode { Add = 1, Change = 2, Delete = 3 };

// What one table's update routine does differently from the others.
struct UpdateSpec {
    QString table;                 // "ogr.ABD1"
    QString auditPath;             // "ABD(ABDISLEM(BOLUPD))"
    QString separator = QStringLiteral("&"); // between the date and the path ("&*" in some routines)
    bool stampUserAndDateOnly = false;       // only USERNAME and TARIH are stamped
    bool logUserIsTypedName = false;         // LOG starts with the name typed at login
    // The column that gets the writing user when it is not USERNAME (tables whose USERNAME
    // is the row's own name, which is then never stamped).
    QString writerColumn;
    // A table without audit columns (its TARIH is the row's own date): nothing is stamped.
    bool noStamp = false;
    // A refused write shows the driver's code alone instead of errorText.
    bool errorIsDriverCode = false;
    QString deletionLabel;         // DOSYAADI of the deletion-log row; empty = no row
    std::function<QString(const db::Record &)> deletionText; // ACIKLAMA of that row
    QString errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!");
    // A failed stamping put before a deletion closes the form without a message (else the
    // form stays open with the error text).
    bool closeOnFailedStampPut = false;
    // A failed stamping put before a deletion keeps the form open without a message
    // (else the error text is shown). Ignored when closeOnFailedStampPut is set.
    bool silentFailedStampPut = false;
    // LOG is never written: a new row keeps it empty, a changed one its own, and a
    // deletion goes without the stamped put before it.
    bool leavesLog = false;
    // Completes the row just before it is stamped and written (add and change), e.g. a
    // column made of others.
    std::function<void(Context &, Mode, db::Record &row)> complete;
    // Further writes of the same operation (dependants), inside the same transaction.
    std::function<db::Status(Context &, Mode, const db::Record &row, const db::Record &original)> alsoWrite;
    // Called after a successful commit (e.g. to drop cached lookups of the table).
    std::function<void()> afterCommit;
};

struct WriteResult {
    enum Outcome { Saved, Failed, Abandoned };
    Outcome outcome = Failed;
    db::Status status;  // the failing operation's status
    QString message;    // what the window shows (empty: nothing)
    bool saved() const { return outcome == Saved; }
    // The row was changed or deleted by another workstation since it was read: nothing
    // was written, and the window shows the row read again.
    bool rowChanged() const { return status.code == db::RowChanged; }
    // Another workstation was writing and the wait for it ran out: nothing was written and
    // the same save may be tried again (message: db::lockWaitText()).
    bool lockWait() const { return status.lockWait(); }
};

// The audit text: user, "&", dd/mm/yyyy, separator, path; cut to 2000 characters.
QString auditText(const Context &c, const QString &path, const QString &separator = QStringLiteral("&"),
                  bool typedName = false);
// Stamps the audit columns the row has: USERNAME, TARIH and SAAT, ISLEM (when islem is
// not null) and LOG.
// The writing user goes into writerColumn when given, else into USERNAME.
void stamp(db::Record &row, const Context &c, QChar islem, const QString &path,
           const QString &separator = QStringLiteral("&"), bool userAndDateOnly = false, bool typedName = false,
           const QString &writerColumn = QString());
// Adds a row to the deletion log ogr.SILFILE1 (inside the caller's transaction).
db::Status logDeletion(Context &c, const QString &label, const QString &aciklama);

// Writes `row` (the form's working copy, stamped here) by mode. `original` is the row as
// it was read (its key finds the row to change or delete); for an add it is ignored. A
// change or deletion writes only while the row still holds what `original` was read with;
// otherwise nothing is written and the result is rowChanged() with its message.
WriteResult write(Context &c, const UpdateSpec &decl, Mode mode, db::Record &row, const db::Record &original);

} // namespace ogris::engine
