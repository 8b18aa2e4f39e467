#pragma once
// The read-only login of a PostgreSQL database's typed queries (db/freequery.h):
// "<database>_okuma", made by `ogris --create-database` (grantReadOnlyLogin) with
// SELECT on the schemas ogr and personel and nothing else, and named in [freeQuery] of the
// settings. The program's own login is never used for a typed text with SET ROLE instead:
// one statement can take the login's rights back (set_config('role', ...)) and end every
// desk's session, since all desks share that login.

#include "db/status.h"

#include <QString>

namespace ogris::db {

class Database;

inline QString readOnlyLoginName(const QString &databaseName) { return databaseName + QStringLiteral("_okuma"); }

// A role's name for a statement, quoted so that it stays as it is.
inline QString quotedRole(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// PostgreSQL: the read-only login of the database on `db`, made with a generated password
// when missing (*login and *madePassword then say so; else *madePassword stays empty), given
// USAGE on the schemas ogr and personel and SELECT on their tables, those the connection's
// role makes later included, and nothing else.
Status grantReadOnlyLogin(Database &db, QString *login, QString *madePassword);

} // namespace ogris::db
