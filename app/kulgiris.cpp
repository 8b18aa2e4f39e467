/*
 * Decides what follows when a name and a password are entered at login. accept reads the user's
 * row, checks it step by step and tells the caller through its outcome whether to close the
 * window, keep it open or return to a field. m_result separately records whether the login
 * succeeded, and the session values in the context are filled on the way.
 */
#include "kulgiris.h"

#include "fileizle.h"
#include "interaction.h"
#include "passwordchange.h"
#include "passwords.h"

namespace ogris {

namespace {
const char *const superUsers3 = "Süper Kullanıcılar Şifrelerini Öğrenci İşleri Daire Başkanlığından alacaklardır...";
const char *const superUsers4 = "Süper Kullanıcılar Şifrelerini Öğrenci İşleri Daire Başkanlığından alacaklardır....";
const char *const changed = "Şifreniz başarılı bir şekilde değiştirildi. Programa tekrar giriş yapın lütfen...";
const char *const notChanged = "Şifre değişikliği başarılı olamadı...Programa tekrar giriş yapın...";

QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

LoginCheck::LoginCheck(Context &c) : m_c(c)
{
    // The change of password and the opening of the tables are reached only through these two
    // members, so accept does not depend on the windows behind them.
    forcedChange = [this] { return girissifredeg(m_c); };
    openTables = [this] { return FILEIZLE(m_c); };
}

// Ends the login whether or not the change succeeded; the two outcomes differ only in the message,
// and both ask the user to start again.
LoginCheck::Outcome LoginCheck::runForcedChange()
{
    ui().message(forcedChange() ? u8(changed) : u8(notChanged));
    m_result = false;
    return Outcome::Close;
}

LoginCheck::Outcome LoginCheck::accept(const QString &name, const QString &password)
{
    m_c.kul.GIRISADI = rtrim(name);
    db::Record row;

    if (sifreuzunluk(password) != 1) {
        const db::Status st = readUserRow(m_c, name, &row);
        if (!st.ok()) {
            ui().message(wrongUserNameMessage());
            return Outcome::FocusName;
        }
        m_c.kul.GIRISADI = row.text(QStringLiteral("USERNAME")); // the name as it is kept
        if (row.text(QStringLiteral("STATU")) == u"01") {
            ui().message(u8(superUsers3));
            m_result = false;
            return Outcome::Close;
        }
        return runForcedChange();
    }

    if (!readUserRow(m_c, name, &row).ok()) {
        ui().message(wrongUserNameMessage());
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
        // Users of status 01 are not offered the change here; they get a message and the login
        // ends.
        if (m_c.kul.STATU == u"01") {
            ui().message(sifrekarakter(password) != 1 ? u8(superUsers4) : u8(superUsers3));
            m_result = false;
            return Outcome::Close;
        }
        return runForcedChange();
    }
    m_c.kul.BIRKODU = static_cast<int>(row.integer(QStringLiteral("BIRKODU")));
    m_c.kul.SICILNO = row.text(QStringLiteral("SICILNO"));
    m_c.kul.USERNAME = row.text(QStringLiteral("USERNAME"));
    m_c.scr.AKTYIL = 2012;
    m_c.scr.YARIYIL = 1;
    m_c.scr.DONEM = 1;
    m_c.kul.KISAYIL = QStringLiteral("12");
    // Compared as a number; text that is not a number converts to 0 and passes.
    if (m_c.kul.STATU.toInt() == 98) {
        ui().message(u8("Programa Giriş İzniniz Yoktur...."));
        return Outcome::StayOpen;
    }
    // The window closes either way; a table that stops the opening shows up only as a false
    // result.
    m_result = openTables();
    return Outcome::Close;
}
} // namespace ogris
