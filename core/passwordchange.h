#pragma once
// The change of a user's password: its checks, the save and the forced-change window of
// the login, and the reading of a user's row by the name typed. The login (app/) and the
// own password change of the users' tables stand on it.

#include "context.h"

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ogris {

// Reads the user row of `name`, typed in any case; answers the driver status
// (RecordNotFound when absent). User names are kept in Turkish capitals; a name kept
// otherwise before (in small letters) is found when it is the same in Turkish capitals.
db::Status readUserRow(Context &c, const QString &name, db::Record *row);

// The message of a user name that no row holds.
QString wrongUserNameMessage();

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

// The forced password change window; true when the new password was saved.
bool girissifredeg(Context &c);

// The pieces the login and password windows share: a 10-character entry (Turkish capitals
// for a name, hidden for a password) and the "Kabul" / "İptal" row ("İptal" rejects).
QLineEdit *passwordWindowEntry(QWidget *parent, const char *name, bool hidden);
QHBoxLayout *passwordWindowButtons(QDialog *d, QPushButton **ok, QPushButton **cancel);

} // namespace ogris
