#pragma once
// A run's changes of many rows of one table, row after row, each written only while the
// columns its new values were decided from still hold what the decision read:
//
//     UPDATE t SET A = ?, B = ? WHERE K1 = ? AND ... AND <C1 as read> AND <C2 as read> ...
//
// The statement is prepared once for the run (SQLite's own statement, a statement prepared on
// the PostgreSQL server, let go when the run's RowUpdate ends), and each row's values are converted once
// and bound by position straight through the engine's client library: no placeholder name
// is built or looked up per value, as the generic binding does. The check is the
// statement's own WHERE, so a row another desk changed since the decision read it is found
// by the count of rows the statement changed: none. A checked column is compared as the
// program reads it (values.h): a text without its trailing blanks, NULL as blank; a number
// (whole, decimal or real) by its value, NULL as 0; any other column by its stored form,
// NULL matching NULL. When the statement changes no row, the row is read again under the
// write lock: gone, or holding another value in a checked column, it is passed over
// (written() false); holding the same values in another stored form (more decimal places
// than its column keeps, compared to the places it keeps), it is written by its key. A failing statement is a failure, never a row
// passed over.
//
// It is Database::update for a run: the writes join the caller's transaction (the run's
// batch of students), the audit columns are among the columns set as for update(), and a
// row is changed only while what it was decided from still holds. ODBC goes through the
// generic binding.
//
//     db::RowUpdate put(db, "ogr.DERSALMA1", {"YHARFNOT", "TUSR", "LOG"}, {"NOT4", "HARFNOT", "TUSR"});
//     bool written = false;
//     st = put.write({letter, tusr, log, <the key's 9 values>, four, harfnot, oldTusr}, &written);
//
// Its insert form is Database::insert for a run that adds many rows: `INSERT INTO t (<columns>)
// VALUES (?, ...)`, prepared once and bound by position the same way; a row the table refuses
// (a duplicate key among them) is a failure of that row, its cause named.
//
//     db::RowUpdate add(db, db::RowUpdate::Insert, "ogr.DERSALMA1");
//     st = add.write(record, &written);

#include "db/status.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

struct sqlite3_stmt;

namespace ogris::db {

class Database;
struct Column;
struct TableDef;

class Record;

class RowUpdate {
public:
    struct Inserting {};
    static constexpr Inserting Insert{};

    // Changes of rows of `table` found by `keyColumns` (a unique key; the table's primary key
    // when none are named) that set `columns`, each written only while `checked` hold the
    // values the decision read. An unknown table or column is a fault of the statement
    // (status()).
    RowUpdate(Database &db, const QString &table, const QStringList &columns, const QStringList &checked,
              const QStringList &keyColumns = {});
    // New rows of `table` with `columns` (every column of the table when none are named).
    RowUpdate(Database &db, Inserting, const QString &table, const QStringList &columns = {});
    ~RowUpdate();
    RowUpdate(const RowUpdate &) = delete;
    RowUpdate &operator=(const RowUpdate &) = delete;

    // Writes one row: `values` holds the new values of the columns, then the key's, then the
    // checked columns' as the decision read them, each as a Record holds it. `written` is
    // told whether the row was written: not when it is gone (`gone`, when given) or a checked
    // column no longer holds what was read. Anything else is a failure of this row (a lock
    // wait, a value the column refuses, the statement's fault), never a row passed over; a
    // statement that names what the table lacks fails every row.
    // The insert form takes the new row's values of its columns alone.
    Status write(const QVariantList &values, bool *written, bool *gone = nullptr);
    // The same with the values of `row` (a row of the table): the columns it sets (or adds),
    // then the key's, then the checked columns' as read (the values it was read with).
    Status write(const Record &row, bool *written, bool *gone = nullptr);
    // The values write() takes for `row`, as the record form binds them (for writeMany()).
    QVariantList valuesOf(const Record &row) const;

    // Writes many rows, each as write() would, by statements over many rows where the
    // engine takes them: on PostgreSQL the rows' values go as one array per column, up to
    // manyPerStatement rows a statement, the check in its WHERE, and the statement answers
    // the rows it wrote. `written` gets, row by row, whether it was written. A row not
    // written is left as it was: the caller writes it on its own with write(), which tells
    // a row gone or changed from one holding what was read in another stored form. So is a
    // row whose key an earlier row of the call holds, and every row on the engines without
    // such a statement (SQLite, where a row's statement costs no round trip, and ODBC) or of
    // a table whose written columns hold bytes. The insert form adds the rows of a statement
    // all or none: a row the table refuses (a duplicate key) fails the call. A failing
    // statement fails the call, its cause named; on PostgreSQL the caller's transaction is
    // then spoiled and must be begun again.
    Status writeMany(const std::vector<QVariantList> &rows, std::vector<bool> *written);
    // Whether writeMany() writes rows here at all (its caller need not make them else).
    bool writesMany() const;
    static constexpr int manyPerStatement = 1000;

    // The columns of `table` outside its primary key (none for a table it does not know):
    // what update() sets of a row that keeps its key.
    static QStringList columnsOutsideKey(const Database &db, const QString &table);

    const Status &status() const { return m_status; }
    // The statement's text (with the check, or without it).
    QString text(bool checked = true) const;

private:
    // How a checked column is compared: as the program reads it.
    enum class Form : unsigned char { Text, Whole, Number, Stored };
    struct Part {
        int column = -1; // place in the table
        Form form = Form::Stored;
    };
    // The values of one row as bound: the engine's form of each.
    QVariant bound(const Part &p, const QVariant &v, bool asRead) const;
    // A statement of the client library: SQLite's, or the name it was prepared under on
    // the PostgreSQL server.
    struct Prepared {
        sqlite3_stmt *sqlite = nullptr;
        QByteArray server;
    };
    static Form formOf(const Column &c);
    // The parts of the columns `names`; false (status() the fault) when one is unknown.
    bool resolve(const QStringList &names, std::vector<Part> *out);
    Status run(bool checked, const QVariantList &binds, long long *affected);
    Status stillAsRead(const QVariantList &values, bool *same, bool *gone);
    // The statement over many rows (PostgreSQL), with one array of each value of write().
    QString manyText() const;

    Database &m_db;
    const TableDef *m_table = nullptr;
    std::vector<Part> m_set, m_key, m_checked;
    QString m_checkedText, m_plainText;
    Prepared m_checkedStatement, m_plainStatement, m_manyStatement;
    Status m_status;
    bool m_insert = false;
};

} // namespace ogris::db
