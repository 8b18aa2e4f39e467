#pragma once
// Test kit: databases on the engine of the run, a recording Interaction, a logged-in
// context, and helpers to find, type into and click controls by objectName.
//
// The engine comes from OGRIS_TEST_ENGINE (sqlite | postgresql); PostgreSQL tests reach
// the private server whose folder is OGRIS_TEST_PG_DIR (its port in <dir>/port).

#include "context.h"
#include "db/faults.h"
#include "interaction.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace ogris::testkit {

db::Engine testEngine();
QString engineName();

// A new, empty database on the run's engine, with every declared table when withSchema.
// On failure answers nullptr and puts the reason in *error.
std::unique_ptr<db::Database> newDatabase(bool withSchema = true, QString *error = nullptr);
// A second connection to the same database (another workstation).
std::unique_ptr<db::Database> reconnect(const db::Database &db);

// Statement faults (db/faults.h) a test provokes on purpose. Any other fails the running
// test: from the first database the kit makes, a statement's fault, or a record asked for a
// column its table does not declare, marks the test function failed. While an
// ExpectedFaults lives, statement faults are collected here instead.
class ExpectedFaults {
public:
    ExpectedFaults();
    ~ExpectedFaults();
    ExpectedFaults(const ExpectedFaults &) = delete;
    ExpectedFaults &operator=(const ExpectedFaults &) = delete;
    QList<db::Status> faults; // as the listener heard them
    QStringList statements;   // the statements' texts, in the same order

private:
    db::FaultListener m_before;
};

// Records every message and question; answers questions from a script (Yes when the
// script is empty) and runs modal windows through handlers chosen by objectName.
class Recorder : public Interaction {
public:
    struct Shown {
        QString text;
        QString caption;
    };
    QList<Shown> shown;           // messages and questions in order
    QList<bool> answers;          // next answers to questions
    // Next answers to questions that may be closed unanswered; when empty they take the
    // next of `answers` (Yes or No).
    QList<Answer> closeAnswers;
    // objectName -> handler that drives the window and answers its result.
    std::map<QString, std::function<int(QDialog *)>> handlers;
    QStringList unhandled;        // modal windows nobody drove (answered Rejected)

    void message(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    Answer questionOrClose(const QString &text, const QString &caption) override;
    int runModal(QDialog *dialog) override;
    // File choices: each answers the next of `files` (empty when none is left: cancelled)
    // and keeps "<title>|<folder>|<filter>" in `fileRequests`.
    QStringList files;
    QStringList fileRequests;
    QString chooseFile(const QString &title, const QString &folder, const QString &filter) override;

    // Files handed to the desktop to open, in order; `opens` is what the desktop answers.
    QStringList openedDocuments;
    bool opens = true;
    bool openDocument(const QString &path) override
    {
        openedDocuments << path;
        return opens;
    }

    // The summaries of runs (showSummary), in order; they are not among `shown`.
    struct Summary {
        QString title;
        QList<Count> counts;
        QStringList lines;
        int count(const QString &label) const
        {
            for (const Count &c : counts)
                if (c.label == label)
                    return c.count;
            return 0;
        }
    };
    QList<Summary> summaries;
    void showSummary(const QString &title, const QList<Count> &counts, const QStringList &lines) override
    {
        summaries.append({title, counts, lines});
    }

    QStringList texts() const;
    // The first line of every text: a failure's own text without the driver's words
    // that follow it (failureText()).
    QStringList headlines() const;
    void clear()
    {
        shown.clear();
        unhandled.clear();
        summaries.clear();
    }
};

// What the machine's clock shows in every test context: a fixed time that does not move
// (AppClock::fix), so no test depends on the wall clock or on the machine's speed.
QDateTime fixedMachineTime();

// A database, a context with the fixed clock and a recorder, installed for the lifetime
// of the object.
struct Harness {
    std::unique_ptr<db::Database> db;
    Context ctx;
    Recorder ui;
    QString error;

    explicit Harness(bool withSchema = true);
    ~Harness();
    bool ok() const { return db != nullptr; }

private:
    QString m_pgDatabase; // dropped when the harness ends
};

// Adds a user row with the password stored as its hash.
db::Status addUser(db::Database &db, const QString &name, const QString &password, const QString &statu,
                   int unit = 0, const QString &flag = QStringLiteral("1"));

// Finds a control by objectName under root (root itself included).
QWidget *find(QWidget *root, const QString &name);
template <typename T>
T *find(QWidget *root, const QString &name) { return qobject_cast<T *>(find(root, name)); }
// Types text into a widget one key event per character (Turkish letters included).
void type(QWidget *w, const QString &text);
// Replaces an entry's text by typing.
void retype(QWidget *root, const QString &name, const QString &text);
// Clicks a button found by objectName; false when there is none.
bool click(QWidget *root, const QString &name);

} // namespace ogris::testkit

// QVERIFY-style guard for a harness or database that could not be made: the test fails.
#define OGRIS_REQUIRE_DB(h)                                                                                  \
    do {                                                                                                     \
        if (!(h).ok())                                                                                       \
            QFAIL(qPrintable(QStringLiteral("no test database on %1: %2").arg(ogris::testkit::engineName(), (h).error))); \
    } while (0)
