// The blacklist on the list / form engine: every row listed whatever the user's unit, the
// list's dates and date tab, no unit check, the duplicate person refused with the form
// left open, names typed in Turkish capitals, key and required fields refused with their
// message, the deletion (no deletion-log row), the read-only
// statuses, and the look-up by name with an apostrophe.

#include "engine/listform.h"
#include "procedures.h"
#include "students/karaliste.h"
#include "students/kislem.h"
#include "testkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::engine;
using namespace ogris::students;
using namespace ogris::testkit;

// Drives the blacklist's list and form as a user would and checks the outcome in the database and
// in the messages shown. Each test first registers a handler under the name of a window, then
// opens that window through runForm, runList or the procedure table; the handler types, clicks and
// notes what it sees, and the checks follow once the window has closed. init() gives every test
// the same three people, a fixed clock and a user of unit 5, so the row counts start from three.
class TestKaraListe : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Inserts directly, without the form, so names stay in the mixed case given here, while names
    // typed in the form end up in capitals. A look-up must use the same spelling.
    void addPerson(const QString &last, const QString &first, const QDate &born, const QString &father)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KARALISTE1")));
        r.set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("OGRADI"), first).set(QStringLiteral("DOGTAR"), born)
            .set(QStringLiteral("BABAADI"), father).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    // Loads a row by surname, first name and birth date. Without st the status of the read is
    // dropped, so pass it where the existence of the row is itself being checked.
    db::Record person(const QString &last, const QString &first, const QDate &born, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KARALISTE1")));
        r.set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("OGRADI"), first).set(QStringLiteral("DOGTAR"), born);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    int rows()
    {
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KARALISTE1"), {}, &n);
        return n.toInt();
    }
    void login(int unit, const QString &statu = QStringLiteral("01"))
    {
        h->ctx.kul.USERNAME = QStringLiteral("KAYIT1");
        h->ctx.kul.GIRISADI = QStringLiteral("KAYIT1");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Types the four fields that the form insists on. The birth date is passed as text, day first,
    // so that an impossible date can be typed too.
    static void fill(QDialog *d, const QString &first, const QString &last, const QString &born, const QString &place)
    {
        retype(d, QStringLiteral("SCR:OGRADI"), first);
        retype(d, QStringLiteral("SCR:OGRSOY"), last);
        retype(d, QStringLiteral("SCR:DOGTAR"), born);
        retype(d, QStringLiteral("SCR:DOGYERAD"), place);
    }
    // Reads the text as displayed, from the model behind the view, so dates come back as
    // dd/MM/yyyy. Column 0 is the surname, 2 the birth date and 3 the father's name.
    static QString cell(QDialog *list, int row, int col)
    {
        return find<QTableView>(list, QStringLiteral("KARALSTLISTE"))->model()->index(row, col).data().toString();
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        login(5);
        // The clock is fixed because the LOG field of a saved row carries the date, compared later
        // as 01/10/2012.
        h->ctx.clock.setNow(QDateTime(QDate(2012, 10, 1), QTime(14, 0)));
        addPerson(QStringLiteral("Öztürk"), QStringLiteral("Can"), QDate(1992, 3, 4), QStringLiteral("Hasan"));
        // Two people share surname and first name and differ in birth date, so both can be stored,
        // and the look-up by name has a case where it must count 2.
        addPerson(QStringLiteral("Çelik"), QStringLiteral("Ece"), QDate(1990, 12, 31), QStringLiteral("Veli"));
        addPerson(QStringLiteral("Çelik"), QStringLiteral("Ece"), QDate(1989, 1, 15), QStringLiteral("Ahmet"));
    }
    void cleanup() { h.reset(); }

    void listsEveryRowWithItsDates()
    {
        // The query has no condition on the unit although the user belongs to unit 5. The Turkish
        // collation puts letters such as Ç and Ö in their Turkish places, and the birth date
        // settles equal names.
        QCOMPARE(listQuery(h->ctx, karalstSpec()).sql,
                 QStringLiteral("SELECT * FROM ogr.KARALISTE1 ORDER BY OGRSOY COLLATE \"tr-x-icu\",OGRADI COLLATE \"tr-x-icu\",DOGTAR"));
        QStringList shown, byDate;
        h->ui.handlers[QStringLiteral("KARALSTIZLE")] = [&](QDialog *list) {
            for (int i = 0; i < 3; ++i)
                shown << cell(list, i, 0) + QLatin1Char('|') + cell(list, i, 2) + QLatin1Char('|') + cell(list, i, 3);
            // The third tab orders by birth date. The cells are read again afterwards because the
            // same row numbers now stand for other people.
            find<QTabBar>(list, QStringLiteral("SHEET"))->setCurrentIndex(2);
            for (int i = 0; i < 3; ++i)
                byDate << cell(list, i, 2);
            // The window has to be closed from inside the handler, after everything needed has
            // been copied into the outer variables.
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        // The procedure is called by its name on the next line, so the names must be registered
        // first.
        registerKayitIslemleri();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("KARALST")));
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.contains(QStringLiteral("Öztürk|04/03/1992|Hasan")));
        QVERIFY(shown.contains(QStringLiteral("Çelik|31/12/1990|Veli")));
        // True date order: 1989, 1990, 1992. Ordered as text, 04/03/1992 would have come first.
        QCOMPARE(byDate, (QStringList{QStringLiteral("15/01/1989"), QStringLiteral("31/12/1990"), QStringLiteral("04/03/1992")}));
    }

    void addAndTheSamePersonAgain()
    {
        int round = 0;
        bool stillOpen = false;
        // One handler serves both rounds with the same input. In round 0 the save closes the form;
        // in round 1 it is refused, so the handler must cancel or the form would stay open.
        h->ui.handlers[QStringLiteral("KARALSTEKRAN")] = [&](QDialog *d) {
            fill(d, QStringLiteral("Işıl"), QStringLiteral("Güneş"), QStringLiteral("07/08/1993"), QStringLiteral("İzmir"));
            retype(d, QStringLiteral("SCR:TCKIMLIKNO"), QStringLiteral("12345678901"));
            retype(d, QStringLiteral("SCR:NEDEN"), QStringLiteral("Disiplin cezası ile ilişiği kesildi"));
            click(d, QStringLiteral("BKABUL"));
            if (round == 1) {
                // Taken before the cancel button is pressed, since afterwards the form is closed
                // whatever the save did.
                stillOpen = d->isVisible() && d->result() == 0;
                click(d, QStringLiteral("BIPTAL"));
            }
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.KARALISTE1")));
        QVERIFY(runForm(h->ctx, karalstSpec(), Mode::Add, empty)); // a user of unit 5: no unit check
        db::Status st;
        // Names are kept in capitals: typed in small letters, they are written in capitals.
        const db::Record r = person(QStringLiteral("GÜNEŞ"), QStringLiteral("IŞIL"), QDate(1993, 8, 7), &st);
        QVERIFY(st.ok());
        // Turkish capitals turn i into İ and ı into I, so İzmir becomes İZMİR and Işıl becomes
        // IŞIL. Ordinary upper-casing would give IZMIR with plain letters, and the look-up above
        // would miss its row.
        QCOMPARE(r.text(QStringLiteral("DOGYERAD")), QStringLiteral("İZMİR"));
        QCOMPARE(r.text(QStringLiteral("TCKIMLIKNO")), QStringLiteral("12345678901"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // The stamp joins user name, date and the place of the change with ampersands.
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("KAYIT1&01/10/2012&karalst(KARAUPD)"));
        // No message so far, which ties the one checked after the second round to the refused
        // duplicate.
        QVERIFY(h->ui.texts().isEmpty());

        round = 1;
        QVERIFY(!runForm(h->ctx, karalstSpec(), Mode::Add, empty));
        QVERIFY(stillOpen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        // Three people from init() and the one added in the first round; the second attempt left
        // nothing behind.
        QCOMPARE(rows(), 4);
    }

    // Each row leaves one field empty or wrong and keeps the others valid, so just one message can
    // be expected. The last column names the field that must hold the cursor after the refusal. Qt
    // Test runs the test once per row, with init() before each run.
    void keyFieldsMustBeFilled_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cursor");
        QTest::newRow("no surname") << "Işıl" << "" << "07/08/1993" << "İzmir" << "Soyadı Boş Geçmeyiniz..." << "SCR:OGRSOY";
        QTest::newRow("no first name") << "" << "Güneş" << "07/08/1993" << "İzmir" << "Adı Boş Geçmeyiniz..." << "SCR:OGRADI";
        QTest::newRow("no birth date") << "Işıl" << "Güneş" << "" << "İzmir" << "Doğum Tarihi Boş Geçmeyiniz..." << "SCR:DOGTAR";
        // The text has the form of a date but names no real day. It gets a message of its own that
        // repeats what was typed, unlike the empty date above.
        QTest::newRow("not a date") << "Işıl" << "Güneş" << "31/02/1993" << "İzmir" << "Doğum Tarihi Alanına Girilen 31/02/1993 Diye Bir Gün Yok..."
                                    << "SCR:DOGTAR";
        // The birth place is not among the fields person() searches by, yet the form requires it
        // as well.
        QTest::newRow("no birth place") << "Işıl" << "Güneş" << "07/08/1993" << "" << "Doğum Yeri Boş Geçmeyiniz..." << "SCR:DOGYERAD";
    }
    void keyFieldsMustBeFilled()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, born);
        QFETCH(QString, place);
        QFETCH(QString, message);
        QFETCH(QString, cursor);
        bool stillOpen = false;
        QString focused;
        h->ui.handlers[QStringLiteral("KARALSTEKRAN")] = [&](QDialog *d) {
            fill(d, first, last, born, place);
            click(d, QStringLiteral("BKABUL"));
            // Window state and cursor are noted between the refused save and the cancel, the only
            // moment at which they show the refusal.
            stillOpen = d->isVisible() && d->result() == 0;
            // The focus widget may be null; an empty name then fails the comparison below instead
            // of crashing the test.
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.KARALISTE1")));
        QVERIFY(!runForm(h->ctx, karalstSpec(), Mode::Add, empty));
        QVERIFY(stillOpen);
        QCOMPARE(h->ui.texts(), QStringList{message});
        QCOMPARE(focused, cursor);
        // Only the three people from init() remain, so the refused form wrote nothing.
        QCOMPARE(rows(), 3);
    }

    void changeAndDeleteAPersonWithoutFirstName()
    {
        // A row written without a first name (the form no longer takes one) can still be
        // changed and deleted.
        addPerson(QStringLiteral("Yıldız"), QStringLiteral(""), QDate(1991, 6, 1), QStringLiteral(""));
        // The form opens twice, first for the change and then for the deletion. step tells its
        // handler which one it is: the reason is typed only in step 1, and the deletion is just
        // confirmed.
        int step = 1;
        h->ui.handlers[QStringLiteral("KARALSTEKRAN")] = [&](QDialog *d) {
            if (step == 1)
                retype(d, QStringLiteral("SCR:NEDEN"), QStringLiteral("Kayıt dondurma süresi aşıldı"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QString reason;
        int before = -1, after = -1;
        // This handler runs the whole course inside one open list. Its clicks on DUZELT and SIL
        // open the form, whose own handler finishes before the click returns, so the results can
        // be read straight after.
        h->ui.handlers[QStringLiteral("KARALSTIZLE")] = [&](QDialog *list) {
            auto *view = find<QTableView>(list, QStringLiteral("KARALSTLISTE"));
            before = view->model()->rowCount();
            // The row is found by surname, as its position depends on the sort order of the list.
            for (int i = 0; i < before; ++i)
                if (cell(list, i, 0) == u"Yıldız")
                    view->selectRow(i);
            click(list, QStringLiteral("DUZELT"));
            // The reason is fetched only if the person still stands in the list after the change,
            // so this checks the list and the stored row together.
            for (int i = 0; i < before; ++i)
                if (cell(list, i, 0) == u"Yıldız")
                    reason = person(QStringLiteral("Yıldız"), QStringLiteral(""), QDate(1991, 6, 1)).text(QStringLiteral("NEDEN"));
            // Must be set before the click, because the form handler runs during it. The row is
            // not selected again, so the list has to keep its selection through the change.
            step = 2;
            click(list, QStringLiteral("SIL"));
            // Counted while the list is still open, which shows that the deletion refreshes the
            // view and not just the table.
            after = view->model()->rowCount();
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        runList(h->ctx, karalstSpec());
        QCOMPARE(before, 4);
        QCOMPARE(reason, QStringLiteral("Kayıt dondurma süresi aşıldı"));
        QCOMPARE(after, 3);
        // No message means that the empty first name, refused when adding, was accepted for both
        // the change and the deletion.
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(rows(), 3);
        // The blacklist writes no deletion-log row.
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.SILFILE1"), {}, &n);
        QCOMPARE(n.toInt(), 0);
    }

    void readOnlyStatusCannotSave()
    {
        login(0, QStringLiteral("88"));
        // Starts as true so that the test fails if the form never opens and the handler does not
        // run.
        bool enabled = true;
        QString shownSurname;
        h->ui.handlers[QStringLiteral("KARALSTEKRAN")] = [&](QDialog *d) {
            enabled = find(d, QStringLiteral("BKABUL"))->isEnabled();
            shownSurname = find<QLineEdit>(d, QStringLiteral("SCR:OGRSOY"))->text();
            // Leaves without pressing a button. The 0 stands for a form that was not accepted, and
            // runForm must then return false.
            return 0;
        };
        QVERIFY(!runForm(h->ctx, karalstSpec(), Mode::Change, person(QStringLiteral("Öztürk"), QStringLiteral("Can"), QDate(1992, 3, 4))));
        QVERIFY(!enabled);
        // The record is still shown in full; the status takes away only the saving.
        QCOMPARE(shownSurname, QStringLiteral("Öztürk"));
    }

    void lookUpByName()
    {
        addPerson(QStringLiteral("O'Neil"), QStringLiteral("Ayşe"), QDate(1990, 1, 1), QString());
        db::Status st;
        // The apostrophe must reach the database as part of the name; if it ended the text in the
        // query, the count would fail.
        QCOMPARE(karaListeSayisi(h->ctx, QStringLiteral("O'Neil"), QStringLiteral("Ayşe"), &st), 1);
        QVERIFY(st.ok());
        QCOMPARE(karaListeSayisi(h->ctx, QStringLiteral("Çelik  "), QStringLiteral("Ece"), &st), 2); // trailing blanks do not count
        // Surname and first name must both match: Çelik exists twice, but with no Eda.
        QCOMPARE(karaListeSayisi(h->ctx, QStringLiteral("Çelik"), QStringLiteral("Eda"), &st), 0);
        // The whole text is looked for as a surname, which nobody has. Pasted into the query, its
        // OR part would be true for every row and the count would not be 0.
        QCOMPARE(karaListeSayisi(h->ctx, QStringLiteral("x' OR '1'='1"), QStringLiteral("y"), &st), 0);
    }
};

// Supplies main(). The moc output is included below it because a class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(TestKaraListe)
#include "test_karaliste.moc"
