/*
 * Makes the login that typed queries use on PostgreSQL and gives it reading rights. It can be run
 * again where the login exists: the role then keeps its password and only the grants are repeated.
 */
#include "db/freequerylogin.h"

#include "db/database.h"
#include "passwords.h"

#include <QVariant>

namespace ogris::db {

Status grantReadOnlyLogin(Database &db, QString *login, QString *madePassword)
{
    madePassword->clear();
    QVariant v;
    Status st = db.scalar(QStringLiteral("SELECT current_database()"), {}, &v);
    if (!st.ok())
        return st;
    *login = readOnlyLoginName(v.toString());
    if (!(st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {*login}, &v)).ok())
        return st;
    // The lookup above binds the bare name, while the statements below need a quoted identifier: a
    // database a"b gives "a""b_okuma".
    const QString who = quotedRole(*login);
    QString password;
    if (v.toInt() == 0) {
        password = generatePassword();
        // A role's password cannot be a bound value.
        if (!(st = db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(who, QString(password).replace(QLatin1Char('\''), QStringLiteral("''"))))).ok())
            return st;
    }
    for (const QString &sql : {QStringLiteral("GRANT USAGE ON SCHEMA ogr, personel TO %1"),
                               QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA ogr, personel TO %1"),
                               QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA ogr, personel GRANT SELECT ON TABLES TO %1")})
        if (!(st = db.exec(sql.arg(who))).ok())
            return st;
    *madePassword = password;
    return {};
}

} // namespace ogris::db
