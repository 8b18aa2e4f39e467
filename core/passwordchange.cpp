/*
 * Finds a user's row by the typed name and replaces its password hash after a chain of checks.
 * accept() stops at the first check that fails, shows its message and answers an Outcome that
 * tells the window what to do with its entries. Only when all checks pass does sifrekaydet()
 * write, in a transaction of its own. Both steps read the row through readUserRow() for the same
 * user().
 */
#include "passwordchange.h"

#include "engine/entries.h"
#include "interaction.h"
#include "passwords.h"

namespace ogris {

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

QString wrongUserNameMessage() { return u8("Girdiğiniz Kullanıcı Adı Yanlış... Lütfen Tekrar Deneyiniz"); }

db::Status readUserRow(Context &c, const QString &name, db::Record *row)
{
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.KULLANICI12"));
    if (!t)
        return db::Status::error(db::TableNotFound);
    const QString typed = rtrim(name);
    const QString capitals = engine::turkishUpper(typed);
    // The name is tried as typed first, then in Turkish capitals. Only RecordNotFound moves on to
    // the next form; success or any other error is answered at once, so a driver fault is not
    // taken for a missing user.
    for (const QString &n : {typed, capitals}) {
        *row = db::Record(t);
        row->set(QStringLiteral("USERNAME"), n);
        const db::Status st = c.db->get(*row);
        if (st.code != db::RecordNotFound)
            return st;
    }
    db::Cursor cur = c.db->query(QStringLiteral("SELECT USRNAME FROM ogr.KULLANICI12"));
    db::Status st;
    QString stored;
    while ((st = cur.next()).ok())
        if (const QString u = rtrim(cur.value(0).toString()); stored.isEmpty() && engine::turkishUpper(u) == capitals)
            stored = u;
    if (st.code != db::NoMoreRows)
        return st;
    if (stored.isEmpty())
        return db::Status::error(db::RecordNotFound);
    *row = db::Record(t);
    row->set(QStringLiteral("USERNAME"), stored);
    return c.db->get(*row);
}

QString passwordNotice()
{
    return u8("Üniversitemiz Rektörlüğü'nün 23.03.2007 tarih ve B.30.2.BLR.0.70.72.00.00/04-1105 sayılı yazısı  uyarınca "
              "Şifreniz en az 8 karakter uzunluğunda ve yalnızca rakam ve harften oluşmak zorundadır. Şifrenizin tamamı "
              "rakam veya harf olmamalı her ikisinide içermelidir. Şifrenizi uygun şekilde değiştirdikten sonra tekrar "
              "giriş yapın lütfen...");
}

PasswordChangeCheck::Outcome PasswordChangeCheck::accept(const QString &userName, const QString &oldPassword,
                                                         const QString &new1, const QString &new2)
{
    // The two presence checks answer Wait, which leaves the typed texts in place, and come before
    // any database access.
    if (rtrim(userName).isEmpty()) {
        ui().message(u8("Kullanıcı adınızı girin lütfen..."));
        return Outcome::Wait;
    }
    if (rtrim(oldPassword).isEmpty()) {
        ui().message(u8("Lütfen eski şifrenizi girin..."));
        return Outcome::Wait;
    }
    // The row changed is always that of the name typed at login; the name typed here
    // only has to be present.
    db::Record row;
    if (!readUserRow(m_c, user(), &row).ok()) {
        ui().message(wrongUserNameMessage());
        return Outcome::Cleared;
    }
    // The old password is proved before the new one is looked at, so the messages about the new
    // password appear only to someone who knows the old one.
    if (!verifyPassword(row.text(QStringLiteral("SIFREADI")), oldPassword)) {
        ui().message(u8("Kullanıcı Adı Yada Eski Şifreniz Yanlış... Lütfen Tekrar Deneyiniz"));
        return Outcome::Cleared;
    }
    if (rtrim(new1).isEmpty()) {
        ui().message(u8("Yeni Şifrenizi girin lütfen..."));
        return Outcome::FocusNew1;
    }
    if (rtrim(new2).isEmpty()) {
        ui().message(u8("Yeni Şifrenizi tekrar girin lütfen..."));
        return Outcome::FocusNew2;
    }
    // Compared without trailing blanks, as hashPassword() drops them too. From here on new2 stands
    // for both entries.
    if (rtrim(new1) != rtrim(new2)) {
        ui().message(u8("Yeni Şifreleriniz birbirinden farklı olamaz..."));
        return Outcome::Cleared;
    }
    // Length, then characters, then mix: "ABCDEFGH" passes the first two and fails the third for
    // want of a digit.
    if (sifreuzunluk(new2) != 1) {
        ui().message(u8("Yeni Şifreniz en az 8 an fazla 10 karakter olmakıdır..."));
        return Outcome::Cleared;
    }
    if (sifrekarakter(new2) != 1) {
        ui().message(u8("Şifreniz Sadece Rakam ve Harflerden Oluşmalıdır..."));
        return Outcome::Cleared;
    }
    if (sifreharfrakam(new2) != 1) {
        ui().message(u8("Şifrenizin tamamı Rakam veya Harflerden Oluşmamalı, her ikisinide içermelidir..."));
        return Outcome::Cleared;
    }
    return sifrekaydet(new2) ? Outcome::Saved : Outcome::Failed;
}

bool PasswordChangeCheck::sifrekaydet(const QString &newPassword)
{
    db::Transaction tx(*m_c.db);
    db::Record row;
    db::Status st = tx.begin();
    // Read again inside the transaction, so the update starts from the row as it is now and not
    // from the copy accept() checked.
    if (st.ok())
        st = readUserRow(m_c, user(), &row);
    if (st.ok()) {
        const QString hash = hashPassword(newPassword);
        const QDateTime now = m_c.clock.now();
        row.set(QStringLiteral("SIFREADI"), hash);
        row.set(QStringLiteral("UKOD"), m_c.kul.USERNAME);
        // Cut to whole seconds: 14:05:09.730 is stored as 14:05:09.
        row.set(QStringLiteral("OTARIH"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
        row.set(QStringLiteral("ISLEM"), QStringLiteral("D"));
        // hashPassword() answers an empty text on failure; turning that into an error keeps an
        // empty hash out of the row.
        st = hash.isEmpty() ? db::Status::error(db::DriverError) : m_c.db->update(row);
    }
    if (st.ok())
        st = tx.commit();
    // Failures of begin, read, hash, update and commit all end here, with one rollback and one
    // message.
    if (!st.ok()) {
        tx.rollback();
        ui().message(u8("Hatalı İşlem Yaptınız !!!"));
        return false;
    }
    return true;
}

} // namespace ogris
