// The forced password-change window: thin, it passes the typed texts to
// PasswordChangeCheck and acts on the outcome.

#include "engine/entries.h"
#include "interaction.h"
#include "passwordchange.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ogris {

// The entry belongs to `parent`, which deletes it. `hidden` decides two things together: a name
// gets the capitals rule and stays readable, a password gets neither.
QLineEdit *passwordWindowEntry(QWidget *parent, const char *name, bool hidden)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Typed or pasted control characters never reach the login query; a name is typed in
    // Turkish capitals, as user names are kept.
    engine::setUpEntry(e, engine::textRule(10, !hidden));
    if (hidden)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// Hands both buttons back through `ok` and `cancel`, which must not be null. Only "İptal" is
// connected here; the caller connects "Kabul" to its own check.
QHBoxLayout *passwordWindowButtons(QDialog *d, QPushButton **ok, QPushButton **cancel)
{
    *ok = new QPushButton(QStringLiteral("Kabul"), d);
    (*ok)->setObjectName(QStringLiteral("BKABUL"));
    (*ok)->setDefault(true);
    *cancel = new QPushButton(QStringLiteral("İptal"), d);
    (*cancel)->setObjectName(QStringLiteral("BIPTAL"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*cancel);
    QObject::connect(*cancel, &QPushButton::clicked, d, &QDialog::reject);
    return row;
}

// The entries are children of the local dialog and go with it. Cancelling and a failed save both
// give false.
bool girissifredeg(Context &c)
{
    ui().message(passwordNotice());

    QDialog w;
    w.setObjectName(QStringLiteral("SIFREEKRAN"));
    w.setWindowTitle(QStringLiteral("KULLANICI KODLARI"));
    auto *uname = passwordWindowEntry(&w, "UNAME", false);
    auto *old = passwordWindowEntry(&w, "ESFR", true);
    auto *new1 = passwordWindowEntry(&w, "YENI1", true);
    auto *new2 = passwordWindowEntry(&w, "YENI2", true);
    auto *notice = new QPlainTextEdit(passwordNotice(), &w);
    notice->setObjectName(QStringLiteral("UYAR"));
    notice->setReadOnly(true);
    // Room for about seven lines of text: with a line spacing of 16 pixels the notice is at most
    // 112 high.
    notice->setMaximumHeight(notice->fontMetrics().lineSpacing() * 7);
    auto *form = new QFormLayout(&w);
    form->addRow(QStringLiteral("Kullanıcı Adı"), uname);
    form->addRow(QStringLiteral("Eski Şifre"), old);
    form->addRow(QStringLiteral("Yeni Şifre"), new1);
    form->addRow(QStringLiteral("Yeni Şifre Tekrar"), new2);
    form->addRow(notice);
    QPushButton *ok = nullptr, *cancel = nullptr;
    form->addRow(passwordWindowButtons(&w, &ok, &cancel));

    // No user is passed, so the row changed is that of c.kul.GIRISADI, whatever is typed in UNAME.
    PasswordChangeCheck check(c);
    bool saved = false;
    // Captures locals by reference, which holds because the dialog is also local and runs within
    // this function.
    QObject::connect(ok, &QPushButton::clicked, &w, [&] {
        switch (check.accept(uname->text(), old->text(), new1->text(), new2->text())) {
        // An entry is missing; the texts stay so the user can complete them.
        case PasswordChangeCheck::Outcome::Wait:
            break;
        // All four entries are emptied, so the next try starts again from the user name.
        case PasswordChangeCheck::Outcome::Cleared:
            for (QLineEdit *e : {uname, old, new1, new2})
                e->clear();
            uname->setFocus();
            break;
        case PasswordChangeCheck::Outcome::FocusNew1:
            new1->setFocus();
            break;
        case PasswordChangeCheck::Outcome::FocusNew2:
            new2->setFocus();
            break;
        case PasswordChangeCheck::Outcome::Saved:
            // Set before the dialog closes, since the function's answer is read from `saved` and
            // not from the dialog's result.
            saved = true;
            w.accept();
            break;
        // The save has already shown its message; the window closes without another try.
        case PasswordChangeCheck::Outcome::Failed:
            w.reject();
            break;
        }
    });
    ui().runModal(&w);
    return saved;
}

} // namespace ogris
