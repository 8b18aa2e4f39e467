#pragma once
// A long read on the embedded engine straight from SQLite's own statement: values by
// position, each read as the caller wants it (a whole number, a decimal, a text), without
// a QVariant per value or a row kept beside the statement. It is how db::Rows (rows.h)
// reads on SQLite; a reader of rows uses Rows, which picks it. On another engine valid()
// is false.

#include "db/decimal.h"
#include "db/status.h"

#include <QString>
#include <array>
#include <QVariantList>

struct sqlite3_stmt;

namespace ogris::db {

class Database;

class SqliteRows {
public:
    // Prepares `sql` on the connection of `db` with `binds` (whole numbers, texts, decimals,
    // doubles, NULL); a failure shows in status() and next().
    SqliteRows(const Database &db, const QString &sql, const QVariantList &binds);
    ~SqliteRows();
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // An SQLite connection: the read goes through here (status() tells whether it began).
    bool valid() const { return m_valid; }
    const Status &status() const { return m_status; }
    // The next row: success, NoMoreRows at the end, or the failure.
    Status next();

    // Values of the current row, as the program's driver would hand them over and the
    // grade readers turn them (NULL: 0 or blank):
    bool isNull(int i) const;
    // A whole number; a real or a text is taken as the decimal it holds, cut to a whole.
    qint64 int64(int i) const;
    // A decimal of `places`: a real rounded to them, a text read exactly and rounded.
    Decimal decimal(int i, int places) const;
    // The text as stored (a number as its text).
    QString text(int i) const;
    // The text without its trailing blanks, for columns of few distinct short values (a
    // code, a letter, a result): a value met before in this read is answered with the same
    // shared string instead of a new one per row.
    QString code(int i) const;

private:
    struct Code {
        quint64 key = 0; // length + 1, then the bytes: the whole short value
        QString text;
    };
    mutable std::array<Code, 256> m_codes;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_valid = false;
    bool m_done = false;
    Status m_status;
};

} // namespace ogris::db
