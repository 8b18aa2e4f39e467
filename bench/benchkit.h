#pragma once
// What every benchmark shares. A benchmark is a list of paths, each measured as a user
// meets it: every run in a fresh process (the first use counts, nothing is warmed by an
// earlier run), the program's side ("ours") and a bare side that reads the same rows with
// plain QtSql or, where many rows are read, with DirectRows below, run in pairs, the order
// of the two alternating. Printed per path: the medians of both sides' wall time and CPU
// time (this process and, on PostgreSQL, the server's processes), the median of the pairs'
// ratios and its goal, the peak resident memory of each side (the largest of its runs, this
// process alone), what the bare side does and how many pairs were run: a path whose sides
// both take under 300 ms is run to 15 pairs at least, so that its ratio does not hang on
// the time slices a loaded machine takes from a few of them. A path over its goal is
// marked; it never stops the others, and the exit code stays 0.
//
//   BENCH [--runs N] [--only PATH,...] [--scale N] [SQLITE-FOLDER | --no-sqlite] [postgresql HOST PORT DBNAME USER]
//
// `--only` measures the named paths alone (the names of the command line, not the labels).
//
// The SQLite folder (default: the user's cache folder) and the PostgreSQL database are
// filled with the generated university when they hold no course rows, `--scale` times
// today's (1 by default; demo::createDatabase); a database that holds one is used as it is,
// so each scale needs its own. Each path also prints one tab-separated line starting with
// RESULT, which scripts/bench.sh gathers into the table at the end of `make bench`, and
// scripts/bench-growth.sh into the table of growth from one scale to the next; its last
// field is the path's growth class (growthOf below).

#include "context.h"
#include "demo/demodata.h"
#include "demo/newdatabase.h"
#include "interaction.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QTableView>
#include <QThread>
#include <QTextLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace ogris::bench {

class SilentInteraction : public Interaction {
public:
    void message(const QString &t, const QString &) override { std::fprintf(stderr, "message: %s\n", qPrintable(t)); }
    bool question(const QString &, const QString &) override { return true; }
    int runModal(QDialog *d) override { return modal ? modal(d) : 0; }
    // What a modal window does under the benchmark (fills its entries, clicks, measures).
    std::function<int(QDialog *)> modal;
};

// ------------------------------------------------------------------ time and CPU

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0; // the process's peak resident memory, filled in by the kit
};

// With OGRIS_BENCH_DIGEST set, a SHA-1 of the values a run computes, one line of fields per
// value set in the order they come, so that two builds can be shown to compute the same
// values (the time it takes is then no measurement). Unset, it does nothing.
struct ValueDigest {
    bool on = qEnvironmentVariableIsSet("OGRIS_BENCH_DIGEST");
    QCryptographicHash hash{QCryptographicHash::Sha1};

    void add(const QStringList &fields)
    {
        if (on)
            hash.addData(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
    }
    QString note() const { return on ? QStringLiteral("; digest ") + QString::fromLatin1(hash.result().toHex()) : QString(); }
};

// CPU time of this process, every thread, in milliseconds.
inline double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// CPU time of the PostgreSQL server that serves a connection: its main process, every
// process it started (backends, parallel workers) and those it has already reaped. 0 on
// SQLite, which works inside this process.
class ServerCpu {
public:
    explicit ServerCpu(db::Database &db)
    {
        if (db.engine() != db::Engine::PostgreSQL)
            return;
        QSqlQuery q(db.connection());
        if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
            stat(q.value(0).toLongLong(), &m_postmaster, nullptr);
    }
    double ms() const
    {
        if (m_postmaster <= 0)
            return 0;
        long long total = 0, ticks = 0;
        long long parent = 0;
        if (stat(m_postmaster, nullptr, &ticks))
            total += ticks;
        QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            bool number = false;
            const long long pid = it.next().section(QLatin1Char('/'), -1).toLongLong(&number);
            if (number && stat(pid, &parent, &ticks) && parent == m_postmaster)
                total += ticks;
        }
        return total * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }

private:
    // The parent and the CPU ticks (own and reaped children's) of a process.
    static bool stat(long long pid, long long *parent, long long *ticks)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray s = f.readAll();
        const qsizetype close = s.lastIndexOf(')');
        if (close < 0)
            return false;
        const QList<QByteArray> fields = s.mid(close + 2).split(' '); // from the state on
        if (fields.size() < 15)
            return false;
        if (parent)
            *parent = fields[1].toLongLong();
        if (ticks)
            *ticks = fields[11].toLongLong() + fields[12].toLongLong() + fields[13].toLongLong() + fields[14].toLongLong();
        return true;
    }
    long long m_postmaster = 0;
};

// The peak resident memory of this process so far, in MB: the high-water mark of its own
// address space (VmHWM). getrusage's max RSS is no use here: it survives exec, so that a
// run started by the parent would report the parent's peak (the generator's, after a
// university was generated) whenever that one is larger.
inline double peakRssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024.0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Wall and CPU time from start() to stop().
class Meter {
public:
    explicit Meter(const ServerCpu &server) : m_server(server) {}
    void start()
    {
        m_cpu = processCpuMs() + m_server.ms();
        m_wall.start();
    }
    Sample stop() const
    {
        const double wall = m_wall.nsecsElapsed() / 1e6;
        return {wall, processCpuMs() + m_server.ms() - m_cpu};
    }

private:
    const ServerCpu &m_server;
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// Times f() with its CPU.
template <typename F>
Sample measure(const ServerCpu &server, F f)
{
    Meter m(server);
    m.start();
    f();
    return m.stop();
}

// Reads every value of the current row of a bare query with `cols` columns.
inline void readValues(const QSqlQuery &q, int cols)
{
    for (int i = 0; i < cols; ++i)
        q.value(i);
}

// Reads every row and column of an executed bare query; answers the rows.
inline long long drain(QSqlQuery &q)
{
    long long n = 0;
    const int cols = q.record().count();
    while (q.next()) {
        readValues(q, cols);
        ++n;
    }
    return n;
}

// Runs the event loop until the screen is up to date: passes until one delivers no event
// (a repaint or a deferred fit may post the next event while it runs). What a click leaves
// to the event loop is counted with the click, never left for the next one.
inline void settle()
{
    struct Count : QObject {
        int events = 0;
        bool eventFilter(QObject *, QEvent *) override
        {
            ++events;
            return false;
        }
    } count;
    qApp->installEventFilter(&count);
    for (int pass = 0; pass < 50; ++pass) {
        count.events = 0;
        QCoreApplication::processEvents();
        if (count.events == 0)
            break;
    }
    qApp->removeEventFilter(&count);
}

// Shows a window and waits until the platform has exposed it and it is drawn, so that its
// first drawing is never counted with a later click.
inline void showDrawn(QWidget *w)
{
    w->show();
    QElapsedTimer waited;
    waited.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
}

// The values of an executed bare query, every row and column.
inline QVector<QVector<QVariant>> drainRows(QSqlQuery &q)
{
    QVector<QVector<QVariant>> rows;
    const int cols = q.record().count();
    while (q.next()) {
        QVector<QVariant> r(cols);
        for (int i = 0; i < cols; ++i)
            r[i] = q.value(i);
        rows.append(std::move(r));
    }
    return rows;
}

// The plainest list of rows: a table model over values as read, shown by a QTableView as
// Qt sets it up. Rows equal to those shown leave the view as it is, as the program's lists
// do; other rows fill it anew.
class PlainRows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || m_rows.isEmpty() ? 0 : int(m_rows.first().size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        return role == Qt::DisplayRole ? m_rows.at(i.row()).at(i.column()) : QVariant();
    }
    void setRows(QVector<QVector<QVariant>> rows)
    {
        if (rows == m_rows)
            return;
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

private:
    QVector<QVector<QVariant>> m_rows;
};

// The plain list a bare side shows its rows in: PlainRows in a QTableView as Qt sets it up,
// as large as the window's list, shown and drawn; without the row numbers Qt adds in front,
// which no list of the program shows.
struct PlainList {
    PlainRows model;
    QTableView view;
    explicit PlainList(QSize size)
    {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.resize(size);
        showDrawn(&view);
    }
    // Shows only the columns named in `shown` (the names of `record`, as read) and fits them
    // to their contents each time the list is filled anew, as the program's lists do.
    void fitToContents(const QSqlRecord &record, const QStringList &shown)
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [this, record, shown] {
            for (int c = 0; c < record.count(); ++c)
                view.setColumnHidden(c, !shown.contains(record.fieldName(c), Qt::CaseInsensitive));
            view.resizeColumnsToContents();
        });
    }
};

// A bare query as the program's reads are made on the engine: rows handed over at once on
// PostgreSQL (the program's lists read buffered there), forward only on SQLite.
inline void bareMode(QSqlQuery &q, db::Database &db) { q.setForwardOnly(db.engine() != db::Engine::PostgreSQL); }

// The bare side of a window path that shows one query's rows: `sql` prepared with `binds`,
// read with plain QtSql into a plain list as large as the window's and drawn, timed.
inline Sample bareList(db::Database &database, QSize size, const QString &sql, const QVariantList &binds, QString *note)
{
    const ServerCpu server(database);
    PlainList list(size);
    qsizetype rows = 0;
    const Sample s = measure(server, [&] {
        QSqlQuery q(database.connection());
        bareMode(q, database);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        QVector<QVector<QVariant>> read = drainRows(q);
        rows = read.size();
        list.model.setRows(std::move(read));
        settle();
    });
    *note = QStringLiteral("%1 rows").arg(rows);
    return s;
}

// The bare side's usual statement: prepares `sql` on the benchmark's connection in bareMode,
// binds `binds` in order and runs it.
inline QSqlQuery bareQuery(db::Database &database, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(database.connection());
    bareMode(q, database);
    q.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    q.exec();
    return q;
}

// The bare side's usual read: bareQuery, then every value read; answers the rows.
inline long long bareRead(db::Database &database, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q = bareQuery(database, sql, binds);
    return drain(q);
}

// The rows of one query read through the engine's own client library on the benchmark's
// connection, the most direct means it offers: SQLite's statement stepped on the
// connection's handle; on PostgreSQL the connection's libpq handle answering a row at a
// time (single-row mode), never holding the answer whole. Values by position: whole
// numbers (NULL: 0), reals and texts. `?` marks a bound whole number. One reader at a time
// on a connection: the next starts when the last is gone.
class DirectRows {
public:
    DirectRows(db::Database &database, const QString &sql, const QList<qint64> &binds)
    {
        const QVariant h = database.connection().driver()->handle();
        if (database.engine() == db::Engine::SQLite) {
            m_lite = *static_cast<sqlite3 *const *>(h.constData());
            const QByteArray text = sql.toUtf8();
            m_failed = sqlite3_prepare_v2(m_lite, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK;
            for (int i = 0; !m_failed && i < binds.size(); ++i)
                sqlite3_bind_int64(m_stmt, i + 1, binds[i]);
            return;
        }
        m_pg = *static_cast<PGconn *const *>(h.constData());
        QString numbered = sql;
        for (int i = 1, at = 0; (at = int(numbered.indexOf(QLatin1Char('?'), at))) >= 0; ++i)
            numbered.replace(at, 1, QStringLiteral("$%1").arg(i));
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        for (qint64 b : binds)
            texts.push_back(QByteArray::number(b));
        for (const QByteArray &t : texts)
            values.push_back(t.constData());
        m_failed = !PQsendQueryParams(m_pg, numbered.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)
                   || !PQsetSingleRowMode(m_pg);
    }
    ~DirectRows()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        if (m_pg) {
            PQclear(m_row);
            while (PGresult *r = PQgetResult(m_pg))
                PQclear(r);
        }
    }
    DirectRows(const DirectRows &) = delete;
    DirectRows &operator=(const DirectRows &) = delete;

    bool next()
    {
        if (m_failed)
            return false;
        if (m_stmt)
            return sqlite3_step(m_stmt) == SQLITE_ROW;
        PQclear(m_row);
        m_row = PQgetResult(m_pg);
        return m_row && PQresultStatus(m_row) == PGRES_SINGLE_TUPLE;
    }
    qint64 whole(int i) const
    {
        if (m_stmt)
            return sqlite3_column_int64(m_stmt, i);
        return std::strtoll(PQgetvalue(m_row, 0, i), nullptr, 10);
    }
    // The position of a column by its name (as the table declares it); -1 when missing.
    int column(const char *name) const
    {
        if (m_stmt) {
            for (int i = 0, n = sqlite3_column_count(m_stmt); i < n; ++i)
                if (!sqlite3_stricmp(sqlite3_column_name(m_stmt, i), name))
                    return i;
            return -1;
        }
        return m_row ? PQfnumber(m_row, name) : -1;
    }
    // Reads every value of the row as text, as a reader that keeps the whole row does;
    // answers their bytes.
    qsizetype readAll() const
    {
        qsizetype bytes = 0;
        const int n = m_stmt ? sqlite3_column_count(m_stmt) : PQnfields(m_row);
        for (int i = 0; i < n; ++i)
            bytes += text(i).size();
        return bytes;
    }
    double real(int i) const
    {
        if (m_stmt)
            return sqlite3_column_double(m_stmt, i);
        return std::strtod(PQgetvalue(m_row, 0, i), nullptr);
    }
    bool isNull(int i) const
    {
        if (m_stmt)
            return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
        return PQgetisnull(m_row, 0, i);
    }
    QByteArrayView text(int i) const
    {
        if (m_stmt)
            return {reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i)};
        return {PQgetvalue(m_row, 0, i), PQgetlength(m_row, 0, i)};
    }

private:
    sqlite3 *m_lite = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    PGconn *m_pg = nullptr;
    PGresult *m_row = nullptr;
    bool m_failed = false;
};

// Rows written set-wise by the most direct bulk means each engine offers, on the benchmark's
// connection and inside its transaction: on PostgreSQL one statement over a batch of rows
// (SetRows::Batch of them), each column's values bound as one array through libpq
// (UPDATE t SET ... FROM unnest($1::type[], ...) AS v WHERE key = v.key, or INSERT INTO t
// SELECT FROM unnest(...)), prepared once; on SQLite, which runs in this process and has no
// round trip to save, one statement prepared once and stepped per row through its own API
// (a batch of rows through a temporary table and one joined statement is slower there: the
// same rows are written twice). A row's values: the columns set (or inserted), then the
// key's. Whole numbers, reals, texts, dates (ISO), NULL. `rows()` counts the rows the
// statements changed; a failing statement is counted in `failures()` and named on stderr
// once.
class SetRows {
public:
    static constexpr int Batch = 5000;

    SetRows(db::Database &database, const QString &table, const QStringList &columns, const QStringList &keys = {})
    {
        const QVariant h = database.connection().driver()->handle();
        const QStringList all = columns + keys;
        if (database.engine() == db::Engine::SQLite) {
            m_lite = *static_cast<sqlite3 *const *>(h.constData());
            QString sql;
            if (keys.isEmpty()) {
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            } else {
                QStringList sets, where;
                for (const QString &c : columns)
                    sets << c + QStringLiteral(" = ?");
                for (const QString &k : keys)
                    where << k + QStringLiteral(" = ?");
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
            }
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(m_lite, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(sqlite3_errmsg(m_lite)));
            return;
        }
        m_pg = *static_cast<PGconn *const *>(h.constData());
        // Each column's array of the type the table declares it with.
        QStringList types;
        {
            const QString schema = table.section(QLatin1Char('.'), 0, 0).toLower(), name = table.section(QLatin1Char('.'), 1).toLower();
            for (const QString &c : all) {
                const QByteArray sql = QStringLiteral("SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a JOIN pg_class r ON r.oid = a.attrelid "
                                                      "JOIN pg_namespace n ON n.oid = r.relnamespace WHERE n.nspname = '%1' AND r.relname = '%2' "
                                                      "AND a.attname = '%3'")
                                           .arg(schema, name, c.toLower())
                                           .toUtf8();
                PGresult *r = PQexec(m_pg, sql.constData());
                types << (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QStringLiteral("text"));
                PQclear(r);
            }
        }
        QStringList arrays, names;
        for (int i = 0; i < all.size(); ++i) {
            arrays << QStringLiteral("$%1::%2[]").arg(i + 1).arg(types[i]);
            names << QStringLiteral("c%1").arg(i + 1);
        }
        const QString from = QStringLiteral("unnest(%1) AS v(%2)").arg(arrays.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
        QString sql;
        if (keys.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM %3").arg(table, columns.join(QStringLiteral(", ")), from);
        } else {
            QStringList sets, where;
            for (int i = 0; i < columns.size(); ++i)
                sets << QStringLiteral("%1 = v.c%2").arg(columns[i]).arg(i + 1);
            for (int i = 0; i < keys.size(); ++i)
                where << QStringLiteral("d.%1 = v.c%2").arg(keys[i]).arg(columns.size() + i + 1);
            sql = QStringLiteral("UPDATE %1 AS d SET %2 FROM %3 WHERE %4").arg(table, sets.join(QStringLiteral(", ")), from, where.join(QStringLiteral(" AND ")));
        }
        static int made = 0;
        m_name = "bench_setrows_" + QByteArray::number(++made);
        PGresult *r = PQprepare(m_pg, m_name.constData(), sql.toUtf8().constData(), int(all.size()), nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
        m_arrays.resize(all.size());
    }
    ~SetRows()
    {
        flush();
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        if (m_pg && !m_name.isEmpty())
            PQclear(PQexec(m_pg, ("DEALLOCATE " + m_name).constData()));
    }
    SetRows(const SetRows &) = delete;
    SetRows &operator=(const SetRows &) = delete;

    void add(const QVariantList &row)
    {
        if (m_stmt) {
            for (int i = 0; i < row.size(); ++i)
                bindLite(i + 1, row[i]);
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                m_rows += sqlite3_changes(m_lite);
            else
                fail(QString::fromUtf8(sqlite3_errmsg(m_lite)));
            sqlite3_reset(m_stmt);
            return;
        }
        if (!m_pg)
            return;
        for (int i = 0; i < row.size() && i < int(m_arrays.size()); ++i) {
            QByteArray &a = m_arrays[i];
            a += m_batched ? ',' : '{';
            arrayElement(a, row[i]);
        }
        if (++m_batched >= Batch)
            flush();
    }
    // Sends the rows gathered (PostgreSQL); the destructor does it too.
    void flush()
    {
        if (!m_pg || m_batched == 0)
            return;
        std::vector<const char *> values;
        for (QByteArray &a : m_arrays) {
            a += '}';
            values.push_back(a.constData());
        }
        PGresult *r = PQexecPrepared(m_pg, m_name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            m_rows += std::strtoll(PQcmdTuples(r), nullptr, 10);
        else
            fail(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
        for (QByteArray &a : m_arrays)
            a.clear();
        m_batched = 0;
    }
    long long rows() const { return m_rows; }
    long long failures() const { return m_failures; }

private:
    void fail(const QString &why)
    {
        if (m_failures++ == 0)
            std::fprintf(stderr, "bare statement failed: %s\n", qPrintable(why));
    }
    void bindLite(int at, const QVariant &v)
    {
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: sqlite3_bind_null(m_stmt, at); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short: sqlite3_bind_int64(m_stmt, at, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(m_stmt, at, v.toDouble()); break;
        default: {
            const QByteArray t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
            sqlite3_bind_text(m_stmt, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    // One element of an array's text form: NULL, or the value quoted.
    static void arrayElement(QByteArray &a, const QVariant &v)
    {
        if (v.isNull()) {
            a += "NULL";
            return;
        }
        QByteArray t;
        if (v.typeId() == QMetaType::Double)
            t = QByteArray::number(v.toDouble(), 'g', 17);
        else if (v.typeId() == QMetaType::QDate)
            t = v.toDate().toString(Qt::ISODate).toUtf8();
        else
            t = v.toString().toUtf8();
        a += '"';
        for (char c : std::as_const(t)) {
            if (c == '"' || c == '\\')
                a += '\\';
            a += c;
        }
        a += '"';
    }

    sqlite3 *m_lite = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    PGconn *m_pg = nullptr;
    QByteArray m_name;
    std::vector<QByteArray> m_arrays;
    int m_batched = 0;
    long long m_rows = 0, m_failures = 0;
};

// The first value of the first row of a bare read (a name looked up by its key); invalid
// when the read finds no row.
inline QVariant bareValue(db::Database &database, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q = bareQuery(database, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

// The fastest way Qt offers to draw texts on a PDF or printer page, the means the program's
// own page output has: the fonts set on the painter only when they change; a left-aligned
// single line met for the first time drawn at its baseline without a layout; a text met
// again (or one that a box aligns or wraps) shaped once per font, box width and alignment
// and drawn from then on as its glyph runs (the same glyphs at the same places as drawText
// in that box). The heap is set up for the pages' compression buffers as the program's main
// sets it (`runPaths`, for both sides). The bare side of a page path draws every text through it.
class GlyphTexts {
public:
    GlyphTexts() = default;

    // Draws `text` in `font` in `box`: aligned in it by `flags` (horizontal and vertical
    // alignment, Qt::TextWordWrap), from its top left corner when the box has no width.
    void draw(QPainter &p, const QFont &font, const QRectF &box, const QString &text, int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        const int f = setFont(p, font);
        if (text.isEmpty())
            return;
        const Key key{text, f, box.width(), flags};
        auto it = m_shaped.find(key);
        const bool plain = !(flags & (Qt::AlignHorizontal_Mask & ~Qt::AlignLeft)) && !(flags & (Qt::AlignVCenter | Qt::AlignBottom))
            && !(flags & Qt::TextWordWrap) && !m_fonts[f].underline() && plainLine(text);
        if (it == m_shaped.end() && plain) {
            m_shaped.insert(key, {}); // met once: shaped when it comes again
            p.drawText(QPointF(box.left(), box.top() + m_ascents[f]), text);
            return;
        }
        if (it == m_shaped.end() || !it->shaped)
            it = m_shaped.insert(key, shape(p, text, box.width(), flags));
        double top = box.top();
        if (flags & Qt::AlignVCenter)
            top += (box.height() - it->height) / 2;
        else if (flags & Qt::AlignBottom)
            top += box.height() - it->height;
        for (const QGlyphRun &run : it->runs)
            p.drawGlyphRun(QPointF(box.left(), top), run);
    }
    void draw(QPainter &p, const QFont &font, const QPointF &topLeft, const QString &text)
    {
        draw(p, font, QRectF(topLeft, QSizeF(0, 0)), text);
    }
    // After anything else set a font on the painter.
    void forgetFont() { m_current = -1; }

private:
    struct Key {
        QString text;
        int font;
        double width;
        int flags;
        bool operator==(const Key &o) const { return font == o.font && width == o.width && flags == o.flags && text == o.text; }
        friend size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.width, k.flags); }
    };
    struct Shaped {
        QList<QGlyphRun> runs;
        double height = 0;
        bool shaped = false;
    };
    // Sets `font` on the painter unless it holds it; answers its number.
    int setFont(QPainter &p, const QFont &font)
    {
        if (m_current >= 0 && m_fonts[m_current] == font)
            return m_current;
        int f = int(m_fonts.indexOf(font));
        p.setFont(font);
        if (f < 0) {
            f = int(m_fonts.size());
            m_fonts.append(font);
            m_ascents.append(QFontMetricsF(p.font(), p.device()).ascent());
        }
        m_current = f;
        return f;
    }
    // A line that drawText at its baseline draws as a box's layout would: no control
    // characters, tabs or breaks.
    static bool plainLine(const QString &s)
    {
        for (QChar c : s)
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                return false;
        return true;
    }
    static Shaped shape(QPainter &p, const QString &text, double width, int flags)
    {
        QTextLayout layout(text, p.font(), p.device());
        QTextOption option(Qt::Alignment::fromInt(flags & Qt::AlignHorizontal_Mask));
        option.setWrapMode(flags & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width > 0 ? width : 1e7);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        return {layout.glyphRuns(), y, true};
    }
    QHash<Key, Shaped> m_shaped;
    QList<QFont> m_fonts;
    QList<double> m_ascents;
    int m_current = -1;
};

// The first text after every text that starts with `prefix` in code point order: the
// prefix with its last character the next one (a hand-written range over a key).
inline QString nextPrefix(QString prefix)
{
    if (!prefix.isEmpty())
        prefix.back() = QChar(prefix.back().unicode() + 1);
    return prefix;
}

// The bare reads of one student's course list, as the course-and-grade windows make them,
// over the current students' tables (ogr.DERSALMA1, ogr.KIMLIK1) or the graduates'
// (ogr.MEZUNNOT1, ogr.MEZUNKIM1). Each takes the student number (KAYYIL, BIRKOD, BOLKOD,
// SIRNUM) as its binds, the results three times.
struct StudentCourseSql {
    QString courses;  // the course rows' table
    QString identity; // the identity table

    // The make-up, summer-school and single-course results of the student's course rows,
    // one branch a table tagged 1 to 3: the rows' key, the marks, the 4-point grade, the letter.
    QString results() const
    {
        auto branch = [&](int tag, const char *table, const char *marks, const char *four, const char *letter) {
            return QStringLiteral("SELECT %1, d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD, %2, x.%3, x.%4 FROM ogr.%5 x "
                                  "JOIN %6 d ON x.AKTYIL = d.AKTYIL AND x.DONEM = d.DONEM AND x.DBIRKOD = d.DBIRKOD "
                                  "AND x.DBOLKOD = d.DBOLKOD AND x.DKOD = d.DKOD AND x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD "
                                  "AND x.BOLKOD = d.BOLKOD AND x.SIRNUM = d.SIRNUM WHERE ")
                       .arg(tag)
                       .arg(QLatin1String(marks), QLatin1String(four), QLatin1String(letter), QLatin1String(table), courses)
                + key();
        };
        return branch(1, "butnot", "x.NUMBASNOT, x.BUTNOT, 0", "ENOT4", "EHARFNOT") + QStringLiteral(" UNION ALL ")
            + branch(2, "YAZ", "x.BASNOT, x.VIZE, x.FINALL", "NOT4", "HARFNOT") + QStringLiteral(" UNION ALL ")
            + branch(3, "teknot", "x.NUMBASNOT, x.TEKNOT, 0", "ENOT4", "EHARFNOT");
    }
    // The student's course rows with their term GPA row, the course's name in the term's
    // offer and the student's identity, in one join, in `order` (columns of d).
    QString lines(const QString &order) const
    {
        return QStringLiteral("SELECT d.*, g.DGANO, g.AGANO, g.MGANO, o.DERSAD, k.OGRADI, k.OGRSOY, k.KAYSEK FROM %1 d "
                              "LEFT JOIN ogr.gano g ON g.AKTYIL = d.AKTYIL AND g.DONEM = d.DONEM AND g.KAYYIL = d.KAYYIL "
                              "AND g.BIRKOD = d.BIRKOD AND g.BOLKOD = d.BOLKOD AND g.SIRNUM = d.SIRNUM "
                              "LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD "
                              "AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM "
                              "LEFT JOIN %2 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
                              "WHERE %3 ORDER BY %4")
            .arg(courses, identity, key(), order);
    }
    static QString key() { return QStringLiteral("d.KAYYIL = ? AND d.BIRKOD = ? AND d.BOLKOD = ? AND d.SIRNUM = ?"); }
};

// ------------------------------------------------------------------ large imported files

// The size of the file of lines an import passes over, and of the small file beside it: an
// import's peak memory with the one against the other shows whether it keeps what it reads.
inline constexpr qint64 LargeFileBytes = 50LL * 1000 * 1000;
inline constexpr int SmallFileLines = 10;

// Writes `line` (ending with its line end) into `folder`, repeated to LargeFileBytes into
// `name` and SmallFileLines times into "small-" + `name`; answers both paths, the large
// one first.
inline QStringList largeAndSmallFile(const QString &folder, const QString &name, const QByteArray &line)
{
    QDir().mkpath(folder);
    const QString large = QDir(folder).filePath(name), small = QDir(folder).filePath(QStringLiteral("small-") + name);
    QFile f(large);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QByteArray block = line.repeated(int(1000000 / line.size()));
    for (qint64 written = 0; written < LargeFileBytes; written += block.size())
        f.write(block);
    f.close();
    QFile g(small);
    if (!g.open(QIODevice::WriteOnly))
        return {};
    g.write(line.repeated(SmallFileLines));
    return {large, small};
}

// ------------------------------------------------------------------ paths

enum class Side { Ours, Bare };

struct Path {
    QString name;  // on the command line of a run
    QString label; // as printed
    double goal;   // ratio of the wall times
    // In the parent, once per database: values every run needs (a student number, ...).
    std::function<QStringList(db::Database &)> prepare;
    // In a fresh process: prepares what comes before the user's click (not timed), then
    // measures one side. `note` may say what was read (rows, a checksum).
    std::function<Sample(db::Database &, Side, const QStringList &params, QString *note)> run;
    // What the bare side does, in a few words, printed with the path in the final table.
    QString bare;
};

// How a path's rows follow the size of the university, and so what its growth from the
// university of scale 1 to that of scale 2 may be (`make bench-growth`).
enum class Growth {
    Unknown, // not in the table below: shown without a goal
    Fixed,   // a window, one student's document, one department or class, a file or batch of a
             // fixed size: its rows do not grow; time and peak memory at most 1.2 times
    Scaled   // a run over a unit, a department group or the university: its rows double; time at
             // most 2.1 times, peak memory at most 1.1 times
};

inline const char *growthName(Growth g) { return g == Growth::Fixed ? "fixed" : g == Growth::Scaled ? "scaled" : "-"; }

// Every path's growth class, by benchmark program and path name (the names of the command
// line). The generated university grows by sections of its departments (demo::createDatabase):
// a unit, a department group (ogr.BOLUM1's equivalence code), a course's rows and the
// university double, one department (unit and code) and the medical faculty's classes keep
// their size. A path of a new benchmark is classed here.
inline Growth growthOf(const QString &program, const QString &path)
{
    struct Classes {
        const char *program, *fixed, *scaled;
    };
    static const Classes table[] = {
        {"bench_core", "login", "read"},
        {"bench_courseforms", "newcourses adddrop regform", "webtransfer"},
        {"bench_courselists", "missing", "dersver kretop"},
        {"bench_courserel", "grid-dept grid-instr", "esd-group dersogr-group secders-group"},
        {"bench_courserows", "", "anadal yandal ydsinav"},
        {"bench_dersnot", "first again", ""},
        {"bench_diploma", "backpdf secondpdf frontpdf numbering", ""},
        {"bench_documents", "rows success honours graduates tbaslst mezders kaykont",
         "certificates honourlist gpaclass new current nationality age countsdept countsunit passrates mezlst askerquery askerfrm "
         "sorgu sorguunit resimbul kimdok kaysil"},
        {"bench_fees", "import unknown", "feelist identity kimlikdbf loanfile"},
        {"bench_gradetabs", "comparison", "gpa gpa-half letters letters-half makeupload makeupstore summerlist summersave"},
        {"bench_grading", "one", "all term"},
        {"bench_graduation", "move courses", "grades surname"},
        {"bench_intake", "other import transfer", ""},
        {"bench_medical", "list search import unknown grades", ""},
        {"bench_relgrade", "", "check run"},
        {"bench_students", "accounts", "surname department"},
        {"bench_supplement", "supplementpdf", ""},
        {"bench_transcripts", "trans karne transpdf itrans2y ibnc2 ibnc3 ingtrans karne4load", "yoksis karne4class"},
    };
    for (const Classes &c : table) {
        if (program != QLatin1String(c.program))
            continue;
        if (QString::fromLatin1(c.fixed).split(QLatin1Char(' ')).contains(path))
            return Growth::Fixed;
        if (QString::fromLatin1(c.scaled).split(QLatin1Char(' ')).contains(path))
            return Growth::Scaled;
    }
    return Growth::Unknown;
}

// Installs the program's context for a bench run: the bench's own login of every unit,
// with a status when the path needs one.
inline void installContext(Context &c, db::Database &database, const QString &statu = {})
{
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
    if (!statu.isEmpty())
        c.kul.STATU = statu;
    c.kul.BIRKODU = 0;
    Context::install(&c);
}

// Opens a window of the office as a login of status 00 without a unit: `setUp` (when
// given) sets the working values the window starts from, `open` builds and runs it; the
// window is shown and drawn, then handed to `use`.
inline void withWindow(db::Database &database, const std::function<void(Context &)> &open, const std::function<void(QDialog *)> &use,
                       const std::function<void(Context &)> &setUp = {})
{
    Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    if (setUp)
        setUp(c);
    Context::install(&c);
    auto *silent = static_cast<SilentInteraction *>(&ui());
    silent->modal = [&](QDialog *d) {
        showDrawn(d);
        use(d);
        return 0;
    };
    open(c);
    silent->modal = {};
    Context::install(nullptr);
}

namespace detail {

struct Target {
    db::ConnectionConfig cfg;
    const char *name;
    QStringList args; // the command line naming this database alone
};

inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace detail

// While it lives, the connection's statements wait up to ten minutes for a lock instead of
// the program's one second: the generator's own maintenance at the end of a university-scale
// load (VACUUM on PostgreSQL) may wait for the server's autovacuum of the tables just
// written, which gives way only after a second. The program's own lock timeout is restored
// at the end. Nothing changes on SQLite.
class PatientLocks {
public:
    explicit PatientLocks(db::Database &database) : m_db(database)
    {
        if (database.engine() != db::Engine::PostgreSQL)
            return;
        QSqlQuery q(database.connection());
        if (q.exec(QStringLiteral("SHOW lock_timeout")) && q.next())
            m_previous = q.value(0).toString();
        if (!m_previous.isEmpty())
            q.exec(QStringLiteral("SET lock_timeout = '10min'"));
    }
    ~PatientLocks()
    {
        if (m_previous.isEmpty())
            return;
        QSqlQuery q(m_db.connection());
        q.prepare(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"));
        q.addBindValue(m_previous);
        q.exec();
    }
    PatientLocks(const PatientLocks &) = delete;
    PatientLocks &operator=(const PatientLocks &) = delete;

private:
    db::Database &m_db;
    QString m_previous;
};

namespace detail {

inline bool generateIfEmpty(db::Database &database, int scale)
{
    QVariant n;
    if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &n).ok() && n.toLongLong() > 0)
        return true;
    std::printf("generating the university ...\n");
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    const PatientLocks patient(database);
    const db::Status st = demo::createDemoDatabase(database, demo::Size::Large, nullptr, scale);
    if (!st.ok()) {
        std::fprintf(stderr, "generator: %s\n", qPrintable(st.text));
        return false;
    }
    std::printf("generated in %.1f s\n", t.elapsed() / 1000.0);
    return true;
}

// One side of one path in this process; prints "SAMPLE wall cpu note".
inline int runOne(const Path &path, Side side, const QStringList &params, const Target &target)
{
    SilentInteraction silent;
    Interaction::install(&silent);
    db::Status st;
    auto database = db::Database::open(target.cfg, &st);
    if (!database) {
        std::fprintf(stderr, "%s: %s\n", target.name, qPrintable(st.text));
        return 1;
    }
    QString note;
    const Sample s = path.run(*database, side, params, &note);
    std::printf("SAMPLE %.3f %.3f %.1f %s\n", s.wallMs, s.cpuMs, peakRssMb(), qPrintable(note));
    Interaction::install(nullptr);
    // The sample is all this process was for: its database closed as the program closes
    // it (SQLite's journal folded back, the server's connection ended), it ends without
    // tearing the application down, which on a side of a few milliseconds took longer
    // than the side and its start together (the font configuration was read only then).
    database.reset();
    std::fflush(nullptr);
    std::_Exit(0);
}

inline bool spawn(const Path &path, Side side, const QStringList &params, const Target &target, Sample *out, QString *note)
{
    QStringList args{QStringLiteral("--one"), path.name, side == Side::Ours ? QStringLiteral("ours") : QStringLiteral("bare")};
    for (const QString &p : params)
        args << QStringLiteral("--param") << p;
    args += target.args;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return false;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("SAMPLE "))
            continue;
        const QList<QByteArray> f = line.mid(7).split(' ');
        if (f.size() < 3)
            return false;
        out->wallMs = f[0].toDouble();
        out->cpuMs = f[1].toDouble();
        out->peakMb = f[2].toDouble();
        *note = QString::fromUtf8(f.mid(3).join(' '));
        return true;
    }
    return false;
}

// A path whose sides both take less than this (the medians of the first `runs` pairs) is
// short: a run of a few milliseconds that loses one time slice on a loaded machine doubles,
// one of some tens of milliseconds still moves by a third and one of a hundred or two by a
// fifth or more, so that the median of a few pairs swings from one measurement to the next
// (a list of 120 ms against 90 ms read 1.4 over nine pairs and 2.05 over three). It is run
// to ShortPathPairs pairs.
inline constexpr double ShortPathMs = 300;
inline constexpr int ShortPathPairs = 15;
// A path whose sides both take longer than this in its first pair is long and steady: what
// a time slice or a cache costs it is lost in its length, and its pairs differ by a few
// per cent. It is run to LongPathPairs pairs (fewer than `runs`, never more), so that the
// letter and GPA runs over a unit and the documents of every province do not hold the
// whole bench for most of an hour.
inline constexpr double LongPathMs = 10000;
inline constexpr int LongPathPairs = 3;
// A path's verdict is the median of its pairs' ratios against its goal: the middle ratio of
// `pairs` (the two middle ones of an even count). Once more than half of the pairs planned
// lie on one side of the goal, the pairs left cannot carry that median across it, whatever
// they measure: the path is settled and stops there, with the same verdict a full run would
// give. A path near its goal runs every pair; its figure is the median of the pairs run.
inline bool settled(const QList<double> &ratios, int pairs, double goal)
{
    if (std::any_of(ratios.cbegin(), ratios.cend(), [](double r) { return r <= 0; }))
        return false; // a side measured no time: no ratio to judge by
    const qsizetype within = std::count_if(ratios.cbegin(), ratios.cend(), [goal](double r) { return r <= goal; });
    const qsizetype needed = pairs / 2 + 1;
    return within >= needed || ratios.size() - within >= needed;
}

// The writes a side rolls back leave dead rows and index entries on a server: vacuumed
// before the next side, so that every side meets the table as the first one met it and no
// autovacuum of them runs beside the next side. The indexes are always cleaned: left to
// itself the server skips them when few pages hold dead rows, the dead entries stay
// counted, and every later side would vacuum and analyse that table again. A side's
// connection is waited for first: what it counted reaches the server's statistics when it
// ends (SQLite keeps nothing). The vacuum waits for its lock as long as it takes: an
// autovacuum of the table gives way only after a second, the program's own lock timeout.
inline void vacuumDeadRows(db::Database &database)
{
    if (database.engine() != db::Engine::PostgreSQL)
        return;
    QElapsedTimer waited;
    waited.start();
    QVariant others;
    while (database
               .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
                                      "AND pid <> pg_backend_pid() AND datname = current_database()"),
                       {}, &others)
               .ok()
           && others.toLongLong() > 0 && waited.elapsed() < 10000)
        QThread::msleep(20);
    const PatientLocks patient(database);
    QStringList tables;
    db::Cursor cur = database.query(QStringLiteral("SELECT schemaname, relname FROM pg_stat_user_tables WHERE n_dead_tup > 0 "
                                                   "ORDER BY schemaname, relname"));
    while (cur.next().ok())
        tables << QStringLiteral("\"%1\".\"%2\"").arg(cur.value(0).toString(), cur.value(1).toString());
    for (const QString &t : tables)
        if (const db::Status st = database.exec(QStringLiteral("VACUUM (ANALYZE, INDEX_CLEANUP ON) ") + t); !st.ok())
            std::printf("  vacuum of %s: %s\n", qPrintable(t), qPrintable(st.text));
}

inline void runPath(const Path &path, const Target &target, db::Database &database, int runs)
{
    const QStringList params = path.prepare ? path.prepare(database) : QStringList();
    QList<double> ours, bare, ratios, oursCpu, bareCpu, oursMb, bareMb;
    QString oursNote, bareNote;
    int pairs = runs;
    // One side in a fresh process, then its rolled-back writes vacuumed.
    const auto side = [&](Side which, Sample *out, QString *note) {
        const bool ok = spawn(path, which, params, target, out, note);
        vacuumDeadRows(database);
        return ok;
    };
    for (int r = 0; r < pairs; ++r) {
        Sample o, b;
        bool ok;
        if (r % 2 == 0)
            ok = side(Side::Ours, &o, &oursNote) && side(Side::Bare, &b, &bareNote);
        else
            ok = side(Side::Bare, &b, &bareNote) && side(Side::Ours, &o, &oursNote);
        if (!ok) {
            std::printf("  %-52s failed\n", qPrintable(path.label));
            return;
        }
        ours << o.wallMs;
        bare << b.wallMs;
        oursCpu << o.cpuMs;
        bareCpu << b.cpuMs;
        oursMb << o.peakMb;
        bareMb << b.peakMb;
        ratios << (b.wallMs > 0 ? o.wallMs / b.wallMs : 0);
        if (r == 0 && o.wallMs > LongPathMs && b.wallMs > LongPathMs)
            pairs = std::min(runs, LongPathPairs);
        // Whether the path is short is known after `runs` pairs; until then it may still
        // be, and is not judged settled.
        const bool mayBeShort = median(ours) < ShortPathMs && median(bare) < ShortPathMs;
        if (r + 1 == runs && mayBeShort)
            pairs = std::max(runs, ShortPathPairs);
        if (r + 1 < pairs && (!mayBeShort || r + 1 >= runs) && settled(ratios, pairs, path.goal))
            pairs = r + 1;
    }
    const double ratio = median(ratios);
    const bool over = ratio > path.goal;
    std::printf("  %-52s %9.1f ms (cpu %8.1f)   bare %9.1f ms (cpu %8.1f)   ratio %5.2f  (goal <= %g, %d pairs)%s\n",
                qPrintable(path.label), median(ours), median(oursCpu), median(bare), median(bareCpu), ratio, path.goal, pairs,
                over ? "  OVER" : "");
    const double oursPeak = *std::max_element(oursMb.cbegin(), oursMb.cend()), barePeak = *std::max_element(bareMb.cbegin(), bareMb.cend());
    std::printf("  %-52s peak memory %.0f MB | bare %.0f MB; bare side: %s\n", "", oursPeak, barePeak, qPrintable(path.bare));
    if (!oursNote.isEmpty() || !bareNote.isEmpty())
        std::printf("  %-52s %s | bare: %s\n", "", qPrintable(oursNote), qPrintable(bareNote));
    std::printf("RESULT\t%s\t%s\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%g\t%s\t%.0f\t%.0f\t%s\t%d\t%s\n", target.name, qPrintable(path.label),
                median(ours), median(oursCpu), median(bare), median(bareCpu), ratio, path.goal, over ? "OVER" : "ok", oursPeak, barePeak,
                qPrintable(path.bare), pairs, growthName(growthOf(QCoreApplication::applicationName(), path.name)));
    std::fflush(stdout);
}

} // namespace detail

// The main function of a benchmark: parses the command line, creates the application
// (with widgets: the windows are built offscreen), and runs every path on every database.
inline int runPaths(int argc, char **argv, const QList<Path> &paths, bool widgets)
{
#ifdef __GLIBC__
    // The heap as the program's main sets it up (large page buffers of a PDF stay mapped).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
    if (widgets && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(widgets ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    QStringList args = app->arguments().mid(1);
    const char *usage = "[--runs N] [--only PATH,...] [--scale N] [SQLITE-FOLDER | --no-sqlite] [postgresql HOST PORT DBNAME USER]";

    int runs = qEnvironmentVariableIntValue("OGRIS_BENCH_RUNS");
    if (runs <= 0)
        runs = 5;
    QString one, side;
    QStringList params, only;
    bool sqlite = true;
    int scale = 1;
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == u"--scale" && i + 1 < args.size()) {
            bool ok = false;
            scale = args[i + 1].toInt(&ok);
            if (!ok || scale < 1 || scale > demo::MaxBenchmarkScale) {
                std::fprintf(stderr, "usage: %s %s (scale 1 to %d)\n", argv[0], usage, demo::MaxBenchmarkScale);
                return 2;
            }
            args.remove(i, 2);
        } else if (args[i] == u"--runs" && i + 1 < args.size()) {
            runs = args[i + 1].toInt();
            args.remove(i, 2);
        } else if (args[i] == u"--one" && i + 2 < args.size()) {
            one = args[i + 1];
            side = args[i + 2];
            args.remove(i, 3);
        } else if (args[i] == u"--param" && i + 1 < args.size()) {
            params << args[i + 1];
            args.remove(i, 2);
        } else if (args[i] == u"--only" && i + 1 < args.size()) {
            only = args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
            args.remove(i, 2);
        } else if (args[i] == u"--no-sqlite") {
            sqlite = false;
            args.remove(i);
        } else {
            ++i;
        }
    }
    QList<detail::Target> targets;
    const qsizetype at = args.indexOf(QStringLiteral("postgresql"));
    if (at >= 0) {
        if (args.size() < at + 5) {
            std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
            return 2;
        }
        db::ConnectionConfig pg;
        pg.engine = db::Engine::PostgreSQL;
        pg.host = args[at + 1];
        pg.port = args[at + 2].toInt();
        pg.databaseName = args[at + 3];
        pg.user = args[at + 4];
        targets.append({pg, "PostgreSQL", QStringList{QStringLiteral("--no-sqlite")} + args.mid(at, 5)});
        args = args.mid(0, at);
    }
    if (sqlite) {
        db::ConnectionConfig lite;
        lite.engine = db::Engine::SQLite;
        lite.sqliteFolder = QDir(!args.isEmpty() ? args[0]
                                                 : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                                       .filePath(QStringLiteral("ogris-bench/university")))
                                .absolutePath();
        targets.prepend({lite, "SQLite", QStringList{lite.sqliteFolder}});
    }

    if (!one.isEmpty()) {
        for (const Path &p : paths)
            if (p.name == one)
                return detail::runOne(p, side == u"bare" ? Side::Bare : Side::Ours, params, targets.value(0));
        std::fprintf(stderr, "no path %s\n", qPrintable(one));
        return 2;
    }

    for (const detail::Target &t : targets) {
        db::Status st;
        auto database = db::Database::open(t.cfg, &st);
        if (!database || !(st = database->createSchema()).ok() || !detail::generateIfEmpty(*database, scale)) {
            std::fprintf(stderr, "%s: %s\n", t.name, qPrintable(st.text));
            return 1;
        }
        std::printf("== %s (%d runs per side, %d for short paths, %d for paths over %.0f s, each in a fresh process; a path stops "
                    "once more than half of them lie on one side of its goal)%s\n",
                    t.name, runs, std::max(runs, detail::ShortPathPairs), std::min(runs, detail::LongPathPairs), detail::LongPathMs / 1000,
                    scale > 1 ? qPrintable(QStringLiteral(", university of scale %1").arg(scale)) : "");
        std::fflush(stdout);
        for (const Path &p : paths)
            if (only.isEmpty() || only.contains(p.name))
                detail::runPath(p, t, *database, runs);
    }
    return 0;
}

} // namespace ogris::bench
