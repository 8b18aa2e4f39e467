#pragma once
// Every message box, Yes/No question and modal window of the program goes through the
// one installed Interaction. The program installs the one that shows real boxes; tests
// install one that records the texts and gives scripted answers, so nothing blocks.

#include <QString>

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
    int runModal(QDialog *dialog) override;
    QString chooseFile(const QString &title, const QString &folder, const QString &filter) override;
    bool openDocument(const QString &path) override;
};

inline Interaction &ui() { return Interaction::current(); }

// A message about a failed database step, alike in every window: the program's own text
// (`text`, e.g. "KIMLFILE...90") and, after an empty line, the driver's text; without a
// text of its own, the driver's text alone (the code as "90 Hatası.." when the driver
// gave none). The driver's words go into the body, never into a caption.
QString failureText(const QString &text, const db::Status &st);
// Shows failureText() through ui() under `caption` (the program's caption when empty).
void showFailure(const QString &text, const db::Status &st, const QString &caption = {});

// Loads Qt's own Turkish translations, so that standard buttons and dialogs (OK, Cancel,
// the print and file dialogs) speak Turkish. Call once, before the first window; false
// when the translations are not installed.
bool loadStandardTranslations();

} // namespace ogris
