/*
 * Builds the subselect that turns one bound JSON text back into rows with a named column for each
 * key part, using the engine's own JSON functions.
 */
#include "keylist.h"

namespace ogris::db {

QString keyRows(const Dialect &dialect, const QStringList &names)
{
    QStringList parts;
    // The position in `names` is the index into the inner array: on SQLite {"A", "B"} gives
    // json_extract(value, '$[0]') AS A, json_extract(value, '$[1]') AS B.
    for (int i = 0; i < names.size(); ++i) {
        switch (dialect.engine()) {
        case Engine::SQLite: parts << QStringLiteral("json_extract(value, '$[%1]') AS %2").arg(i).arg(names[i]); break;
        // ->> answers text, so the cast is needed to compare with number columns.
        case Engine::PostgreSQL: parts << QStringLiteral("CAST(e ->> %1 AS INTEGER) AS %2").arg(i).arg(names[i]); break;
        case Engine::Odbc: parts << QStringLiteral("%1 NUMBER PATH '$[%2]'").arg(names[i]).arg(i); break;
        }
    }
    const QString columns = parts.join(QStringLiteral(", "));
    switch (dialect.engine()) {
    case Engine::SQLite: return QStringLiteral("(SELECT %1 FROM json_each(?))").arg(columns);
    case Engine::PostgreSQL: return QStringLiteral("(SELECT %1 FROM json_array_elements(CAST(? AS JSON)) AS e)").arg(columns);
    case Engine::Odbc: return QStringLiteral("(SELECT * FROM JSON_TABLE(?, '$[*]' COLUMNS (%1)))").arg(columns);
    }
    return {};
}

} // namespace ogris::db
