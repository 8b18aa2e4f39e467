// The users' window: groups and status codes, who may change which row, typed passwords
// kept only as hashes, the registry number, the unit of a unit user, the stamp.

#include "refseed.h"
#include "reference/users.h"

#include "daynumber.h"
#include "kulgiris.h"
#include "passwords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::engine;
using namespace ogris::testkit;
using namespace reftest;

namespace {

// Picks the first entry whose text begins with the given text, so a unit can be given by its code
// alone ("03-"). Entry order matters: "Destek" also begins "Destek1", and it works because the
// group list puts "Destek" first.
void choose(QDialog *d, const QString &name, const QString &text)
{
    auto *combo = find<QComboBox>(d, name);
    // A failed check here marks the test as failed but returns only from this helper; the dialog
    // handler that called it goes on with its next step.
    QVERIFY2(combo, qPrintable(name));
    const int i = combo->findText(text, Qt::MatchStartsWith);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
}

// Reads a user back by login name. The status of the read is dropped, so a test that must prove a
// row's absence counts rows instead of relying on this record.
db::Record userRow(db::Database &db, const QString &name)
{
    db::Record r(db.table(QStringLiteral("ogr.KULLANICI12")));
    r.set(QStringLiteral("USERNAME"), name);
    db.get(r);
    return r;
}

// A missing combo box stops the loop at once and gives an empty list, so the comparison in the
// calling test fails instead of a null pointer being used.
QStringList comboTexts(QDialog *d, const QString &name)
{
    QStringList out;
    auto *combo = find<QComboBox>(d, name);
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace

// Drives the reference windows through their real dialogs. A test puts its rows, stores a handler
// under a dialog's name, then calls runForm or runList, which opens the dialog and hands it to
// that handler; the test then compares the messages in h->ui and the stored rows. Handlers must be
// in place before the call. Each test function and each of its data rows starts from init() with
// its own harness, logged in as OPER1. The expected audit texts and stamps rest on the harness's
// day, 7 March 2011, 10:00.
class TestUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Fills the add form of a new user and presses "Kayıt".
    void addUser(const QString &name, const QString &group, const QString &unit, const QString &password,
                 const QString &sicil = QStringLiteral("123"))
    {
        // Captured by copy, because the handler stays in the map after this method has returned
        // and the arguments are often temporaries of the caller.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [=](QDialog *d) {
            retype(d, QStringLiteral("SCR:ADI"), QStringLiteral("Yeni"));
            retype(d, QStringLiteral("SCR:SOYADI"), QStringLiteral("Kullanıcı"));
            retype(d, QStringLiteral("SCR:SICILNO"), sicil);
            retype(d, QStringLiteral("SCR:USERNAME"), name);
            retype(d, QStringLiteral("SCR:SIFREADI"), password);
            choose(d, QStringLiteral("SCR:GRUBU"), group);
            // With an empty unit the combo box keeps whatever the form itself proposed.
            if (!unit.isEmpty())
                choose(d, QStringLiteral("SCR:BIRADI"), unit);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The result of the form is dropped; callers judge the outcome by h->ui.texts() and by the
        // stored row.
        runForm(h->ctx, reference::usersSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.KULLANICI12"))));
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so rows of
    // one table cannot lean on what an earlier one saved in the harness.
    void init()
    {
        h = std::make_unique<Harness>();
        // Stands before the first use of *h->db, which the seeding and every later step
        // dereference.
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(seed(*h->db));
        // The default session: status "00", unit 0. Tests that expect OPER1 in UKOD or in the LOG
        // text, without logging in themselves, depend on this line.
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    // Dropping the harness also drops its handlers, which hold references to locals of the test
    // that has just ended.
    void cleanup() { h.reset(); }

    // The status follows the group at the save, whether the unit was chosen before or
    // after it; the groups without a unit always get unit 0.
    void groupGivesStatusAndUnit_data()
    {
        // The handler picks unit "03-" for every row here, so an expected unit of 0 means that the
        // group overrode the choice, and 3 means that the choice was kept.
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("unitAfterGroup");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<int>("unit");
        // This row and the next differ only in the order of the two choices; both must end in "00"
        // and 0. A form that reset the unit only at the moment the group changes would pass the
        // second and fail the first.
        QTest::newRow("operator, unit chosen after") << "Operatör" << true << "00" << 0;
        QTest::newRow("operator, unit chosen before") << "Operatör" << false << "00" << 0;
        QTest::newRow("management") << "Yönetim" << true << "88" << 0;
        // "Süper" is also the beginning of "Süper1"; the exact comparison of GRUBU in the test
        // shows that the right one of the two was taken.
        QTest::newRow("super user") << "Süper" << false << "01" << 3;
        QTest::newRow("support") << "Destek" << true << "55" << 3;
        QTest::newRow("observer, unit before") << "İzleyici" << false << "99" << 3;
        QTest::newRow("no login") << "Ekders" << true << "98" << 3;
    }
    void groupGivesStatusAndUnit()
    {
        QFETCH(QString, group);
        QFETCH(bool, unitAfterGroup);
        QFETCH(QString, statu);
        QFETCH(int, unit);
        // Capturing by reference is enough here, since the form runs and closes inside the runForm
        // call below, while the fetched values are still alive.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:USERNAME"), QStringLiteral("YENI"));
            retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("ABC12345"));
            // The unit is chosen on exactly one side of the group, as unitAfterGroup says;
            // everything else in the form is the same for both orders.
            if (!unitAfterGroup)
                choose(d, QStringLiteral("SCR:BIRADI"), QStringLiteral("03-"));
            choose(d, QStringLiteral("SCR:GRUBU"), group);
            if (unitAfterGroup)
                choose(d, QStringLiteral("SCR:BIRADI"), QStringLiteral("03-"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The add starts from a blank record, so the group, status and unit compared below can
        // come only from the form and its save.
        QVERIFY(runForm(h->ctx, reference::usersSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.KULLANICI12")))));
        const db::Record r = userRow(*h->db, QStringLiteral("YENI"));
        QCOMPARE(r.text(QStringLiteral("GRUBU")), group);
        QCOMPARE(r.text(QStringLiteral("STATU")), statu);
        QCOMPARE(r.integer(QStringLiteral("BIRKODU")), unit);
    }

    // A group changed without choosing the unit again still gives its own status.
    void changedGroupChangesStatus()
    {
        // Put directly into the table, past the form, with group, status and unit that agree
        // (Destek, "55", 3). Any difference found later was therefore made by the form's save.
        QVERIFY(put(*h->db, QStringLiteral("ogr.KULLANICI12"),
                    {{"USERNAME", "DESTEK1"}, {"GRUBU", "Destek"}, {"STATU", "55"}, {"BIRKODU", 3}, {"FLAG", "1"},
                     {"SIFREADI", hashPassword(QStringLiteral("ESKI1234"))}})
                    .ok());
        // Only the group is touched. Unit and password are left alone on purpose, because the test
        // also checks that both survive the save.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            choose(d, QStringLiteral("SCR:GRUBU"), QStringLiteral("İzleyici"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // Read before the form opens: this copy is both the record handed to the form and the
        // source of the old hash for the comparison afterwards.
        const db::Record before = userRow(*h->db, QStringLiteral("DESTEK1"));
        QVERIFY(runForm(h->ctx, reference::usersSpec(), Mode::Change, before));
        const db::Record r = userRow(*h->db, QStringLiteral("DESTEK1"));
        QCOMPARE(r.text(QStringLiteral("STATU")), QStringLiteral("99"));
        QCOMPARE(r.integer(QStringLiteral("BIRKODU")), 3);
        // The password entry was left empty: the stored hash stays.
        QCOMPARE(r.text(QStringLiteral("SIFREADI")), before.text(QStringLiteral("SIFREADI")));
        // The writer goes into UKOD; USERNAME is the row's own name.
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("DESTEK1"));
        // The session's user, not the row's: OPER1 saves the row of DESTEK1.
        QCOMPARE(r.text(QStringLiteral("UKOD")), QStringLiteral("OPER1"));
        // "D" marks a changed row; a row added through the form carries "E", as passwordRules()
        // checks.
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        // The audit text is built as writer, day and place of the write, joined by "&"; the day is
        // written dd/MM/yyyy.
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&sifre(SIFREUPD)"));
    }

    // The group list: thirteen groups for an operator, nine for everyone else.
    void groupLists()
    {
        // One handler serves both runs and sorts the texts by the status of the session that is
        // open at that moment, so the login between the two runs decides which list is filled.
        QStringList operatorGroups, superGroups;
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            (h->ctx.kul.STATU == u"00" ? operatorGroups : superGroups) = comboTexts(d, QStringLiteral("SCR:GRUBU"));
            // Zero ends the form without a save; the test wants only the contents of the combo
            // box.
            return 0;
        };
        const db::Record empty(h->db->table(QStringLiteral("ogr.KULLANICI12")));
        // Runs in the session from init(), status "00", and so fills operatorGroups. The login as
        // AHMET must come after it.
        runForm(h->ctx, reference::usersSpec(), Mode::Add, empty);
        login(h->ctx, QStringLiteral("AHMET"), QStringLiteral("01"), 0);
        runForm(h->ctx, reference::usersSpec(), Mode::Add, empty);
        QCOMPARE(operatorGroups,
                 (QStringList{"Operatör", "Süper", "Süper1", "Yönetim", "Öğretim", "Danışman", "Destek", "Destek1", "Sekreter",
                              "Sekreter1", "İzleyici", "Öğrenci", "Ekders"}));
        // Ties the two lists together: dropping the first four of the thirteen ("Operatör",
        // "Süper", "Süper1", "Yönetim") leaves nine in the same order. A group added to the list
        // has to be placed with this split in mind.
        QCOMPARE(superGroups, operatorGroups.mid(4));
    }

    // Which fields a user may change on an existing row: the operator all; a super user
    // not the names nor the unit, and nothing of the rows of groups he cannot give; a
    // "02" user nothing.
    void whoChangesWhat_data()
    {
        // Each row pairs the status of the session with the name of the row opened; the three
        // flags say what the form must allow. canSave also serves as the expected result of
        // runForm and of the password check at the end.
        QTest::addColumn<QString>("statu");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("namesEnabled");
        QTest::addColumn<bool>("passwordEnabled");
        QTest::newRow("operator, super user's row") << "00" << "AHMET" << true << true << true;
        // The middle case: the save and the password are open while the names are closed, so the
        // form cannot simply be enabled or disabled as a whole.
        QTest::newRow("super user, secretary's row") << "01" << "ZEYNEP" << true << false << true;
        // CEM is in the group "Süper", one of the four that status "01" is not offered in the
        // group list, so even the password of the row is closed.
        QTest::newRow("super user, another super user") << "01" << "CEM" << false << false << false;
        QTest::newRow("super user, operator's row") << "01" << "OPER2" << false << false << false;
        // The same row of ZEYNEP that status "01" may save is closed to "02": here the status of
        // the session decides, not the group of the row.
        QTest::newRow("super1, secretary's row") << "02" << "ZEYNEP" << false << false << false;
    }
    void whoChangesWhat()
    {
        QFETCH(QString, statu);
        QFETCH(QString, row);
        QFETCH(bool, canSave);
        QFETCH(bool, namesEnabled);
        QFETCH(bool, passwordEnabled);
        // OPER2 is put for every data row, although only one opens it, so that the table is the
        // same in all cases. It gets no password here.
        QVERIFY(put(*h->db, QStringLiteral("ogr.KULLANICI12"),
                    {{"USERNAME", "OPER2"}, {"GRUBU", "Operatör"}, {"STATU", "00"}, {"BIRKODU", 0}, {"FLAG", "1"}})
                    .ok());
        // Only the status varies between the cases; unit 0 keeps a restriction by unit out of the
        // result.
        login(h->ctx, QStringLiteral("SUPER"), statu, 0);
        bool save = false, names = false, pw = false;
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            // The three states are read before anything is typed, so they show the form as it was
            // opened.
            save = find(d, QStringLiteral("BKABUL"))->isEnabled();
            // True only if both the name field and the unit are enabled. A super user is expected
            // to have both closed, and one closed field is enough to make this false.
            names = find(d, QStringLiteral("SCR:ADI"))->isEnabled() && find(d, QStringLiteral("SCR:BIRADI"))->isEnabled();
            pw = find(d, QStringLiteral("SCR:SIFREADI"))->isEnabled();
            // Whatever is typed, a row shown read-only is not written.
            retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("YENI1234"));
            // Pressed even when the button is disabled; the test then expects runForm to report no
            // save and the row to be unchanged.
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        const db::Record before = userRow(*h->db, row);
        const bool saved = runForm(h->ctx, reference::usersSpec(), Mode::Change, before);
        QCOMPARE(save, canSave);
        QCOMPARE(names, namesEnabled);
        QCOMPARE(pw, passwordEnabled);
        QCOMPARE(saved, canSave);
        const db::Record after = userRow(*h->db, row);
        // One check for both directions: "YENI1234" verifies if the row was written and must not
        // verify if it was shown read-only.
        QCOMPARE(verifyPassword(after.text(QStringLiteral("SIFREADI")), QStringLiteral("YENI1234")), canSave);
    }

    // The typed password meets the rules before anything is written; the stored value is
    // a hash that verifies it, and the entry never shows it.
    void passwordRules_data()
    {
        // In each failing row one thing is wrong and the rest is acceptable, so the message names
        // the rule under test. The messages are compared letter by letter, in the program's own
        // spelling.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("message");
        QTest::newRow("seven characters") << "ABC1234" << "123" << "Yeni Şifreniz en az 8 an fazla 10 karakter olmakıdır...";
        // Eight characters, which satisfies the length, so the refusal comes from the small
        // letters.
        QTest::newRow("lower case") << "abcd1234" << "123" << "Şifreniz Sadece Rakam ve Harflerden Oluşmalıdır...";
        // Nine characters with the blank, within 8 to 10; the blank alone causes the refusal.
        QTest::newRow("a blank inside") << "ABCD 1234" << "123" << "Şifreniz Sadece Rakam ve Harflerden Oluşmalıdır...";
        // The Turkish capitals Ç and Ğ count as letters here: otherwise the message would be the
        // one about characters that are not allowed, not the one about the missing digit.
        QTest::newRow("letters only") << "ÇĞABCDEF" << "123" << "Şifrenizin tamamı Rakam veya Harflerden Oluşmamalı, her ikisinide içermelidir...";
        QTest::newRow("digits only") << "12345678" << "123" << "Şifrenizin tamamı Rakam veya Harflerden Oluşmamalı, her ikisinide içermelidir...";
        // An empty entry gets a message of its own rather than the one about the length, although
        // zero characters are also fewer than eight.
        QTest::newRow("no password") << "" << "123" << "Şifreyi Boş Geçmeyiniz...";
        // The password is the valid one of the last row, so only "12A" in the registry number can
        // stop this save.
        QTest::newRow("registry number with a letter") << "ÇĞ123456" << "12A" << "Sicil numarası sayısal bir değer olarak girilmelidir...";
        QTest::newRow("good") << "ÇĞ123456" << "4711" << "";
    }
    void passwordRules()
    {
        QFETCH(QString, password);
        QFETCH(QString, sicil);
        QFETCH(QString, message);
        addUser(QStringLiteral("YENI"), QStringLiteral("Destek"), QStringLiteral("03-"), password, sicil);
        const db::Record r = userRow(*h->db, QStringLiteral("YENI"));
        if (!message.isEmpty()) {
            // value(0) gives an empty string when no message was shown, so a missing message fails
            // the comparison instead of reading past the end of the list.
            QCOMPARE(h->ui.texts().value(0), message);
            // The condition is raw SQL and needs the column's name, USRNAME, while records address
            // the same value as USERNAME.
            QCOMPARE(count(*h->db, QStringLiteral("ogr.KULLANICI12"), QStringLiteral("USRNAME = ?"), {QStringLiteral("YENI")}), 0);
            return;
        }
        QVERIFY(h->ui.texts().isEmpty());
        // Two checks that belong together: the stored text must differ from what was typed, and it
        // must still verify it. Either one alone would let through plain text or an unusable
        // value.
        QVERIFY(r.text(QStringLiteral("SIFREADI")) != password);
        QVERIFY(verifyPassword(r.text(QStringLiteral("SIFREADI")), password));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("UKOD")), QStringLiteral("OPER1"));
        // Opened again, the entry is empty and masked.
        QString shownText = QStringLiteral("?");
        bool masked = false;
        // Replaces the handler that addUser() left under the same name; without this the second
        // form would be filled in and saved again.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            auto *e = find<QLineEdit>(d, QStringLiteral("SCR:SIFREADI"));
            // shownText began as "?", so an empty string at the end proves that the handler ran
            // and found the entry empty.
            shownText = e->text();
            masked = e->echoMode() == QLineEdit::Password;
            return 0;
        };
        runForm(h->ctx, reference::usersSpec(), Mode::Change, r);
        QCOMPARE(shownText, QString());
        QVERIFY(masked);
    }

    // A user added in the window logs in with the password given.
    void addedUserLogsIn()
    {
        // Nine characters with Ş and İ: the password has to pass the rules of the form and then
        // verify again at the login, Turkish letters included.
        addUser(QStringLiteral("YENI"), QStringLiteral("Destek"), QStringLiteral("03-"), QStringLiteral("ŞİFRE2011"));
        QVERIFY(h->ui.texts().isEmpty());
        Context &c = h->ctx;
        // Empties the session of OPER1, so the status and unit compared at the end must have been
        // filled in by the login itself.
        c.kul = {};
        LoginCheck check(c);
        // Replaces the step that opens the tables with one that reports success, which leaves the
        // check of name and password as the subject of the test.
        check.openTables = [] { return true; };
        // The wrong password goes first, on the same LoginCheck object: a refused attempt must
        // send the user back to the password and must not spoil the next, correct one.
        QCOMPARE(check.accept(QStringLiteral("YENI"), QStringLiteral("YANLIS123")), LoginCheck::Outcome::FocusPassword);
        QCOMPARE(check.accept(QStringLiteral("YENI"), QStringLiteral("ŞİFRE2011")), LoginCheck::Outcome::Close);
        QVERIFY(check.result());
        QCOMPARE(c.kul.STATU, QStringLiteral("55"));
        QCOMPARE(c.kul.BIRKODU, 3);
    }

    // A user name typed in small letters is kept in Turkish capitals and logs in typed
    // either way.
    void namesKeptInCapitals()
    {
        addUser(QStringLiteral("işıl"), QStringLiteral("Destek"), QStringLiteral("03-"), QStringLiteral("ŞİFRE2011"));
        QVERIFY(h->ui.texts().isEmpty());
        QVariant kept;
        // Reads the stored name itself through SQL, so the comparison does not depend on how a
        // record treats its key.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT USRNAME FROM ogr.KULLANICI12 WHERE USRNAME = ?"), {QStringLiteral("İŞIL")}, &kept).ok());
        // Trimmed so that blanks filling up the column do not count as part of the name.
        QCOMPARE(kept.toString().trimmed(), QStringLiteral("İŞIL"));
        for (const QString &typed : {QStringLiteral("işıl"), QStringLiteral("İŞIL")}) {
            // Cleared in each round; otherwise the second round would find the USERNAME that the
            // first one had left and prove nothing.
            h->ctx.kul = {};
            LoginCheck check(h->ctx);
            check.openTables = [] { return true; };
            QCOMPARE(check.accept(typed, QStringLiteral("ŞİFRE2011")), LoginCheck::Outcome::Close);
            QCOMPARE(h->ctx.kul.USERNAME, QStringLiteral("İŞIL"));
        }
    }

    // A user of unit 3 lists and gives only unit 3; a new user of his starts in it.
    void unitUser()
    {
        // Status "01" with unit 3: the status lets him add users, the unit narrows what he sees
        // and gives.
        login(h->ctx, QStringLiteral("AHMET"), QStringLiteral("01"), 3);
        QStringList listed, units;
        QString before;
        bool noDelete = false;
        // The press on "EKLE" opens the user form from inside this handler, so the handler for
        // SIFREEKRAN must also be stored before runList is called.
        h->ui.handlers[QStringLiteral("SIFREIZLE")] = [&](QDialog *d) {
            auto *v = find<QTableView>(d, QStringLiteral("SIFRELISTE"));
            // Counted before "LISTE" is pressed, since the list must stay empty until the user
            // asks for it.
            before = QString::number(v->model()->rowCount());
            click(d, QStringLiteral("LISTE"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                listed << v->model()->index(r, 0).data().toString() + QLatin1Char(' ') + v->model()->index(r, 6).data().toString();
            // isHidden() tells whether the button itself was hidden, whatever the state of its
            // parent; a button that is merely not on screen yet would not count.
            noDelete = find(d, QStringLiteral("SIL"))->isHidden();
            // Comes after the rows were collected, so the new user YENI is not part of the
            // expected list.
            click(d, QStringLiteral("EKLE"));
            return 0;
        };
        // No unit is chosen in this form. The 3 found in the saved row must therefore come from
        // what the form starts with for a unit user.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            units = comboTexts(d, QStringLiteral("SCR:BIRADI"));
            retype(d, QStringLiteral("SCR:USERNAME"), QStringLiteral("YENI"));
            retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("ABC12345"));
            choose(d, QStringLiteral("SCR:GRUBU"), QStringLiteral("Sekreter"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        runList(h->ctx, reference::usersSpec());
        QCOMPARE(before, QStringLiteral("0"));
        QVERIFY(noDelete);
        // Ordered by login name, with the unit shown in two digits ("03") although the row stores
        // the number 3.
        QCOMPARE(listed, (QStringList{"AHMET 03", "HOCA1 03", "ZEYNEP 03"}));
        QCOMPARE(units, QStringList{"03-Fen Fakültesi"});
        QCOMPARE(userRow(*h->db, QStringLiteral("YENI")).integer(QStringLiteral("BIRKODU")), 3);
        QCOMPARE(userRow(*h->db, QStringLiteral("YENI")).text(QStringLiteral("STATU")), QStringLiteral("77"));
    }

    // A login name that exists already is refused by the database; the form stays open.
    void existingNameRefused()
    {
        int opened = 0;
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            ++opened;
            // CEM comes from the seeded rows, and the password and group are valid, so the name is
            // the only reason for a refusal.
            retype(d, QStringLiteral("SCR:USERNAME"), QStringLiteral("CEM"));
            retype(d, QStringLiteral("SCR:SIFREADI"), QStringLiteral("ABC12345"));
            choose(d, QStringLiteral("SCR:GRUBU"), QStringLiteral("Destek"));
            click(d, QStringLiteral("BKABUL"));
            // A form still open counts as not saved. Only a form that closed with a result other
            // than 0 gives 1, and that would make the check on runForm fail.
            return d->isVisible() || d->result() == 0 ? 0 : 1;
        };
        QVERIFY(!runForm(h->ctx, reference::usersSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.KULLANICI12")))));
        QCOMPARE(h->ui.headlines(), QStringList{"Hatalı İşlem Yaptınız !!!"});
        // CEM was "Süper" before; "Destek" here would mean that the refused add had overwritten
        // the existing user.
        QCOMPARE(userRow(*h->db, QStringLiteral("CEM")).text(QStringLiteral("GRUBU")), QStringLiteral("Süper"));
    }
    // The own change: only the user's own row, the current password asked, the rules on
    // the new one, no audit text.
    void ownPassword_data()
    {
        // The stored password is "ESKI1234" in every case. Rows that test the new password give it
        // correctly, so they get past the check of the current one.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong current password") << "YANLIS123" << "YENI12345" << "YENI12345" << "Kullanıcı Adı Yada Eski Şifreniz Yanlış... Lütfen Tekrar Deneyiniz";
        QTest::newRow("no current password") << "" << "YENI12345" << "YENI12345" << "Lütfen eski şifrenizi girin...";
        QTest::newRow("seven characters") << "ESKI1234" << "YENI123" << "YENI123" << "Yeni Şifreniz en az 8 an fazla 10 karakter olmakıdır...";
        // Both entries meet the rules on their own (nine characters, letters and digits) and
        // differ only in the last digit.
        QTest::newRow("repeat differs") << "ESKI1234" << "YENI12345" << "YENI12346" << "Yeni Şifreleriniz birbirinden farklı olamaz...";
        QTest::newRow("lower case") << "ESKI1234" << "yeni12345" << "yeni12345" << "Şifreniz Sadece Rakam ve Harflerden Oluşmalıdır...";
        // The dotted İ must be accepted as a capital letter, as in the form for new users.
        QTest::newRow("changed") << "ESKI1234" << "YENİ12345" << "YENİ12345" << "";
    }
    void ownPassword()
    {
        QFETCH(QString, current);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        // The row already carries an audit text written by OPER1. Its survival shows at the end
        // that the own change leaves LOG alone, while UKOD and ISLEM are written.
        QVERIFY(put(*h->db, QStringLiteral("ogr.KULLANICI12"),
                    {{"USERNAME", "SELIN"}, {"GRUBU", "Sekreter"}, {"STATU", "77"}, {"BIRKODU", 0}, {"FLAG", "1"},
                     {"SIFREADI", hashPassword(QStringLiteral("ESKI1234"))}, {"LOG", "OPER1&01/01/2011&sifre(SIFREUPD)"}})
                    .ok());
        // Qualified because the class has an addUser of its own, which would hide this one. The
        // second user has the same status, so a list with SELIN alone shows that the rows are
        // picked by user and not by group.
        QVERIFY(testkit::addUser(*h->db, QStringLiteral("DIGER"), QStringLiteral("DIGER1234"), QStringLiteral("77")).ok());
        login(h->ctx, QStringLiteral("SELIN"), QStringLiteral("77"), 0);
        QStringList listed;
        // Both flags start at the value that fails, so a handler that never ran cannot pass for a
        // correct window.
        bool addShown = true, oldMasked = false;
        QStringList enabledInfo;
        h->ui.handlers[QStringLiteral("SIFREIZLE")] = [&](QDialog *d) {
            auto *v = find<QTableView>(d, QStringLiteral("SIFRELISTE"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                listed << v->model()->index(r, 0).data().toString();
            // Stays false only if "EKLE" is hidden and no "LISTE" exists in the dialog at all;
            // this list fills itself with the one row on opening.
            addShown = !find(d, QStringLiteral("EKLE"))->isHidden() || find(d, QStringLiteral("LISTE"));
            // The change button works on the selected row, so the selection has to come first.
            v->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            return 0;
        };
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            // Collects the names of fields that are enabled instead of a single flag, so a failure
            // names the field; the expected list is empty.
            for (const char *n : {"SCR:ADI", "SCR:USERNAME", "SCR:GRUBU", "SCR:BIRADI"})
                if (find(d, QString::fromLatin1(n))->isEnabled())
                    enabledInfo << QString::fromLatin1(n);
            oldMasked = find<QLineEdit>(d, QStringLiteral("ESFR"))->echoMode() == QLineEdit::Password;
            retype(d, QStringLiteral("ESFR"), current);
            retype(d, QStringLiteral("YENI1"), new1);
            retype(d, QStringLiteral("YENI2"), new2);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        runList(h->ctx, reference::ownPasswordSpec());
        QCOMPARE(listed, QStringList{"SELIN"});
        QVERIFY(!addShown);
        QVERIFY(enabledInfo.isEmpty());
        QVERIFY(oldMasked);
        const db::Record r = userRow(*h->db, QStringLiteral("SELIN"));
        if (!message.isEmpty()) {
            // Compared as a whole list: exactly one message, so the checks stop at the first rule
            // that is broken.
            QCOMPARE(h->ui.texts(), QStringList{message});
            // After any refusal the old password must still work.
            QVERIFY(verifyPassword(r.text(QStringLiteral("SIFREADI")), QStringLiteral("ESKI1234")));
            return;
        }
        QVERIFY(h->ui.texts().isEmpty());
        QVERIFY(verifyPassword(r.text(QStringLiteral("SIFREADI")), new1));
        QCOMPARE(r.text(QStringLiteral("UKOD")), QStringLiteral("SELIN"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("OPER1&01/01/2011&sifre(SIFREUPD)"));
        // The other user's password is checked too, so a write that reached more than the user's
        // own row would be noticed.
        QVERIFY(verifyPassword(userRow(*h->db, QStringLiteral("DIGER")).text(QStringLiteral("SIFREADI")), QStringLiteral("DIGER1234")));
    }

    // A row whose unit changed after the login is not found: the list stays empty.
    void ownPasswordAfterUnitChange()
    {
        // The row is in unit 5 while the session below is opened with unit 3, as it would be if
        // the unit had been changed after the login.
        QVERIFY(testkit::addUser(*h->db, QStringLiteral("SELIN"), QStringLiteral("ESKI1234"), QStringLiteral("77"), 5).ok());
        login(h->ctx, QStringLiteral("SELIN"), QStringLiteral("77"), 3);
        int rows = -1;
        h->ui.handlers[QStringLiteral("SIFREIZLE")] = [&](QDialog *d) {
            rows = find<QTableView>(d, QStringLiteral("SIFRELISTE"))->model()->rowCount();
            // With no row to select, the press must open nothing.
            click(d, QStringLiteral("DUZELT"));
            return 0;
        };
        runList(h->ctx, reference::ownPasswordSpec());
        QCOMPARE(rows, 0);
        // No handler is set for SIFREEKRAN in this test, so a form that opened all the same would
        // be noted here.
        QVERIFY(h->ui.unhandled.isEmpty());
    }
    // Day numbers count from 28 December 1800; the version stamp's day part is one less,
    // as the program's own stamp "770435052657" (6 December 2011, 14:02:06.56) has it.
    void versionStamp_data()
    {
        // The stamp is the day number less one, followed by the hundredths of a second since
        // midnight plus one, filled with blanks on the right to twelve characters.
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<qint64>("day");
        QTest::addColumn<QString>("stamp");
        // Worked through: 77044 - 1 = 77043. 14:02:06 is 50526 seconds, so 5052600 hundredths,
        // plus 56, plus 1 gives 5052657. Joined: "770435052657".
        QTest::newRow("the program's own stamp") << QDateTime(QDate(2011, 12, 6), QTime(14, 2, 6, 560)) << qint64(77044) << "770435052657";
        QTest::newRow("a whole second") << QDateTime(QDate(2011, 12, 6), QTime(14, 2, 6)) << qint64(77044) << "770435052601";
        // At midnight the time part is 0 + 1 = 1. It gets no leading zeros: "76769" and "1" stand
        // together and six blanks follow.
        QTest::newRow("midnight") << QDateTime(QDate(2011, 3, 7), QTime(0, 0)) << qint64(76770) << "767691      ";
        // 28 December 1800 is day 0, so 1 January 1801 is day 4, which gives "3". Ten milliseconds
        // are one hundredth, plus one is 2; "32" is then filled up with ten blanks.
        QTest::newRow("first day of 1801") << QDateTime(QDate(1801, 1, 1), QTime(0, 0, 0, 10)) << qint64(4) << "32          ";
    }
    void versionStamp()
    {
        QFETCH(QDateTime, at);
        QFETCH(qint64, day);
        QFETCH(QString, stamp);
        QCOMPARE(dayNumber(at.date()), day);
        // Checks the way back as well, so the two conversions cannot drift apart by a day.
        QCOMPARE(dateOfDayNumber(day), at.date());
        QCOMPARE(reference::versionStamp(at), stamp);
    }

    // The list is empty until the find button; "Ekle" proposes today, the time and the
    // stamp of now; a stamp that exists already shows the driver's code and closes the form.
    void versions()
    {
        // The row that must be listed later also supplies the stamp with which the second add
        // collides.
        QVERIFY(put(*h->db, QStringLiteral("ogr.VER"), {{"TARIH", QDate(2011, 12, 6)}, {"SAAT", "14:02"}, {"TS", "770435052657"}}).ok());
        int before = -1;
        QStringList listed, proposed;
        h->ui.handlers[QStringLiteral("VERIZL")] = [&](QDialog *d) {
            auto *v = find<QTableView>(d, QStringLiteral("VERLST"));
            before = v->model()->rowCount();
            click(d, QStringLiteral("BBUL"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                listed << v->model()->index(r, 0).data().toString() + QLatin1Char(' ') + v->model()->index(r, 1).data().toString()
                              + QLatin1Char(' ') + v->model()->index(r, 2).data().toString();
            // Each press opens a form and returns once it has closed: the first saves what was
            // proposed, the second runs into the existing stamp.
            click(d, QStringLiteral("BEKLE"));
            click(d, QStringLiteral("BEKLE"));
            return 0;
        };
        int forms = 0;
        h->ui.handlers[QStringLiteral("VERSCR")] = [&](QDialog *d) {
            ++forms;
            if (forms == 1) {
                // Read in the first form only, before the save, so these are the form's own
                // proposals and nothing typed by the test.
                proposed << find<QLineEdit>(d, QStringLiteral("SCR:TARIH"))->text() << find<QLineEdit>(d, QStringLiteral("SCR:SAAT"))->text()
                         << find<QLineEdit>(d, QStringLiteral("SCR:TS"))->text();
            } else {
                // Overwrites the proposed stamp with that of the row put at the start, which makes
                // the database refuse the insert.
                retype(d, QStringLiteral("SCR:TS"), QStringLiteral("770435052657"));
            }
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        runList(h->ctx, reference::versionsSpec());
        QCOMPARE(before, 0);
        QCOMPARE(listed, QStringList{"06/12/2011 14:02 770435052657"});
        // The stamp follows from the day and time beside it: 7 March 2011 is day 76770, less one
        // 76769; 10:00 is 3600000 hundredths, plus one 3600001.
        QCOMPARE(proposed, (QStringList{"07/03/2011", "10:00", "767693600001"}));
        QCOMPARE(forms, 2);
        QCOMPARE(count(*h->db, QStringLiteral("ogr.VER")), 2);
        // The second add failed: the driver's code alone, then the form closed.
        QCOMPARE(h->ui.texts().size(), 1);
        bool number = false;
        // toInt() gives 0 for text that is not a number, so the message must be a whole positive
        // number. It is called on the left of && because it sets the flag that the right side
        // reads.
        QVERIFY(h->ui.texts().first().toInt(&number) > 0 && number);
    }

    // "Sil" asks first; No leaves the row, Yes deletes it.
    void versionDelete_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void versionDelete()
    {
        QFETCH(bool, yes);
        QVERIFY(put(*h->db, QStringLiteral("ogr.VER"), {{"TARIH", QDate(2011, 12, 6)}, {"SAAT", "14:02"}, {"TS", "770435052657"}}).ok());
        // The answer has to be waiting before the window opens, since the question is asked in the
        // middle of the press on "BSIL".
        h->ui.answers = {yes};
        int rows = -1;
        h->ui.handlers[QStringLiteral("VERIZL")] = [&](QDialog *d) {
            auto *v = find<QTableView>(d, QStringLiteral("VERLST"));
            click(d, QStringLiteral("BBUL"));
            v->selectRow(0);
            click(d, QStringLiteral("BSIL"));
            // Counted while the window is still open, to show that the list itself follows the
            // deletion; the table is counted separately after it has closed.
            rows = v->model()->rowCount();
            return 0;
        };
        runList(h->ctx, reference::versionsSpec());
        QCOMPARE(h->ui.texts(), QStringList{"Silinmesinden Eminmisiniz..!"});
        QCOMPARE(rows, yes ? 0 : 1);
        QCOMPARE(count(*h->db, QStringLiteral("ogr.VER")), yes ? 0 : 1);
    }
    // "Bölüm Aktar" adds the missing departments of the user's unit (all units for a user
    // without one), stamped as his write; a second run adds nothing; the list shows them.
    void departmentCopy_data()
    {
        // Codes are unit and department in two digits each: "0302" is unit 3, department 2.
        // Department 0301 is in the target table beforehand and so is missing from both lists.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("unit user") << 3 << QStringList{"0302"};
        QTest::newRow("all units") << 0 << QStringList{"0302", "0501"};
    }
    void departmentCopy()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, added);
        QVERIFY(put(*h->db, QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 1}, {"BOLADI", "Fizik"}, {"USERNAME", "ESKI"}}).ok());
        // Carries the user name "ESKI" and the mark "D", so the test can tell that the copy is
        // stamped anew and does not inherit the marks of its source.
        QVERIFY(put(*h->db, QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 2}, {"BOLADI", "Kimya"}, {"INGDERSAD", "Chemistry"},
                                                           {"OSYMKODU", "1"}, {"ESDBLKD", "0302"}, {"USERNAME", "ESKI"}, {"ISLEM", "D"}})
                    .ok());
        QVERIFY(put(*h->db, QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 5}, {"BOLKOD", 1}, {"BOLADI", "İnşaat"}}).ok());
        // The target already holds this department under a name that differs from the source's
        // "Fizik"; if the copy overwrote existing rows, this text would be lost.
        QVERIFY(put(*h->db, QStringLiteral("ogr.DBOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 1}, {"BOLADI", "FİZİK (DİPLOMA)"}}).ok());
        login(h->ctx, QStringLiteral("AHMET"), QStringLiteral("01"), unit);
        QStringList listed;
        h->ui.handlers[QStringLiteral("BOLUMIZLE")] = [&](QDialog *d) {
            click(d, QStringLiteral("AKTAR"));
            // The second press meets a table that is already complete and must report 0.
            click(d, QStringLiteral("AKTAR"));
            auto *v = find<QTableView>(d, QStringLiteral("BOLUMLISTE"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                listed << v->model()->index(r, 0).data().toString() + v->model()->index(r, 1).data().toString();
            return 0;
        };
        runList(h->ctx, reference::dbolumSpec());
        // The first count follows the data row, 1 for the unit user and 2 for all units; the
        // second is 0 in both cases.
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("Aktarılan bölüm sayısı: %1").arg(added.size()),
                                             QStringLiteral("Aktarılan bölüm sayısı: 0")}));
        // The list is in the order of unit and department, and shows the row that was there before
        // as well as the added ones.
        QCOMPARE(listed, QStringList{"0301"} + added);
        db::Record old(h->db->table(QStringLiteral("ogr.DBOLUM1")));
        old.set(QStringLiteral("BIRKOD"), 3).set(QStringLiteral("BOLKOD"), 1);
        QVERIFY(h->db->get(old).ok());
        QCOMPARE(old.text(QStringLiteral("BOLADI")), QStringLiteral("FİZİK (DİPLOMA)"));
        db::Record copy(h->db->table(QStringLiteral("ogr.DBOLUM1")));
        copy.set(QStringLiteral("BIRKOD"), 3).set(QStringLiteral("BOLKOD"), 2);
        QVERIFY(h->db->get(copy).ok());
        QCOMPARE(copy.text(QStringLiteral("BOLADI")), QStringLiteral("Kimya"));
        QCOMPARE(copy.text(QStringLiteral("INGDERSAD")), QStringLiteral("Chemistry"));
        QCOMPARE(copy.text(QStringLiteral("ESDBLKD")), QStringLiteral("0302"));
        // From here on the stamps are those of a new row written by AHMET today: "E" instead of
        // the source's "D", and his name in both USERNAME and LOG.
        QCOMPARE(copy.text(QStringLiteral("USERNAME")), QStringLiteral("AHMET"));
        QCOMPARE(copy.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(copy.value(QStringLiteral("TARIH")).toDate(), QDate(2011, 3, 7));
        QCOMPARE(copy.text(QStringLiteral("LOG")), QStringLiteral("AHMET&07/03/2011&DBOLUM(AKTAR)"));
    }

    // Deleting a department's diploma texts logs unit, department and name.
    void departmentDelete()
    {
        QVERIFY(put(*h->db, QStringLiteral("ogr.DBOLUM1"), {{"BIRKOD", 4}, {"BOLKOD", 1}, {"BOLADI", "Biyoloji"}}).ok());
        // The key is set and the row read before the form opens, because the name "Biyoloji" has
        // to be in the record for the text of the deletion log.
        db::Record row(h->db->table(QStringLiteral("ogr.DBOLUM1")));
        row.set(QStringLiteral("BIRKOD"), 4).set(QStringLiteral("BOLKOD"), 1);
        QVERIFY(h->db->get(row).ok());
        h->ui.handlers[QStringLiteral("BOLUMEKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, reference::dbolumSpec(), Mode::Delete, row));
        QCOMPARE(count(*h->db, QStringLiteral("ogr.DBOLUM1")), 0);
        // The log entry joins the table's name, the key with the department's name, and the user:
        // unit 4 and department 1 become "0401".
        QCOMPARE(deletionLog(*h->db), QStringList{"dblmFILE|0401-Biyoloji|OPER1"});
    }

    // The kind of education stores "1", "2", "3"; another stored value checks no option
    // and is kept by a save.
    void educationKind_data()
    {
        // choose is the index of the option to check, counted from 0, and -1 leaves the form as it
        // opened. Index 2 is the third option, so "1" becomes "3".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("saved");
        QTest::newRow("second") << "2" << -1 << "2:İkinci Eğitim Öğretim" << "2";
        QTest::newRow("changed to third") << "1" << 2 << "1:Örgün Eğitim Öğretim" << "3";
        // No option matches "5", so the text of the checked one stays empty. The save must not
        // replace the value with a default or a blank.
        QTest::newRow("outside the options") << "5" << -1 << "" << "5";
    }
    void educationKind()
    {
        QFETCH(QString, stored);
        QFETCH(int, choose);
        QFETCH(QString, checked);
        QFETCH(QString, saved);
        QVERIFY(put(*h->db, QStringLiteral("ogr.DBOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 2}, {"BOLADI", "Kimya"}, {"OSYMKODU", stored}}).ok());
        db::Record row(h->db->table(QStringLiteral("ogr.DBOLUM1")));
        row.set(QStringLiteral("BIRKOD"), 3).set(QStringLiteral("BOLKOD"), 2);
        QVERIFY(h->db->get(row).ok());
        QString shownChecked;
        h->ui.handlers[QStringLiteral("BOLUMEKRAN")] = [&](QDialog *d) {
            // The buttons come in the order in which they were created under the field, and the
            // index from the data row relies on that order.
            const QList<QRadioButton *> radios = find(d, QStringLiteral("SCR:OSYMKODU"))->findChildren<QRadioButton *>();
            for (QRadioButton *r : radios)
                if (r->isChecked())
                    shownChecked = r->text();
            // Done after the loop, so shownChecked still holds what the stored value had checked
            // on opening.
            if (choose >= 0)
                radios[choose]->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, reference::dbolumSpec(), Mode::Change, row));
        QCOMPARE(shownChecked, checked);
        // Reads the same record again; until then it holds the values from before the form.
        QVERIFY(h->db->get(row).ok());
        QCOMPARE(row.text(QStringLiteral("OSYMKODU")), saved);
        // Expected in all three cases, even when the option was not touched: a save with no
        // visible change is stamped too.
        QCOMPARE(row.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&dbolum(BOLUPD)"));
    }
    // KILIT is written from the two boxes on every save and shows them when read back.
    void termLock_data()
    {
        // KILIT has two places: the first is "1" or "0" for the autumn box, the second "2" or "0"
        // for the spring box. Spring alone is therefore "02" and neither is "00", not an empty
        // text.
        QTest::addColumn<bool>("autumn");
        QTest::addColumn<bool>("spring");
        QTest::addColumn<QString>("kilit");
        QTest::newRow("both") << true << true << "12";
        QTest::newRow("spring only") << false << true << "02";
        QTest::newRow("autumn only") << true << false << "10";
        QTest::newRow("none") << false << false << "00";
    }
    void termLock()
    {
        QFETCH(bool, autumn);
        QFETCH(bool, spring);
        QFETCH(QString, kilit);
        QString kurum;
        h->ui.handlers[QStringLiteral("PARAMEKRAN")] = [&](QDialog *d) {
            kurum = find<QLineEdit>(d, QStringLiteral("SCR:KURUM"))->text();
            retype(d, QStringLiteral("SCR:BIRKODU"), QStringLiteral("5"));
            // Sent by hand, in place of the user leaving the field. The unit's name is filled in
            // from the code and never typed here, yet it is checked in the saved row.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:BIRKODU"))->editingFinished();
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            find<QCheckBox>(d, QStringLiteral("GUZ"))->setChecked(autumn);
            find<QCheckBox>(d, QStringLiteral("BAHAR"))->setChecked(spring);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, reference::sysparSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.PARAMETRE1")))));
        QCOMPARE(kurum, QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        db::Record row(h->db->table(QStringLiteral("ogr.PARAMETRE1")));
        // Unit, year and term together find the row. The term was not entered in the form, so the
        // 1 used here, like the VFLG checked below, is what a new row starts with.
        row.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 1);
        QVERIFY(h->db->get(row).ok());
        QCOMPARE(row.text(QStringLiteral("KILIT")), kilit);
        QCOMPARE(row.text(QStringLiteral("BIRADI")), QStringLiteral("Mühendislik Fakültesi"));
        QCOMPARE(row.integer(QStringLiteral("VFLG")), 1);
        QCOMPARE(row.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&SYSPAR(PARUPD)"));
        // Both start as the opposite of what is expected, so the comparison holds only if the
        // second form opened and its boxes were read.
        bool shownAutumn = !autumn, shownSpring = !spring;
        h->ui.handlers[QStringLiteral("PARAMEKRAN")] = [&](QDialog *d) {
            shownAutumn = find<QCheckBox>(d, QStringLiteral("GUZ"))->isChecked();
            shownSpring = find<QCheckBox>(d, QStringLiteral("BAHAR"))->isChecked();
            return 0;
        };
        runForm(h->ctx, reference::sysparSpec(), Mode::Change, row);
        QCOMPARE(shownAutumn, autumn);
        QCOMPARE(shownSpring, spring);
    }

    // A user of unit 01 cannot change the three weights nor the old-midterm option; the
    // single-course weight and the threshold stay his.
    void medicalUnitFields_data()
    {
        // Both cases log in with the same status, "01"; only the unit differs, so the closed
        // fields can be put down to the unit.
        QTest::addColumn<int>("unit");
        QTest::newRow("unit 01") << 1;
        QTest::newRow("unit 03") << 3;
    }
    void medicalUnitFields()
    {
        QFETCH(int, unit);
        login(h->ctx, QStringLiteral("AHMET"), QStringLiteral("01"), unit);
        QStringList disabled;
        h->ui.handlers[QStringLiteral("PARAMEKRAN")] = [&](QDialog *d) {
            // The loop keeps this order in the collected list, and the expected list below must
            // follow it. The last three names are there to show that they stay enabled for unit 1.
            for (const char *n : {"SCR:ASY", "SCR:FSY", "SCR:BSY", "SCR:VFLG", "SCR:TSY", "SCR:OMINNOT", "SCR:HASY"})
                if (!find(d, QString::fromLatin1(n))->isEnabled())
                    disabled << QString::fromLatin1(n);
            return 0;
        };
        runForm(h->ctx, reference::sysparSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.PARAMETRE1"))));
        QCOMPARE(disabled, (unit == 1 ? QStringList{"SCR:ASY", "SCR:FSY", "SCR:BSY", "SCR:VFLG"} : QStringList{}));
    }

    // An unknown unit: the message, the cursor back on the code, the name blank; a row that
    // exists already is refused and the form stays open.
    void parameterUnitAndDuplicate()
    {
        // Has the same unit, year and term as the row that the form tries to add later.
        QVERIFY(put(*h->db, QStringLiteral("ogr.PARAMETRE1"), {{"BIRKODU", 3}, {"AKTYIL", 2011}, {"DONEM", 1}, {"BIRADI", "Fen"}}).ok());
        QString name = QStringLiteral("?");
        bool cursorOnCode = false;
        int presses = 0;
        h->ui.handlers[QStringLiteral("PARAMEKRAN")] = [&](QDialog *d) {
            // A name is typed first, so that the blank found afterwards shows that the unknown
            // code cleared it.
            retype(d, QStringLiteral("SCR:BIRADI"), QStringLiteral("ESKİ AD"));
            retype(d, QStringLiteral("SCR:BIRKODU"), QStringLiteral("99"));
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:BIRKODU"))->editingFinished();
            name = find<QLineEdit>(d, QStringLiteral("SCR:BIRADI"))->text();
            // Read straight after the signal, before the next entry is typed and the focus may
            // move.
            cursorOnCode = d->focusWidget() == find(d, QStringLiteral("SCR:BIRKODU"));
            // A valid unit again, so that the save gets past the unit and is refused for the row
            // that exists already.
            retype(d, QStringLiteral("SCR:BIRKODU"), QStringLiteral("03"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            click(d, QStringLiteral("BKABUL"));
            ++presses;
            return d->result();
        };
        QVERIFY(!runForm(h->ctx, reference::sysparSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.PARAMETRE1")))));
        QCOMPARE(name, QString());
        QVERIFY(cursorOnCode);
        // The order matters: the first headline belongs to the unknown unit 99, the second to the
        // refused insert.
        QCOMPARE(h->ui.headlines(), (QStringList{"Birimler Dosyasında Bulunamamıştır", "Hatalı İşlem Yaptınız !!!"}));
        QCOMPARE(count(*h->db, QStringLiteral("ogr.PARAMETRE1")), 1);
    }
    // The credit form: the department's name follows the code, blank for a department
    // the department table does not hold; a unit user sees and saves only his unit.
    void creditForm()
    {
        // Unit 5, department 2 is the department whose name the form must find. The two credit
        // rows that follow differ in unit, and the session of unit 5 may see just one of them.
        QVERIFY(put(*h->db, QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 5}, {"BOLKOD", 2}, {"BOLADI", "Makine"}}).ok());
        QVERIFY(put(*h->db, QStringLiteral("ogr.KREDI1"), {{"AKTYIL", 2010}, {"DONEM", 1}, {"BIRKOD", 5}, {"BOLKOD", 2}, {"SOMESTR", "1"}, {"KRETOP", 30}}).ok());
        QVERIFY(put(*h->db, QStringLiteral("ogr.KREDI1"), {{"AKTYIL", 2010}, {"DONEM", 1}, {"BIRKOD", 3}, {"BOLKOD", 1}, {"SOMESTR", "1"}, {"KRETOP", 28}}).ok());
        login(h->ctx, QStringLiteral("CEM"), QStringLiteral("01"), 5);
        QStringList listed, names;
        bool cursorOnUnit = false;
        // "DUZELT" opens the form for the selected row and "EKLE" opens it again for a new one;
        // the form handler tells the two apart by its counter.
        h->ui.handlers[QStringLiteral("KREDURIZLE")] = [&](QDialog *d) {
            auto *v = find<QTableView>(d, QStringLiteral("KREDURLISTE"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                listed << v->model()->index(r, 2).data().toString() + v->model()->index(r, 3).data().toString() + QLatin1Char(' ')
                              + v->model()->index(r, 5).data().toString();
            v->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            click(d, QStringLiteral("EKLE"));
            return 0;
        };
        int forms = 0;
        h->ui.handlers[QStringLiteral("KREDUREKRAN")] = [&](QDialog *d) {
            auto *name = find<QLineEdit>(d, QStringLiteral("SCR:BOLADI"));
            names << name->text();
            // The first form, opened on the stored row, is only looked at: its name must be there
            // without any entry.
            if (++forms == 1)
                return 0;
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("05"));
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("02"));
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:BOLKOD"))->editingFinished();
            names << name->text();
            // Department 9 does not exist in unit 5, so the name found a moment ago has to
            // disappear again.
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("09"));
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:BOLKOD"))->editingFinished();
            names << name->text();
            // After an unknown department the cursor goes to the unit, the first half of the pair,
            // and not to the department code just left.
            cursorOnUnit = d->focusWidget() == find(d, QStringLiteral("SCR:BIRKOD"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            retype(d, QStringLiteral("SCR:SOMESTR"), QStringLiteral("1"));
            // Changed last and without leaving the field, so the foreign unit 6 is met by the
            // check at the save, which must refuse it.
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("06"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        runList(h->ctx, reference::krediSpec());
        QCOMPARE(listed, QStringList{"0502 30"});
        // In order: the name on opening the stored row, the blank of a new one, the name for
        // 05/02, and the blank for 05/09.
        QCOMPARE(names, (QStringList{"Makine", "", "Makine", ""}));
        QVERIFY(cursorOnUnit);
        QCOMPARE(h->ui.texts(), (QStringList{"Bölümler Dosyasında Bulunamamıştır", "Birim Koduna Dikkat Ediniz"}));
        QCOMPARE(count(*h->db, QStringLiteral("ogr.KREDI1")), 2);
    }

    // A credit row saved and deleted: stamped with its audit text, no deletion-log row.
    void creditSaveAndDelete()
    {
        h->ui.handlers[QStringLiteral("KREDUREKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("07"));
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("01"));
            retype(d, QStringLiteral("SCR:SOMESTR"), QStringLiteral("3"));
            retype(d, QStringLiteral("SCR:KRETOP"), QStringLiteral("32"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        const db::TableDef *t = h->db->table(QStringLiteral("ogr.KREDI1"));
        db::Record fresh(t);
        // The handler does not enter the term, so it is given in the record with which the form
        // starts.
        fresh.set(QStringLiteral("DONEM"), 2);
        QVERIFY(runForm(h->ctx, reference::krediSpec(), Mode::Add, fresh));
        db::Record row(t);
        // The row is found by year, term, unit, department and semester together; all five must be
        // set before the read.
        row.set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("BIRKOD"), 7).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SOMESTR"), QStringLiteral("3"));
        QVERIFY(h->db->get(row).ok());
        QCOMPARE(row.integer(QStringLiteral("KRETOP")), 32);
        QCOMPARE(row.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&KREDUR(KREUPD)"));
        QCOMPARE(row.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        h->ui.handlers[QStringLiteral("KREDUREKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, reference::krediSpec(), Mode::Delete, row));
        QCOMPARE(count(*h->db, QStringLiteral("ogr.KREDI1")), 0);
        // Unlike the deletion of a department's diploma texts, which leaves an entry in the
        // deletion log, this one must leave none.
        QCOMPARE(count(*h->db, QStringLiteral("ogr.SILFILE1")), 0);
    }

    // A title needs a department of the department table; its name is taken from there at
    // every save; a deletion removes the row directly.
    void titles()
    {
        // The department table says "Kimya Bölümü" while the title row below says "Kimya". The
        // difference is what makes it visible which of the two names a save has taken.
        QVERIFY(put(*h->db, QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 2}, {"BOLADI", "Kimya Bölümü"}}).ok());
        QVERIFY(put(*h->db, QStringLiteral("ogr.UNVAN1"), {{"BIRKOD", 3}, {"BOLKOD", 2}, {"BOLADI", "Kimya"}, {"UNVAN", "KİMYAGER"}}).ok());
        const db::TableDef *t = h->db->table(QStringLiteral("ogr.UNVAN1"));
        int tries = 0;
        h->ui.handlers[QStringLiteral("UNVANEKRAN")] = [&](QDialog *d) {
            ++tries;
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("03"));
            // The unit exists and the title is filled in; only department 9 is unknown, so the
            // refusal must be about the department.
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("09"));
            retype(d, QStringLiteral("SCR:UNVAN"), QStringLiteral("FİZİKÇİ"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(!runForm(h->ctx, reference::unvanSpec(), Mode::Add, db::Record(t)));
        QCOMPARE(h->ui.texts(), QStringList{"Bölüm Kodu Bulunamamıştır"});
        QCOMPARE(count(*h->db, QStringLiteral("ogr.UNVAN1")), 1);

        db::Record row(t);
        row.set(QStringLiteral("BIRKOD"), 3).set(QStringLiteral("BOLKOD"), 2);
        QVERIFY(h->db->get(row).ok());
        QString shownName;
        h->ui.handlers[QStringLiteral("UNVANEKRAN")] = [&](QDialog *d) {
            // On opening, the form shows the name stored in the title row; the one from the
            // department table replaces it only at the save.
            shownName = find<QLineEdit>(d, QStringLiteral("SCR:BOLADI"))->text();
            retype(d, QStringLiteral("SCR:INGUNVAN"), QStringLiteral("CHEMIST"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, reference::unvanSpec(), Mode::Change, row));
        QCOMPARE(shownName, QStringLiteral("Kimya"));
        QVERIFY(h->db->get(row).ok());
        QCOMPARE(row.text(QStringLiteral("BOLADI")), QStringLiteral("Kimya Bölümü"));
        QCOMPARE(row.text(QStringLiteral("INGUNVAN")), QStringLiteral("CHEMIST"));
        QCOMPARE(row.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
        QCOMPARE(row.text(QStringLiteral("ISLEM")), QStringLiteral("D"));

        // The title belongs to unit 3 and this session to unit 5, so the deletion must be refused
        // although the row itself is in order.
        login(h->ctx, QStringLiteral("CEM"), QStringLiteral("01"), 5);
        // The messages of the earlier steps would otherwise still be in the list that is compared
        // as a whole below.
        h->ui.clear();
        h->ui.handlers[QStringLiteral("UNVANEKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(!runForm(h->ctx, reference::unvanSpec(), Mode::Delete, row));
        QCOMPARE(h->ui.texts(), QStringList{"Birim Koduna Dikkat Ediniz"});
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
        // Uses the same handler and the same record as the refused attempt; only the session has
        // changed, to one without a unit.
        QVERIFY(runForm(h->ctx, reference::unvanSpec(), Mode::Delete, row));
        QCOMPARE(count(*h->db, QStringLiteral("ogr.UNVAN1")), 0);
        QCOMPARE(count(*h->db, QStringLiteral("ogr.SILFILE1")), 0);
    }

    // The chart's ranges, on a save and before a deletion.
    void chartRanges_data()
    {
        // In each refused row one value lies just outside its range and the other is valid, so it
        // is clear which check spoke. The last two rows show that both ends of both ranges are
        // allowed.
        QTest::addColumn<QString>("yuzluk");
        QTest::addColumn<QString>("dortluk");
        QTest::addColumn<QString>("message");
        QTest::newRow("49.9") << "49.9" << "2.00" << "Yüzlük Not 50-100 arasında bir değer olmalıdır.";
        QTest::newRow("100.1") << "100.1" << "4.00" << "Yüzlük Not 50-100 arasında bir değer olmalıdır.";
        QTest::newRow("4.10") << "75.0" << "4.10" << "Dörtlük Not 1-4 arasında bir değer olmalıdır.";
        QTest::newRow("0.99") << "60.0" << "0.99" << "Dörtlük Not 1-4 arasında bir değer olmalıdır.";
        QTest::newRow("lower ends") << "50.0" << "1.00" << "";
        QTest::newRow("upper ends") << "100.0" << "4.00" << "";
    }
    void chartRanges()
    {
        QFETCH(QString, yuzluk);
        QFETCH(QString, dortluk);
        QFETCH(QString, message);
        const db::TableDef *t = h->db->table(QStringLiteral("ogr.AYRNOTCIZ"));
        h->ui.handlers[QStringLiteral("ISLEMYAP")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:YUZLUK"), yuzluk);
            retype(d, QStringLiteral("SCR:DORTLUK"), dortluk);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The expected message decides everything: an empty one means that the form saves and one
        // row exists, any other means no save and an empty table.
        QCOMPARE(runForm(h->ctx, reference::ayrnotSpec(), Mode::Add, db::Record(t)), message.isEmpty());
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(count(*h->db, QStringLiteral("ogr.AYRNOTCIZ")), message.isEmpty() ? 1 : 0);
        // The rest needs values outside the ranges, so the two valid rows end here.
        if (message.isEmpty())
            return;
        // A stored row outside the ranges is not deleted either.
        QVERIFY(put(*h->db, QStringLiteral("ogr.AYRNOTCIZ"), {{"YUZLUK", QVariant::fromValue(Decimal::fromString(yuzluk))},
                                                              {"DORTLUK", QVariant::fromValue(Decimal::fromString(dortluk))}})
                    .ok());
        db::Record row(t);
        row.set(QStringLiteral("YUZLUK"), QVariant::fromValue(Decimal::fromString(yuzluk)));
        QVERIFY(h->db->get(row).ok());
        h->ui.clear();
        h->ui.handlers[QStringLiteral("ISLEMYAP")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The range check also runs before a deletion, with the same message, and the row stays.
        QVERIFY(!runForm(h->ctx, reference::ayrnotSpec(), Mode::Delete, row));
        QCOMPARE(h->ui.texts(), QStringList{message});
        QCOMPARE(count(*h->db, QStringLiteral("ogr.AYRNOTCIZ")), 1);
    }

    // The chart lists both values with their decimals in the order of the 100-point
    // grade, zeros blank; a new row starts at 50.0 and 1.00.
    void chartList()
    {
        // Put out of order on purpose (87.5, 60.0, 95.0), so that the ascending list shows a sort
        // and not the order of insertion.
        for (const auto &[y, d] : {std::pair{"87.5", "3.25"}, std::pair{"60.0", "0.00"}, std::pair{"95.0", "4.00"}})
            QVERIFY(put(*h->db, QStringLiteral("ogr.AYRNOTCIZ"), {{"YUZLUK", QVariant::fromValue(Decimal::fromString(QString::fromLatin1(y)))},
                                                                  {"DORTLUK", QVariant::fromValue(Decimal::fromString(QString::fromLatin1(d)))}})
                        .ok());
        QStringList listed, start;
        h->ui.handlers[QStringLiteral("AYRINTI")] = [&](QDialog *d) {
            auto *v = find<QTableView>(d, QStringLiteral("AYRLIST"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                listed << v->model()->index(r, 0).data().toString() + QLatin1Char('|') + v->model()->index(r, 1).data().toString();
            click(d, QStringLiteral("BEKLE"));
            return 0;
        };
        // Reads the values a new row starts with and closes with 0, so nothing is added to the
        // chart.
        h->ui.handlers[QStringLiteral("ISLEMYAP")] = [&](QDialog *d) {
            start << find<QLineEdit>(d, QStringLiteral("SCR:YUZLUK"))->text() << find<QLineEdit>(d, QStringLiteral("SCR:DORTLUK"))->text();
            return 0;
        };
        runList(h->ctx, reference::ayrnotSpec());
        // The zero of the first row appears as nothing after the bar, while "60.0" and "4.00" keep
        // their final zeros.
        QCOMPARE(listed, (QStringList{"60.0|", "87.5|3.25", "95.0|4.00"}));
        QCOMPARE(start, (QStringList{"50.0", "1.00"}));
    }
};

// Supplies main() with the application object that the dialogs need. The moc file is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestUsers)
#include "test_users.moc"
