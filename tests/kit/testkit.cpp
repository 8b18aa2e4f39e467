/*
 * Makes throwaway databases on the engine named by the environment, and sets up the context and
 * the scripted user around them. A Harness starts the chain: newDatabase() first arms the fault
 * checks, then goes to newPg() or newSqlite(), and the Harness installs its context and recorder
 * for the code under test. Its destructor takes these down in reverse and drops the PostgreSQL
 * database. The name counter, the last database name and the saved message handler are plain
 * statics without a lock, so databases are to be made from one thread.
 */
#include "testkit.h"

#include "passwords.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace ogris::testkit {

namespace {

QtMessageHandler earlierHandler = nullptr;

// A record asked for a column its table does not declare answers a blank and warns: in a
// test that fails the running test, as a statement's fault does.
void failingOnMissingColumns(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The match is on the wording of the warning, such as "Record: table X has no column Y";
    // reword it where it is issued and this check goes quiet without a failure.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Record: table ")) && message.contains(QLatin1String(" has no column ")))
        QTest::qFail(qPrintable(message), context.file ? context.file : __FILE__, context.line);
    if (earlierHandler)
        earlierHandler(type, context, message);
}

// From the first database a test makes on: a fault of a statement fails the running test
// (QtTest marks the test function failed) with the statement and the driver's text, and so
// does a record's warning of a missing column. The message handler goes on top of QtTest's
// own, which prints the warning as before.
void failOnFaults()
{
    // Setting the listener once per process keeps a later newDatabase() from pushing aside the
    // listener of a living ExpectedFaults. The first database therefore has to be made before the
    // first ExpectedFaults.
    static std::once_flag listening;
    std::call_once(listening, [] {
        db::setFaultListener([](const QString &sql, const db::Status &st) {
            QTest::qFail(qPrintable(QStringLiteral("statement fault on %1: %2\n    %3").arg(engineName(), st.text.trimmed(), sql.simplified())),
                         __FILE__, __LINE__);
            return false;
        });
    });
    // Installed again for each database, since another handler may have been put on top meanwhile.
    // When ours was still in place it comes back as the previous one; saving it as earlierHandler
    // would make it call itself without end.
    const QtMessageHandler before = qInstallMessageHandler(failingOnMissingColumns);
    if (before != failingOnMissingColumns)
        earlierHandler = before;
}

int counter = 0;
QString lastPgDatabase; // the PostgreSQL database newPg() made last

// Made at first use and deleted with its contents when the process ends, so SQLite databases
// outlive their Harness until then.
QTemporaryDir &sqliteRoot()
{
    static QTemporaryDir dir;
    return dir;
}

// Names the template after the content of the table declarations: a changed declaration gives
// another hash, and so a new template instead of a stale one. The paths are sorted because the
// iterator promises no order. The hex digits are lower case, which lets the name stand unquoted in
// SQL and still equal datname.
QString schemaHash()
{
    QCryptographicHash h(QCryptographicHash::Md5);
    QDirIterator it(QStringLiteral(":/schema"), {QStringLiteral("*.tables")}, QDir::Files);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    for (const QString &p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

// Leaves *cfg untouched when it answers false. The port file holds the number as text, so "5433"
// with a line end gives 5433.
bool pgConfig(db::ConnectionConfig *cfg, const QString &dbName, QString *error)
{
    const QString dir = qEnvironmentVariable("OGRIS_TEST_PG_DIR");
    QFile portFile(dir + QStringLiteral("/port"));
    if (dir.isEmpty() || !portFile.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no PostgreSQL test server (OGRIS_TEST_PG_DIR=%1)").arg(dir);
        return false;
    }
    cfg->engine = db::Engine::PostgreSQL;
    cfg->host = QStringLiteral("127.0.0.1");
    cfg->port = QString::fromLatin1(portFile.readAll()).trimmed().toInt();
    cfg->user = QStringLiteral("postgres");
    cfg->databaseName = dbName;
    return true;
}

// Works through a maintenance connection to the postgres database: finds or builds the template
// under a lock, copies it under a new name and opens the copy. Without withSchema both lock and
// template are skipped.
std::unique_ptr<db::Database> newPg(bool withSchema, QString *error)
{
    db::ConnectionConfig admin;
    if (!pgConfig(&admin, QStringLiteral("postgres"), error))
        return nullptr;
    db::Status st;
    auto maint = db::Database::open(admin, &st);
    if (!maint) {
        if (error)
            *error = st.text;
        return nullptr;
    }
    // The program's one-second lock wait is for clerks; test processes starting together
    // wait for each other's template and CREATE DATABASE as long as it takes (a busy machine
    // would otherwise let a second process past the lock and into a half-made template).
    st = maint->exec(QStringLiteral("SET lock_timeout = 0"));
    const QString tpl = QStringLiteral("ogris_tpl_") + schemaHash();
    // An advisory lock of this kind belongs to the session, not to a transaction, so it holds over
    // all the statements below and ends at the latest when maint closes.
    if (st.ok() && withSchema) {
        // One template per schema version, made once under a lock shared by all test processes.
        st = maint->exec(QStringLiteral("SELECT pg_advisory_lock(4711)"));
    }
    if (!st.ok()) {
        if (error)
            *error = QStringLiteral("template lock: ") + st.text;
        return nullptr;
    }
    if (withSchema) {
        QVariant found;
        // Asked only with the lock held: a process that had to wait finds the template the other
        // one has just finished.
        if (maint->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {tpl}, &found).code == db::NoMoreRows) {
            // Built under a working name and renamed last, so a database called tpl is a finished
            // one. What an interrupted run left under the working name is dropped first.
            const QString work = tpl + QStringLiteral("_new");
            maint->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + work);
            st = maint->exec(QStringLiteral("CREATE DATABASE ") + work);
            if (st.ok()) {
                db::ConnectionConfig c = admin;
                c.databaseName = work;
                // The connection t must end with this block: PostgreSQL refuses to rename a
                // database that someone is connected to.
                auto t = db::Database::open(c, &st);
                if (t)
                    st = t->createSchema();
            }
            if (st.ok())
                st = maint->exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(work, tpl));
            if (!st.ok()) {
                maint->exec(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
                if (error)
                    *error = QStringLiteral("template: ") + st.text;
                return nullptr;
            }
        }
        // Only the building needs the lock; the copies of several processes may run side by side.
        maint->exec(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
    }
    // For example t_4321_2_67890: process 4321, its second database, and the clock's milliseconds
    // modulo 100000, which tell it from one left by an earlier process with the same number.
    const QString name = QStringLiteral("t_%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(++counter).arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    st = maint->exec(withSchema ? QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, tpl)
                                : QStringLiteral("CREATE DATABASE %1").arg(name));
    if (!st.ok()) {
        if (error)
            *error = st.text;
        return nullptr;
    }
    lastPgDatabase = name;
    db::ConnectionConfig cfg = admin;
    cfg.databaseName = name;
    auto db = db::Database::open(cfg, &st);
    if (!db && error)
        *error = st.text;
    // A bare database still gets the two schemas, so that a test can create its own tables under
    // names such as ogr.X.
    if (db && !withSchema) {
        db->exec(QStringLiteral("CREATE SCHEMA ogr"));
        db->exec(QStringLiteral("CREATE SCHEMA personel"));
    }
    return db;
}

std::unique_ptr<db::Database> newSqlite(bool withSchema, QString *error)
{
    if (!sqliteRoot().isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder");
        return nullptr;
    }
    db::ConnectionConfig cfg;
    cfg.engine = db::Engine::SQLite;
    cfg.sqliteFolder = sqliteRoot().filePath(QString::number(++counter));
    db::Status st;
    auto db = db::Database::open(cfg, &st);
    if (db && withSchema)
        st = db->createSchema();
    // Catches a failed open as well as a failed createSchema(); in the second case the opened
    // database is closed again on return.
    if (!st.ok()) {
        if (error)
            *error = st.text;
        return nullptr;
    }
    return db;
}

} // namespace

db::Engine testEngine()
{
    // "postgres" and "PostgreSQL" both choose PostgreSQL; any other value, a misspelt one
    // included, runs on SQLite.
    const QString e = qEnvironmentVariable("OGRIS_TEST_ENGINE", QStringLiteral("sqlite")).toLower();
    return e.startsWith(u"postgres") ? db::Engine::PostgreSQL : db::Engine::SQLite;
}

QString engineName() { return testEngine() == db::Engine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite"); }

std::unique_ptr<db::Database> newDatabase(bool withSchema, QString *error)
{
    // Comes before the database is made, so that a fault while creating it counts too.
    failOnFaults();
    setHashCost(HashCost::Minimal);
    return testEngine() == db::Engine::PostgreSQL ? newPg(withSchema, error) : newSqlite(withSchema, error);
}

// The reason of a failure is not handed on; a null pointer is the only sign.
std::unique_ptr<db::Database> reconnect(const db::Database &db)
{
    db::Status st;
    return db::Database::open(db.config(), &st);
}

// The listener holds this object's address, hence no copying. m_before is declared after the two
// lists, so they exist by the time the listener can be called.
ExpectedFaults::ExpectedFaults()
    : m_before(db::setFaultListener([this](const QString &sql, const db::Status &st) {
          faults.append(st);
          statements.append(sql);
          return false;
      }))
{
}

// Puts back the listener found at the start, so nested objects must end in reverse order, as
// scopes do.
ExpectedFaults::~ExpectedFaults() { db::setFaultListener(m_before); }

// ------------------------------------------------------------------ Recorder

void Recorder::message(const QString &text, const QString &caption) { shown.append({text, caption}); }

bool Recorder::question(const QString &text, const QString &caption)
{
    shown.append({text, caption});
    return answers.isEmpty() ? true : answers.takeFirst();
}

Interaction::Answer Recorder::questionOrClose(const QString &text, const QString &caption)
{
    // question() records the text itself; appending before this branch would list it twice.
    if (closeAnswers.isEmpty())
        return question(text, caption) ? Answer::Yes : Answer::No;
    shown.append({text, caption});
    return closeAnswers.takeFirst();
}

// Starts no event loop of its own: the handler drives the shown window and its return value is the
// result, whatever dialog->result() says.
int Recorder::runModal(QDialog *dialog)
{
    auto it = handlers.find(dialog->objectName());
    if (it == handlers.end()) {
        unhandled << dialog->objectName();
        return QDialog::Rejected;
    }
    dialog->setResult(0);
    dialog->show();
    // Lets pending events run, so the handler meets a window that has been shown.
    QTest::qWait(0);
    const int r = it->second(dialog);
    if (dialog->isVisible())
        dialog->hide();
    return r;
}

QString Recorder::chooseFile(const QString &title, const QString &folder, const QString &filter)
{
    fileRequests << title + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
    return files.isEmpty() ? QString() : files.takeFirst();
}

QStringList Recorder::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

QStringList Recorder::headlines() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text.section(QLatin1Char('\n'), 0, 0);
    return out;
}

// ------------------------------------------------------------------ Harness

QDateTime fixedMachineTime() { return QDateTime(QDate(2011, 3, 7), QTime(10, 0, 0)); }

// Installs pointers to its own members, even when no database could be made; check ok() before
// using db.
Harness::Harness(bool withSchema)
{
    db = newDatabase(withSchema, &error);
    // Read at once, as the next newPg() overwrites it.
    if (db && testEngine() == db::Engine::PostgreSQL)
        m_pgDatabase = lastPgDatabase;
    ctx.db = db.get();
    ctx.clock.fix(fixedMachineTime());
    Context::install(&ctx);
    Interaction::install(&ui);
}

Harness::~Harness()
{
    // Global pointers go first, then the connection, and only then the database. FORCE ends
    // connections still open, such as those of reconnect().
    Interaction::install(nullptr);
    Context::install(nullptr);
    db.reset();
    // A test database is dropped with its harness, so the private server does not pile up
    // hundreds of them (their removal at the end took minutes on a loaded machine).
    if (!m_pgDatabase.isEmpty()) {
        db::ConnectionConfig admin;
        db::Status st;
        if (pgConfig(&admin, QStringLiteral("postgres"), nullptr))
            if (auto maint = db::Database::open(admin, &st))
                maint->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
    }
}

db::Status addUser(db::Database &db, const QString &name, const QString &password, const QString &statu, int unit,
                   const QString &flag)
{
    db::Record r(db.table(QStringLiteral("ogr.KULLANICI12")));
    r.set(QStringLiteral("USERNAME"), name)
        .set(QStringLiteral("SIFREADI"), hashPassword(password))
        .set(QStringLiteral("STATU"), statu)
        .set(QStringLiteral("BIRKODU"), unit)
        .set(QStringLiteral("SICILNO"), QStringLiteral("1234"))
        .set(QStringLiteral("FLAG"), flag);
    return db.insert(r);
}

// ------------------------------------------------------------------ widgets

QWidget *find(QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    // findChild() looks only at descendants, so root is compared here.
    if (root->objectName() == name)
        return root;
    return root->findChild<QWidget *>(name);
}

void type(QWidget *w, const QString &text)
{
    // The keys carry only text with Key_unknown, so a widget reacting to key codes, such as
    // Return, sees nothing.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void retype(QWidget *root, const QString &name, const QString &text)
{
    QWidget *w = find(root, name);
    // Only a QLineEdit is emptied; other widgets get the keys added to what they hold.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    if (w)
        type(w, text);
}

bool click(QWidget *root, const QString &name)
{
    auto *b = qobject_cast<QAbstractButton *>(find(root, name));
    if (!b)
        return false;
    // Connected slots run before this returns. A disabled button ignores the click, yet the answer
    // is true: it tells that the button was found.
    b->click();
    return true;
}

} // namespace ogris::testkit
