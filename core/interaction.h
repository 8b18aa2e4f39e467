#pragma once
// Every message box, Yes/No question and modal window of the program goes through the
// one installed Interaction. The program installs the one that shows real boxes; tests
// install one that records the texts and gives scripted answers, so nothing blocks.

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;

namespace ogris {

namespace db {
struct Status;
}

// The caption of every message box that has none of its own.
inline const QString programCaption = QStringLiteral("TALVERA SİSTEMİ 2.0");

class Interaction {
public:
    virtual ~Interaction() = default;
    // A plain message box with an OK button.
    virtual void message(const QString &text, const QString &caption = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &caption = {}) = 0;
    // A Yes/No question whose default button is No (before a destructive step); true for Yes.
    virtual bool questionNoDefault(const QString &text, const QString &caption = {}) { return question(text, caption); }
    // A question that may be closed unanswered: buttons "&EVET" and "&HAYIR" ("&HAYIR" the
    // default) under the exclamation icon; closing the box answers Closed.
    enum class Answer { Yes, No, Closed };
    virtual Answer questionOrClose(const QString &text, const QString &caption = {})
    {
        return questionNoDefault(text, caption) ? Answer::Yes : Answer::No;
    }
    // The warnings of a run over many students, shown once when the run ends: `title`, how
    // many warnings of each kind there were, and one line per warning, in a window whose
    // list the user can save as a text file or print (summaryText()).
    struct Count {
        QString label;
        int count = 0;
    };
    virtual void showSummary(const QString &title, const QList<Count> &counts, const QStringList &lines);
    // Runs a window modally and answers its result (QDialog::Accepted / Rejected or done()'s value).
    virtual int runModal(QDialog *dialog) = 0;
    // The choice of an existing file to read: a file dialog titled `title` that opens on
    // `folder` and shows the files of `filter` ("*.*"); the chosen path, empty when cancelled.
    virtual QString chooseFile(const QString &title, const QString &folder, const QString &filter)
    {
        Q_UNUSED(title) Q_UNUSED(folder) Q_UNUSED(filter)
        return {};
    }

    // Asks the desktop to open a file the program wrote (a workbook in the spreadsheet
    // program the user chose); false when nothing opens it.
    virtual bool openDocument(const QString &path)
    {
        Q_UNUSED(path)
        return false;
    }

    static Interaction &current();
    // Installs `i` (not owned); nullptr restores the one that shows real boxes.
    static void install(Interaction *i);
};

// Shows real message boxes and runs windows with exec().
class WidgetInteraction : public Interaction {
public:
    void message(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    bool questionNoDefault(const QString &text, const QString &caption) override;
    Answer questionOrClose(const QString &text, const QString &caption) override;
    void showSummary(const QString &title, const QList<Count> &counts, const QStringList &lines) override;
    int runModal(QDialog *dialog) override;
    QString chooseFile(const QString &title, const QString &folder, const QString &filter) override;
    bool openDocument(const QString &path) override;
};

inline Interaction &ui() { return Interaction::current(); }

// A summary as it is saved or printed: the title, a line "label: count" per kind and the
// total, an empty line, then the warnings one per line.
QString summaryText(const QString &title, const QList<Interaction::Count> &counts, const QStringList &lines);

// The warnings of a run over many students, collected while it goes and shown once when it
// ends: a single warning as the plain box it always was, more as one summary with the count
// of each kind (Interaction::showSummary).
class RunWarnings {
public:
    // A warning of the kind `label`: `text` as a box shows it; `line` the summary's line
    // when it differs (the student's number before a text that does not name him).
    void add(const QString &label, const QString &text, const QString &line = {});
    int size() const { return int(m_texts.size()); }
    bool isEmpty() const { return m_texts.isEmpty(); }
    // Adds the warnings of `later` after these, as if each had been added here in its order
    // (a run that collects its steps' warnings apart shows them step by step).
    void append(const RunWarnings &later);
    // Shows what was collected under `title` (nothing when nothing was) and empties it.
    void show(const QString &title);

private:
    QList<Interaction::Count> m_counts;
    QStringList m_texts, m_lines;
};

// A message about a failed database step, alike in every window: the program's own text
// (`text`, e.g. "KIMLFILE...90") and, after an empty line, the driver's text; without a
// text of its own, the driver's text alone (the code as "90 Hatası.." when the driver
// gave none). The driver's words go into the body, never into a caption. A write that gave
// up waiting for another workstation's (Status::lockWait) is told so first (db::lockWaitText).
QString failureText(const QString &text, const db::Status &st);
// Shows failureText() through ui() under `caption` (the program's caption when empty).
void showFailure(const QString &text, const db::Status &st, const QString &caption = {});

// A fault of one of the program's own statements (an unknown column or table, a syntax
// error: db/faults.h) is shown to the user whatever its caller does with the status:
// statementFaultText() first, the driver's text and the statement below it, once for each
// statement in a run. The program installs this notice at start-up.
QString statementFaultText();
// A value read as a number that is a text holding no number (db/faults.h) is shown so too:
// notANumberText() first, then the table, column, row and value, once for each.
QString notANumberText();
void installStatementFaultNotice();

// Loads Qt's own Turkish translations, so that standard buttons and dialogs (OK, Cancel,
// the print and file dialogs) speak Turkish. Call once, before the first window; false
// when the translations are not installed.
bool loadStandardTranslations();

} // namespace ogris
