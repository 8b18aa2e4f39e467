#pragma once
// Login: the user and password checks and the login values. The check is a plain class;
// the window only passes the typed texts in. The forced password change it may run is
// core's (passwordchange.h), and so is the server clock it reads (serverclock.h).

#include "context.h"

#include <functional>

namespace ogris {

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

// The login window; true when a user logged in and every table was opened.
bool kulgiris(Context &c);

} // namespace ogris
