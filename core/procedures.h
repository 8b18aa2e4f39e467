#pragma once
// The registry of entry procedures: every window or report the frame and other windows
// open is registered here by its name (DERSNOT, tnottum, ABD, ...). A caller never calls
// a procedure directly: call() checks the caller's rights for that procedure first, so a
// function hidden from a user cannot be reached through a hot key or another window.

#include "context.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace ogris {

using Procedure = std::function<void(Context &, const QVariantList &args)>;
// Answers whether the logged-in user may run the named procedure.
using RightsCheck = std::function<bool(const Context &, const QString &procedure)>;

class Procedures {
public:
    static Procedures &instance();

    // Registers (or replaces) a procedure. `title` is what a notice or list calls it.
    void add(const QString &name, const QString &title, Procedure run);
    // Registers a procedure that is not available yet: calling it shows a short notice.
    void addPending(const QString &name, const QString &title);
    bool has(const QString &name) const { return m_entries.contains(name); }
    bool isAvailable(const QString &name) const;
    QString title(const QString &name) const;
    QStringList names() const { return m_entries.keys(); }

    // Runs a procedure for the installed context when the rights allow it; false when it
    // is unknown or refused (a refusal is reported to the user).
    bool call(const QString &name, const QVariantList &args = {});
    bool call(Context &c, const QString &name, const QVariantList &args = {});

    // The rights check applied by call(); by default everything is allowed.
    void setRightsCheck(RightsCheck check) { m_rights = std::move(check); }

private:
    struct Entry {
        QString title;
        Procedure run;
        bool available = false;
    };
    QHash<QString, Entry> m_entries;
    RightsCheck m_rights;
};

inline Procedures &procedures() { return Procedures::instance(); }

// Texts of the registry's own notices.
QString notAvailableNotice(const QString &title);
QString notAllowedNotice();

} // namespace ogris
