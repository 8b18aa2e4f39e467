/*
 * Inserts or updates rows of one declared table through statements built once from the schema and
 * kept prepared on the caller's connection. An update can carry checked columns, and it then
 * changes the row only while those still hold the values that were read. The constructors turn
 * column names into parts and the parts into SQL; values then travel in one fixed order, columns
 * set, key, checked columns, which the statement texts, valuesOf(), write(), stillAsRead() and
 * writeMany() all rely on. write() tries the checked statement first and, when no row changed,
 * compares the locked row itself before it sends the plain one. writeMany() sends many rows as
 * arrays in one PostgreSQL statement and marks those written, leaving the others to write(). An
 * error met in a constructor stays in m_status and is answered by every later write.
 */
#include "db/rowupdate.h"

#include "db/database.h"
#include "db/record.h"
#include "db/faults.h"
#include "db/rows.h"
#include "db/values.h"

#include <QAtomicInt>
#include <QSet>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <algorithm>
#include <sqlite3.h>

namespace ogris::db {

namespace {

// Gives the SQLite handle behind the Qt connection, or null when the driver is missing or its
// handle has another type. The type name is compared first because the cast below would read any
// pointer as a sqlite3.
sqlite3 *sqliteHandle(const Database &db)
{
    const QSqlDatabase c = db.connection();
    const QVariant h = c.driver() ? c.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so constData() is the address of a pointer and needs
    // one more dereference.
    return *static_cast<sqlite3 *const *>(h.constData());
}

// The PostgreSQL counterpart of sqliteHandle(): null unless the driver's handle is a libpq
// connection. The handle still belongs to the Qt driver and must not be closed here.
PGconn *serverHandle(const Database &db)
{
    const QSqlDatabase c = db.connection();
    const QVariant h = c.driver() ? c.driver()->handle() : QVariant();
    // The driver hands its libpq connection over as a `pg_conn*` (PGconn's own name).
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

// A value the engine takes as NULL, as the generic binding takes it: none, or a null text
// or byte string.
bool isNullValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // QVariant::isNull() does not look into a QString or QByteArray it holds, so a null text has
    // to be asked itself. An empty text that is not null stays a value.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().isNull();
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray().isNull();
    return false;
}

// Tells the types read through toLongLong(). Bool is among them, so SQLite gets 0 or 1;
// serverText() has to test for Bool before it asks here, because the server is sent t or f.
bool isWholeType(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The text form in which a value goes to the PostgreSQL server, its type taken by the server
// from where it stands, as it takes a quoted literal's: false for NULL. A text holding a NUL
// character is refused (`refused`): the protocol would carry it cut at the NUL.
bool serverText(const QVariant &v, QByteArray *text, bool *refused)
{
    *refused = false;
    if (isNullValue(v))
        return false;
    // Seventeen significant digits, used for the reals below, are enough for a double to come back
    // from its text unchanged.
    const int type = v.metaType().id();
    if (type == QMetaType::Bool)
        *text = v.toBool() ? "t" : "f";
    else if (isWholeType(type))
        *text = QByteArray::number(v.toLongLong());
    else if (type == QMetaType::Double || type == QMetaType::Float)
        *text = QByteArray::number(v.toDouble(), 'g', 17);
    else
        *text = v.toString().toUtf8();
    *refused = text->contains('\0');
    return true;
}

// Adds a value to the text of a PostgreSQL array: NULL, or the text quoted. `refused` is set
// when the value holds a NUL character.
void appendElement(QByteArray *array, const QVariant &v, bool *refused)
{
    QByteArray text;
    // The array text starts as a lone opening brace, so a size above 1 means an element is already
    // there and a comma is due.
    if (array->size() > 1)
        *array += ',';
    bool nul = false;
    const bool present = serverText(v, &text, &nul);
    *refused = *refused || nul;
    if (!present) {
        *array += "NULL";
        return;
    }
    *array += '"';
    // Inside a quoted array element only the quote and the backslash are special. The text a"b
    // becomes "a\"b". The quotes around each value also keep an empty text, a comma or the word
    // NULL from being read as array syntax.
    for (const char ch : std::as_const(text)) {
        if (ch == '"' || ch == '\\')
            *array += '\\';
        *array += ch;
    }
    *array += '"';
}

// A failure of the client library for `sql`: its cause named, a fault of the statement marked and told.
Status driverFailure(Engine engine, const QString &text, const QString &native, const QString &sql)
{
    Status st = Status::error(DriverError, text, native);
    noteStatementFault(st, engine, sql);
    return st;
}

// A change that names a table or column the schema does not declare: a fault of the
// statement it would make, told as the engine's own would be.
Status namingFault(const QString &table, Status st)
{
    // Marked by hand because no engine has seen the statement: it is refused before any SQL is
    // sent.
    st.fault = true;
    tellStatementFault(st, QStringLiteral("UPDATE ") + table);
    return st;
}

} // namespace

// Gives back the prepared statements, so the Database must still be there with its connection
// open: the server branch asks m_db for its handle. A statement that was never prepared has a null
// pointer or an empty name and is passed over.
RowUpdate::~RowUpdate()
{
    for (Prepared *p : {&m_checkedStatement, &m_plainStatement}) {
        if (p->sqlite)
            sqlite3_finalize(p->sqlite);
        // A transaction that failed takes no statement before its end: the server's statement
        // then ends with the session.
        PGconn *conn = p->server.isEmpty() ? nullptr : serverHandle(m_db);
        if (conn && PQtransactionStatus(conn) != PQTRANS_INERROR)
            PQclear(PQexec(conn, (QByteArrayLiteral("DEALLOCATE ") + p->server).constData()));
    }
}

// Lists the columns that are no part of the primary key, in table order. With columns A, B, C and
// a key on A the answer is B, C. A table without a primary key gives all its columns, an unknown
// table an empty list.
QStringList RowUpdate::columnsOutsideKey(const Database &db, const QString &table)
{
    QStringList out;
    const TableDef *t = db.table(table);
    const Key *key = t ? t->primaryKey() : nullptr;
    for (int i = 0; t && i < t->columns.size(); ++i)
        if (!key || std::none_of(key->parts.cbegin(), key->parts.cend(), [i](const KeyPart &p) { return p.column == i; }))
            out << t->columns[i].name;
    return out;
}

// Chooses how a checked column is compared. The choice is carried out in four places that must
// agree: the conditions built in the constructor, those of manyText(), the value made by bound(),
// and the comparison in stillAsRead(). A type not named here is compared in its stored form.
RowUpdate::Form RowUpdate::formOf(const Column &c)
{
    if (c.isText())
        return Form::Text;
    if (c.isInteger())
        return Form::Whole;
    if (c.type == ColumnType::Decimal || c.type == ColumnType::Real)
        return Form::Number;
    return Form::Stored;
}

// Turns column names into positions with their forms, in the order given. An unknown name sets
// m_status and stops; parts found before it stay in the list, which does no harm since the writes
// look at m_status first.
bool RowUpdate::resolve(const QStringList &names, std::vector<Part> *out)
{
    for (const QString &n : names) {
        const int i = m_table->columnIndex(n);
        if (i < 0) {
            m_status = namingFault(m_table->qualifiedName(),
                                   Status::error(DriverError, QStringLiteral("%1 has no column %2").arg(m_table->qualifiedName(), n)));
            return false;
        }
        out->push_back({i, formOf(m_table->columns[i])});
    }
    return true;
}

// Prepares an insert of the named columns, or of all columns in table order when none are named.
// Key and checked parts stay empty, so a row's values are just those of the columns set.
RowUpdate::RowUpdate(Database &db, Inserting, const QString &table, const QStringList &columns)
    : m_db(db), m_table(db.table(table)), m_insert(true)
{
    if (!m_table) {
        m_status = namingFault(table, Status::error(TableNotFound, table));
        return;
    }
    if (columns.isEmpty()) {
        for (int i = 0; i < m_table->columns.size(); ++i)
            m_set.push_back({i, formOf(m_table->columns[i])});
    } else if (!resolve(columns, &m_set)) {
        return;
    }
    QStringList names, places;
    for (const Part &p : m_set) {
        names << m_table->columns[p.column].dbName;
        places << QStringLiteral("?");
    }
    // Both texts are the same because write() starts with the checked statement, for an insert
    // too.
    m_plainText = m_checkedText = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_table->qualifiedName(), names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

// Prepares an update by the given key columns, or by the primary key when none are given. A table
// without a key is refused, since its statement would have no condition to find the row by.
RowUpdate::RowUpdate(Database &db, const QString &table, const QStringList &columns, const QStringList &checked,
                     const QStringList &keyColumns)
    : m_db(db), m_table(db.table(table))
{
    if (!m_table) {
        m_status = namingFault(table, Status::error(TableNotFound, table));
        return;
    }
    if (keyColumns.isEmpty()) {
        const Key *k = m_table->primaryKey();
        if (!k || k->parts.isEmpty()) {
            m_status = Status::error(DriverError, QStringLiteral("%1 has no key").arg(table));
            return;
        }
        for (const KeyPart &p : k->parts)
            m_key.push_back({p.column, formOf(m_table->columns[p.column])});
    } else if (!resolve(keyColumns, &m_key)) {
        return;
    }
    // The tests run from left to right and stop at the first that fails. A name that does not
    // resolve has already set m_status; if it is still ok here, the list of columns to set was
    // empty.
    if (columns.isEmpty() || !resolve(columns, &m_set) || !resolve(checked, &m_checked)) {
        if (m_status.ok())
            m_status = Status::error(DriverError, QStringLiteral("%1: no column to set").arg(table));
        return;
    }
    QStringList sets, where;
    for (const Part &p : m_set)
        sets << m_table->columns[p.column].dbName + QStringLiteral(" = ?");
    for (const Part &p : m_key)
        where << m_table->columns[p.column].dbName + QStringLiteral(" = ?");
    // Must be built before the loop below, which goes on adding conditions to the same list. With
    // A set, key K and a checked whole column B, this text ends in WHERE K = ? and the checked one
    // in WHERE K = ? AND COALESCE(B, 0) = ?.
    m_plainText = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table->qualifiedName(), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    for (const Part &p : m_checked) {
        const QString &c = m_table->columns[p.column].dbName;
        // A text column's NULL counts as blank and a number's as 0, since bound() sends a NULL
        // that was read in that same form.
        switch (p.form) {
        case Form::Text: where << QStringLiteral("COALESCE(RTRIM(%1), '') = ?").arg(c); break;
        case Form::Whole: where << QStringLiteral("COALESCE(%1, 0) = ?").arg(c); break;
        // bound() sends the decimal as text. Without the cast SQLite would compare a number with a
        // text, and those are never equal.
        case Form::Number: where << QStringLiteral("COALESCE(%1, 0) = CAST(? AS NUMERIC)").arg(c); break;
        case Form::Stored: where << m_db.dialect().unchanged(c); break;
        }
    }
    m_checkedText = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table->qualifiedName(), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
}

QString RowUpdate::text(bool checked) const { return checked ? m_checkedText : m_plainText; }

// Gives the value to bind for one place. With asRead false it is the dialect's stored form, for
// columns set and keys; with asRead true it is the normal form that the checked condition of the
// same part compares with.
QVariant RowUpdate::bound(const Part &p, const QVariant &v, bool asRead) const
{
    const Column &c = m_table->columns[p.column];
    if (!asRead)
        return m_db.dialect().toDb(c, v);
    switch (p.form) {
    case Form::Text:
        // A null text turns into an empty one that is not null. Bound as NULL, the condition could
        // never be true, as nothing equals NULL in SQL.
        return QVariant(isNullValue(v) ? QStringLiteral("") : rtrim(v.toString()));
    case Form::Whole:
        return QVariant(wholeOf(v));
    case Form::Number: {
        const Decimal d = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>() : decimalOf(v);
        return QVariant(d.toString());
    }
    case Form::Stored:
        break;
    }
    return m_db.dialect().toDb(c, v);
}

// Writes one row from values in the order set, key, checked. An ok status alone does not mean the
// row was written: `written` tells that, and `gone` tells that no row has the key. Both false
// after an ok update means the row is there but holds something else than was read. `gone` may be
// null.
Status RowUpdate::write(const QVariantList &values, bool *written, bool *gone)
{
    *written = false;
    bool missing = false;
    if (!gone)
        gone = &missing;
    *gone = false;
    if (!m_status.ok())
        return m_status;
    // The count is checked before anything is bound because the values are told apart by position
    // alone. Two columns set, one key and two checked columns need five values: 0 and 1, 2, then 3
    // and 4.
    const qsizetype n = qsizetype(m_set.size() + m_key.size() + m_checked.size());
    if (values.size() != n)
        return Status::error(DriverError, QStringLiteral("%1: %2 values for %3 places").arg(m_table->qualifiedName()).arg(values.size()).arg(n));
    QVariantList binds;
    binds.reserve(n);
    qsizetype at = 0;
    for (const Part &p : m_set)
        binds << bound(p, values[at++], false);
    for (const Part &p : m_key)
        binds << bound(p, values[at++], false);
    // How many values the plain statement takes: those of the columns set and the key, which come
    // first in the list.
    const qsizetype plain = binds.size();
    for (const Part &p : m_checked)
        binds << bound(p, values[at++], true);

    long long affected = 0;
    Status st = run(true, binds, &affected);
    if (!st.ok())
        return st;
    if (affected > 0) {
        *written = true;
        return {};
    }
    if (m_insert)
        return {};
    // With nothing checked the key was the sole condition, so no row changed means no row has that
    // key.
    if (m_checked.empty()) {
        *gone = true;
        return {};
    }
    // No row changed: gone, changed, or holding what was read in another stored form. Looked
    // at again under the write lock; a row passed over is an answer, not a failure, so the
    // guard ends with a commit and the caller's transaction goes on.
    Transaction tx(m_db);
    if (!(st = tx.begin()).ok())
        return st;
    bool same = false;
    if (!(st = stillAsRead(values, &same, gone)).ok())
        return st;
    // The row was found to hold what was read, so the key is condition enough now. This is the way
    // a real stored as 0.30000000000000004 and read as 0.30 still gets written: the SQL comparison
    // fails, the one at two places succeeds.
    if (same && !(st = run(false, binds.mid(0, plain), &affected)).ok())
        return st;
    if (!(st = tx.commit()).ok())
        return st;
    *written = same && affected > 0;
    return {};
}

// Writes a record of this table. The table definitions are compared by address, so the record has
// to be made from the same TableDef object. The outputs are set here on refusal, as the other
// write() is then not reached.
Status RowUpdate::write(const Record &row, bool *written, bool *gone)
{
    if (!m_status.ok() || row.table() != m_table) {
        *written = false;
        if (gone)
            *gone = false;
        return m_status.ok() ? Status::error(DriverError, QStringLiteral("%1: a row of another table").arg(m_table->qualifiedName())) : m_status;
    }
    return write(valuesOf(row), written, gone);
}

// Lays out a record's values in the order write() and writeMany() expect. Columns set and keys
// take the values the record holds now.
QVariantList RowUpdate::valuesOf(const Record &row) const
{
    QVariantList values;
    values.reserve(qsizetype(m_set.size() + m_key.size() + m_checked.size()));
    for (const Part &p : m_set)
        values << row.value(p.column);
    for (const Part &p : m_key)
        values << row.value(p.column);
    // Checked columns take the values as the database last gave them. A record made by hand has
    // none, so its present values are what the stored row is compared with.
    const QVector<QVariant> &asRead = row.valuesAsRead();
    for (const Part &p : m_checked)
        values << (row.hasValuesAsRead() ? asRead.value(p.column) : row.value(p.column));
    return values;
}

// Reads the row's checked columns by its key, locked until the transaction ends, and
// tells whether each holds what was read, compared as the program reads it.
Status RowUpdate::stillAsRead(const QVariantList &values, bool *same, bool *gone)
{
    *same = false;
    QStringList columns, where;
    QVariantList keys;
    // The values after those of the columns set are the key's, and after the key's come those as
    // read, found below through readAt.
    const qsizetype keyAt = qsizetype(m_set.size());
    for (const Part &p : m_checked)
        columns << m_table->columns[p.column].dbName;
    for (size_t i = 0; i < m_key.size(); ++i) {
        const Column &c = m_table->columns[m_key[i].column];
        where << c.dbName + QStringLiteral(" = ?");
        keys << m_db.dialect().toDb(c, values[keyAt + qsizetype(i)]);
    }
    Cursor cur = m_db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                                .arg(columns.join(QStringLiteral(", ")), m_table->qualifiedName(), where.join(QStringLiteral(" AND ")),
                                     m_db.dialect().forUpdate()),
                            keys);
    // No row is an answer, told through `gone` with an ok status; any other failure of the read is
    // returned to write().
    const Status st = cur.next();
    if (st.code == NoMoreRows) {
        *gone = true;
        return {};
    }
    if (!st.ok())
        return st;
    const qsizetype readAt = keyAt + qsizetype(m_key.size());
    for (size_t i = 0; i < m_checked.size(); ++i) {
        const Part &p = m_checked[i];
        const Column &c = m_table->columns[p.column];
        const QVariant now = cur.value(int(i));
        const QVariant &was = values[readAt + qsizetype(i)];
        bool equal = false;
        switch (p.form) {
        // Trailing blanks do not count on either side, and a null text equals an empty one, as in
        // the SQL condition.
        case Form::Text: equal = textOf(now) == (isNullValue(was) ? QString() : rtrim(was.toString())); break;
        case Form::Whole: equal = wholeOf(now) == wholeOf(was); break;
        case Form::Number: {
            // To the places the column keeps (two for a real), or more when the value read
            // has more: a value stored with more places than its column keeps reads as its
            // rounding, and a value read as a whole number is no rounding of another.
            const Decimal d = was.metaType() == QMetaType::fromType<Decimal>() ? was.value<Decimal>() : decimalOf(was);
            // In a decimal column of two places, 12.346 stored and 12.35 read are equal, as both
            // are 12.35 at two places. A value read as 12 while 12.30 is stored differs, because
            // the comparison is made at two places and not at none.
            equal = decimalOf(now, std::max(d.scale(), c.type == ColumnType::Decimal ? c.scale : 2)) == d;
            break;
        }
        case Form::Stored:
            // The stored value goes through the program's form and back, so that both sides have
            // been through the same toDb() conversion before they are compared.
            equal = m_db.dialect().toDb(c, m_db.dialect().fromDb(c, now)) == m_db.dialect().toDb(c, was);
            break;
        }
        // One column that differs settles it: `same` stays false, and `gone` as well, since the
        // row was found.
        if (!equal)
            return {};
    }
    *same = true;
    return {};
}

// Runs one of the two statements with its values bound by position through the engine's
// client library; `affected` gets the rows it changed.
Status RowUpdate::run(bool checked, const QVariantList &binds, long long *affected)
{
    *affected = 0;
    const QString &sql = checked ? m_checkedText : m_plainText;
    Prepared &prepared = checked ? m_checkedStatement : m_plainStatement;
    const Engine engine = m_db.engine();
    if (engine == Engine::SQLite) {
        sqlite3 *h = sqliteHandle(m_db);
        if (!h)
            return Status::error(DriverError, QStringLiteral("no SQLite connection handle"));
        // Prepared on first use and kept for the life of this object; the flag tells SQLite that
        // the statement will be used many times.
        if (!prepared.sqlite) {
            const QByteArray text = sql.toUtf8();
            const int rc = sqlite3_prepare_v3(h, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &prepared.sqlite, nullptr);
            if (rc != SQLITE_OK) {
                // The pointer is set back to null so that the next call prepares again and the
                // destructor finds nothing to finalize.
                sqlite3_finalize(prepared.sqlite);
                prepared.sqlite = nullptr;
                return driverFailure(engine, QString::fromUtf8(sqlite3_errmsg(h)), QString::number(sqlite3_extended_errcode(h)), sql);
            }
        }
        sqlite3_stmt *stmt = prepared.sqlite;
        int rc = SQLITE_OK;
        for (qsizetype i = 0; i < binds.size() && rc == SQLITE_OK; ++i) {
            const QVariant &v = binds[i];
            const int place = int(i) + 1;
            const int type = v.metaType().id();
            // NULL is tested first, since a null text or byte string would otherwise be bound as a
            // value of its type.
            if (isNullValue(v)) {
                rc = sqlite3_bind_null(stmt, place);
            } else if (isWholeType(type)) {
                rc = sqlite3_bind_int64(stmt, place, v.toLongLong());
            } else if (type == QMetaType::Double || type == QMetaType::Float) {
                rc = sqlite3_bind_double(stmt, place, v.toDouble());
            } else if (type == QMetaType::QByteArray) {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, place, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else {
                const QString s = v.toString();
                // The length is in bytes, two for each UTF-16 unit: "abc" is 6. SQLITE_TRANSIENT
                // makes SQLite copy the text, which is needed as the local string ends with this
                // pass of the loop.
                rc = sqlite3_bind_text16(stmt, place, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            }
        }
        // A bind that failed skips the step and falls into the error branch below with its own
        // code.
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        Status st;
        // A statement that returns no rows ends in SQLITE_DONE at its first step. The count
        // belongs to the connection's latest change, so it is read before anything else runs
        // there.
        if (rc == SQLITE_DONE)
            *affected = sqlite3_changes64(h);
        else
            st = driverFailure(engine, QString::fromUtf8(sqlite3_errmsg(h)), QString::number(sqlite3_extended_errcode(h)), sql);
        // Comes after the error text is read. The reset ends the run so the statement can be bound
        // again, and clearing the bindings lets go of the copied values.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return st;
    }
    if (engine == Engine::PostgreSQL) {
        PGconn *conn = serverHandle(m_db);
        if (!conn)
            return Status::error(DriverError, QStringLiteral("no PostgreSQL connection handle"));
        // Every value goes as text.
        std::vector<QByteArray> texts(size_t(binds.size()));
        // A pointer left null is how libpq is told of a NULL. The others point into `texts`, which
        // has its full size from the start, so no element moves while they are in use.
        std::vector<const char *> values(size_t(binds.size()), nullptr);
        for (qsizetype i = 0; i < binds.size(); ++i) {
            bool refused = false;
            if (!serverText(binds[i], &texts[size_t(i)], &refused))
                continue;
            if (refused)
                return Status::error(DriverError, QStringLiteral("a bound text holds a NUL character"));
            values[size_t(i)] = texts[size_t(i)].constData();
        }
        if (prepared.server.isEmpty()) {
            // Names of prepared statements are shared by the whole session, so each gets a number
            // from a counter common to all RowUpdate objects.
            static QAtomicInt counter;
            const QByteArray name = QByteArrayLiteral("ogris_put_") + QByteArray::number(counter.fetchAndAddRelaxed(1));
            PGresult *r = PQprepare(conn, name.constData(), numberedPlaces(sql).constData(), int(binds.size()), nullptr);
            Status st;
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                st = driverFailure(engine, QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                                   QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)), sql);
            PQclear(r);
            if (!st.ok())
                return st;
            // Kept only after the server accepted the statement; after a failure the name stays
            // empty and the next call prepares anew.
            prepared.server = name;
        }
        PGresult *r = PQexecPrepared(conn, prepared.server.constData(), int(binds.size()), values.data(), nullptr, nullptr, 0);
        Status st;
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            *affected = QByteArray(PQcmdTuples(r)).toLongLong();
        else
            st = driverFailure(engine, QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                               QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)), sql);
        PQclear(r);
        return st;
    }
    // Any other engine goes through the Database's own repeated execution, with the same text and
    // binds.
    int changed = 0;
    const Status st = m_db.execRepeated(sql, binds, &changed);
    *affected = changed;
    return st;
}

QString RowUpdate::manyText() const
{
    // unnest(CAST(? AS T1[]), ...) WITH ORDINALITY AS v(p1, ..., n): a row of the arrays'
    // elements for each row written, numbered from 1; the statement answers the numbers of
    // the rows it changed.
    const Dialect &d = m_db.dialect();
    QStringList arrays, names, sets, where;
    int at = 0;
    // Adds one array parameter and answers the name of its element. Calls must come in the order
    // set, key, checked, because writeMany() fills its arrays in that order and p1, p2 and so on
    // are matched by position.
    const auto place = [&](const QString &type) {
        arrays << QStringLiteral("CAST(? AS %1[])").arg(type);
        names << QStringLiteral("p%1").arg(++at);
        return QStringLiteral("v.p%1").arg(at);
    };
    for (const Part &p : m_set) {
        const Column &c = m_table->columns[p.column];
        sets << c.dbName + QStringLiteral(" = ") + place(d.boundType(c));
    }
    for (const Part &p : m_key) {
        const Column &c = m_table->columns[p.column];
        where << QStringLiteral("t.%1 = %2").arg(c.dbName, place(d.boundType(c)));
    }
    for (const Part &p : m_checked) {
        const Column &c = m_table->columns[p.column];
        switch (p.form) {
        case Form::Text: where << QStringLiteral("COALESCE(RTRIM(t.%1), '') = %2").arg(c.dbName, place(QStringLiteral("TEXT"))); break;
        case Form::Whole: where << QStringLiteral("COALESCE(t.%1, 0) = %2").arg(c.dbName, place(QStringLiteral("BIGINT"))); break;
        case Form::Number: where << QStringLiteral("COALESCE(t.%1, 0) = %2").arg(c.dbName, place(QStringLiteral("NUMERIC"))); break;
        // Unlike a plain equals sign, this holds when both sides are NULL, so an empty column read
        // as NULL still matches.
        case Form::Stored: where << QStringLiteral("t.%1 IS NOT DISTINCT FROM %2").arg(c.dbName, place(d.boundType(c))); break;
        }
    }
    // An insert needs no row numbers: it has no conditions, and the elements go into the listed
    // columns by position.
    if (m_insert) {
        QStringList columns;
        for (const Part &p : m_set)
            columns << m_table->columns[p.column].dbName;
        return QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM unnest(%3)")
            .arg(m_table->qualifiedName(), columns.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")));
    }
    // WITH ORDINALITY puts its number after the columns of the arrays, so its name has to be the
    // last.
    names << QStringLiteral("n");
    return QStringLiteral("UPDATE %1 AS t SET %2 FROM unnest(%3) WITH ORDINALITY AS v(%4) WHERE %5 RETURNING v.n")
        .arg(m_table->qualifiedName(), sets.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")),
             names.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
}

// Tells whether writeMany() can do anything here: on PostgreSQL, with no blob among the columns
// used. Otherwise the caller writes row by row.
bool RowUpdate::writesMany() const
{
    if (!m_status.ok() || m_db.engine() != Engine::PostgreSQL)
        return false;
    for (const std::vector<Part> *parts : {&m_set, &m_key, &m_checked})
        for (const Part &p : *parts)
            if (m_table->columns[p.column].type == ColumnType::Blob)
                return false;
    return true;
}

// Writes rows whose values are laid out as for write(). An ok status with a row left false means
// it was not written here, be it changed, gone, a repeated key or a table that writesMany()
// refuses; write() then finds out which. After a failure, rows marked by earlier statements of the
// same call stay marked.
Status RowUpdate::writeMany(const std::vector<QVariantList> &rows, std::vector<bool> *written)
{
    written->assign(rows.size(), false);
    if (!m_status.ok())
        return m_status;
    if (rows.empty() || !writesMany())
        return {};
    PGconn *conn = serverHandle(m_db);
    if (!conn)
        return Status::error(DriverError, QStringLiteral("no PostgreSQL connection handle"));
    const QString sql = manyText();
    const size_t width = m_set.size() + m_key.size() + m_checked.size();
    // One parameter for each column, whatever the number of rows, so a single prepared statement
    // serves full and partly filled batches alike.
    if (m_manyStatement.server.isEmpty()) {
        static QAtomicInt counter;
        const QByteArray name = QByteArrayLiteral("ogris_many_") + QByteArray::number(counter.fetchAndAddRelaxed(1));
        PGresult *r = PQprepare(conn, name.constData(), numberedPlaces(sql).constData(), int(width), nullptr);
        Status st;
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            st = driverFailure(Engine::PostgreSQL, QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                               QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)), sql);
        PQclear(r);
        if (!st.ok())
            return st;
        m_manyStatement.server = name;
    }

    // One array for each column, not for each row: the rows (1, a) and (2, NULL) become {"1","2"}
    // and {"a",NULL}. All arrays must grow together, since elements at the same position make up a
    // row.
    std::vector<QByteArray> arrays(width, QByteArrayLiteral("{"));
    std::vector<size_t> sent; // the rows of the statement being built, by their number in it
    sent.reserve(manyPerStatement);
    // Closes the arrays, runs the statement, marks the rows written and empties the arrays for the
    // next batch. Nothing collected is no error.
    const auto send = [&]() -> Status {
        if (sent.empty())
            return {};
        std::vector<const char *> values(width);
        for (size_t i = 0; i < width; ++i) {
            arrays[i] += '}';
            values[i] = arrays[i].constData();
        }
        PGresult *r = PQexecPrepared(conn, m_manyStatement.server.constData(), int(width), values.data(), nullptr, nullptr, 0);
        Status st;
        // An insert answers no rows, and it either puts in the whole batch or fails, so all rows
        // sent are marked.
        if (m_insert && PQresultStatus(r) == PGRES_COMMAND_OK) {
            for (size_t row : sent)
                (*written)[row] = true;
        } else if (!m_insert && PQresultStatus(r) == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r); ++i) {
                const qlonglong n = QByteArray(PQgetvalue(r, i, 0)).toLongLong();
                // The server numbers rows from 1 within the statement, and `sent` leads back to
                // the caller's index. If rows 0 and 2 were sent and row 1 was skipped, the number
                // 2 stands for row 2.
                if (n >= 1 && size_t(n) <= sent.size())
                    (*written)[sent[size_t(n - 1)]] = true;
            }
        } else {
            st = driverFailure(Engine::PostgreSQL, QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                               QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)), sql);
        }
        PQclear(r);
        for (QByteArray &a : arrays)
            a = QByteArrayLiteral("{");
        sent.clear();
        return st;
    };

    // The keys of the rows sent: a row with the key of an earlier one is left to write(),
    // after it.
    QSet<QByteArray> keys;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QVariantList &values = rows[r];
        if (size_t(values.size()) != width)
            return Status::error(DriverError, QStringLiteral("%1: %2 values for %3 places").arg(m_table->qualifiedName()).arg(values.size()).arg(width));
        QByteArray key;
        for (size_t i = 0; i < m_key.size(); ++i) {
            QByteArray text;
            bool nul = false;
            // The leading plus or minus keeps a NULL apart from any text, and the separator closes
            // each part, so that the key parts "a", "bc" and "ab", "c" do not run together into
            // the same bytes.
            key += serverText(bound(m_key[i], values[qsizetype(m_set.size() + i)], false), &text, &nul) ? '+' + text : QByteArray("-");
            key += '\x1f';
        }
        if (!m_insert) {
            // An UPDATE joined to two rows for the same target applies just one of them, and which
            // one is not defined. The set covers the whole call, not one batch, so later rows with
            // that key are skipped too.
            if (keys.contains(key))
                continue;
            keys.insert(key);
        }
        bool refused = false;
        size_t at = 0;
        // `at` runs on through all three lists and serves as index of both the row's value and its
        // array, which keeps them in step with the parameters of manyText().
        const auto append = [&](const std::vector<Part> &parts, bool asRead) {
            for (const Part &p : parts) {
                appendElement(&arrays[at], bound(p, values[qsizetype(at)], asRead), &refused);
                ++at;
            }
        };
        append(m_set, false);
        append(m_key, false);
        append(m_checked, true);
        if (refused)
            return Status::error(DriverError, QStringLiteral("a bound text holds a NUL character"));
        sent.push_back(r);
        if (sent.size() == size_t(manyPerStatement)) {
            if (const Status st = send(); !st.ok())
                return st;
        }
    }
    // Sends the last batch, which may be partly filled or empty.
    return send();
}

} // namespace ogris::db
