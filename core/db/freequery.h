#pragma once
// A SELECT text typed by a user (the free-query boxes of the grade tabs). It never runs on
// the program's own connection: it gets a connection of its own that can only read (SQLite:
// files opened read-only, writes off, an authorizer allowing only reads and computing
// functions; PostgreSQL: the read-only login of db/freequerylogin.h, which is required, in a
// READ ONLY transaction), a time limit, and it must be one statement: a text with a second
// one is refused before anything is sent. Rows are read as rows of the caller's table, by
// column name. A failure answers a Turkish line saying what failed, the driver's text below.

#include "db/database.h"
#include "db/record.h"

#include <QString>
#include <functional>

namespace ogris::db {

struct FreeQueryLimits {
    QString user;       // the read-only login of the server (PostgreSQL: required)
    QString password;
    int seconds = 30;   // the statement's time limit
};

// Whether the text is one statement (a trailing ";" allowed; texts between quotes and
// comments are skipped). `why` gets the refusal.
bool isSingleStatement(const QString &text, QString *why = nullptr);

// Runs `text` on a read-only connection of its own to the database of `db` and hands every
// row, read into a record of `table`, to `each` (which answers false to stop). A refused
// or failed text answers its status with the driver's text and hands over no row.
Status runFreeQuery(const Database &db, const FreeQueryLimits &limits, const QString &text, const TableDef *table,
                    const std::function<bool(const Record &)> &each);

} // namespace ogris::db
