#include "db/faults.h"

#include <mutex>

namespace ogris::db {

namespace {

std::mutex listenerMutex;
FaultListener listener;

// How many FaultsAreAnswers and FaultsHeld live on this thread.
thread_local int answers = 0;
thread_local int held = 0;
thread_local int asStored = 0;

} // namespace

bool isStatementFault(Engine engine, const QString &nativeCode, const QString &text)
{
    if (engine == Engine::SQLite) {
        // SQLite reports all of these as SQLITE_ERROR: only its text tells them apart from a
        // failure of the data.
        static const char *const faults[] = {
            "no such column", "no such table", "syntax error", "no such function", "ambiguous column name",
            "has no column named", "incomplete input", "unrecognized token", "wrong number of arguments to function",
            "misuse of aggregate", "misuse of window function", "no such collation sequence", "values were supplied",
            "values for", "do not have the same number of result columns", "ORDER BY term", "GROUP BY term",
            "sub-select returns", "row value misused", "no tables specified", "no such index"};
        for (const char *f : faults)
            if (text.contains(QLatin1String(f), Qt::CaseInsensitive))
                return true;
        return false;
    }
    // SQLSTATE class 42, syntax error or access rule violation. A privilege refused is a
    // matter of rights, and an object that already exists an answer about the database.
    if (nativeCode.size() != 5 || !nativeCode.startsWith(QLatin1String("42")))
        return false;
    static const char *const outcomes[] = {"42501", "42P04", "42P06", "42P07", "42710", "42723"};
    for (const char *o : outcomes)
        if (nativeCode == QLatin1String(o))
            return false;
    return true;
}

Status::Cause causeOf(Engine engine, const QString &nativeCode, const QString &text)
{
    if (engine == Engine::SQLite) {
        // An extended code carries its primary code in the low byte: 2067 and 1555 are
        // UNIQUE and PRIMARY KEY constraints, 517 and 261 kinds of BUSY.
        bool number = false;
        const int code = nativeCode.toInt(&number);
        if (!number)
            return Status::Cause::Other;
        switch (code & 0xff) {
        case 5: // SQLITE_BUSY: the busy wait ran out
            return Status::Cause::LockWait;
        case 19: // SQLITE_CONSTRAINT: NOT NULL and CHECK too, told apart by code or text
            if (code == 2067 || code == 1555 || (code == 19 && text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)))
                return Status::Cause::DuplicateKey;
            return Status::Cause::Other;
        default:
            return Status::Cause::Other;
        }
    }
    if (nativeCode == QLatin1String("23505"))
        return Status::Cause::DuplicateKey;
    if (nativeCode == QLatin1String("55P03"))
        return Status::Cause::LockWait;
    return Status::Cause::Other;
}

FaultListener setFaultListener(FaultListener l)
{
    std::lock_guard lock(listenerMutex);
    std::swap(listener, l);
    return l;
}

void noteStatementFault(Status &st, Engine engine, const QString &sql)
{
    if (!st.ok())
        st.cause = causeOf(engine, st.nativeCode, st.text);
    if (st.ok() || answers > 0 || !isStatementFault(engine, st.nativeCode, st.text))
        return;
    st.fault = true;
    if (held == 0)
        tellStatementFault(st, sql);
}

void tellStatementFault(Status &st, const QString &sql)
{
    if (!(st.fault || st.notANumber()) || st.shown)
        return;
    FaultListener l;
    {
        std::lock_guard lock(listenerMutex);
        l = listener;
    }
    if (l)
        st.shown = l(sql, st);
}

bool storedNumber(QStringView text, Decimal *out)
{
    // Every number of a long read that SQLite hands over as a text passes here: the blanks
    // are skipped without a copy.
    QStringView t = text;
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    Decimal d;
    bool ok = true;
    if (!t.isEmpty()) {
        if (t.contains(u','))
            return false;
        d = Decimal::fromString(t, &ok);
    }
    if (ok && out)
        *out = d;
    return ok;
}

Status notANumber(const QString &table, const QString &column, const QString &value, const QString &key, const QString &sql)
{
    QString where;
    if (!table.isEmpty())
        where = QStringLiteral("%1 tablosu").arg(table);
    if (!column.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("%1 sütunu").arg(column);
    if (where.isEmpty())
        where = QStringLiteral("Okunan değer");
    if (!key.isEmpty())
        where += QStringLiteral(" (%1)").arg(key);
    Status st = Status::error(DriverError, QStringLiteral("%1: \"%2\" bir sayı değil").arg(where, value));
    st.cause = Status::Cause::NotANumber;
    if (held == 0 && numbersChecked())
        tellStatementFault(st, sql);
    return st;
}

bool numbersChecked() { return answers == 0 && asStored == 0; }

ValuesAsStored::ValuesAsStored() { ++asStored; }
ValuesAsStored::~ValuesAsStored() { --asStored; }

FaultsAreAnswers::FaultsAreAnswers() { ++answers; }
FaultsAreAnswers::~FaultsAreAnswers() { --answers; }
FaultsHeld::FaultsHeld() { ++held; }
FaultsHeld::~FaultsHeld() { --held; }

} // namespace ogris::db
