#pragma once
// Turkish order of names in SQL. One collation name is written in every ORDER BY that
// sorts by a name, so the same SQL text sorts CAN, ÇAKIR, ĞÜN, IŞIK, İLHAN, OK, ÖZ, SEZER,
// ŞEN, UZUN, ÜNAL on both engines: PostgreSQL has it as an ICU collation, and every
// SQLite connection of the program registers a collation of the same name.

#include "dialect.h"

#include <QString>

class QSqlDatabase;

namespace ogris::db {

// The collation's name, as the server knows it.
inline constexpr const char *TurkishCollation = "tr-x-icu";

// "<column> COLLATE \"tr-x-icu\"": a name column in Turkish order, for ORDER BY texts.
QString turkishOrder(const QString &column);

// Registers the collation on an open SQLite connection; false when the driver gives no
// SQLite handle.
bool registerTurkishCollation(const QSqlDatabase &connection);

// The text to send on an engine that has no such collation (ODBC): the collation clauses
// are left out and names come in the server's own order.
QString withoutTurkishCollation(const QString &sql);

} // namespace ogris::db
