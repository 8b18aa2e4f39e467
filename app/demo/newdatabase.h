#pragma once
// A new database from nothing: on an empty PostgreSQL database or an empty SQLite folder,
// the schemas ogr and personel, every declared table and index, the version row and code
// lists a start needs, and the operator account with a generated password; the demo
// university on request. A database that already holds any of the program's tables is
// refused and left untouched.

#include "db/database.h"
#include "settings.h"

#include <QList>
#include <QString>

#include <functional>

namespace ogris::demo {

// A login name and the password generated for it (shown once, stored only as a hash).
struct Account {
    QString login;
    QString password;
    bool readOnlyLogin = false; // the server login of the typed queries, not a program account
};

enum class Contents {
    Empty,     // the tables, code lists and the operator account
    Demo,      // the small demo university, with the operator and the reserved account
    Benchmark  // the demo university at university scale
};

// The benchmark university's size, in multiples of today's (about 38,000 students): every
// department with a full programme runs that many sections, each a department of its own in
// the same unit and equivalence group, so that every unit, every department group and the
// university grow with it while one department keeps its size (a student number holds a
// three-digit sequence, at most 999 students of a department and entry year).
inline constexpr int MaxBenchmarkScale = 4;

// Checks that the program's tables can be created here: on PostgreSQL the role may create
// the schemas (or tables in schemas made for it), the Turkish collation exists or can be
// made, and the read-only login of the typed queries exists or the role may create it; no
// declared table exists yet. Not Ok: the text says what is in the way and
// what to do.
db::Status checkNewDatabase(db::Database &db);

// Told before each step of the build with the steps done, their total and what comes next
// (a few words in English); answers false to stop the build.
using BuildProgress = std::function<bool(int done, int total, const QString &next)>;

// Whether every declared table exists: a database made before, which --create-database
// brings up to date (the indexes added since) instead of creating.
bool holdsEveryTable(const db::Database &db);

// Creates everything in one transaction (a failure leaves nothing behind) and answers the
// handed-out accounts, the operator first (on PostgreSQL the read-only login last, when it
// was made here). Call checkNewDatabase first. A build stopped through `progress` fails
// with stoppedText() and keeps nothing. `scale` (1 to MaxBenchmarkScale) sizes a Benchmark
// university; the other contents take 1 only.
db::Status createDatabase(db::Database &db, Contents contents, QList<Account> *accounts, const BuildProgress &progress = {},
                          int scale = 1);
QString stoppedText();


// The file that keeps the accounts beside an embedded database.
inline constexpr const char *PasswordFileName = "operator-password.txt";
// Writes "<login> <password>" lines into a new or replaced file readable by its owner
// only (0600; its folder is made 0700 when missing).
db::Status keepAccounts(const QString &file, const QList<Account> &accounts);

// The line that hands an account out: "Operator login: OPERATOR  password: ...".
QString accountLine(const Account &account);

// What the documents print of the demo university where the settings leave it blank: the
// university's name in Turkish and English, its city, its rector, the head of student
// affairs and the places its campus units are named after. A run without a settings file
// runs on the demo and prints these.
void fillDemoDocuments(DocumentSettings *documents);

// True when the database holds none of the tables a start needs (the version list and the
// users): the program was pointed at a database that was never created.
bool lacksTables(const db::Database &db);

} // namespace ogris::demo
