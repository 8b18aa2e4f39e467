#pragma once
// The one database object of a run: a QtSql connection to SQLite (a main file with the
// schemas ogr and personel attached as files), PostgreSQL (schemas ogr and personel) or
// ODBC, the table catalogue, and the operations the program needs: row-by-row reads
// until "no more rows", reads by key, add / put / delete of declared rows, and
// transactions. Typed values reach SQL only as bound values.

#include "dialect.h"
#include "record.h"
#include "schema.h"
#include "sqliterows.h"
#include "status.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

namespace ogris::db {

struct ConnectionConfig {
    Engine engine = Engine::SQLite;
    QString sqliteFolder;     // SQLite: folder holding main.sqlite, ogr.sqlite, personel.sqlite
    QString host;             // PostgreSQL
    int port = 5432;
    QString databaseName;     // PostgreSQL database / ODBC data source
    QString user;
    QString password;
    QString options;          // extra driver options
};

class Database;

// A query read row by row: next() answers Ok, NoMoreRows after the last row, or an error.
// A row holding a text that is no number in a number column of a table (SQLite keeps what
// another system stored) is an error at that row, told as faults.h tells it.
class Cursor {
public:
    Cursor() = default;
    Cursor(Cursor &&o) noexcept { *this = std::move(o); }
    Cursor &operator=(Cursor &&o) noexcept;
    ~Cursor();

    const Status &status() const { return m_status; }
    // Next row into a record of a declared table (columns matched by database name).
    Status next(Record &into);
    // Next row, read by position with value().
    Status next();
    QVariant value(int i) const { return m_query ? m_query->value(i) : QVariant(); }
    QVariant value(const QString &name) const { return m_query ? m_query->value(name) : QVariant(); }
    int columnCount() const;
    // The position of each named column in the answer (-1: the statement does not read it).
    QVector<int> positionsOf(const QStringList &names) const;
    // The number of rows when the engine tells it before they are read (a buffered
    // PostgreSQL answer), else -1: enough to reserve room for a list.
    int size() const { return m_query ? m_query->size() : -1; }

private:
    friend class Database;
    void release();
    std::unique_ptr<QSqlQuery> m_query;
    const Database *m_db = nullptr;
    QString m_poolKey; // the prepared statement goes back to the database's pool when done
    Status m_status;
    NumberColumns m_numbers; // SQLite: the answer's number columns, each row checked
    // column of the record -> position in the result, built on the first row
    const TableDef *m_mappedFor = nullptr;
    QVector<int> m_map;
};

class Database {
public:
    // Opens a connection; on failure answers nullptr and sets *status.
    static std::unique_ptr<Database> open(const ConnectionConfig &cfg, Status *status,
                                          std::shared_ptr<const Schema> schema = Schema::builtin());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Engine engine() const { return m_dialect.engine(); }
    const Dialect &dialect() const { return m_dialect; }
    const Schema &schema() const { return *m_schema; }
    const TableDef *table(const QString &name) const { return m_schema->table(name); }
    QSqlDatabase connection() const;
    const ConnectionConfig &config() const { return m_cfg; }

    // Runs one statement that returns no rows.
    Status exec(const QString &sql, const QVariantList &binds = {});
    // Runs a write statement that is sent many times (an UPDATE per row of a run): prepared
    // once and kept. `affected` (when given) receives the number of rows it changed.
    Status execRepeated(const QString &sql, const QVariantList &binds, int *affected = nullptr);
    // Runs a query to be read row by row. Other statements may run on the connection while
    // the rows are read (a lookup per row): PostgreSQL then hands the whole result over at
    // once. A Streamed read fetches row by row instead (for long runs that do nothing else
    // on the connection until the last row); a statement sent before its last row makes
    // it fail, never end early.
    enum class Read { Buffered, Streamed };
    Cursor query(const QString &sql, const QVariantList &binds = {}, Read read = Read::Buffered) const;
    // The first column of the first row (NoMoreRows when there is none).
    Status scalar(const QString &sql, const QVariantList &binds, QVariant *out) const;

    // Reads the row whose key columns equal those in `rec` (primary key when none is named).
    Status get(Record &rec, const Key *key = nullptr) const;
    Status insert(const Record &rec);
    // Writes every column of the row found by the key values in `rec`; RecordNotFound when none.
    // A record read whole (get, Cursor::next) is written only while the row still holds
    // what was read, else nothing is written and the answer is RowChanged (another
    // workstation changed or deleted it); the record then keeps what it wrote as read.
    Status update(const Record &rec, const Key *key = nullptr);
    // Writes the row found by the key values of `keyRec` with the values of `rec`
    // (for a change of a key column); the check is against keyRec as it was read.
    Status update(const Record &keyRec, const Record &rec, const Key *key);
    // Deletes the row found by the key values of `rec`, checked as update() is.
    Status remove(const Record &rec, const Key *key = nullptr);

    // Inside a write transaction: locks the rows of a table that `where` finds until the
    // transaction ends, so that what is read of them next is what a write of them finds
    // (another desk's change of them waits, or fails after the lock wait). On SQLite the
    // transaction holds the write lock since it began and nothing is sent.
    Status lockRows(const QString &qualifiedName, const QString &where, const QVariantList &binds);

    // Ok when the table exists and can be read, TableNotFound when it does not.
    Status probe(const QString &qualifiedName) const;
    Status createTable(const TableDef &t);
    // Creates the schemas and every declared table that is missing.
    Status createSchema();
    // Creates every declared index that a table made by an earlier version lacks (a key
    // added since), in one transaction; `added` gets "schema.table KEY" of each. Tables
    // that are missing are left to createSchema. Changes no row.
    Status addMissingIndexes(QStringList *added = nullptr);

    // The server's local date and time as "DD-MM-YYYYHH24:MI:SS".
    Status serverClockText(QString *out) const;

    // SQLite: the number columns of the answer of `sql`, prepared as `stmt`, found once for
    // each text (the rows' check, sqliterows.h).
    const NumberColumns &numberColumns(const QString &sql, sqlite3_stmt *stmt) const;

    // Transactions: see Transaction below.
    bool inTransaction() const { return m_depth > 0; }

private:
    friend class Transaction;
    friend class Cursor;
    Database(const ConnectionConfig &cfg, std::shared_ptr<const Schema> schema);
    Status connect();
    // The driver's error as a Status, a fault of the statement `sql` marked and told (faults.h).
    Status translate(const QSqlError &e, const QString &sql) const;
    // The SQL text as this engine takes it.
    QString text(const QString &sql) const;
    QSqlQuery &prepared(const QString &sql, Status *st);
    Status keyWhere(const TableDef &t, const Key *key, const Record &rec, QString *where, QVariantList *binds) const;
    // An update that keeps the row's key (UpdateOthers) sets only the columns outside it: an
    // engine may otherwise rewrite the entries of every index over the key's columns.
    enum class Write { Insert, Update, Remove, UpdateChecked, RemoveChecked, UpdateOthers, UpdateOthersChecked };
    static QString writeText(Write kind, const TableDef &t, const Key *key, const Dialect &dialect);
    QSqlQuery *writeStatement(Write kind, const TableDef &t, const Key *key, QSqlError *error);
    Status writeByKey(const TableDef &t, const Key *key, const Record &keyRec, const Record *rec);
    Status stillAsRead(const TableDef &t, const Key &key, const Record &keyRec);
    Status beginWrite();
    Status commitWrite();
    void rollbackWrite();

    ConnectionConfig m_cfg;
    std::shared_ptr<const Schema> m_schema;
    Dialect m_dialect;
    QString m_connName;
    QHash<QString, QSqlQuery *> m_statements;
    // Prepared read statements not in use, by text: a query sent again is not planned again.
    mutable QHash<QString, QList<QSqlQuery *>> m_idleReads;
    // SQLite: the number columns of each read's answer, by its text, found once.
    mutable QHash<QString, NumberColumns> m_numberColumns;
    int m_depth = 0;
    bool m_failed = false;
};

// Guards one write transaction. begin() waits about a second for another writer;
// leaving the scope without commit() rolls back. Guards nest: an inner guard joins the
// outer transaction, and an inner failure makes the outer commit fail.
class Transaction {
public:
    explicit Transaction(Database &db) : m_db(db) {}
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Status begin();
    Status commit();
    void rollback();
    bool active() const { return m_active; }

private:
    Database &m_db;
    bool m_active = false;
};

} // namespace ogris::db
