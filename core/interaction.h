#pragma once
// Every message box, Yes/No question and modal window of the program goes through the
// one installed Interaction. The program installs the one that shows real boxes; tests
// install one that records the texts and gives scripted answers, so nothing blocks.

#include <QString>

class QDialog;

namespace ogris {

class Interaction {
public:
    virtual ~Interaction() = default;
    // A plain message box with an OK button.
    virtual void message(const QString &text, const QString &caption = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &caption = {}) = 0;
    // A Yes/No question whose default button is No (before a destructive step); true for Yes.
    virtual bool questionNoDefault(const QString &text, const QString &caption = {}) { return question(text, caption); }
    // Runs a window modally and answers its result (QDialog::Accepted / Rejected or done()'s value).
    virtual int runModal(QDialog *dialog) = 0;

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
    int runModal(QDialog *dialog) override;
};

inline Interaction &ui() { return Interaction::current(); }

} // namespace ogris
