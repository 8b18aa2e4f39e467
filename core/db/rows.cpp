#include "db/rows.h"

#include "db/database.h"
#include "db/faults.h"
#include "db/values.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace ogris::db {

namespace {

QAtomicInt batchRowsSetting = 20000;
// Batches a reader thread may hold ready: enough for the stream to run on while the caller
// reads its smaller tables or works on the rows before.
constexpr size_t aheadBatches = 8;

} // namespace

// Where the rows of an engine other than SQLite come from: each row's values as the
// connection's driver hands them over.
class Rows::Source {
public:
    virtual ~Source() = default;
    virtual Status next() = 0;
    virtual QVariant value(int i) const = 0;
    Status status;
};

namespace {

// A cursor of the caller's connection.
class CursorSource final : public Rows::Source {
public:
    CursorSource(const Database &db, const QString &sql, const QVariantList &binds) : m_cursor(db.query(sql, binds))
    {
        status = m_cursor.status();
    }
    Status next() override { return status.ok() ? status = m_cursor.next() : status; }
    QVariant value(int i) const override { return m_cursor.value(i); }

private:
    Cursor m_cursor;
};

} // namespace

QByteArray numberedPlaces(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'?') {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += ch;
    }
    return out.toUtf8();
}

namespace {

// A server-side cursor on the caller's connection inside its transaction, declared with the
// values bound by the server's own protocol (a DECLARE cannot be prepared through the
// driver), fetched a batch at a time through the driver.
class ServerCursorSource final : public Rows::Source {
public:
    ServerCursorSource(Database &db, const QString &sql, const QVariantList &binds, int batchRows) : m_db(db), m_fetch(db.connection())
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("ogris_rows_%1").arg(counter.fetchAndAddRelaxed(1));
        m_fetchText = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batchRows).arg(m_name);
        m_batchRows = batchRows;
        m_sql = sql;
        status = declare(sql, binds);
        m_declared = status.ok();
    }
    ~ServerCursorSource() override
    {
        m_fetch.finish();
        if (m_declared && (status.ok() || status.code == NoMoreRows))
            m_db.exec(QStringLiteral("CLOSE %1").arg(m_name));
    }

    Status next() override
    {
        if (!status.ok())
            return status;
        if (m_fetch.isActive() && m_fetch.next()) {
            ++m_inBatch;
            return {};
        }
        if (m_fetch.isActive() && m_inBatch < m_batchRows)
            return status = Status::error(NoMoreRows);
        if (!m_fetch.exec(m_fetchText)) {
            status = Status::error(DriverError, m_fetch.lastError().text(), m_fetch.lastError().nativeErrorCode());
            noteStatementFault(status, Engine::PostgreSQL, m_sql);
            return status;
        }
        m_inBatch = 0;
        if (!m_fetch.next())
            return status = Status::error(NoMoreRows);
        ++m_inBatch;
        return {};
    }
    QVariant value(int i) const override { return m_fetch.value(i); }

private:
    Status declare(const QString &sql, const QVariantList &binds)
    {
        const QSqlDriver *driver = m_db.connection().driver();
        const QVariant h = driver ? driver->handle() : QVariant();
        // The driver hands its libpq connection over as a `pg_conn*` (PGconn's own name).
        if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
            return Status::error(DriverError, QStringLiteral("no PostgreSQL connection handle"));
        PGconn *conn = *static_cast<PGconn *const *>(h.constData());

        // Whole numbers, reals and truth values with their types; anything else as a text
        // whose type the server takes from where it stands, as it takes a quoted literal's.
        std::vector<QByteArray> texts(size_t(binds.size()));
        std::vector<Oid> types(size_t(binds.size()), 0);
        std::vector<const char *> values(size_t(binds.size()), nullptr);
        for (qsizetype i = 0; i < binds.size(); ++i) {
            const QVariant &v = binds[i];
            if (v.isNull())
                continue;
            switch (v.metaType().id()) {
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
            case QMetaType::Short: case QMetaType::UShort:
                texts[i] = QByteArray::number(v.toLongLong());
                types[i] = 20; // int8
                break;
            case QMetaType::Double: case QMetaType::Float:
                texts[i] = QByteArray::number(v.toDouble(), 'g', 17);
                types[i] = 701; // float8
                break;
            case QMetaType::Bool:
                texts[i] = v.toBool() ? "t" : "f";
                types[i] = 16; // bool
                break;
            default:
                texts[i] = v.toString().toUtf8();
                // The protocol carries a text up to its first NUL: such a value is refused,
                // never sent cut.
                if (texts[i].contains('\0'))
                    return Status::error(DriverError, QStringLiteral("a bound text holds a NUL character"));
            }
            values[i] = texts[i].constData();
        }
        const QByteArray text = QByteArrayLiteral("DECLARE ") + m_name.toLatin1() + QByteArrayLiteral(" NO SCROLL CURSOR FOR ")
                                + numberedPlaces(sql);
        PGresult *r = PQexecParams(conn, text.constData(), int(binds.size()), types.data(), values.data(), nullptr, nullptr, 0);
        Status st;
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            st = Status::error(DriverError, QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                               QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)));
        PQclear(r);
        noteStatementFault(st, Engine::PostgreSQL, sql);
        return st;
    }

    Database &m_db;
    QSqlQuery m_fetch;
    QString m_sql;
    QString m_name;
    QString m_fetchText;
    int m_batchRows = 0;
    int m_inBatch = 0;
    bool m_declared = false;
};

// A reader thread with a connection of its own: the connection is opened on the thread when
// the read starts and closed there when the rows end, fail, or the reader is destroyed (the
// destructor tells the thread to stop and joins it). Nothing but the one query runs on it;
// the rows stream in as the server sends them and are handed over in batches of plain
// values, at most aheadBatches ahead of the caller.
class ThreadSource final : public Rows::Source {
public:
    ThreadSource(const Database &db, const QString &sql, const QVariantList &binds, int batchRows)
        : m_batchRows(batchRows), m_sql(sql)
    {
        m_reader = std::thread([this, cfg = db.config(), sql, binds] { read(cfg, sql, binds); });
    }
    ~ThreadSource() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_reader.join();
    }

    Status next() override
    {
        if (!status.ok())
            return status;
        if (m_at + m_columns < m_batch.size()) {
            m_at += m_columns;
            return {};
        }
        m_batch.clear();
        m_at = 0;
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
        if (m_ready.empty()) {
            if (m_failure.ok())
                return status = Status::error(NoMoreRows);
            // A fault of the statement is told here, on the caller's thread.
            status = m_failure;
            tellStatementFault(status, m_sql);
            return status;
        }
        m_batch = std::move(m_ready.front().values);
        m_columns = m_ready.front().columns;
        m_ready.pop_front();
        m_changed.notify_all();
        return {};
    }
    QVariant value(int i) const override { return i >= 0 && size_t(i) < m_columns ? m_batch[m_at + size_t(i)] : QVariant(); }

private:
    struct Batch {
        size_t columns = 0;
        std::vector<QVariant> values; // row after row
    };

    void read(const ConnectionConfig &cfg, const QString &sql, const QVariantList &binds)
    {
        Status st;
        {
            // Faults are told by next(), on the caller's thread.
            FaultsHeld held;
            std::unique_ptr<Database> own = Database::open(cfg, &st);
            if (own) {
                Cursor cur = own->query(sql, binds, Database::Read::Streamed);
                const size_t columns = size_t(std::max(0, cur.columnCount()));
                Batch batch{columns, {}};
                batch.values.reserve(size_t(m_batchRows) * columns);
                int rows = 0;
                for (;;) {
                    st = cur.next();
                    if (st.ok()) {
                        for (size_t i = 0; i < columns; ++i)
                            batch.values.push_back(cur.value(int(i)));
                        if (++rows < m_batchRows)
                            continue;
                    }
                    if (rows == 0)
                        break;
                    std::unique_lock lock(m_mutex);
                    m_changed.wait(lock, [this] { return m_ready.size() < aheadBatches || m_stop; });
                    if (m_stop)
                        break;
                    m_ready.push_back(std::move(batch));
                    batch = Batch{columns, {}};
                    batch.values.reserve(size_t(m_batchRows) * columns);
                    rows = 0;
                    m_changed.notify_all();
                    if (!st.ok())
                        break;
                }
                if (st.code == NoMoreRows)
                    st = {};
            }
        }
        std::lock_guard lock(m_mutex);
        m_failure = st;
        m_finished = true;
        m_changed.notify_all();
    }

    const int m_batchRows;
    const QString m_sql;
    std::vector<QVariant> m_batch;
    size_t m_columns = 0;
    size_t m_at = 0;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    bool m_stop = false;
    bool m_finished = false;
    Status m_failure;
};

} // namespace

Rows::Rows(Database &db, const QString &sql, const QVariantList &binds, Size size, int batchRows)
{
    if (db.engine() == Engine::SQLite) {
        auto own = std::make_unique<SqliteRows>(db, sql, binds);
        if (own->valid()) {
            m_sqlite = std::move(own);
            return;
        }
    }
    if (size == Size::Long && db.engine() == Engine::PostgreSQL) {
        const int batch = batchRows > 0 ? batchRows : batchRowsSetting.loadRelaxed();
        if (db.inTransaction())
            m_source = std::make_unique<ServerCursorSource>(db, sql, binds, batch);
        else
            m_source = std::make_unique<ThreadSource>(db, sql, binds, batch);
        return;
    }
    m_source = std::make_unique<CursorSource>(db, sql, binds);
}

Rows::~Rows() = default;

const Status &Rows::status() const
{
    static const Status fine;
    const Status &st = m_sqlite ? m_sqlite->status() : m_source->status;
    return st.code == NoMoreRows ? fine : st;
}

Status Rows::next() { return m_sqlite ? m_sqlite->next() : m_source->next(); }

QVariant Rows::value(int i) const { return m_source->value(i); }
// A value read as a number that holds none reads as 0, is told, and the read fails at the
// next row.
qint64 Rows::whole(int i) const
{
    const QVariant v = m_source->value(i);
    qint64 n = 0;
    if (!wholeNumberOf(v, &n))
        refuse(v);
    return n;
}
Decimal Rows::decimalAt(int i, int places) const
{
    const QVariant v = m_source->value(i);
    Decimal d;
    if (!numberOf(v, places, &d))
        refuse(v);
    return d;
}
void Rows::refuse(const QVariant &v) const
{
    if (numbersChecked() && m_source->status.ok())
        m_source->status = notANumber({}, {}, v.toString(), {}, {});
}
QString Rows::textAt(int i) const { return textOf(m_source->value(i)); }

void Rows::setBatchRows(int rows) { batchRowsSetting.storeRelaxed(std::max(1, rows)); }

} // namespace ogris::db
