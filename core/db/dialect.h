#pragma once
// What differs between the engines: type names, schema and index DDL, server time.
// Everything else is one SQL text for both.

#include "schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace ogris::db {

enum class Engine { SQLite, PostgreSQL, Odbc };

class Dialect {
public:
    explicit Dialect(Engine e) : m_engine(e) {}
    Engine engine() const { return m_engine; }

    QString columnType(const Column &c) const;
    // CREATE TABLE followed by one CREATE INDEX per key.
    QStringList createTable(const TableDef &t) const;
    QString indexName(const TableDef &t, const Key &k) const;
    // The CREATE INDEX of one key; with ifMissing, one that leaves an existing index alone.
    QString createIndex(const TableDef &t, const Key &k, bool ifMissing = false) const;
    // How many indexes of the table's schema carry the bound name (0 or 1).
    QString indexCount(const TableDef &t) const;
    // Server's local date and time as one text "DD-MM-YYYYHH24:MI:SS".
    QString serverClockQuery() const;
    // A query that fails with "table not found" when the table is missing and reads nothing.
    QString probeTable(const QString &qualifiedName) const;
    // The statement that, inside a write transaction, takes a table's write lock before it
    // is read for a write that depends on what it holds (the next free number): other
    // writers of the table wait (or fail after the lock wait) until the transaction ends.
    // Empty where the transaction already holds the lock (SQLite's BEGIN IMMEDIATE).
    QString lockForWrite(const QString &qualifiedName) const;
    // The calendar year of a date column or expression, as a whole number (SQLite keeps
    // dates as ISO texts, the servers as dates).
    QString yearOf(const QString &dateExpr) const;
    // A condition that a text holds a character outside the printable ASCII letters (blank
    // to tilde): a control or format character, a separator, or any other letter. A first
    // screen of many rows for the few a closer check must look at; where the engine has no
    // such pattern, every text that is not NULL.
    QString outsidePrintableAscii(const QString &textExpr) const;
    // A condition that a column still holds the bound value, NULL matching NULL (the
    // check of a change or deletion against the row as it was read).
    QString unchanged(const QString &column) const;
    // What ends a read by key that locks the row until the transaction ends (empty where
    // the transaction holds the write lock already: SQLite's BEGIN IMMEDIATE).
    QString forUpdate() const;
    // A bound value of a column's type where nothing else tells the engine its type (a row
    // of VALUES): cast on PostgreSQL to the type without its length or places, so that a
    // text too long or a number too large still fails where the column takes it; a bare
    // placeholder elsewhere (the column's affinity takes it as it takes a plain value).
    QString boundValue(const Column &c) const;
    // The type boundValue casts to: the column's type without its length or places.
    QString boundType(const Column &c) const;
    // How a value of a column is handed to the engine as a bound value.
    QVariant toDb(const Column &c, const QVariant &v) const;
    // How a value read from the engine becomes the program's value for the column. A value
    // that needs no change is handed back as it came, without a copy.
    QVariant fromDb(const Column &c, QVariant v) const;

private:
    Engine m_engine;
};

} // namespace ogris::db
