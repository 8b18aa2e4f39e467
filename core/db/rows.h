#pragma once
// The one reader of a query's rows by position: the caller writes one loop and reads each
// value as it wants it (a whole number, a decimal, a text without its trailing blanks),
// whatever the engine and however long the answer.
//
//     db::Rows rows(db, sql, binds);                  // Rows::Size::Long for a long read
//     db::Status st;
//     while ((st = rows.next()).ok())
//         use(rows.int64(0), rows.text(1), rows.decimal(2, 2));
//     if (st.code != db::NoMoreRows)
//         ... the failure
//
// How the rows come is the reader's business:
// - SQLite: straight from its own statement (SqliteRows), without a QVariant per value.
// - A short read elsewhere: a cursor of the connection (Database::query, buffered: other
//   statements may run on the connection while the rows are read).
// - A long read on PostgreSQL inside the caller's transaction: a server-side cursor declared
//   on the caller's connection with the values bound, fetched a batch at a time, so the read
//   sees the transaction's own writes and other statements may run between batches.
// - A long read on PostgreSQL outside a transaction: a reader thread with a connection of its
//   own streams the rows and hands them over in batches, a few ahead of the caller (see
//   docs/ARCHITECTURE.md, "Threads").
// Every value reads as the generic cursor's would through decimalOf/intOf/textOf.
// A text that is no number is never read as 0 without a word (faults.h).

#include "db/decimal.h"
#include "db/sqliterows.h"
#include "db/status.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace ogris::db {

class Database;

// The query with its places of values numbered as PostgreSQL's protocol takes them ($1, $2,
// ...), for statements sent through its client library; a question mark inside a quoted
// text or name stays as it is.
QByteArray numberedPlaces(const QString &sql);

class Rows {
public:
    enum class Size {
        Short, // a read the caller's connection answers at once
        Long   // many thousand rows: never held whole in memory on a server engine
    };
    // Starts the read of `sql` with `binds` (whole numbers, texts, decimals, doubles, NULL)
    // on `db`. A failure is answered by next(); status() tells it as soon as it is known
    // (a statement that does not prepare: at once; a reader thread's: with the row it hits).
    // `batchRows`: the rows a long read on PostgreSQL hands over at a time (0: setBatchRows's),
    // smaller for a read that runs beside another whose rows are many more.
    Rows(Database &db, const QString &sql, const QVariantList &binds = {}, Size size = Size::Short, int batchRows = 0);
    ~Rows();
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    const Status &status() const;
    // The next row: success, NoMoreRows after the last, or the failure.
    Status next();

    // Values of the current row (NULL: 0 or blank). A text that is no number in a number
    // column of a table fails the read at its row (SQLite, the only engine that keeps one);
    // one read as a number elsewhere reads as 0, is told, and fails the read at the next row.
    bool isNull(int i) const { return m_sqlite ? m_sqlite->isNull(i) : value(i).isNull(); }
    // A whole number; a real or a text is taken as the decimal it holds, to a whole.
    qint64 int64(int i) const { return m_sqlite ? m_sqlite->int64(i) : whole(i); }
    int integer(int i) const { return int(int64(i)); }
    // A decimal of `places`: a real rounded to them, a text read exactly and rounded.
    Decimal decimal(int i, int places) const { return m_sqlite ? m_sqlite->decimal(i, places) : decimalAt(i, places); }
    // The text without its trailing blanks (a number as its text).
    QString text(int i) const { return m_sqlite ? m_sqlite->code(i) : textAt(i); }

    // The rows a long read on PostgreSQL hands over at a time (20,000; tests lower it).
    static void setBatchRows(int rows);

    class Source;

private:
    // The current row's value as the driver hands it over, read as values.h reads it.
    QVariant value(int i) const;
    qint64 whole(int i) const;
    Decimal decimalAt(int i, int places) const;
    QString textAt(int i) const;
    void refuse(const QVariant &v) const;

    std::unique_ptr<SqliteRows> m_sqlite; // SQLite: its own statement
    std::unique_ptr<Source> m_source;     // elsewhere
};

} // namespace ogris::db
