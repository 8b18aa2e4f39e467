/*
 * Steps one prepared SQLite statement row by row and converts its values by position, bypassing
 * Qt's query layer. The constructor takes the raw handle out of the Qt connection, prepares and
 * binds; next() then moves to a row and checks its number columns, and the readers work on that
 * row, so they need a next() that has just succeeded. The first failure stays in m_status and ends
 * the read: later calls of next() return it again. The readers are const yet may set m_status, so
 * a bad value found while reading a row shows only at the following next().
 */
#include "db/sqliterows.h"

#include "db/database.h"
#include "db/faults.h"
#include "db/schema.h"
#include "db/text.h"

#include <QSqlDriver>
#include <QVariant>

#include <cmath>
#include <sqlite3.h>

namespace ogris::db {

namespace {

sqlite3 *handleOf(const Database &db)
{
    if (db.engine() != Engine::SQLite)
        return nullptr;
    const QSqlDatabase c = db.connection();
    const QVariant h = c.driver() ? c.driver()->handle() : QVariant();
    // The variant holds the driver's pointer by type name, so the name is compared before the
    // cast; a driver of another kind yields null here. The pointer itself is copied out, so it
    // outlives the variant.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// The failure of the statement `sql`, a fault of the statement itself marked and told.
Status failure(sqlite3 *h, int rc, const QString &sql)
{
    // sqlite3_errmsg tells of the latest call on the connection, so this must run before another
    // call is made there. Without a handle only the general text for rc is available.
    Status st = Status::error(DriverError, QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)), QString::number(rc));
    noteStatementFault(st, Engine::SQLite, sql);
    return st;
}

// The qualified name of the table a column of the answer comes from ("ogr.KIMLIK1"), empty
// for an expression.
QString tableOf(sqlite3_stmt *stmt, int i)
{
    const char *table = sqlite3_column_table_name(stmt, i);
    if (!table)
        return {};
    const char *schema = sqlite3_column_database_name(stmt, i);
    const QString name = QString::fromUtf8(table);
    // Tables of SQLite's "main" database go by their bare name, which Schema::table also accepts.
    return !schema || qstrcmp(schema, "main") == 0 ? name : QString::fromUtf8(schema) + QLatin1Char('.') + name;
}

} // namespace

NumberColumns::NumberColumns(sqlite3_stmt *stmt)
{
    // A prefix is enough, without regard to case: "decimal(5,2)" matches DECIMAL and "INTEGER"
    // matches INT.
    const auto startsWith = [](const char *declared, const char *type) { return qstrnicmp(declared, type, qstrlen(type)) == 0; };
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char *origin = sqlite3_column_origin_name(stmt, i);
        const char *declared = sqlite3_column_decltype(stmt, i);
        if (!declared || !origin || !*origin)
            continue; // an expression: its value is checked where it is read as a number
        const bool real = startsWith(declared, "DOUBLE") || startsWith(declared, "REAL") || startsWith(declared, "FLOAT");
        if (real || startsWith(declared, "SMALLINT") || startsWith(declared, "INT") || startsWith(declared, "BIGINT")
            || startsWith(declared, "NUMERIC") || startsWith(declared, "DECIMAL"))
            m_columns.append({i, real});
    }
}

NumberColumns::Named NumberColumns::named(sqlite3_stmt *stmt, const Schema &schema, int at)
{
    Named out;
    if (!stmt)
        return out;
    // The statement's own names are set first, so a table or column the schema does not know is
    // still named in the failure.
    const QString table = tableOf(stmt, at);
    out.table = table;
    out.column = QString::fromUtf8(sqlite3_column_origin_name(stmt, at));
    const TableDef *t = schema.table(table);
    if (!t)
        return out;
    out.table = t->qualifiedName();
    if (const Column *col = t->column(out.column))
        out.column = col->name;
    // The key's places in the answer; half a key names no row.
    if (const Key *k = t->primaryKey()) {
        const int n = sqlite3_column_count(stmt);
        for (const KeyPart &p : k->parts) {
            const Column &col = t->columns[p.column];
            const QByteArray name = col.dbName.toUtf8();
            for (int j = 0; j < n; ++j) {
                const char *origin = sqlite3_column_origin_name(stmt, j);
                // The table is compared too, so in a join a column of the same name from another
                // table is not taken for the key.
                if (origin && qstricmp(origin, name.constData()) == 0 && tableOf(stmt, j) == table) {
                    out.key.append({col.name, j});
                    break;
                }
            }
        }
        if (out.key.size() != k->parts.size())
            out.key.clear();
    }
    return out;
}

bool NumberColumns::valueIsNumber(const QString &text, bool real)
{
    if (storedNumber(text))
        return true;
    if (!real)
        return false;
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Status NumberColumns::failure(const Named &n, const QString &value, const QString &key, const QString &sql)
{
    return notANumber(n.table, n.column, value, key, sql);
}

SqliteRows::SqliteRows(const Database &db, const QString &sql, const QVariantList &binds)
{
    sqlite3 *h = handleOf(db);
    if (!h)
        return;
    // Set before the prepare, so a faulty statement is still valid() and shows its failure in
    // status(). On another engine m_stmt stays null and next() answers NoMoreRows.
    m_valid = true;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        m_status = failure(h, rc, sql);
        return;
    }
    m_sql = sql;
    m_numbers = db.numberColumns(sql, m_stmt);
    m_schema = &db.schema();
    for (int i = 0; i < binds.size() && rc == SQLITE_OK; ++i) {
        const QVariant &v = binds[i];
        // SQLite numbers its parameters from 1, the list counts from 0.
        const int at = i + 1;
        // Asked before the type, since a null variant can still carry a type such as Int and would
        // be bound as 0.
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, at);
            continue;
        }
        switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, at, v.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, at, v.toDouble());
            break;
        default: {
            const QString s = v.toString();
            // The length is in bytes: 3 UTF-16 units give 6. SQLITE_TRANSIENT makes SQLite copy
            // the text, as `s` is gone before the first step.
            rc = sqlite3_bind_text16(m_stmt, at, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        m_status = failure(h, rc, sql);
}

SqliteRows::~SqliteRows()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

Status SqliteRows::next()
{
    // Also catches a value refused() on the row just left, before the statement moves on.
    if (!m_status.ok())
        return m_status;
    // Once the end was reached the statement must not be stepped again: SQLite would reset it and
    // run the query from the start.
    if (m_done || !m_stmt)
        return Status::error(NoMoreRows);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        if (m_numbers.isEmpty() || !numbersChecked())
            return {};
        m_status = m_numbers.check([this](int i) { return sqlite3_column_type(m_stmt, i) == SQLITE_TEXT; },
                                   [this](int i) { return text(i); }, [this] { return m_stmt; }, *m_schema, m_sql);
        m_done = !m_status.ok();
        return m_status;
    }
    m_done = true;
    if (rc == SQLITE_DONE)
        return Status::error(NoMoreRows);
    m_status = failure(sqlite3_db_handle(m_stmt), rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
    return m_status;
}

bool SqliteRows::isNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }

qint64 SqliteRows::int64(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, i);
    case SQLITE_NULL:
        return 0;
    default:
        // Goes through decimal() with no places, so a real 2.7 is rounded to 3 and a text that is
        // no number is refused there.
        return decimal(i, 0).toLongLong();
    }
}

Decimal SqliteRows::decimal(int i, int places) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return Decimal();
    case SQLITE_INTEGER:
        return Decimal(static_cast<long long>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: {
        // Values of a few places, as the grade tables hold them, without the general route.
        static const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        const double x = sqlite3_column_double(m_stmt, i);
        // The limits keep the index inside `scales` and the product below 1e15, which a double
        // still holds to the unit. For example 3.456 with 2 places becomes 346 units, that is
        // 3.46.
        if (places >= 0 && places <= 6 && x > -1e9 && x < 1e9)
            return Decimal::fromUnits(std::llround(x * scales[places]), places);
        return Decimal::fromDouble(x, places);
    }
    default: {
        const QString t = text(i);
        bool ok = false;
        const Decimal d = Decimal::fromString(t, &ok);
        if (ok)
            return d.rounded(places);
        // A blank text counts as 0 without a failure; other unreadable text is refused.
        return t.trimmed().isEmpty() ? Decimal() : refused(i);
    }
    }
}

Decimal SqliteRows::refused(int i) const
{
    // The first refused value is kept and later ones do not replace it. An expression has no
    // origin, so it is named by its column name in the answer.
    if (numbersChecked() && m_status.ok()) {
        const char *origin = sqlite3_column_origin_name(m_stmt, i);
        m_status = notANumber(tableOf(m_stmt, i), origin ? QString::fromUtf8(origin) : QString::fromUtf8(sqlite3_column_name(m_stmt, i)),
                              text(i), {}, m_sql);
    }
    return Decimal();
}

QString SqliteRows::text(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i)).toString();
    default: {
        // The text is fetched before its length, so that sqlite3_column_bytes counts the UTF-8
        // form just made. SQLite owns the bytes; fromUtf8 copies them.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, i));
    }
    }
}

QString SqliteRows::code(int i) const
{
    if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT)
        return rtrim(text(i));
    const unsigned char *bytes = sqlite3_column_text(m_stmt, i);
    int n = sqlite3_column_bytes(m_stmt, i);
    // A blank is one byte in UTF-8, never part of another character.
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    // The key has 8 bytes, one for the length and 7 for the text; a longer value is built anew.
    if (n > 7)
        return QString::fromUtf8(reinterpret_cast<const char *>(bytes), n);
    // The low byte is the length plus 1, so even an empty text has key 1 and never matches an
    // unused slot's 0. "AB" gives 0x424103.
    quint64 key = quint64(n) + 1;
    for (int k = 0; k < n; ++k)
        key |= quint64(bytes[k]) << (8 * (k + 1));
    // The top 8 bits of the product pick one of the 256 slots. Two values may share a slot: the
    // whole key is compared, so the later one replaces the earlier and a wrong text is never
    // returned.
    Code &slot = m_codes[(key * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.key != key) {
        slot.key = key;
        slot.text = QString::fromUtf8(reinterpret_cast<const char *>(bytes), n);
    }
    return slot.text;
}

} // namespace ogris::db
