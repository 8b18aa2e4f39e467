#include "database.h"
#include "genericplans.h"

#include "collation.h"
#include "faults.h"
#include "privatefiles.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

namespace ogris::db {

namespace {
QAtomicInt connectionCounter;

bool isMissingTable(const QSqlError &e)
{
    const QString native = e.nativeErrorCode();
    if (native == u"42P01" || native == u"3F000") // undefined table / schema
        return true;
    const QString t = e.databaseText();
    return t.contains(u"no such table", Qt::CaseInsensitive) || t.contains(u"unknown database", Qt::CaseInsensitive)
        || t.contains(u"ORA-00942");
}

// SQLite's own statement behind an executed query, null on another engine.
sqlite3_stmt *statementOf(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0 ? *static_cast<sqlite3_stmt *const *>(h.constData()) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- Cursor

Cursor &Cursor::operator=(Cursor &&o) noexcept
{
    if (this != &o) {
        release();
        m_query = std::move(o.m_query);
        m_db = o.m_db;
        m_poolKey = std::move(o.m_poolKey);
        m_status = std::move(o.m_status);
        m_numbers = std::move(o.m_numbers);
        m_mappedFor = o.m_mappedFor;
        m_map = std::move(o.m_map);
        o.m_db = nullptr;
        o.m_mappedFor = nullptr;
    }
    return *this;
}

namespace {
// A buffered read on PostgreSQL keeps its whole answer until its statement runs again
// (finishing it frees nothing there). An answer longer than this is a long one, and only
// LongAnswersKept statements holding a long answer are kept idle at once.
constexpr int IdleAnswerRows = 500;
constexpr int LongAnswersKept = 4;

bool holdsLongAnswer(const QString &poolKey, const QSqlQuery &q)
{
    return poolKey.startsWith(u"B:") && q.size() > IdleAnswerRows;
}
} // namespace

Cursor::~Cursor() { release(); }

void Cursor::release()
{
    if (m_query && m_db && !m_poolKey.isEmpty()) {
        // A statement run again is not planned again (PostgreSQL plans a statement kept for
        // the run once it has seen a few of its uses), but what the idle statements hold
        // must not grow with a run: of those holding a long answer, only a few are kept, the
        // others let go. A buffered answer on PostgreSQL is left as it is (finishing it would
        // free nothing and hide its size).
        const bool buffered = m_db->engine() == Engine::PostgreSQL && m_poolKey.startsWith(u"B:");
        if (!buffered)
            m_query->finish();
        if (buffered && holdsLongAnswer(m_poolKey, *m_query)) {
            int kept = 0;
            for (auto it = m_db->m_idleReads.begin(); it != m_db->m_idleReads.end(); ++it)
                for (qsizetype i = it->size() - 1; i >= 0; --i)
                    if (holdsLongAnswer(it.key(), *it->at(i)) && ++kept >= LongAnswersKept) {
                        delete it->takeAt(i);
                        --kept;
                    }
        }
        auto &idle = m_db->m_idleReads[m_poolKey];
        if (idle.size() < 4) {
            idle.append(m_query.release());
            return;
        }
    }
    m_query.reset();
}

int Cursor::columnCount() const { return m_query ? m_query->record().count() : 0; }

QVector<int> Cursor::positionsOf(const QStringList &names) const
{
    const QSqlRecord r = m_query ? m_query->record() : QSqlRecord();
    QVector<int> out;
    out.reserve(names.size());
    for (const QString &n : names)
        out << r.indexOf(n);
    return out;
}

Status Cursor::next()
{
    if (!m_status.ok())
        return m_status;
    if (!m_query->next()) {
        if (m_query->lastError().isValid() && m_query->lastError().type() != QSqlError::NoError)
            m_status = m_db->translate(m_query->lastError(), m_query->lastQuery());
        else
            m_status = Status::error(NoMoreRows);
        return m_status;
    }
    if (!m_numbers.isEmpty() && numbersChecked()) {
        const QSqlQuery &q = *m_query;
        m_status = m_numbers.check([&q](int i) { return q.value(i).metaType().id() == QMetaType::QString; },
                                   [&q](int i) { return q.value(i).toString(); }, [&q] { return statementOf(q); }, m_db->schema(),
                                   q.lastQuery());
        return m_status;
    }
    return {};
}

Status Cursor::next(Record &into)
{
    const Status st = next();
    if (!st.ok())
        return st;
    const TableDef *t = into.table();
    if (!t)
        return Status::error(DriverError, QStringLiteral("record without table"));
    if (m_mappedFor != t) {
        // A statement that selects the table's columns in their own order (SELECT * of the
        // table) maps each column to its place without a search by name; a wide row would
        // otherwise cost a scan of every name for each of its columns.
        const QSqlRecord r = m_query->record();
        m_map.resize(t->columns.size());
        for (int i = 0; i < t->columns.size(); ++i)
            m_map[i] = i < r.count() && r.fieldName(i).compare(t->columns[i].dbName, Qt::CaseInsensitive) == 0
                           ? i
                           : r.indexOf(t->columns[i].dbName);
        m_mappedFor = t;
    }
    const Dialect &d = m_db->dialect();
    // The values as read are released first, so the row is filled without a copy.
    into.forgetValuesAsRead();
    bool whole = true;
    const QVector<QVariant> &held = std::as_const(into).values();
    for (int i = 0; i < t->columns.size(); ++i) {
        const int p = m_map[i];
        whole = whole && p >= 0;
        if (p >= 0)
            into.set(i, d.fromDb(t->columns[i], m_query->value(p)));
        else if (i < held.size() && held[i].isValid())
            into.set(i, QVariant()); // a column the statement does not read holds no value
    }
    // Only a whole row tells what a later write must still find.
    if (whole)
        into.markAsRead();
    return {};
}

// ---------------------------------------------------------------- Database

Database::Database(const ConnectionConfig &cfg, std::shared_ptr<const Schema> schema)
    : m_cfg(cfg), m_schema(std::move(schema)), m_dialect(cfg.engine)
{
    m_connName = QStringLiteral("ogris-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

Database::~Database()
{
    qDeleteAll(m_statements);
    m_statements.clear();
    for (auto &idle : m_idleReads)
        qDeleteAll(idle);
    m_idleReads.clear();
    {
        QSqlDatabase c = QSqlDatabase::database(m_connName, false);
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(m_connName);
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(m_connName, false); }

std::unique_ptr<Database> Database::open(const ConnectionConfig &cfg, Status *status, std::shared_ptr<const Schema> schema)
{
    std::unique_ptr<Database> db(new Database(cfg, std::move(schema)));
    const Status st = db->connect();
    if (status)
        *status = st;
    if (!st.ok())
        return nullptr;
    return db;
}

Status Database::connect()
{
    QSqlDatabase c;
    switch (m_cfg.engine) {
    case Engine::SQLite: {
        // The folder and the three files are made the user's alone before SQLite opens
        // them; its journal and WAL files take the mode of their database file.
        QString error;
        if (!makePrivateFolder(m_cfg.sqliteFolder, &error))
            return Status::error(DriverError, error);
        for (const char *file : {"main", "ogr", "personel"})
            if (!makePrivateFile(QDir(m_cfg.sqliteFolder).filePath(QString::fromLatin1(file) + QStringLiteral(".sqlite")), &error))
                return Status::error(DriverError, error);
        c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connName);
        c.setDatabaseName(QDir(m_cfg.sqliteFolder).filePath(QStringLiteral("main.sqlite")));
        // A writer waits about a second for another workstation, then gives up.
        c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000") + (m_cfg.options.isEmpty() ? QString() : QLatin1Char(';') + m_cfg.options));
        break;
    }
    case Engine::PostgreSQL:
    case Engine::Odbc:
        c = QSqlDatabase::addDatabase(m_cfg.engine == Engine::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QODBC"), m_connName);
        if (m_cfg.engine == Engine::PostgreSQL) {
            c.setHostName(m_cfg.host);
            c.setPort(m_cfg.port);
        }
        c.setDatabaseName(m_cfg.databaseName);
        c.setUserName(m_cfg.user);
        c.setPassword(m_cfg.password);
        if (!m_cfg.options.isEmpty())
            c.setConnectOptions(m_cfg.options);
        break;
    }
    if (!c.isValid())
        return Status::error(DriverError, QStringLiteral("database driver not available"));
    if (!c.open())
        return translate(c.lastError(), {});
    c.setNumericalPrecisionPolicy(QSql::HighPrecision);

    QStringList setup;
    switch (m_cfg.engine) {
    case Engine::SQLite:
        if (!registerTurkishCollation(c))
            return Status::error(DriverError, QStringLiteral("the Turkish collation cannot be registered on SQLite"));
        for (const char *s : {"ogr", "personel"}) {
            const QString file = QDir(m_cfg.sqliteFolder).filePath(QString::fromLatin1(s) + QStringLiteral(".sqlite"));
            QSqlQuery q(c);
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QString::fromLatin1(s)));
            q.addBindValue(file);
            if (!q.exec())
                return translate(q.lastError(), q.lastQuery());
            setup << QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(QString::fromLatin1(s));
        }
        break;
    case Engine::PostgreSQL:
        setup << QStringLiteral("SET search_path TO ogr, personel, public")
              << QStringLiteral("SET lock_timeout = 1000")
              << QStringLiteral("SET client_encoding TO 'UTF8'");
        break;
    case Engine::Odbc:
        break;
    }
    for (const QString &s : setup) {
        QSqlQuery q(c);
        if (!q.exec(s))
            return translate(q.lastError(), s);
    }
    return {};
}

Status Database::translate(const QSqlError &e, const QString &sql) const
{
    if (!e.isValid() || e.type() == QSqlError::NoError)
        return {};
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    Status st = Status::error(isMissingTable(e) ? TableNotFound : DriverError, text, e.nativeErrorCode());
    noteStatementFault(st, engine(), sql);
    return st;
}

QString Database::text(const QString &sql) const
{
    return engine() == Engine::Odbc ? withoutTurkishCollation(sql) : sql;
}

QSqlQuery &Database::prepared(const QString &sql, Status *st)
{
    QSqlQuery *q = m_statements.value(sql);
    if (!q) {
        q = new QSqlQuery(connection());
        q->setForwardOnly(true);
        if (!q->prepare(text(sql))) {
            *st = translate(q->lastError(), sql);
            delete q;
            static QSqlQuery dummy;
            return dummy;
        }
        m_statements.insert(sql, q);
    }
    *st = {};
    return *q;
}

Status Database::exec(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (binds.isEmpty()) {
        if (!q.exec(text(sql)))
            return translate(q.lastError(), sql);
        return {};
    }
    if (!q.prepare(text(sql)))
        return translate(q.lastError(), sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        return translate(q.lastError(), sql);
    return {};
}

Cursor Database::query(const QString &sql, const QVariantList &binds, Read read) const
{
    Cursor c;
    c.m_db = this;
    // A forward-only read on PostgreSQL streams the rows, and no other statement may run on
    // the connection until the last one has come.
    const bool forwardOnly = engine() != Engine::PostgreSQL || read == Read::Streamed;
    c.m_poolKey = (forwardOnly ? QStringLiteral("F:") : QStringLiteral("B:")) + sql;
    QList<QSqlQuery *> &idle = m_idleReads[c.m_poolKey];
    if (!idle.isEmpty()) {
        c.m_query.reset(idle.takeLast());
    } else {
        c.m_query = std::make_unique<QSqlQuery>(connection());
        c.m_query->setForwardOnly(forwardOnly);
        if (!c.m_query->prepare(text(sql))) {
            c.m_status = translate(c.m_query->lastError(), sql);
            c.m_poolKey.clear(); // a statement that does not prepare is not kept
            return c;
        }
    }
    for (int i = 0; i < binds.size(); ++i)
        c.m_query->bindValue(i, binds[i]);
    if (!c.m_query->exec()) {
        c.m_status = translate(c.m_query->lastError(), sql);
        c.m_poolKey.clear();
    } else if (engine() == Engine::SQLite) {
        c.m_numbers = numberColumns(sql, statementOf(*c.m_query));
    }
    return c;
}

const NumberColumns &Database::numberColumns(const QString &sql, sqlite3_stmt *stmt) const
{
    auto found = m_numberColumns.constFind(sql);
    if (found == m_numberColumns.constEnd()) {
        // Texts that carry a count of places (a list of keys) vary: the record stays small.
        if (m_numberColumns.size() >= 4096)
            m_numberColumns.clear();
        found = m_numberColumns.insert(sql, stmt ? NumberColumns(stmt) : NumberColumns());
    }
    return *found;
}

Status Database::scalar(const QString &sql, const QVariantList &binds, QVariant *out) const
{
    Cursor c = query(sql, binds);
    const Status st = c.next();
    if (st.ok() && out)
        *out = c.value(0);
    return st;
}

Status Database::keyWhere(const TableDef &t, const Key *key, const Record &rec, QString *where, QVariantList *binds) const
{
    if (!key)
        key = t.primaryKey();
    if (!key || key->parts.isEmpty())
        return Status::error(DriverError, QStringLiteral("%1 has no key").arg(t.qualifiedName()));
    QStringList parts;
    for (const KeyPart &p : key->parts) {
        const Column &c = t.columns[p.column];
        parts << c.dbName + QStringLiteral(" = ?");
        *binds << m_dialect.toDb(c, rec.value(p.column));
    }
    *where = parts.join(QStringLiteral(" AND "));
    return {};
}

Status Database::get(Record &rec, const Key *key) const
{
    const TableDef *t = rec.table();
    if (!t)
        return Status::error(DriverError, QStringLiteral("record without table"));
    QString where;
    QVariantList binds;
    Status st = keyWhere(*t, key, rec, &where, &binds);
    if (!st.ok())
        return st;
    Cursor c = query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t->qualifiedName(), where), binds);
    st = c.next(rec);
    if (st.code == NoMoreRows)
        return Status::error(RecordNotFound);
    return st;
}

namespace {

// Whether column `i` of the table is a part of the key.
bool inKey(const Key *key, int i)
{
    if (key)
        for (const KeyPart &p : key->parts)
            if (p.column == i)
                return true;
    return false;
}

} // namespace

// The SQL text of a generic write of every column of `t` (insert, update by key) or of a
// delete by key. The checked forms write only while every column outside the key still
// holds the value it was read with.
QString Database::writeText(Write kind, const TableDef &t, const Key *key, const Dialect &dialect)
{
    QStringList where;
    if (key)
        for (const KeyPart &p : key->parts)
            where << t.columns[p.column].dbName + QStringLiteral(" = ?");
    if (kind == Write::UpdateChecked || kind == Write::RemoveChecked || kind == Write::UpdateOthersChecked)
        for (int i = 0; i < t.columns.size(); ++i)
            if (!inKey(key, i))
                where << dialect.unchanged(t.columns[i].dbName);
    switch (kind) {
    case Write::Insert: {
        QStringList names, marks;
        for (const Column &c : t.columns) {
            names << c.dbName;
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.qualifiedName(), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }
    case Write::Update:
    case Write::UpdateChecked:
    case Write::UpdateOthers:
    case Write::UpdateOthersChecked: {
        const bool others = kind == Write::UpdateOthers || kind == Write::UpdateOthersChecked;
        QStringList sets;
        for (int i = 0; i < t.columns.size(); ++i)
            if (!others || !inKey(key, i))
                sets << t.columns[i].dbName + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.qualifiedName(), sets.join(QLatin1Char(',')), where.join(QStringLiteral(" AND ")));
    }
    case Write::Remove:
    case Write::RemoveChecked:
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.qualifiedName(), where.join(QStringLiteral(" AND ")));
    }
    return {};
}

// The statement of a generic write, prepared once per table and key and kept with the
// database's other repeated statements. A table of this database's schema with one of its
// own keys is kept under a short name of its place in the schema, so a run of rows binds
// values and never builds the SQL text again; any other table or key (one that may not
// outlive the call) under its text. nullptr on failure, with the driver's error.
QSqlQuery *Database::writeStatement(Write kind, const TableDef &t, const Key *key, QSqlError *error)
{
    const qsizetype table = m_schema->tables().indexOf(&t);
    qsizetype keyIndex = -1;
    if (key)
        for (qsizetype i = 0; i < t.keys.size() && keyIndex < 0; ++i)
            if (&t.keys[i] == key)
                keyIndex = i;
    const bool own = table >= 0 && (!key || keyIndex >= 0);
    const QString name = own ? QStringLiteral("\x01%1:%2:%3").arg(int(kind)).arg(table).arg(keyIndex) : writeText(kind, t, key, m_dialect);
    if (QSqlQuery *q = m_statements.value(name))
        return q;
    auto *q = new QSqlQuery(connection());
    q->setForwardOnly(true);
    if (!q->prepare(own ? writeText(kind, t, key, m_dialect) : name)) {
        *error = q->lastError();
        delete q;
        return nullptr;
    }
    m_statements.insert(name, q);
    return q;
}

Status Database::insert(const Record &rec)
{
    const TableDef *t = rec.table();
    if (!t)
        return Status::error(DriverError, QStringLiteral("record without table"));
    QSqlError error;
    QSqlQuery *q = writeStatement(Write::Insert, *t, nullptr, &error);
    if (!q)
        return translate(error, writeText(Write::Insert, *t, nullptr, m_dialect));
    for (int i = 0; i < t->columns.size(); ++i)
        q->bindValue(i, m_dialect.toDb(t->columns[i], rec.value(i)));
    if (!q->exec())
        return translate(q->lastError(), q->lastQuery());
    return {};
}

Status Database::execRepeated(const QString &sql, const QVariantList &binds, int *affected)
{
    Status st;
    QSqlQuery &q = prepared(sql, &st);
    if (!st.ok())
        return st;
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        return translate(q.lastError(), sql);
    if (affected)
        *affected = q.numRowsAffected();
    return {};
}

Status Database::update(const Record &rec, const Key *key) { return update(rec, rec, key); }

Status Database::update(const Record &keyRec, const Record &rec, const Key *key)
{
    const TableDef *t = rec.table();
    if (!t || keyRec.table() != t)
        return Status::error(DriverError, QStringLiteral("record without table"));
    return writeByKey(*t, key, keyRec, &rec);
}

Status Database::remove(const Record &rec, const Key *key)
{
    const TableDef *t = rec.table();
    if (!t)
        return Status::error(DriverError, QStringLiteral("record without table"));
    return writeByKey(*t, key, rec, nullptr);
}

// A change (`rec` given) or deletion of the row that the key values of `keyRec` find.
// When keyRec was read whole, the row is written only while it still holds what was read:
// one statement whose WHERE carries the values as read (so a run of rows reads nothing
// more), and, when it finds no such row, a second look under the write lock that compares
// the row as the program reads it, so that a stored form the program reads the same way
// (trailing blanks, more decimal places than the column) is no change.
Status Database::writeByKey(const TableDef &t, const Key *key, const Record &keyRec, const Record *rec)
{
    if (!key)
        key = t.primaryKey();
    if (!key || key->parts.isEmpty())
        return Status::error(DriverError, QStringLiteral("%1 has no key").arg(t.qualifiedName()));
    const int n = int(t.columns.size());
    // A record whose key was changed after the read addresses another row: that write goes
    // by its key alone.
    bool checked = keyRec.valuesAsRead().size() == n;
    for (int i = 0; checked && i < key->parts.size(); ++i) {
        const Column &c = t.columns[key->parts[i].column];
        checked = m_dialect.toDb(c, keyRec.value(key->parts[i].column)) == m_dialect.toDb(c, keyRec.valuesAsRead()[key->parts[i].column]);
    }
    // A change that keeps the key (and leaves some column outside it) sets the other columns
    // alone.
    bool others = rec && key->parts.size() < n;
    for (int i = 0; others && i < key->parts.size(); ++i) {
        const Column &c = t.columns[key->parts[i].column];
        others = m_dialect.toDb(c, rec->value(key->parts[i].column)) == m_dialect.toDb(c, keyRec.value(key->parts[i].column));
    }
    const auto statement = [&](bool withCheck, Status *st) -> QSqlQuery * {
        QSqlError error;
        const Write kind = !rec    ? (withCheck ? Write::RemoveChecked : Write::Remove)
                           : others ? (withCheck ? Write::UpdateOthersChecked : Write::UpdateOthers)
                                    : (withCheck ? Write::UpdateChecked : Write::Update);
        QSqlQuery *q = writeStatement(kind, t, key, &error);
        if (!q) {
            *st = translate(error, writeText(kind, t, key, m_dialect));
            return nullptr;
        }
        int at = 0;
        if (rec)
            for (int i = 0; i < n; ++i)
                if (!others || !inKey(key, i))
                    q->bindValue(at++, m_dialect.toDb(t.columns[i], rec->value(i)));
        for (const KeyPart &p : key->parts)
            q->bindValue(at++, m_dialect.toDb(t.columns[p.column], keyRec.value(p.column)));
        if (withCheck) {
            const QVector<QVariant> &was = keyRec.valuesAsRead();
            for (int i = 0; i < n; ++i)
                if (!inKey(key, i))
                    q->bindValue(at++, m_dialect.toDb(t.columns[i], was[i]));
        }
        return q;
    };
    const auto run = [&](bool withCheck, int *affected) -> Status {
        Status st;
        QSqlQuery *q = statement(withCheck, &st);
        if (!q)
            return st;
        if (!q->exec())
            return translate(q->lastError(), q->lastQuery());
        *affected = q->numRowsAffected();
        return {};
    };
    // What is stored now is what a later write of the same records must find.
    const auto written = [&] {
        if (!rec)
            return;
        if (keyRec.hasValuesAsRead())
            keyRec.markAsRead(*rec);
        if (rec->hasValuesAsRead())
            rec->markAsRead(*rec);
    };

    int affected = 0;
    Status st = run(checked, &affected);
    if (!st.ok())
        return st;
    if (affected > 0) {
        written();
        return {};
    }
    if (!checked)
        return Status::error(RecordNotFound);

    Transaction tx(*this);
    if (!(st = tx.begin()).ok())
        return st;
    // A row changed or gone is an answer, not a failure: nothing was written, so the guard
    // ends with a commit and a caller's transaction goes on (a run passes the row over).
    if (!(st = stillAsRead(t, *key, keyRec)).ok()) {
        if (st.code == RowChanged)
            tx.commit();
        return st;
    }
    if (!(st = run(false, &affected)).ok())
        return st;
    if (affected == 0) {
        tx.commit();
        return Status::error(RowChanged, rowChangedText());
    }
    if (!(st = tx.commit()).ok())
        return st;
    written();
    return {};
}

// Reads the row again by key, locked until the transaction ends, and tells whether every
// column outside the key holds what keyRec was read with (RowChanged when not, or when the
// row is gone).
Status Database::stillAsRead(const TableDef &t, const Key &key, const Record &keyRec)
{
    QString where;
    QVariantList binds;
    Status st = keyWhere(t, &key, keyRec, &where, &binds);
    if (!st.ok())
        return st;
    Record now(&t);
    {
        Cursor c = query(QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(t.qualifiedName(), where, m_dialect.forUpdate()), binds);
        st = c.next(now);
    }
    if (st.code == NoMoreRows)
        return Status::error(RowChanged, rowChangedText());
    if (!st.ok())
        return st;
    const QVector<QVariant> &was = keyRec.valuesAsRead();
    for (int i = 0; i < t.columns.size(); ++i)
        if (!inKey(&key, i) && m_dialect.toDb(t.columns[i], now.value(i)) != m_dialect.toDb(t.columns[i], was[i]))
            return Status::error(RowChanged, rowChangedText());
    return {};
}

Status Database::lockRows(const QString &qualifiedName, const QString &where, const QVariantList &binds)
{
    if (m_depth <= 0)
        return Status::error(DriverError, QStringLiteral("lockRows outside a transaction"));
    if (m_dialect.forUpdate().isEmpty())
        return {}; // the transaction holds the write lock since it began
    Cursor c = query(QStringLiteral("SELECT 1 FROM %1 WHERE %2%3").arg(qualifiedName, where, m_dialect.forUpdate()), binds);
    Status st;
    while ((st = c.next()).ok()) {
    }
    return st.code == NoMoreRows ? Status() : st;
}

Status Database::probe(const QString &qualifiedName) const
{
    // A missing table is this caller's answer, not a fault of the statement.
    FaultsAreAnswers answer;
    // On PostgreSQL a failed statement spoils the whole transaction: inside one, the
    // probe runs under a savepoint.
    const bool guard = m_depth > 0 && engine() == Engine::PostgreSQL;
    auto *self = const_cast<Database *>(this);
    if (guard)
        self->exec(QStringLiteral("SAVEPOINT ogris_probe"));
    // A probe runs once per table (the login opens every table of its catalogue) and gives
    // no row: its statement is run and let go, not kept among the reusable reads, and its
    // answer's columns are not looked over for number columns. Kept, the login's probes
    // held a prepared statement and a column record for every table of the catalogue.
    Status st;
    {
        const QString sql = m_dialect.probeTable(qualifiedName);
        QSqlQuery q(connection());
        q.setForwardOnly(engine() != Engine::PostgreSQL);
        if (!q.exec(text(sql)))
            st = translate(q.lastError(), sql);
    }
    if (guard)
        self->exec(st.ok() ? QStringLiteral("RELEASE SAVEPOINT ogris_probe") : QStringLiteral("ROLLBACK TO SAVEPOINT ogris_probe"));
    return st;
}

Status Database::createTable(const TableDef &t)
{
    for (const QString &sql : m_dialect.createTable(t)) {
        const Status st = exec(sql);
        if (!st.ok())
            return st;
    }
    return {};
}

Status Database::createSchema()
{
    if (engine() == Engine::PostgreSQL) {
        for (const char *s : {"ogr", "personel"}) {
            const Status st = exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(QString::fromLatin1(s)));
            if (!st.ok())
                return st;
        }
    }
    Transaction tx(*this);
    Status st = tx.begin();
    if (!st.ok())
        return st;
    for (const TableDef *t : m_schema->tables()) {
        if (probe(t->qualifiedName()).ok())
            continue;
        st = createTable(*t);
        if (!st.ok()) {
            st.text = t->qualifiedName() + QStringLiteral(": ") + st.text;
            return st;
        }
    }
    return tx.commit();
}

Status Database::addMissingIndexes(QStringList *added)
{
    Transaction tx(*this);
    Status st = tx.begin();
    if (!st.ok())
        return st;
    for (const TableDef *t : m_schema->tables()) {
        if (!probe(t->qualifiedName()).ok())
            continue;
        for (const Key &k : t->keys) {
            QVariant count;
            if (!(st = scalar(m_dialect.indexCount(*t), {m_dialect.indexName(*t, k)}, &count)).ok())
                return st;
            if (count.toLongLong() > 0)
                continue;
            if (!(st = exec(m_dialect.createIndex(*t, k, true))).ok()) {
                st.text = t->qualifiedName() + QLatin1Char(' ') + k.name + QStringLiteral(": ") + st.text;
                return st;
            }
            if (added)
                *added << t->qualifiedName() + QLatin1Char(' ') + k.name;
        }
    }
    return tx.commit();
}

Status Database::serverClockText(QString *out) const
{
    QVariant v;
    const Status st = scalar(m_dialect.serverClockQuery(), {}, &v);
    if (st.ok() && out)
        *out = v.toString();
    return st;
}

Status Database::beginWrite()
{
    if (m_depth++ > 0)
        return {};
    m_failed = false;
    Status st;
    switch (engine()) {
    case Engine::SQLite:
        st = exec(QStringLiteral("BEGIN IMMEDIATE"));
        break;
    case Engine::PostgreSQL:
        st = exec(QStringLiteral("BEGIN"));
        break;
    case Engine::Odbc:
        st = connection().transaction() ? Status() : translate(connection().lastError(), QStringLiteral("BEGIN"));
        break;
    }
    if (!st.ok())
        m_depth = 0;
    return st;
}

Status Database::commitWrite()
{
    if (m_depth <= 0)
        return Status::error(DriverError, QStringLiteral("no transaction"));
    if (--m_depth > 0)
        return {};
    if (m_failed) {
        rollbackWrite();
        return Status::error(DriverError, QStringLiteral("transaction rolled back"));
    }
    Status st = engine() == Engine::Odbc ? (connection().commit() ? Status() : translate(connection().lastError(), QStringLiteral("COMMIT")))
                                         : exec(QStringLiteral("COMMIT"));
    if (!st.ok())
        exec(QStringLiteral("ROLLBACK"));
    return st;
}

void Database::rollbackWrite()
{
    if (m_depth > 1) {
        --m_depth;
        m_failed = true;
        return;
    }
    m_depth = 0;
    m_failed = false;
    if (engine() == Engine::Odbc)
        connection().rollback();
    else
        exec(QStringLiteral("ROLLBACK"));
}

// ---------------------------------------------------------------- Transaction

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

Status Transaction::begin()
{
    if (m_active)
        return {};
    const Status st = m_db.beginWrite();
    m_active = st.ok();
    return st;
}

Status Transaction::commit()
{
    if (!m_active)
        return Status::error(DriverError, QStringLiteral("no transaction"));
    m_active = false;
    return m_db.commitWrite();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollbackWrite();
}

// ---------------------------------------------------------------- GenericPlans

GenericPlans::GenericPlans(Database &db) : m_db(db)
{
    if (m_db.engine() == Engine::PostgreSQL)
        m_set = m_db.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan")).ok();
}

GenericPlans::~GenericPlans()
{
    if (m_set)
        m_db.exec(QStringLiteral("RESET plan_cache_mode"));
}

} // namespace ogris::db
