#pragma once
// The driver codes that steer the program, with the driver's own text.

#include <QString>

namespace ogris::db {

enum Code : int {
    Ok = 0,
    TableNotFound = 2,
    NoMoreRows = 33,
    RecordNotFound = 35,
    // The row is no longer as it was read: another workstation changed or deleted it.
    RowChanged = 89,
    DriverError = 90,
};

// What the user is told when a row changed under a change or deletion.
inline QString rowChangedText()
{
    return QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.");
}

// What the user is told when a write waited the full time for another workstation's
// write and gave up: nothing was written, and the same save may simply be tried again.
inline QString lockWaitText()
{
    return QStringLiteral("Başka bir kullanıcı şu anda kayıt yapıyor; kaydınız yapılamadı. Lütfen biraz sonra tekrar deneyin.");
}

struct Status {
    int code = Ok;
    QString text;         // the driver's error text (empty when ok)
    QString nativeCode;   // the engine's own code ("5", "55P03", "23505") for logs and tests
    // A fault of the statement itself (an unknown column or table, a syntax error, an
    // unknown function): the program's own mistake, never an outcome of the data such as no
    // row, a duplicate key, a lock or a row changed (faults.h).
    bool fault = false;
    // The fault (or a value that is no number) was already shown to the user by the
    // process's notice (showFailure then shows it no second time).
    bool shown = false;
    // What the engine's answer says of a failed write, where the user is told something
    // other than a bare failure (set with `fault`, see faults.h).
    enum class Cause : unsigned char {
        Other,
        DuplicateKey, // a unique key already held by another row (SQLite's UNIQUE constraint, SQLSTATE 23505)
        LockWait,     // waited the full time for another workstation's write (SQLITE_BUSY, SQLSTATE 55P03)
        NotANumber,   // a value read as a number is a text that is no number ("412,500" in a
                      // number column of SQLite, which keeps what another system stored)
    };
    Cause cause = Cause::Other;

    bool ok() const { return code == Ok; }
    bool statementFault() const { return fault; }
    bool duplicateKey() const { return cause == Cause::DuplicateKey; }
    bool lockWait() const { return cause == Cause::LockWait; }
    bool notANumber() const { return cause == Cause::NotANumber; }
    explicit operator bool() const { return ok(); }
    static Status success() { return {}; }
    static Status error(int c, const QString &t = {}, const QString &native = {}) { return {c, t, native}; }
};

} // namespace ogris::db
