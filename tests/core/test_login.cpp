// Login: every path of one press of "Kabul" and its message, the forced password change,
// the login values, the windows driven by objectName, and the server clock.

#include "kulgiris.h"
#include "passwordchange.h"
#include "serverclock.h"
#include "passwords.h"
#include "testkit.h"

#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {
// The tests compare these texts with the shown messages character for character, so dots and
// spaces count as much as the words.
const QString wrongName = QStringLiteral("Girdiğiniz Kullanıcı Adı Yanlış... Lütfen Tekrar Deneyiniz");
const QString super3 = QStringLiteral("Süper Kullanıcılar Şifrelerini Öğrenci İşleri Daire Başkanlığından alacaklardır...");
// One dot more than super3. The exact comparison thereby tells the lower-case refusal (four dots)
// from the refusals for length and for a missing digit (three dots).
const QString super4 = super3 + QLatin1Char('.');
const QString changed = QStringLiteral("Şifreniz başarılı bir şekilde değiştirildi. Programa tekrar giriş yapın lütfen...");
const QString notChanged = QStringLiteral("Şifre değişikliği başarılı olamadı...Programa tekrar giriş yapın...");
const QString inactive = QStringLiteral("Girdiğiniz Kullanıcı Aktif Değil... Lütfen Öğrenci İşleri Daire Başkanlığını arayınız.");
const QString wrongPassword = QStringLiteral("Girdiğiniz Şifre Yanlış... Lütfen Tekrar Deneyiniz");
const QString noEntry = QStringLiteral("Programa Giriş İzniniz Yoktur....");
} // namespace

// Each test works on its own Harness, which carries the database, the login context and the
// recorded messages. Tests act through h->ctx and then read h->ui.texts(), so a message left over
// from an earlier test would break the comparisons.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Reads the row by its USERNAME key straight from the database, so a test sees what was really
    // saved. A failed read gives an empty string instead of stopping the test.
    QString storedHash(const QString &user)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KULLANICI12")));
        r.set(QStringLiteral("USERNAME"), user);
        return h->db->get(r).ok() ? r.text(QStringLiteral("SIFREADI")) : QString();
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and before every row of a data table, so the
    // accounts are added anew each time. A password changed in one row must not decide the next
    // one.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        db::Database &db = *h->db;
        // The accounts differ in just what the login rules look at. SUPER2 and HARFLER share the
        // password ABCDEFGH and differ in status (01 and 44), which shows that the status decides
        // between a refusal and a forced change.
        QVERIFY(addUser(db, QStringLiteral("AHMET"), QStringLiteral("ÇĞ123456"), QStringLiteral("44"), 3).ok());
        QVERIFY(addUser(db, QStringLiteral("SUPER"), QStringLiteral("abcdefgh1"), QStringLiteral("01")).ok());
        QVERIFY(addUser(db, QStringLiteral("SUPER2"), QStringLiteral("ABCDEFGH"), QStringLiteral("01")).ok());
        QVERIFY(addUser(db, QStringLiteral("HARFLER"), QStringLiteral("ABCDEFGH"), QStringLiteral("44")).ok());
        QVERIFY(addUser(db, QStringLiteral("PASIF"), QStringLiteral("PASIF1234"), QStringLiteral("77"), 2, QStringLiteral("0")).ok());
        QVERIFY(addUser(db, QStringLiteral("EKDERS"), QStringLiteral("EKDERS123"), QStringLiteral("98"), 4).ok());
    }
    void cleanup() { h.reset(); }

    // The rows also pin the order of the checks: where input breaks two rules, the expected
    // message belongs to the rule tested first.
    void pressKabul_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("forcedChange");
        // The complete list of messages in order; an empty list means that nothing may be shown.
        QTest::addColumn<QStringList>("messages");
        using O = LoginCheck::Outcome;
        QTest::newRow("unknown user") << "KIMSE" << "ABCD1234" << int(O::FocusName) << false << QStringList{wrongName};
        // AB1 would also fail the length rule, but the unknown name is reported first and no
        // change is forced.
        QTest::newRow("unknown user, short password") << "KIMSE" << "AB1" << int(O::FocusName) << false << QStringList{wrongName};
        // XYZ1234 is not AHMET's password, yet with 7 characters it fails the length rule before
        // it is compared with the stored one. The outcome is therefore a forced change and not
        // wrongPassword.
        QTest::newRow("short wrong password forces the change") << "AHMET" << "XYZ1234" << int(O::Close) << true << QStringList{changed};
        QTest::newRow("super user, short password") << "SUPER" << "AB1" << int(O::Close) << false << QStringList{super3};
        // This is the stored password, 9 characters with a digit, so the small letters are its one
        // broken rule.
        QTest::newRow("super user, lower case") << "SUPER" << "abcdefgh1" << int(O::Close) << false << QStringList{super4};
        QTest::newRow("super user, no digit") << "SUPER2" << "ABCDEFGH" << int(O::Close) << false << QStringList{super3};
        QTest::newRow("no digit forces the change") << "HARFLER" << "ABCDEFGH" << int(O::Close) << true << QStringList{changed};
        QTest::newRow("inactive even with the right password") << "PASIF" << "PASIF1234" << int(O::FocusName) << false << QStringList{inactive};
        // ÇĞ654321 has 8 characters, capitals and digits, so it passes the form rules and reaches
        // the comparison with the stored hash.
        QTest::newRow("wrong password") << "AHMET" << "ÇĞ654321" << int(O::FocusPassword) << false << QStringList{wrongPassword};
        QTest::newRow("status 98 may not log in") << "EKDERS" << "EKDERS123" << int(O::StayOpen) << false << QStringList{noEntry};
        QTest::newRow("good") << "AHMET" << "ÇĞ123456" << int(O::Close) << false << QStringList{};
    }
    void pressKabul()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        QFETCH(bool, forcedChange);
        QFETCH(QStringList, messages);
        LoginCheck check(h->ctx);
        bool changeRan = false, tablesOpened = false;
        // Both hooks only record that they were called and report success, so the decisions of
        // accept() are tested without a change window or a real opening of the tables.
        check.forcedChange = [&] { changeRan = true; return true; };
        check.openTables = [&] { tablesOpened = true; return true; };
        QCOMPARE(int(check.accept(name, password)), outcome);
        QCOMPARE(changeRan, forcedChange);
        QCOMPARE(h->ui.texts(), messages);
        // The typed name is kept whatever the outcome, even for the unknown KIMSE.
        QCOMPARE(h->ctx.kul.GIRISADI, name);
        // The row's tag decides the expectation here, so renaming the row "good" breaks the test.
        // Close alone does not mean a login: refused super users and forced changes close too,
        // with result() false and no tables opened.
        const bool good = QString::fromLatin1(QTest::currentDataTag()) == u"good";
        QCOMPARE(tablesOpened, good);
        QCOMPARE(check.result(), good);
    }

    // A user name is typed in any case and matched in Turkish capitals, names kept in small
    // letters before included; the login window types it in capitals.
    void namesInTurkishCapitals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // True goes through the real window and kulgiris(); false calls LoginCheck directly,
        // without the window's own capitals.
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("found");
        QTest::newRow("capitals typed small") << "AYŞE" << "ayşe" << false << true;
        QTest::newRow("capitals typed small, window") << "AYŞE" << "ayşe" << true << true;
        // Turkish capitals turn i into İ, so ilker becomes İLKER. The usual conversion would give
        // ILKER and miss the row.
        QTest::newRow("small i is İ") << "İLKER" << "ilker" << true << true;
        QTest::newRow("kept small, typed in capitals") << "ayşe" << "AYŞE" << false << true;
        QTest::newRow("kept small, window") << "ayşe" << "ayşe" << true << true;
        // işik becomes İŞİK, which is a different name from IŞIK.
        QTest::newRow("dotless ı is I, not İ") << "IŞIK" << "işik" << false << false;
        // AYŞEN begins with AYŞE but must not match it: the whole name counts.
        QTest::newRow("another name") << "AYŞE" << "ayşen" << false << false;
    }
    void namesInTurkishCapitals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, window);
        QFETCH(bool, found);
        // PAROLA1234 satisfies every password rule (10 characters, capitals and digits), so only
        // the name can decide the result.
        QVERIFY(addUser(*h->db, stored, QStringLiteral("PAROLA1234"), QStringLiteral("44"), 3).ok());
        bool ok = false;
        if (window) {
            h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
                retype(d, QStringLiteral("SCR:USERNAME"), typed);
                retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("PAROLA1234"));
                click(d, QStringLiteral("BKABUL"));
                // A window still open after the press has not accepted the login, so the handler
                // answers Rejected for it.
                return d->isVisible() ? int(QDialog::Rejected) : d->result();
            };
            ok = kulgiris(h->ctx);
        } else {
            LoginCheck check(h->ctx);
            check.openTables = [] { return true; };
            check.accept(typed, QStringLiteral("PAROLA1234"));
            ok = check.result();
        }
        QCOMPARE(ok, found);
        QCOMPARE(h->ui.texts(), found ? QStringList{} : QStringList{wrongName});
        if (found) {
            // The stored spelling wins over the typed one: with ayşe kept and AYŞE typed, both
            // fields hold ayşe.
            QCOMPARE(h->ctx.kul.USERNAME, stored);
            QCOMPARE(h->ctx.kul.GIRISADI, stored); // a password change writes the row kept
        }
    }

    // Status 44 and unit 3 are the values init() gave AHMET; the short year 12 matches the last
    // two digits of the active year 2012.
    void loginValuesAfterASuccessfulLogin()
    {
        LoginCheck check(h->ctx);
        check.openTables = [] { return true; };
        QCOMPARE(check.accept(QStringLiteral("AHMET"), QStringLiteral("ÇĞ123456")), LoginCheck::Outcome::Close);
        const Kul &k = h->ctx.kul;
        QCOMPARE(k.USERNAME, QStringLiteral("AHMET"));
        QCOMPARE(k.STATU, QStringLiteral("44"));
        QCOMPARE(k.BIRKODU, 3);
        QCOMPARE(k.SICILNO, QStringLiteral("1234"));
        QCOMPARE(k.KISAYIL, QStringLiteral("12"));
        QCOMPARE(h->ctx.scr.AKTYIL, 2012);
        QCOMPARE(h->ctx.scr.DONEM, 1);
        QCOMPARE(h->ctx.scr.YARIYIL, 1);
    }

    // The login closes after a failed change just as after a successful one; only the message
    // differs. openTables stays unset because a forced change never gets as far as opening the
    // tables.
    void failedChangeIsReported()
    {
        LoginCheck check(h->ctx);
        check.forcedChange = [] { return false; };
        QCOMPARE(check.accept(QStringLiteral("HARFLER"), QStringLiteral("ABCDEFGH")), LoginCheck::Outcome::Close);
        QCOMPARE(h->ui.texts(), QStringList{notChanged});
        QVERIFY(!check.result());
    }

    // Each row gets one step further than the one before, so the table fixes the order of the
    // checks: presence of the name, old password, presence of the new ones, equality, length,
    // case, mixture.
    void passwordChange_data()
    {
        QTest::addColumn<QStringList>("fields"); // name, old, new, repeated
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        using O = PasswordChangeCheck::Outcome;
        QTest::newRow("no name") << QStringList{"", "ABCDEFGH", "", ""} << int(O::Wait) << "Kullanıcı adınızı girin lütfen...";
        QTest::newRow("no old password") << QStringList{"X", "", "", ""} << int(O::Wait) << "Lütfen eski şifrenizi girin...";
        // Both new fields are empty as well, but the old password is verified before they are
        // looked at.
        QTest::newRow("wrong old password") << QStringList{"X", "ABCDEFGX", "", ""} << int(O::Cleared) << "Kullanıcı Adı Yada Eski Şifreniz Yanlış... Lütfen Tekrar Deneyiniz";
        QTest::newRow("no new password") << QStringList{"X", "ABCDEFGH", "", ""} << int(O::FocusNew1) << "Yeni Şifrenizi girin lütfen...";
        QTest::newRow("no repeat") << QStringList{"X", "ABCDEFGH", "YENİ1234", ""} << int(O::FocusNew2) << "Yeni Şifrenizi tekrar girin lütfen...";
        QTest::newRow("differ") << QStringList{"X", "ABCDEFGH", "YENİ1234", "YENİ1235"} << int(O::Cleared) << "Yeni Şifreleriniz birbirinden farklı olamaz...";
        // YEN1 is repeated correctly, so it passes the equality check and fails on its 4
        // characters.
        QTest::newRow("too short") << QStringList{"X", "ABCDEFGH", "YEN1", "YEN1"} << int(O::Cleared) << "Yeni Şifreniz en az 8 an fazla 10 karakter olmakıdır...";
        QTest::newRow("lower case") << QStringList{"X", "ABCDEFGH", "yeni1234", "yeni1234"} << int(O::Cleared) << "Şifreniz Sadece Rakam ve Harflerden Oluşmalıdır...";
        QTest::newRow("digits only") << QStringList{"X", "ABCDEFGH", "12345678", "12345678"} << int(O::Cleared) << "Şifrenizin tamamı Rakam veya Harflerden Oluşmamalı, her ikisinide içermelidir...";
        // İ counts as a capital letter, so YENİ1234 passes with 8 characters, letters and digits.
        QTest::newRow("saved") << QStringList{"X", "ABCDEFGH", "YENİ1234", "YENİ1234"} << int(O::Saved) << "";
    }
    void passwordChange()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        h->ctx.kul.GIRISADI = QStringLiteral("HARFLER"); // the name typed at login decides the row
        PasswordChangeCheck check(h->ctx);
        QCOMPARE(int(check.accept(fields[0], fields[1], fields[2], fields[3])), outcome);
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        const QString hash = storedHash(QStringLiteral("HARFLER"));
        // The new password must verify after Saved and after no other outcome, so a refused change
        // that still wrote the row would be caught.
        QCOMPARE(verifyPassword(hash, QStringLiteral("YENİ1234")), outcome == int(PasswordChangeCheck::Outcome::Saved));
        QVERIFY(!hash.contains(QStringLiteral("YENİ1234")));
    }

    void changeStampsTheRow()
    {
        h->ctx.kul.GIRISADI = QStringLiteral("HARFLER");
        // A fixed past day shows that TARIH is taken from the program's clock and not from the
        // machine's.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(14, 2, 6)));
        PasswordChangeCheck check(h->ctx);
        QCOMPARE(check.accept(QStringLiteral("X"), QStringLiteral("ABCDEFGH"), QStringLiteral("YENİ1234"), QStringLiteral("YENİ1234")),
                 PasswordChangeCheck::Outcome::Saved);
        db::Record r(h->db->table(QStringLiteral("ogr.KULLANICI12")));
        r.set(QStringLiteral("USERNAME"), QStringLiteral("HARFLER"));
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.date(QStringLiteral("TARIH")), QDate(2011, 3, 7));
    }

    // The whole road through the windows: a rule-breaking password, the notice, the change
    // window, the new password saved, the login closed with false.
    void windowsForcedChange()
    {
        bool hidden = false, loginHidden = false;
        // Both windows arrive under the same handler name, so the title tells the change window
        // from the login window.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            if (d->windowTitle() == u"KULLANICI KODLARI") {
                hidden = find<QLineEdit>(d, QStringLiteral("YENI1"))->echoMode() == QLineEdit::Password;
                type(find(d, QStringLiteral("UNAME")), QStringLiteral("HARFLER"));
                type(find(d, QStringLiteral("ESFR")), QStringLiteral("ABCDEFGH"));
                // Nine characters, within the 8 to 10 allowed, with Turkish letters that must
                // survive both the typing and the hashing.
                type(find(d, QStringLiteral("YENI1")), QStringLiteral("ŞİŞLİ2024"));
                type(find(d, QStringLiteral("YENI2")), QStringLiteral("ŞİŞLİ2024"));
                click(d, QStringLiteral("BKABUL"));
                return d->result();
            }
            loginHidden = find<QLineEdit>(d, QStringLiteral("SCR:SIFREADI"))->echoMode() == QLineEdit::Password;
            type(find(d, QStringLiteral("SCR:USERNAME")), QStringLiteral("HARFLER"));
            type(find(d, QStringLiteral("SCR:SIFREADI")), QStringLiteral("ABCDEFGH"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // Even a saved change returns false, since the user has to log in again with the new
        // password.
        QVERIFY(!kulgiris(h->ctx));
        QVERIFY(hidden);
        QVERIFY(loginHidden);
        const QStringList texts = h->ui.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], passwordNotice());
        QCOMPARE(texts[1], changed);
        QVERIFY(verifyPassword(storedHash(QStringLiteral("HARFLER")), QStringLiteral("ŞİŞLİ2024")));
    }

    // A wrong password first, then the right one: the window stays open between the two,
    // and the catalogue is opened behind its progress window.
    void windowsRetryThenSuccess()
    {
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:USERNAME"), QStringLiteral("AHMET"));
            retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("ÇĞ000000"));
            click(d, QStringLiteral("BKABUL"));
            // QVERIFY returns without a value and cannot stand in a lambda that returns int, so -1
            // reports a window that closed too early.
            if (!d->isVisible() || d->result() != 0)
                return -1;
            retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("ÇĞ123456"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(kulgiris(h->ctx));
        QCOMPARE(h->ui.texts(), QStringList{wrongPassword});
        QCOMPARE(h->ctx.kul.USERNAME, QStringLiteral("AHMET"));
    }

    void cancelEndsTheLogin()
    {
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [](QDialog *d) {
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QVERIFY(!kulgiris(h->ctx));
        QVERIFY(h->ui.texts().isEmpty());
    }

    void serverClock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Date and time follow each other without a separator, day first: 07-03-2011 and 14:02:06
        // give 7 March 2011.
        QTest::newRow("server answer") << "07-03-201114:02:06" << QDateTime(QDate(2011, 3, 7), QTime(14, 2, 6));
        QTest::newRow("trailing blanks") << "07-03-201114:02:06   " << QDateTime(QDate(2011, 3, 7), QTime(14, 2, 6));
        QTest::newRow("blank") << "" << QDateTime();
        // The shape is right but February has no 31st, so the parser must refuse it and not roll
        // over into March.
        QTest::newRow("not a date") << "31-02-201114:02:06" << QDateTime();
        QTest::newRow("short") << "07-03-2011" << QDateTime();
    }
    void serverClock()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QDateTime dt;
        QCOMPARE(parseServerClock(text, &dt), expected.isValid());
        // After a refusal only the return value is checked; the content of dt is left open.
        if (expected.isValid())
            QCOMPARE(dt, expected);
    }

    void serverClockMovesOnlyTheProgramsClock()
    {
        // The program's clock shows a time the server showed between before and after.
        const auto serverNow = [&] {
            // A failed query and an unreadable answer both give an invalid QDateTime, which the
            // test checks before comparing times.
            QString text;
            QDateTime t;
            return h->db->serverClockText(&text).ok() && parseServerClock(text, &t) ? t : QDateTime();
        };
        // The order matters: one reading on each side of sunucutarih() allows for seconds passing
        // during the test, where an exact comparison could fail at a tick.
        const QDateTime before = serverNow();
        sunucutarih(h->ctx);
        const QDateTime after = serverNow();
        QVERIFY(h->ui.texts().isEmpty());
        QVERIFY(before.isValid() && after.isValid());
        QVERIFY2(before <= h->ctx.clock.now() && h->ctx.clock.now() <= after, qPrintable(h->ctx.clock.now().toString()));
        // Moving the program's clock to 2011 must leave the system date alone, which the last
        // check confirms.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(14, 2, 6)));
        QCOMPARE(h->ctx.clock.today(), QDate(2011, 3, 7));
        QVERIFY(QDate::currentDate() != QDate(2011, 3, 7));
    }
};

// The windows tested here need a full application object, which this macro creates. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
