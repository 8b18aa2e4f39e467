// The login window: thin, it passes the typed texts to LoginCheck and acts on the outcome.

#include "interaction.h"
#include "kulgiris.h"
#include "passwordchange.h"
#include "serverclock.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ogris {

bool kulgiris(Context &c)
{
    sunucutarih(c);
    {
        // The probe does not decide the login: a failure is shown, and the window below opens all
        // the same.
        const db::Status st = c.db->probe(QStringLiteral("ogr.KULLANICI12"));
        if (!st.ok())
            showFailure({}, st, QStringLiteral("Şifre"));
    }

    QDialog w;
    w.setObjectName(QStringLiteral("SIFREEKRAN"));
    w.setWindowTitle(QString());
    auto *name = passwordWindowEntry(&w, "SCR:USERNAME", false);
    name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 14);
    auto *password = passwordWindowEntry(&w, "SCR:SIFREADI", true);
    auto *form = new QFormLayout(&w);
    form->addRow(QStringLiteral("Kullanıcı Adı"), name);
    form->addRow(QStringLiteral("Şifre"), password);
    QPushButton *ok = nullptr, *cancel = nullptr;
    form->addRow(passwordWindowButtons(&w, &ok, &cancel));

    LoginCheck check(c);
    // Becomes true through the Close case alone, so a window dismissed in any other way makes
    // kulgiris() return false.
    bool result = false;
    // The lambda captures locals by reference, check and result among them; w is the context of
    // the connection, so the connection ends with the window.
    QObject::connect(ok, &QPushButton::clicked, &w, [&] {
        switch (check.accept(name->text(), password->text())) {
        case LoginCheck::Outcome::FocusName:
            name->setFocus();
            name->selectAll();
            break;
        case LoginCheck::Outcome::FocusPassword:
            password->setFocus();
            password->selectAll();
            break;
        case LoginCheck::Outcome::StayOpen:
            break;
        case LoginCheck::Outcome::Close:
            // Stored before done() ends the window, because the function returns it as soon as
            // runModal() is back. Close can also carry false, which ends the dialog as Rejected.
            result = check.result();
            w.done(result ? QDialog::Accepted : QDialog::Rejected);
            break;
        }
    });
    name->setFocus();
    ui().runModal(&w);
    return result;
}

} // namespace ogris
