/*
 * Checks logins and password changes, and sets the program's clock from the database server.
 * LoginCheck::accept() fills the shared Context step by step and answers what the window does
 * next, while m_result holds whether the program may go on. A password that breaks the rules leads
 * to the forced change, or to a refusal for status "01", and either way the login closes.
 * PasswordChangeCheck::accept() tests the old password before the new one and leaves the write to
 * sifrekaydet(). Both classes read the user's row through readUser().
 */
#include "kulgiris.h"

#include "engine/entries.h"
#include "fileizle.h"
#include "interaction.h"
#include "passwords.h"

namespace ogris {

namespace {
const char *const wrongName = "Girdiğiniz Kullanıcı Adı Yanlış... Lütfen Tekrar Deneyiniz";
const char *const superUsers3 = "Süper Kullanıcılar Şifrelerini Öğrenci İşleri Daire Başkanlığından alacaklardır...";
const char *const superUsers4 = "Süper Kullanıcılar Şifrelerini Öğrenci İşleri Daire Başkanlığından alacaklardır....";
const char *const changed = "Şifreniz başarılı bir şekilde değiştirildi. Programa tekrar giriş yapın lütfen...";
const char *const notChanged = "Şifre değişikliği başarılı olamadı...Programa tekrar giriş yapın...";

QString u8(const char *s) { return QString::fromUtf8(s); }

// Reads the user row of `name`, typed in any case; answers the driver status
// (RecordNotFound when absent). User names are kept in Turkish capitals; a name kept
// otherwise before (in small letters) is found when it is the same in Turkish capitals.
db::Status readUser(Context &c, const QString &name, db::Record *row)
{
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.KULLANICI12"));
    if (!t)
        return db::Status::error(db::TableNotFound);
    const QString typed = rtrim(name);
    const QString capitals = engine::turkishUpper(typed);
    // The name as typed goes first, so an exact match wins over its capitals. Only RecordNotFound
    // moves on to the next try; success or another error is answered at once.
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
    // NoMoreRows is the normal end of the loop; another status is a failed read and must not pass
    // for an absent user.
    if (st.code != db::NoMoreRows)
        return st;
    if (stored.isEmpty())
        return db::Status::error(db::RecordNotFound);
    *row = db::Record(t);
    row->set(QStringLiteral("USERNAME"), stored);
    return c.db->get(*row);
}
} // namespace

QString passwordNotice()
{
    return u8("Üniversitemiz Rektörlüğü'nün 23.03.2007 tarih ve B.30.2.BLR.0.70.72.00.00/04-1105 sayılı yazısı  uyarınca "
              "Şifreniz en az 8 karakter uzunluğunda ve yalnızca rakam ve harften oluşmak zorundadır. Şifrenizin tamamı "
              "rakam veya harf olmamalı her ikisinide içermelidir. Şifrenizi uygun şekilde değiştirdikten sonra tekrar "
              "giriş yapın lütfen...");
}

bool parseServerClock(const QString &text, QDateTime *out)
{
    const QString t = rtrim(text);
    // Ten characters of date and eight of time with nothing between them: "05-03-201214:07:09" is
    // 5 March 2012, 14:07:09. `out` is written only when both halves are valid.
    if (t.size() != 18)
        return false;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
    const QTime tm = QTime::fromString(t.mid(10, 8), QStringLiteral("HH:mm:ss"));
    if (!d.isValid() || !tm.isValid())
        return false;
    *out = QDateTime(d, tm);
    return true;
}

void sunucutarih(Context &c)
{
    QString text;
    // Without a database the call counts as a driver error, so the user gets the same message as
    // for a failed query.
    const db::Status st = c.db ? c.db->serverClockText(&text) : db::Status::error(db::DriverError);
    if (!st.ok()) {
        // Never set the clock from an earlier answer.
        ui().message(u8("90 Hatası.."));
        return;
    }
    // A text that does not parse leaves the clock as it was, without a message.
    QDateTime dt;
    if (parseServerClock(text, &dt))
        c.clock.setNow(dt);
}

// ------------------------------------------------------------------ login

LoginCheck::LoginCheck(Context &c) : m_c(c)
{
    // Both steps are replaceable callables, set here to the real ones. They capture `this`, so
    // they may be called only while this object lives.
    forcedChange = [this] { return girissifredeg(m_c); };
    openTables = [this] { return FILEIZLE(m_c); };
}

LoginCheck::Outcome LoginCheck::runForcedChange()
{
    // Even a successful change ends with m_result false, because the user has to log in again with
    // the new password.
    ui().message(forcedChange() ? u8(changed) : u8(notChanged));
    m_result = false;
    return Outcome::Close;
}

LoginCheck::Outcome LoginCheck::accept(const QString &name, const QString &password)
{
    // Kept as typed until the row is found; after a failed lookup the typed name stays in
    // GIRISADI.
    m_c.kul.GIRISADI = rtrim(name);
    db::Record row;

    // The password rules answer 1 for a pass; any other value is a breach.
    if (sifreuzunluk(password) != 1) {
        const db::Status st = readUser(m_c, name, &row);
        if (!st.ok()) {
            ui().message(u8(wrongName));
            return Outcome::FocusName;
        }
        m_c.kul.GIRISADI = row.text(QStringLiteral("USERNAME")); // the name as it is kept
        // Status "01" is not offered the change: these users are told where to get a password and
        // the login closes.
        if (row.text(QStringLiteral("STATU")) == u"01") {
            ui().message(u8(superUsers3));
            m_result = false;
            return Outcome::Close;
        }
        return runForcedChange();
    }

    // Any failure counts as a wrong name here, a driver error as well as an absent row.
    if (!readUser(m_c, name, &row).ok()) {
        ui().message(u8(wrongName));
        return Outcome::FocusName;
    }
    m_c.kul.GIRISADI = row.text(QStringLiteral("USERNAME"));
    if (row.text(QStringLiteral("FLAG")) != u"1") {
        ui().message(u8("Girdiğiniz Kullanıcı Aktif Değil... Lütfen Öğrenci İşleri Daire Başkanlığını arayınız."));
        return Outcome::FocusName;
    }
    m_c.kul.STATU = row.text(QStringLiteral("STATU"));
    if (!verifyPassword(row.text(QStringLiteral("SIFREADI")), password)) {
        ui().message(u8("Girdiğiniz Şifre Yanlış... Lütfen Tekrar Deneyiniz"));
        return Outcome::FocusPassword;
    }
    // The password matched, so the rules are checked on the typed text.
    if (sifrekarakter(password) != 1 || sifreharfrakam(password) != 1) {
        // Both rules may fail at once; the character rule then picks the message.
        if (m_c.kul.STATU == u"01") {
            ui().message(sifrekarakter(password) != 1 ? u8(superUsers4) : u8(superUsers3));
            m_result = false;
            return Outcome::Close;
        }
        return runForcedChange();
    }
    // The unit, staff number and user name enter the Context only after the password and its rules
    // have passed. BIRKODU is the value the unit checks compare with, and 0 or less there opens
    // every unit.
    m_c.kul.BIRKODU = static_cast<int>(row.integer(QStringLiteral("BIRKODU")));
    m_c.kul.SICILNO = row.text(QStringLiteral("SICILNO"));
    m_c.kul.USERNAME = row.text(QStringLiteral("USERNAME"));
    m_c.scr.AKTYIL = 2012;
    m_c.scr.YARIYIL = 1;
    m_c.scr.DONEM = 1;
    // The short form of the 2012 set in AKTYIL above, so the two have to change together.
    m_c.kul.KISAYIL = QStringLiteral("12");
    // Compared as a number: a status that is not numeric becomes 0 and passes this test.
    if (m_c.kul.STATU.toInt() == 98) {
        ui().message(u8("Programa Giriş İzniniz Yoktur...."));
        return Outcome::StayOpen;
    }
    // The window closes whether or not the tables open; m_result carries the difference to the
    // caller.
    m_result = openTables();
    return Outcome::Close;
}

// ------------------------------------------------------------------ password change

PasswordChangeCheck::Outcome PasswordChangeCheck::accept(const QString &userName, const QString &oldPassword,
                                                         const QString &new1, const QString &new2)
{
    // Blanks alone count as empty, here and in the other fields.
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
    if (!readUser(m_c, user(), &row).ok()) {
        ui().message(u8(wrongName));
        return Outcome::Cleared;
    }
    // The new password is looked at only after the old one matches, so the messages about it reach
    // only someone who knows the old one.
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
    // Trailing blanks are ignored in this comparison, but the rules below and the hash get new2
    // exactly as typed.
    if (rtrim(new1) != rtrim(new2)) {
        ui().message(u8("Yeni Şifreleriniz birbirinden farklı olamaz..."));
        return Outcome::Cleared;
    }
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
    // The row is read again inside the transaction, so the update starts from its present state
    // and not from the copy accept() checked.
    if (st.ok())
        st = readUser(m_c, user(), &row);
    if (st.ok()) {
        const QString hash = hashPassword(newPassword);
        const QDateTime now = m_c.clock.now();
        row.set(QStringLiteral("SIFREADI"), hash);
        row.set(QStringLiteral("UKOD"), m_c.kul.USERNAME);
        // Rebuilt from hour, minute and second to drop the milliseconds: 14:07:09.250 is stored as
        // 14:07:09.
        row.set(QStringLiteral("OTARIH"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
        row.set(QStringLiteral("ISLEM"), QStringLiteral("D"));
        // An empty hash means hashing failed; it is turned into an error so that SIFREADI is never
        // overwritten with an empty value.
        st = hash.isEmpty() ? db::Status::error(db::DriverError) : m_c.db->update(row);
    }
    if (st.ok())
        st = tx.commit();
    // One exit for every failure, from begin() to commit(): the change is rolled back, the user is
    // told, and accept() answers Failed.
    if (!st.ok()) {
        tx.rollback();
        ui().message(u8("Hatalı İşlem Yaptınız !!!"));
        return false;
    }
    return true;
}

} // namespace ogris
