#pragma once
// Login: server clock, user and password checks, the forced password change, the login
// values. The checks are plain classes; the two windows only pass the typed texts in.

#include "context.h"

#include <QDateTime>
#include <functional>

namespace ogris {

// Reads the server's date and time and sets the application clock from it. A failed read
// shows "90 Hatası.." and changes nothing; an answer that is blank or not a date and time
// changes nothing either.
void sunucutarih(Context &c);
// "07-03-201114:02:06" -> 7 March 2011 14:02:06; false for anything else.
bool parseServerClock(const QString &text, QDateTime *out);

// The checks of one press of "Kabul" in the login window.
class LoginCheck {
public:
    enum class Outcome { FocusName, FocusPassword, StayOpen, Close };

    explicit LoginCheck(Context &c);
    Outcome accept(const QString &name, const QString &password);
    // The login's result once accept() answered Close.
    bool result() const { return m_result; }

    // The forced password change; by default the password-change window.
    std::function<bool()> forcedChange;
    // Opening all tables; by default the progress window.
    std::function<bool()> openTables;

private:
    Outcome runForcedChange();
    Context &m_c;
    bool m_result = false;
};

// The checks of one press of "Kabul" in the password-change window.
class PasswordChangeCheck {
public:
    enum class Outcome { Wait, Cleared, FocusNew1, FocusNew2, Saved, Failed };

    // The row changed is that of `user`; by default that of the name typed at login.
    explicit PasswordChangeCheck(Context &c, const QString &user = QString()) : m_c(c), m_user(user) {}
    Outcome accept(const QString &userName, const QString &oldPassword, const QString &new1, const QString &new2);

private:
    bool sifrekaydet(const QString &newPassword);
    QString user() const { return m_user.isEmpty() ? m_c.kul.GIRISADI : m_user; }
    Context &m_c;
    QString m_user;
};

// The notice shown before the forced change.
QString passwordNotice();

// The login window; true when a user logged in and every table was opened.
bool kulgiris(Context &c);
// The forced password change window; true when the new password was saved.
bool girissifredeg(Context &c);

} // namespace ogris
