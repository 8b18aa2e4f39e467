#pragma once
// A long read on the embedded engine straight from SQLite's own statement: values by
// position, each read as the caller wants it (a whole number, a decimal, a text), without
// a QVariant per value or a row kept beside the statement. It is how db::Rows (rows.h)
// reads on SQLite; a reader of rows uses Rows, which picks it. On another engine valid()
// is false.

#include "db/decimal.h"
#include "db/status.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

struct sqlite3_stmt;

namespace ogris::db {

class Database;
class Schema;

// The number columns of tables that an SQLite statement's answer holds, found once per
// statement from the declared types. A row is checked against them as it is read, so a text
// that is no number in one of them (SQLite keeps what another system stored) fails the read
// at that row instead of reading as 0. The failure names the column's table and column and
// the row's key as far as the answer holds it; those names are looked up only then, from the
// statement and the schema, so that a statement's first read costs no more than its places.
class NumberColumns {
public:
    NumberColumns() = default;
    explicit NumberColumns(sqlite3_stmt *stmt);
    bool isEmpty() const { return m_columns.isEmpty(); }
    // The first value in a number column that is no number, as its failure (told to the
    // listener, faults.h), else success. `textAt` gives the current row's value at a place
    // of the answer as a text, `isText` whether SQLite holds it as a text; `statement()`
    // gives the statement that answers the row and `schema` is the database's, to name the
    // failure.
    template<typename IsText, typename TextAt, typename Statement>
    Status check(IsText isText, TextAt textAt, Statement statement, const Schema &schema, const QString &sql) const
    {
        for (const Col &c : m_columns)
            if (isText(c.at) && !valueIsNumber(textAt(c.at), c.real))
                return fault(c, textAt, statement(), schema, sql);
        return {};
    }

private:
    struct Col {
        int at = 0;
        bool real = false; // a floating column: an exponent is a number there too
    };
    // What a failure at place `at` of the answer names.
    struct Named {
        QString table;                  // "ogr.KIMLIK1"
        QString column;                 // as the table declares it
        QList<QPair<QString, int>> key; // the key's columns found in the answer
    };
    static Named named(sqlite3_stmt *stmt, const Schema &schema, int at);
    static bool valueIsNumber(const QString &text, bool real);
    template<typename TextAt>
    Status fault(const Col &c, TextAt textAt, sqlite3_stmt *stmt, const Schema &schema, const QString &sql) const
    {
        const Named n = named(stmt, schema, c.at);
        QStringList key;
        for (const auto &k : n.key)
            key << k.first + QLatin1Char('=') + textAt(k.second).trimmed();
        return failure(n, textAt(c.at), key.join(QStringLiteral(", ")), sql);
    }
    static Status failure(const Named &n, const QString &value, const QString &key, const QString &sql);
    QList<Col> m_columns;
};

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
    // grade readers turn them (NULL: 0 or blank). A row holding a text that is no number in
    // a number column of a table is not handed over: next() fails with it. A value read as
    // a number that is no number otherwise (a text column, an expression) reads as 0, is
    // told, and the read fails at the next row.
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
    // A value read as a number that is no number: the read fails with it at the next row.
    Decimal refused(int i) const;
    mutable std::array<Code, 256> m_codes;
    sqlite3_stmt *m_stmt = nullptr;
    NumberColumns m_numbers;
    const Schema *m_schema = nullptr; // the database's, to name a value that is no number
    QString m_sql;
    bool m_valid = false;
    bool m_done = false;
    mutable Status m_status;
};

} // namespace ogris::db
