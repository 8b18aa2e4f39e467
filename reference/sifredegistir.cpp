// The own password change "sifredegistir": a list holding only the logged-in user's row and
// a form where only the password changes. The form asks the current password and the new
// one twice and goes through the same checks as the change at login.

#include "users.h"

#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "interaction.h"
#include "passwordchange.h"
#include "procedures.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ogris::reference {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The form: the row's fields for information, then the current and the new password.
bool ownPasswordForm(Context &c, engine::Mode, const db::Record &row, engine::ListQueue *queue, int position)
{
    // Used twice: for the entry rules of the fields shown, and after a save for the record that is
    // read again.
    const db::TableDef *t = row.table();
    QDialog w;
    w.setObjectName(QStringLiteral("SIFREEKRAN"));
    w.setWindowTitle(QStringLiteral("KULLANICI KODLARI"));
    auto *form = new QFormLayout;
    const QList<QPair<const char *, const char *>> shown = {
        {"Adı", "ADI"},         {"Soyadı", "SOYADI"}, {"Sicil No", "SICILNO"}, {"Kullanıcı Adı", "USERNAME"},
        {"Görevi", "GOREVI"},   {"Grubu", "GRUBU"},   {"Birimi", "BIRADI"},    {"Birim Kodu", "BIRKODU"},
    };
    for (const auto &[prompt, column] : shown) {
        const QString name = QString::fromLatin1(column);
        // A column the table does not define gives no rule, so its entry falls back to a plain
        // text rule of 10.
        const db::Column *col = t->column(name);
        auto *e = engine::newEntry(&w, QStringLiteral("SCR:") + name,
                                   col ? engine::ruleFor(*col, name == u"BIRKODU" ? 2 : 0, 0) : engine::textRule(10));
        // The unit code is shown with at least two digits: 7 becomes "07". The other columns
        // appear as their stored text.
        e->setText(name == u"BIRKODU" ? QStringLiteral("%1").arg(row.integer(name), 2, 10, QLatin1Char('0')) : row.text(name));
        e->setEnabled(false);
        form->addRow(u8(prompt), e);
    }
    // Each call also appends its row to the form layout, so the order of the three calls below is
    // the order on the screen.
    const auto secret = [&](const char *name, const char *prompt) {
        auto *e = engine::newEntry(&w, QString::fromLatin1(name), engine::textRule(10));
        e->setEchoMode(QLineEdit::Password);
        form->addRow(u8(prompt), e);
        return e;
    };
    QLineEdit *old = secret("ESFR", "Eski Şifre");
    QLineEdit *new1 = secret("YENI1", "Yeni Şifre");
    QLineEdit *new2 = secret("YENI2", "Yeni Şifre Tekrar");
    auto *ok = new QPushButton(QStringLiteral("Kabul"), &w);
    ok->setObjectName(QStringLiteral("BKABUL"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &w);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The dialog takes ownership of this layout and of the two nested in it, and the entries and
    // buttons are its children. All of them go when w leaves scope, so nothing here is deleted by
    // hand.
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(form);
    lay->addLayout(buttons);
    old->setFocus(Qt::OtherFocusReason);

    const QString user = row.text(QStringLiteral("USERNAME"));
    // Created once, outside the click handler, so every press of Kabul in this form goes to the
    // same object. The handlers hold it and the other locals by reference, which works because
    // runModal is called before they leave scope.
    PasswordChangeCheck check(c, user);
    bool saved = false;
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &w, [&] {
        // The check decides and saves; this switch only carries its outcome over to the form.
        // Saved is the one case that closes the window, and every other outcome leaves it open for
        // another try.
        switch (check.accept(user, old->text(), new1->text(), new2->text())) {
        case PasswordChangeCheck::Outcome::Wait:
            old->setFocus(Qt::OtherFocusReason);
            break;
        case PasswordChangeCheck::Outcome::Cleared:
            for (QLineEdit *e : {old, new1, new2})
                e->clear();
            old->setFocus(Qt::OtherFocusReason);
            break;
        case PasswordChangeCheck::Outcome::FocusNew1:
            new1->setFocus(Qt::OtherFocusReason);
            break;
        case PasswordChangeCheck::Outcome::FocusNew2:
            new2->setFocus(Qt::OtherFocusReason);
            break;
        case PasswordChangeCheck::Outcome::Saved: {
            // Set before the row is read again: the password is already changed, so a failed
            // refresh of the list must not turn the result into false.
            saved = true;
            db::Record written(t);
            written.set(QStringLiteral("USERNAME"), user);
            // The row is fetched afresh so that the list shows what the table now holds. Without a
            // queue, or when the read fails, the list line stays as it was and the form still
            // closes.
            if (queue && c.db->get(written).ok())
                queue->put(position, written);
            w.accept();
            break;
        }
        case PasswordChangeCheck::Outcome::Failed:
            break; // the message was shown; the form stays open
        }
    });
    ui().runModal(&w);
    // True only after a Saved outcome; leaving with İptal returns false.
    return saved;
}

} // namespace

const engine::ListFormSpec &ownPasswordSpec()
{
    static const engine::ListFormSpec decl = [] {
        // A copy, so the changes below do not touch the users module. Whatever is not overridden
        // here, such as the list columns, follows usersSpec, and a change made there shows up in
        // this window too.
        engine::ListFormSpec s = usersSpec();
        s.procedure = QStringLiteral("sifredegistir");
        s.list.caption = u8("KULLANICI TANITMA İŞLEMLERİ");
        s.list.search = {};
        s.list.offersAdd = false;
        s.list.offersDeletion = false;
        // Only the user's own row, filled at once.
        s.list.query = [](const Context &c) {
            // The user is taken from the Context each time the query is built. The spec itself is
            // built once, so a name stored in it would stay that of the first user to open the
            // window.
            return engine::ListQuery{QStringLiteral("SELECT * FROM ogr.KULLANICI12 WHERE BIRKODU = ? AND USRNAME = ? ORDER BY USRNAME"),
                                     {c.kul.BIRKODU, rtrim(c.kul.USERNAME)}};
        };
        // Replaces the form of the users module with the one above, whose only enabled entries are
        // the three password ones.
        s.form.hooks.openForm = ownPasswordForm;
        return s;
    }();
    return decl;
}

void registerOwnPassword()
{
    procedures().add(QStringLiteral("sifredegistir"), u8("Şifre Değiştirme"),
                     [](Context &c, const QVariantList &) { engine::runList(c, ownPasswordSpec()); });
}

} // namespace ogris::reference
