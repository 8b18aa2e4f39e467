#pragma once
// The database's read-only login (PostgreSQL), as the new-database command makes it, put in
// the harness's settings for the typed queries and dropped again at the end of the scope.
// On SQLite it does nothing.

#include "db/freequerylogin.h"
#include "testkit.h"

namespace ogris::testkit {

struct ReadOnlyLogin {
    Harness &h;
    QString login, password; // the login made here and its password
    db::Status status;

    explicit ReadOnlyLogin(Harness &harness) : h(harness)
    {
        if (!h.db || h.db->engine() != db::Engine::PostgreSQL)
            return;
        status = db::grantReadOnlyLogin(*h.db, &login, &password);
        h.ctx.settings.freeQuery.user = login;
        h.ctx.settings.freeQuery.password = password;
    }
    ~ReadOnlyLogin()
    {
        if (password.isEmpty())
            return;
        h.db->exec(QStringLiteral("DROP OWNED BY \"%1\"").arg(login));
        h.db->exec(QStringLiteral("DROP ROLE \"%1\"").arg(login));
    }
    ReadOnlyLogin(const ReadOnlyLogin &) = delete;
    ReadOnlyLogin &operator=(const ReadOnlyLogin &) = delete;
};

} // namespace ogris::testkit
