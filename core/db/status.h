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

struct Status {
    int code = Ok;
    QString text;         // the driver's error text (empty when ok)
    QString nativeCode;   // the engine's own code ("5", "55P03", "23505") for logs and tests

    bool ok() const { return code == Ok; }
    explicit operator bool() const { return ok(); }
    static Status success() { return {}; }
    static Status error(int c, const QString &t = {}, const QString &native = {}) { return {c, t, native}; }
};

} // namespace ogris::db
