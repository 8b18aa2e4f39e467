#include "db/freequery.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace ogris::db {

bool isSingleStatement(const QString &text, QString *why)
{
    auto refuse = [why](const QString &w) {
        if (why)
            *why = w;
        return false;
    };
    const qsizetype n = text.size();
    bool seenEnd = false; // a ";" was passed: only blanks and comments may follow
    bool any = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\'' || ch == u'"') {
            if (seenEnd)
                return refuse(QStringLiteral("Tek bir SQL komutu girilebilir."));
            const qsizetype close = text.indexOf(ch, i + 1);
            if (close < 0)
                return refuse(QStringLiteral("Kapanmamış tırnak."));
            i = close;
            any = true;
            continue;
        }
        if (ch == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            const qsizetype eol = text.indexOf(u'\n', i);
            i = eol < 0 ? n : eol;
            continue;
        }
        if (ch == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0)
                return refuse(QStringLiteral("Kapanmamış açıklama."));
            i = close + 1;
            continue;
        }
        if (ch == u';') {
            seenEnd = true;
            continue;
        }
        if (ch.isSpace())
            continue;
        if (seenEnd)
            return refuse(QStringLiteral("Tek bir SQL komutu girilebilir."));
        any = true;
    }
    if (!any)
        return refuse(QStringLiteral("SQL komutu boş."));
    return true;
}

namespace {

// The text without its trailing ";" and blanks (drivers refuse a prepared text ending in one).
QString withoutTrailingEnd(QString text)
{
    for (;;) {
        const QString t = text.trimmed();
        if (t.endsWith(u';'))
            text = t.chopped(1);
        else
            return t;
    }
}

struct Deadline {
    QElapsedTimer timer;
    qint64 limitMs = 0;
};

int pastDeadline(void *p)
{
    const auto *d = static_cast<Deadline *>(p);
    return d->timer.elapsed() > d->limitMs ? 1 : 0;
}

sqlite3 *sqliteHandle(const QSqlDatabase &c)
{
    const QVariant h = c.driver() ? c.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

} // namespace

Status runFreeQuery(const Database &db, const FreeQueryLimits &limits, const QString &text, const TableDef *table,
                    const std::function<bool(const Record &)> &each)
{
    QString why;
    if (!isSingleStatement(text, &why))
        return Status::error(DriverError, why);
    if (!table)
        return Status::error(DriverError, QStringLiteral("record without table"));

    ConnectionConfig cfg = db.config();
    const int seconds = limits.seconds > 0 ? limits.seconds : 30;
    if (cfg.engine == Engine::SQLite) {
        cfg.options = cfg.options.isEmpty() ? QStringLiteral("QSQLITE_OPEN_READONLY") : cfg.options + QStringLiteral(";QSQLITE_OPEN_READONLY");
    } else if (!limits.user.isEmpty()) {
        cfg.user = limits.user;
        cfg.password = limits.password;
    }
    Status st;
    std::unique_ptr<Database> ro = Database::open(cfg, &st);
    if (!ro)
        return st;

    Deadline deadline;
    if (cfg.engine == Engine::SQLite) {
        if (!(st = ro->exec(QStringLiteral("PRAGMA query_only = 1"))).ok())
            return st;
        sqlite3 *h = sqliteHandle(ro->connection());
        if (!h)
            return Status::error(DriverError, QStringLiteral("no SQLite handle"));
        deadline.limitMs = qint64(seconds) * 1000;
        deadline.timer.start();
        sqlite3_progress_handler(h, 1000, pastDeadline, &deadline);
    } else if (cfg.engine == Engine::PostgreSQL) {
        for (const QString &s : {QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000),
                                 QStringLiteral("SET default_transaction_read_only = on"),
                                 QStringLiteral("START TRANSACTION READ ONLY")})
            if (!(st = ro->exec(s)).ok())
                return st;
    }

    {
        Cursor cur = ro->query(withoutTrailingEnd(text), {}, Database::Read::Streamed);
        Record r(table);
        while ((st = cur.next(r)).ok())
            if (!each(r))
                break;
    }
    if (cfg.engine == Engine::SQLite) {
        if (sqlite3 *h = sqliteHandle(ro->connection()))
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
    } else if (cfg.engine == Engine::PostgreSQL) {
        ro->exec(QStringLiteral("ROLLBACK"));
    }
    return st.ok() || st.code == NoMoreRows ? Status() : st;
}

} // namespace ogris::db
