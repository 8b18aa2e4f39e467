#pragma once
// Changes of many rows, sent set-wise: the rows of a table that set the same columns go to
// the engine up to 400 at a time in one statement,
//
//     UPDATE t AS d SET A = v.column1, ... FROM (VALUES (?, ...), ...) AS v
//     WHERE d.K1 = v.columnN AND ...
//
// each found by a unique key, so that a run over thousands of rows waits for a few hundred
// answers instead of one per row. A change may be checked as Database::update checks a row
// read whole: `AND d.A IS NOT DISTINCT FROM v.columnM ...`, so the row is changed only while
// it still holds the values it was read with. The same text runs on both engines; on
// PostgreSQL each value is cast to its column's type (Dialect::boundValue). A rest smaller
// than a whole statement goes in slices of 256, 128, ... rows, so a run prepares a handful
// of statements per set of columns, never one per count.
//
// Inside a transaction the writes stand behind a savepoint of their own: undo() takes them
// all back and leaves the transaction going on, also after a failed statement (on
// PostgreSQL one would spoil the whole transaction otherwise). A caller that must know which
// row was not found, or which one failed, undoes the batch and writes the rows one by one.
// ODBC has no UPDATE ... FROM: there every row is its own statement.
//
//     db::BatchUpdate batch(db);
//     batch.add("ogr.DERSALMA1", {"KAYYIL", ...}, {year, ...}, {"HARFNOT", "LOG"}, {letter, log});
//     if (!batch.finish().ok() || batch.changed() != batch.rows()) { batch.undo(); ... }

#include "db/status.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace ogris::db {

class Database;
struct TableDef;

class BatchUpdate {
public:
    explicit BatchUpdate(Database &db);
    // Ends the savepoint, keeping what was written unless undo() took it back.
    ~BatchUpdate();
    BatchUpdate(const BatchUpdate &) = delete;
    BatchUpdate &operator=(const BatchUpdate &) = delete;

    // A row of `table`: the columns of a unique key with their values, the columns it sets
    // with theirs (as bound to a plain UPDATE) and, when given, the values those columns
    // must still hold. After a failure rows are no longer sent.
    void add(const QString &table, const QStringList &keyColumns, const QVariantList &key, const QStringList &columns,
             const QVariantList &values, const QVariantList &asRead = {});
    // Sends the rows still held; answers the first failure (later rows are not sent).
    Status finish();
    // Takes back every write of the batch (when it was made inside a transaction; outside one
    // the rows written stay). A batch whose statement failed is taken back when it ends.
    void undo();

    long long rows() const { return m_rows; }       // rows added
    long long changed() const { return m_changed; } // rows the statements changed

    // Rows of one statement.
    static constexpr int rowsPerStatement = 400;

private:
    struct Group {
        const TableDef *table = nullptr;
        QStringList keys;
        std::vector<int> keyAt; // the key's places in the table
        QStringList columns;
        std::vector<int> at; // the columns' places in the table
        bool checked = false;
        QVariantList values; // per row: the columns' values, the key's, the values as read
        int rows = 0;
        QHash<int, QString> texts; // the statement of a number of rows
    };
    Status send(Group &g, int count);
    QString statementText(const Group &g, int count) const;

    Database &m_db;
    QList<Group> m_groups;
    bool m_savepointSet = false;
    Status m_status;
    long long m_rows = 0;
    long long m_changed = 0;
};

} // namespace ogris::db
