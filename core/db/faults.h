#pragma once
// Faults of a statement itself. An unknown column or table, a syntax error or an unknown
// function is the program's own mistake, never an outcome of the data (no row, a duplicate
// key, a lock, a row changed): a caller that reads "no answer" as a blank or a zero must not
// hide it. Every place of the layer that turns a driver's error into a Status passes it
// through noteStatementFault(), which marks such a fault (Status::statementFault()) and tells
// the one listener of the process, so that the fault is heard even where the caller swallows
// the status: the program shows the user a Turkish message (installStatementFaultNotice,
// interaction.h), the tests' kit fails the running test.

#include "db/decimal.h"
#include "db/dialect.h"
#include "db/status.h"

#include <QString>
#include <functional>

namespace ogris::db {

// Whether an engine's error is a fault of the statement itself: on SQLite by its text
// ("no such column", "no such table", "syntax error", "no such function", "ambiguous column
// name", ...), on PostgreSQL and ODBC by a SQLSTATE of class 42 (42601, 42703, 42P01,
// 42883, ...), except a refused privilege (42501) and an object that already exists.
bool isStatementFault(Engine engine, const QString &nativeCode, const QString &text);

// What a failed statement's answer says of the data: a duplicate key or a lock given up
// on (Status::Cause), else Other. SQLite by its result code (primary or extended) and, for a
// plain constraint code, its text; PostgreSQL by its SQLSTATE.
Status::Cause causeOf(Engine engine, const QString &nativeCode, const QString &text);

// Hears of every statement fault with the statement's text, on the thread that ran it;
// answers whether it showed the fault to the user.
using FaultListener = std::function<bool(const QString &sql, const Status &st)>;
// Installs the listener of the process (none: faults are only marked); answers the one
// installed before, so that a scope may put it back.
FaultListener setFaultListener(FaultListener listener);

// Where a driver's error has become `st`: names its cause (causeOf), marks it when it is a
// statement fault and tells the listener (Status::shown when it showed it).
void noteStatementFault(Status &st, Engine engine, const QString &sql);
// Tells the listener of a fault marked but not told yet (a failure a reader thread held,
// handed over on the caller's thread).
void tellStatementFault(Status &st, const QString &sql);

// A value read as a number that is a text holding no number: SQLite keeps whatever another
// system stored in a number column ("412,500", "abc", "1.2.3"), PostgreSQL refuses to store
// it. It is never read as 0. A read meeting one in a number column of a table fails at that
// row (the row never reaches the caller, so nothing is decided or written from it), and a
// conversion asked to read one as a number answers 0 but tells it; either way the listener
// hears it as it hears a statement's fault (the program shows it to the user, the tests' kit
// fails the running test), unless the caller takes values as stored (ValuesAsStored) or
// failures as answers (FaultsAreAnswers).
//
// Whether a text stored in a number column is a number as the engines write one: blanks
// around it, a sign, digits and at most one point. A comma, a group separator, an exponent
// or a letter makes it none. A blank text is the column's empty value, 0.
bool storedNumber(QStringView text, Decimal *out = nullptr);
// The failure of a read that met `value` in column `column` of `table` (its qualified name,
// or empty when the value came from an expression), in the row named by `key` ("KAYYIL=2011,
// BIRKOD=2", empty when the read does not hold the row's key): Status::Cause::NotANumber,
// told to the listener with `sql` (the statement, or the table for a record).
Status notANumber(const QString &table, const QString &column, const QString &value, const QString &key, const QString &sql);
// Whether values read as numbers are checked and their faults told on this thread (no
// ValuesAsStored and no FaultsAreAnswers lives here).
bool numbersChecked();

// While one lives on this thread, a number column's value that is no number is read as it
// is stored (a text) and a conversion reads it as 0 without a word: the caller checks every
// value itself and refuses the row by its row and column (the intake of another system's
// rows, core/intake.h).
class ValuesAsStored {
public:
    ValuesAsStored();
    ~ValuesAsStored();
    ValuesAsStored(const ValuesAsStored &) = delete;
    ValuesAsStored &operator=(const ValuesAsStored &) = delete;
};

// While one lives on this thread, a failing statement is the caller's answer, not the
// program's fault, and nothing is marked or told: Database::probe asking for a table that
// may not exist, a query the user typed (runFreeQuery).
class FaultsAreAnswers {
public:
    FaultsAreAnswers();
    ~FaultsAreAnswers();
    FaultsAreAnswers(const FaultsAreAnswers &) = delete;
    FaultsAreAnswers &operator=(const FaultsAreAnswers &) = delete;
};

// While one lives on this thread, faults are marked but not told: the reader thread of
// db::Rows, whose caller tells them with tellStatementFault() when it hands the failure over.
class FaultsHeld {
public:
    FaultsHeld();
    ~FaultsHeld();
    FaultsHeld(const FaultsHeld &) = delete;
    FaultsHeld &operator=(const FaultsHeld &) = delete;
};

} // namespace ogris::db
