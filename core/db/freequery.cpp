#include "db/freequery.h"
#include "db/faults.h"
#include "db/freequerylogin.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace ogris::db {

namespace {

// Where the text goes on after a comment that starts at `i` ("--" to the end of the line,
// "/* ... */"): `i` itself when none starts there, -1 for a "/*" never closed.
qsizetype pastComment(const QString &text, qsizetype i)
{
    const qsizetype n = text.size();
    if (i + 1 >= n)
        return i;
    if (text.at(i) == u'-' && text.at(i + 1) == u'-') {
        const qsizetype eol = text.indexOf(u'\n', i);
        return eol < 0 ? n : eol;
    }
    if (text.at(i) == u'/' && text.at(i + 1) == u'*') {
        const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
        return close < 0 ? -1 : close + 2;
    }
    return i;
}

} // namespace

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
        if (const qsizetype past = pastComment(text, i); past != i) {
            if (past < 0)
                return refuse(QStringLiteral("Kapanmamış açıklama."));
            i = past - 1;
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

// SQLite's built-in functions that only compute; any other (load_extension, functions an
// extension or the application adds) is refused.
bool computingFunction(const char *name)
{
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> s;
        for (const char *n : {"abs", "avg", "char", "coalesce", "concat", "concat_ws", "count", "cume_dist", "date", "datetime",
                              "dense_rank", "first_value", "format", "glob", "group_concat", "hex", "ifnull", "iif", "instr",
                              "julianday", "lag", "last_value", "lead", "length", "like", "likelihood", "likely", "lower", "ltrim",
                              "max", "min", "nth_value", "ntile", "nullif", "octet_length", "percent_rank", "printf", "quote",
                              "rank", "replace", "round", "row_number", "rtrim", "sign", "soundex", "strftime", "string_agg",
                              "substr", "substring", "sum", "time", "timediff", "total", "trim", "typeof", "unhex", "unicode",
                              "unistr", "unixepoch", "unlikely", "upper", "acos", "acosh", "asin", "asinh", "atan", "atan2",
                              "atanh", "ceil", "ceiling", "cos", "cosh", "degrees", "exp", "floor", "ln", "log", "log10", "log2",
                              "mod", "pi", "pow", "power", "radians", "sin", "sinh", "sqrt", "tan", "tanh", "trunc", "json",
                              "json_array", "json_array_length", "json_extract", "json_group_array", "json_group_object",
                              "json_object", "json_quote", "json_type", "json_valid", "json_each", "json_tree", "regexp"})
            s.insert(QByteArray(n));
        return s;
    }();
    return name && names.contains(QByteArray(name).toLower());
}

// Reading and computing only: every other action (writes, VACUUM's attach, ATTACH, DETACH,
// PRAGMA, transactions, schema changes) is refused before the statement is made.
int onlyReading(void *, int action, const char *, const char *arg2, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return computingFunction(arg2) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// The first word of a typed text in capitals: blanks, comments and opening parentheses
// before it skipped.
QString firstWord(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype past = pastComment(text, i);
        if (past < 0)
            return {};
        if (past != i)
            i = past;
        else if (text.at(i).isSpace() || text.at(i) == u'(')
            ++i;
        else
            break;
    }
    qsizetype end = i;
    while (end < n && text.at(end).isLetter() && text.at(end).unicode() < 128)
        ++end;
    return text.mid(i, end - i).toUpper();
}

// Whether a text starts with a command that writes, changes the schema, the session or the
// transaction, or moves data in or out (the commands of either engine that are no query).
// Such a command is refused by the read-only connection; PostgreSQL's driver prepares every
// text, and a command that cannot be prepared comes back from the server as a typing fault.
bool isNoQuery(const QString &text)
{
    static const QSet<QString> commands = [] {
        QSet<QString> s;
        for (const char *c : {"ABORT", "ALTER", "ANALYZE", "ATTACH", "BEGIN", "CALL", "CHECKPOINT", "CLOSE", "CLUSTER", "COMMENT",
                              "COMMIT", "COPY", "CREATE", "DEALLOCATE", "DECLARE", "DELETE", "DETACH", "DISCARD", "DO", "DROP",
                              "END", "EXECUTE", "FETCH", "GRANT", "IMPORT", "INSERT", "LISTEN", "LOAD", "LOCK", "MERGE", "MOVE",
                              "NOTIFY", "PRAGMA", "PREPARE", "REASSIGN", "REFRESH", "REINDEX", "RELEASE", "REPLACE", "RESET",
                              "REVOKE", "ROLLBACK", "SAVEPOINT", "SECURITY", "SET", "START", "TRUNCATE", "UNLISTEN", "UPDATE",
                              "VACUUM"})
            s.insert(QLatin1String(c));
        return s;
    }();
    return commands.contains(firstWord(text));
}

// A failed typed query: what failed in Turkish, the driver's text below.
Status failed(const Status &st, int seconds, const QString &text = {})
{
    const QString native = st.nativeCode;
    const bool typing = native == u"42601" || st.text.contains(QLatin1String("syntax error"));
    QString what;
    if (native == u"23" || native == u"25006" || native == u"42501" || native == u"8" || st.text.contains(QLatin1String("not authorized"))
        || (typing && isNoQuery(text)))
        what = QStringLiteral("Komut reddedildi: yazılan SQL komutu yalnızca okuyabilir.");
    else if (native == u"57014" || native == u"9" || st.text.contains(QLatin1String("interrupted")))
        what = QStringLiteral("Komut %1 saniyelik süre sınırında bitmedi.").arg(seconds);
    else if (typing)
        what = QStringLiteral("Komutta yazım hatası var.");
    else
        what = QStringLiteral("Veritabanı komutu çalıştıramadı.");
    return Status::error(st.code, st.text.trimmed().isEmpty() ? what : what + QLatin1Char('\n') + st.text.trimmed(), native);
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
    } else if (cfg.engine == Engine::PostgreSQL && limits.user.isEmpty()) {
        return Status::error(DriverError, QStringLiteral("Yazılan SQL komutları yalnızca okuyabilen veritabanı kullanıcısıyla çalışır "
                                                         "(%1); ayarlarda [freeQuery] kullanıcısı yok. Komut çalıştırılmadı.")
                                              .arg(readOnlyLoginName(cfg.databaseName)));
    }
    if (!limits.user.isEmpty() && cfg.engine != Engine::SQLite) {
        cfg.user = limits.user;
        cfg.password = limits.password;
    }
    // What the user typed may fail as typing does: that is this query's answer (failed()),
    // not a fault of the program's statements.
    FaultsAreAnswers typed;
    Status st;
    std::unique_ptr<Database> ro = Database::open(cfg, &st);
    if (!ro) {
        const QString who = cfg.engine == Engine::SQLite || cfg.user.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cfg.user);
        st.text = QStringLiteral("Okuma bağlantısı açılamadı%1.\n%2").arg(who, st.text.trimmed());
        return st;
    }

    Deadline deadline;
    if (cfg.engine == Engine::SQLite) {
        if (!(st = ro->exec(QStringLiteral("PRAGMA query_only = 1"))).ok())
            return failed(st, seconds);
        sqlite3 *h = sqliteHandle(ro->connection());
        if (!h)
            return Status::error(DriverError, QStringLiteral("no SQLite handle"));
        sqlite3_set_authorizer(h, onlyReading, nullptr);
        deadline.limitMs = qint64(seconds) * 1000;
        deadline.timer.start();
        sqlite3_progress_handler(h, 1000, pastDeadline, &deadline);
    } else if (cfg.engine == Engine::PostgreSQL) {
        for (const QString &s : {QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000),
                                 QStringLiteral("SET default_transaction_read_only = on"),
                                 QStringLiteral("START TRANSACTION READ ONLY")})
            if (!(st = ro->exec(s)).ok())
                return failed(st, seconds);
    }

    {
        Cursor cur = ro->query(withoutTrailingEnd(text), {}, Database::Read::Streamed);
        Record r(table);
        while ((st = cur.next(r)).ok())
            if (!each(r))
                break;
    }
    if (cfg.engine == Engine::SQLite) {
        if (sqlite3 *h = sqliteHandle(ro->connection())) {
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
            sqlite3_set_authorizer(h, nullptr, nullptr);
        }
    } else if (cfg.engine == Engine::PostgreSQL) {
        ro->exec(QStringLiteral("ROLLBACK"));
    }
    return st.ok() || st.code == NoMoreRows ? Status() : failed(st, seconds, text);
}

} // namespace ogris::db
