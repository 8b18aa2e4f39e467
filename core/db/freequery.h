#pragma once
// A SELECT text typed by a user (the free-query boxes of the grade tabs). It never runs on
// the program's own connection: it gets a connection of its own that cannot write (a
// read-only database login when the settings name one; on PostgreSQL always a read-only
// transaction, on SQLite files opened read-only and writes switched off), a time limit for
// the statement, and it must be one statement: a text with a second one is refused before
// anything is sent. Its rows are read as rows of the table the caller names, by column name;
// the typed text is never searched for a table name.

#include "db/database.h"
#include "db/record.h"

#include <QString>
#include <functional>

namespace ogris::db {

struct FreeQueryLimits {
    QString user;       // a read-only login of the server (empty: the program's own)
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
