// The list / form / update engine, driven through the academic-division windows.

#include "engine/listform.h"
#include "reference/modules.h"
#include "procedures.h"
#include "testkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::engine;
using namespace ogris::testkit;

namespace {
// The one message the duplicate-key test and the failed-delete test both expect. It is compared
// for equality, so a changed letter or exclamation mark in the engine's text fails both.
const QString failText = QStringLiteral("Hatalı İşlem Yaptınız !!!");
}

// Each test sets a handler under a window's name in h->ui.handlers. The handler stands in for the
// user: it gets the open dialog, types and clicks, and its return value serves as the window's
// result. Messages shown meanwhile are collected and read back with h->ui.texts(). Handlers mostly
// capture the test's locals by reference, so they must not run after the test function has
// returned.
class TestListForm : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Inserts directly through the database, past the form and its checks. QVERIFY returns only
    // from this helper: a failed insert marks the test as failed, but the caller still goes on to
    // its next line.
    void addDivision(int unit, int dept, int code, const QString &name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.ABD1")));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("ABDKOD"), code)
            .set(QStringLiteral("ABDADI"), name).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    // Reads one row by its three-part key. A missing row is reported only through st, so callers
    // that leave st out rely on the row being there; tests that expect an absence compare its code
    // with RecordNotFound.
    db::Record division(int unit, int dept, int code, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.ABD1")));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("ABDKOD"), code);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // Besides the user, this fixes the clock at 7 March 2011, 10:00, which makes the stamps
    // predictable: the add test expects 07/03/2011 in LOG and the same day in TARIH. A test may
    // call it again to replace the user that init() set.
    void login(const QString &user, const QString &statu, int unit)
    {
        h->ctx.kul.USERNAME = user;
        h->ctx.kul.GIRISADI = user;
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
    }
    // Counts with plain SQL rather than through a list, so the unit filter of the logged-in user
    // cannot hide rows from the count.
    int countRows()
    {
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.ABD1"), {}, &n);
        return n.toInt();
    }
    // Types the form's fields and presses Kayıt.
    static void fillForm(QDialog *d, const QStringList &codes, const QString &name)
    {
        // codes must hold at least three entries, in the order unit, department, division; the
        // indexes are not checked. The button is clicked last because the save works on what the
        // fields hold at that moment.
        retype(d, QStringLiteral("SCR:BIRKOD"), codes[0]);
        retype(d, QStringLiteral("SCR:BOLKOD"), codes[1]);
        retype(d, QStringLiteral("SCR:ABDKOD"), codes[2]);
        retype(d, QStringLiteral("SCR:ABDADI"), name);
        click(d, QStringLiteral("BKABUL"));
    }
    // The row is a position in the view as currently sorted. After a sort or an added row the same
    // number may mean another division, so look the position up again before selecting.
    static void selectRow(QDialog *list, int row)
    {
        find<QTableView>(list, QStringLiteral("ABDLISTE"))->selectRow(row);
    }
    static QString cell(QDialog *list, int row, int col)
    {
        auto *v = find<QTableView>(list, QStringLiteral("ABDLISTE"));
        return v->model()->index(row, col).data().toString();
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row, so no test
    // sees another's writes. The seed is two divisions in unit 5 and one in unit 6, which is where
    // the counts of 3 further down come from. The default user has unit 0, which is not restricted
    // to a unit.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        addDivision(5, 1, 1, QStringLiteral("Zooloji"));
        addDivision(5, 1, 2, QStringLiteral("Botanik"));
        addDivision(6, 2, 1, QStringLiteral("Çevre Mühendisliği"));
        login(QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    void unitFilter_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("sql");
        // Unit 0 gives a query without a WHERE clause and all three seeded rows. Unit 5 adds a
        // bound BIRKOD condition and leaves two. The SQL is compared as exact text, spacing
        // included.
        QTest::newRow("unit 0 sees all") << 0 << 3 << "SELECT * FROM ogr.ABD1 ORDER BY BIRKOD,BOLKOD,ABDKOD";
        QTest::newRow("unit 5 sees its own") << 5 << 2 << "SELECT * FROM ogr.ABD1 WHERE BIRKOD = ? ORDER BY BIRKOD,BOLKOD,ABDKOD";
    }
    void unitFilter()
    {
        QFETCH(int, unit);
        QFETCH(int, rows);
        QFETCH(QString, sql);
        login(QStringLiteral("U"), QStringLiteral("01"), unit);
        const ListQuery q = listQuery(h->ctx, abdSpec());
        QCOMPARE(q.sql, sql);
        ListQueue queue(h->db->table(QStringLiteral("ogr.ABD1")), abdSpec().list.columns);
        QVERIFY(fillQueue(h->ctx, abdSpec(), queue).ok());
        QCOMPARE(queue.rowCount(), rows);
        // With either user the first row in key order belongs to unit 5, hence the fallback to 5
        // for unit 0. The expected text is padded to two digits with a zero, so 5 becomes "05".
        QCOMPARE(queue.text(0, 0), QStringLiteral("%1").arg(unit ? unit : 5, 2, 10, QLatin1Char('0')));
    }

    // Add, change and delete all open the same form from one list window. The step variable tells
    // the form's handler which of the three visits this is, so it has to be advanced before the
    // click that opens the next form.
    void addChangeDeleteThroughTheWindows()
    {
        int step = 0;
        QString counterAfterAdd, counterAfterDelete, lastCell;
        QStringList sortedNames;
        h->ui.handlers[QStringLiteral("ABDEKRAN")] = [&](QDialog *d) {
            if (step == 0)
                fillForm(d, {QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("1")}, QStringLiteral("Şehir Planlama"));
            else if (step == 1)
                fillForm(d, {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("Botanik ve Ekoloji"));
            else
                click(d, QStringLiteral("BKABUL")); // confirms the deletion
            return d->result();
        };
        // Each click on EKLE, DUZELT or SIL runs the form's handler to its end before returning,
        // so the counter and cells read on the following line already show the outcome.
        h->ui.handlers[QStringLiteral("ABDIZLE")] = [&](QDialog *list) {
            auto *tabs = find<QTabBar>(list, QStringLiteral("SHEET"));
            // The names are taken before anything is added. Plain code-point order would put
            // "Çevre" after "Zooloji"; the expected order has it between "Botanik" and "Zooloji".
            tabs->setCurrentIndex(1); // by name, in Turkish order
            sortedNames = QStringList{cell(list, 0, 3), cell(list, 1, 3), cell(list, 2, 3)};
            click(list, QStringLiteral("EKLE"));
            counterAfterAdd = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            lastCell = cell(list, 3, 3); // a new row stands at the end until the next sort
            step = 1;
            // The row is searched by name because the tab's sort moved it from its place in key
            // order. Four rows are scanned: the three seeded ones and the one just added.
            int botanik = -1;
            for (int i = 0; i < 4; ++i)
                if (cell(list, i, 3) == u"Botanik")
                    botanik = i;
            selectRow(list, botanik);
            click(list, QStringLiteral("DUZELT"));
            step = 2;
            for (int i = 0; i < 4; ++i)
                if (cell(list, i, 3) == u"Zooloji")
                    selectRow(list, i);
            click(list, QStringLiteral("SIL"));
            counterAfterDelete = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            // Three rows remain after the deletion. If the deleted name is still among them, the
            // counter text is overwritten, so the later comparison with "3" fails with a readable
            // reason.
            for (int i = 0; i < 3; ++i)
                if (cell(list, i, 3) == u"Zooloji")
                    counterAfterDelete = QStringLiteral("still listed");
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        registerAbd();
        // The handlers must be in place and the procedure registered before this call, since the
        // whole window session runs inside it. The results gathered by the handlers are checked
        // only afterwards.
        QVERIFY(procedures().call(h->ctx, QStringLiteral("ABD")));
        QCOMPARE(sortedNames, (QStringList{QStringLiteral("Botanik"), QStringLiteral("Çevre Mühendisliği"), QStringLiteral("Zooloji")}));
        QCOMPARE(counterAfterAdd, QStringLiteral("4"));
        QCOMPARE(lastCell, QStringLiteral("Şehir Planlama"));
        QCOMPARE(counterAfterDelete, QStringLiteral("3"));
        QVERIFY(h->ui.texts().isEmpty());

        db::Status st;
        db::Record added = division(7, 3, 1, &st);
        QVERIFY(st.ok());
        QCOMPARE(added.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // The stamp joins user, date and calling procedure with "&". User and date come from
        // login(), so changing either there changes this expected text.
        QCOMPARE(added.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&*ABD(ABDISLEM(BOLUPD))"));
        QCOMPARE(added.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
        QCOMPARE(added.date(QStringLiteral("TARIH")), QDate(2011, 3, 7));
        db::Record changed = division(5, 1, 2, &st);
        QVERIFY(st.ok());
        QCOMPARE(changed.text(QStringLiteral("ABDADI")), QStringLiteral("Botanik ve Ekoloji"));
        // ISLEM was "E" when the row was inserted and becomes "D" once it is changed through the
        // form. The total below is back at 3: three seeded, one added, one deleted.
        QCOMPARE(changed.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(countRows(), 3);
        division(5, 1, 1, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
    }

    // Another workstation changes (or deletes) the row while its form is open here: the
    // save is refused with the message and writes nothing, the list shows the row read
    // again, and a form opened anew shows the other desk's values (a row that is gone
    // leaves the list and opens no form).
    void rowChangedByAnotherDesk_data()
    {
        QTest::addColumn<bool>("otherDeletes");
        QTest::newRow("changed") << false;
        QTest::newRow("deleted") << true;
    }
    void rowChangedByAnotherDesk()
    {
        QFETCH(bool, otherDeletes);
        // A second connection to the same database plays the other workstation, so its write does
        // not pass through the connection that the open form uses.
        std::unique_ptr<db::Database> other = reconnect(*h->db);
        QVERIFY(other);
        QStringList formNames, listedNames;
        h->ui.handlers[QStringLiteral("ABDEKRAN")] = [&](QDialog *d) {
            formNames << find<QLineEdit>(d, QStringLiteral("SCR:ABDADI"))->text();
            // The first opening is recognised by the one name collected so far. The other desk's
            // write has to come after the form has opened and before fillForm() saves; earlier,
            // the form would show the new values and there would be no conflict.
            if (formNames.size() == 1) {
                db::Record r(other->table(QStringLiteral("ogr.ABD1")));
                r.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("ABDKOD"), 2);
                // The row is read in full before one field is replaced, so the update starts from
                // the stored values of the other columns and not from a record holding only the
                // key.
                if (other->get(r).ok()) {
                    r.set(QStringLiteral("ABDADI"), QStringLiteral("Bitki Bilimi"));
                    otherDeletes ? other->remove(r) : other->update(r);
                }
                fillForm(d, {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("Botanik ve Ekoloji"));
            } else {
                // Reached only if the form is opened again after the refused save. The name it
                // shows is already recorded above, so it is cancelled without writing.
                click(d, QStringLiteral("BIPTAL"));
            }
            return d->result();
        };
        h->ui.handlers[QStringLiteral("ABDIZLE")] = [&](QDialog *list) {
            // The list is in key order here: 5/1/1 Zooloji, 5/1/2 Botanik, 6/2/1 Çevre
            // Mühendisliği. Row 1 is therefore the one the other desk touches.
            selectRow(list, 1); // Botanik
            click(list, QStringLiteral("DUZELT"));
            auto *v = find<QTableView>(list, QStringLiteral("ABDLISTE"));
            for (int i = 0; i < v->model()->rowCount(); ++i)
                listedNames << cell(list, i, 3);
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        registerAbd();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("ABD")));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.")});
        db::Status st;
        const db::Record now = division(5, 1, 2, &st);
        if (otherDeletes) {
            QCOMPARE(st.code, int(db::RecordNotFound));
            // One collected name proves that the form was not opened a second time for a row that
            // is gone. In the other branch two names are expected, the second being the other
            // desk's.
            QCOMPARE(formNames, QStringList{QStringLiteral("Botanik")});
            QCOMPARE(listedNames, (QStringList{QStringLiteral("Zooloji"), QStringLiteral("Çevre Mühendisliği")}));
        } else {
            QCOMPARE(now.text(QStringLiteral("ABDADI")), QStringLiteral("Bitki Bilimi"));
            QCOMPARE(formNames, (QStringList{QStringLiteral("Botanik"), QStringLiteral("Bitki Bilimi")}));
            QCOMPARE(listedNames, (QStringList{QStringLiteral("Zooloji"), QStringLiteral("Bitki Bilimi"), QStringLiteral("Çevre Mühendisliği")}));
        }
    }

    void unitCheck_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<bool>("written");
        // The form is filled with unit 6 both times. A user of unit 5 is refused with a message
        // and nothing is stored; a user of unit 0 may write to any unit.
        QTest::newRow("unit 5 adds a row of unit 6") << 5 << false;
        QTest::newRow("unit 0 adds a row of any unit") << 0 << true;
    }
    void unitCheck()
    {
        QFETCH(int, userUnit);
        QFETCH(bool, written);
        login(QStringLiteral("SEKR"), QStringLiteral("01"), userUnit);
        h->ui.handlers[QStringLiteral("ABDEKRAN")] = [](QDialog *d) {
            fillForm(d, {QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("9")}, QStringLiteral("Yeni"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.ABD1")));
        // runForm() returns true only when the row was saved, so its result, the message list and
        // the lookup by key below must all agree with the expected flag.
        QCOMPARE(runForm(h->ctx, abdSpec(), Mode::Add, empty), written);
        QCOMPARE(h->ui.texts(), written ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        db::Status st;
        division(6, 2, 9, &st);
        QCOMPARE(st.ok(), written);
    }

    void readOnlyStatusCannotSave()
    {
        login(QStringLiteral("SEKR"), QStringLiteral("77"), 0);
        // Starts as true so that the test also fails if the handler never runs. The handler itself
        // only looks and returns 0, because a save cannot be tried with the button disabled.
        bool enabled = true;
        QString shownName;
        h->ui.handlers[QStringLiteral("ABDEKRAN")] = [&](QDialog *d) {
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            shownName = find<QLineEdit>(d, QStringLiteral("SCR:ABDADI"))->text();
            return 0;
        };
        runForm(h->ctx, abdSpec(), Mode::Change, division(5, 1, 1));
        QVERIFY(!enabled);
        QCOMPARE(shownName, QStringLiteral("Zooloji"));
    }

    void duplicateKeyKeepsTheFormOpen()
    {
        bool stillOpen = false;
        h->ui.handlers[QStringLiteral("ABDEKRAN")] = [&](QDialog *d) {
            fillForm(d, {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1")}, QStringLiteral("İkinci Zooloji"));
            // Must be read before BIPTAL closes the form. A visible dialog whose result is still 0
            // has not been accepted, so the user keeps what was typed and can correct the key.
            stillOpen = d->isVisible() && d->result() == 0;
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.ABD1")));
        QVERIFY(!runForm(h->ctx, abdSpec(), Mode::Add, empty));
        QVERIFY(stillOpen);
        QCOMPARE(h->ui.texts(), QStringList{failText});
        // The stored name and the count together show that the refused insert neither replaced the
        // existing row nor added a second one.
        QCOMPARE(division(5, 1, 1).text(QStringLiteral("ABDADI")), QStringLiteral("Zooloji"));
        QCOMPARE(countRows(), 3);
    }

    // A code typed one digit beyond its entry is kept as typed, and the save refuses it naming
    // the field: "123" is never stored as 12.
    void codeTypedBeyondItsLengthIsRefused()
    {
        bool stillOpen = false;
        h->ui.handlers[QStringLiteral("ABDEKRAN")] = [&](QDialog *d) {
            fillForm(d, {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("123")}, QStringLiteral("Botanik"));
            // The field's text is checked as well as the open form: had the entry been cut to two
            // digits, it would read "12" here and the save could have gone through under the wrong
            // code.
            stillOpen = d->isVisible() && d->result() == 0 && find<QLineEdit>(d, QStringLiteral("SCR:ABDKOD"))->text() == u"123";
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.ABD1")));
        QVERIFY(!runForm(h->ctx, abdSpec(), Mode::Add, empty));
        QVERIFY(stillOpen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Anabilim Dalı Kodu Alanına Sayı Giriniz...")});
        QCOMPARE(countRows(), 3);
    }

    // The stamp, the delete and the deletion-log row are one transaction: when the log row
    // cannot be written, neither the stamp nor the delete stays.
    void failureInTheMiddleOfADeleteChangesNothing()
    {
        // A copy of the window's declaration, changed only for this test. The deletion label makes
        // the delete write a row to the deletion log, and that is the step made to fail by
        // dropping the log's table.
        engine::UpdateSpec decl = abdSpec().update;
        decl.deletionLabel = QStringLiteral("ABDFILE");
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.SILFILE1")).ok());
        login(QStringLiteral("OPER2"), QStringLiteral("00"), 0);
        db::Record row = division(5, 1, 1);
        // write() takes the record being worked on and the row as it was read. For a delete both
        // start out equal.
        db::Record working = row;
        const WriteResult r = write(h->ctx, decl, Mode::Delete, working, row);
        QCOMPARE(r.outcome, WriteResult::Failed);
        QCOMPARE(r.message, failText);
        db::Status st;
        const db::Record still = division(5, 1, 1, &st);
        QVERIFY(st.ok());
        // addDivision() leaves LOG unset, so any text here would be a stamp that survived the
        // failed delete. The next check makes sure that no transaction is left open on the
        // connection.
        QVERIFY(still.text(QStringLiteral("LOG")).isEmpty()); // the stamp was rolled back too
        QVERIFY(!h->db->inTransaction());
    }

    void deletionLogRow()
    {
        engine::UpdateSpec decl = abdSpec().update;
        decl.deletionLabel = QStringLiteral("TESTFILE");
        // Builds the description stored in the log from the deleted row: code 2 and name "Botanik"
        // give "2 Botanik", which is compared with ACIKLAMA below.
        decl.deletionText = [](const db::Record &r) { return QStringLiteral("%1 %2").arg(r.integer(QStringLiteral("ABDKOD"))).arg(r.text(QStringLiteral("ABDADI"))); };
        db::Record row = division(5, 1, 2);
        db::Record working = row;
        QVERIFY(write(h->ctx, decl, Mode::Delete, working, row).saved());
        db::Cursor c = h->db->query(QStringLiteral("SELECT * FROM ogr.SILFILE1"));
        db::Record log(h->db->table(QStringLiteral("ogr.SILFILE1")));
        QVERIFY(c.next(log).ok());
        QCOMPARE(log.text(QStringLiteral("DOSYAADI")), QStringLiteral("TESTFILE"));
        QCOMPARE(log.text(QStringLiteral("ACIKLAMA")), QStringLiteral("2 Botanik"));
        QCOMPARE(log.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
    }

    void sixtyOneRowsCycleTheProgressBar()
    {
        // Codes 10 to 67 make 58 rows, and with the three seeded ones 61, just past one full cycle
        // of the bar.
        for (int i = 10; i < 68; ++i)
            addDivision(8, 1, i, QStringLiteral("Bölüm %1").arg(i));
        QCOMPARE(countRows(), 61);
        QList<int> bars;
        ListQueue queue(h->db->table(QStringLiteral("ogr.ABD1")), abdSpec().list.columns);
        QVERIFY(fillQueue(h->ctx, abdSpec(), queue, [&](int, int bar) { bars << bar; }).ok());
        QCOMPARE(bars.size(), 61);
        // The bar's value is the row's number modulo 60: the 59th row gives 59, the 60th drops to
        // 0 and the 61st gives 1. The value 60 is never reported while filling; the window shows
        // it only once the list is complete.
        QCOMPARE(*std::max_element(bars.begin(), bars.end()), 59);
        QCOMPARE(bars[58], 59);
        QCOMPARE(bars[59], 0);
        QCOMPARE(bars[60], 1);

        QString counter;
        int bar = -1;
        h->ui.handlers[QStringLiteral("ABDIZLE")] = [&](QDialog *list) {
            counter = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            bar = find<QProgressBar>(list, QStringLiteral("PB"))->value();
            return 1;
        };
        runList(h->ctx, abdSpec());
        QCOMPARE(counter, QStringLiteral("61"));
        QCOMPARE(bar, 60); // the bar ends full when the list is filled
    }

    // A list filled straight from the answer holds what a list filled through the table's
    // record holds (the window's refill, which keeps the last row): texts trimmed, decimals
    // and dates converted, a joined name as read, a column the query does not read empty.
    void entriesFromTheAnswerMatchThoseFromARecord()
    {
        // The first row has trailing blanks and a decimal with one place; the second has Turkish
        // letters and no decimal, which is stored as null. The term also serves as the day of
        // TARIH, so each row has its own date.
        for (const auto &[term, usr, agano] : {std::tuple(1, QStringLiteral("AB  "), QStringLiteral("2.5")),
                                               std::tuple(2, QStringLiteral("ÇĞ"), QString())}) {
            db::Record r(h->db->table(QStringLiteral("ogr.gano")));
            r.set(QStringLiteral("AKTYIL"), 2010).set(QStringLiteral("DONEM"), term).set(QStringLiteral("KAYYIL"), 2008)
                .set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 7)
                .set(QStringLiteral("USR"), usr).set(QStringLiteral("TARIH"), QDate(2011, 2, term))
                .set(QStringLiteral("AGANO"), agano.isEmpty() ? QVariant() : QVariant::fromValue(Decimal::fromString(agano)))
                .set(QStringLiteral("LOG"), QStringLiteral("not read"));
            QVERIFY(h->db->insert(r).ok());
        }
        db::Record unit(h->db->table(QStringLiteral("ogr.BOLUM1")));
        unit.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("BOLADI"), QStringLiteral("Biyoloji"));
        QVERIFY(h->db->insert(unit).ok());

        ListFormSpec decl;
        decl.table = QStringLiteral("ogr.gano");
        // LOG is a list column that the query below leaves out, although the table holds text for
        // it. BOLADI is the reverse: it is read through the join with ogr.BOLUM1.
        for (const char *column : {"DONEM", "USR", "AGANO", "TARIH", "LOG", "BOLADI"}) {
            ListColumn c;
            c.column = QString::fromLatin1(column);
            decl.list.columns << c;
        }
        const ListQuery q{QStringLiteral("SELECT g.AKTYIL, g.DONEM, g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM, g.USR, g.AGANO, g.TARIH, b.BOLADI "
                                         "FROM ogr.gano g JOIN ogr.BOLUM1 b ON b.BIRKOD = g.BIRKOD AND b.BOLKOD = g.BOLKOD "
                                         "ORDER BY g.DONEM"),
                          {}};
        const db::TableDef *table = h->db->table(decl.table);
        ListQueue direct(table, decl.list.columns), viaRecord(table, decl.list.columns);
        db::Record last(table);
        QVERIFY(fillQueue(h->ctx, decl, direct, q, {}).ok());
        // Passing a record for the last row is what selects the route through the table's record;
        // the call above passes none and fills straight from the answer. Query and columns are the
        // same, so any difference comes from the route.
        QVERIFY(fillQueue(h->ctx, decl, viaRecord, q, {}, &last).ok());
        QCOMPARE(direct.rowCount(), 2);
        QCOMPARE(viaRecord.rowCount(), 2);
        // The last three names are not list columns, but the query reads them, and both queues
        // must still give them out by name.
        const QStringList stored{QStringLiteral("DONEM"), QStringLiteral("USR"), QStringLiteral("AGANO"), QStringLiteral("TARIH"),
                                 QStringLiteral("LOG"), QStringLiteral("BOLADI"), QStringLiteral("AKTYIL"), QStringLiteral("KAYYIL"),
                                 QStringLiteral("SIRNUM")};
        for (int row = 0; row < 2; ++row)
            for (const QString &column : stored) {
                const QVariant a = direct.value(row, column), b = viaRecord.value(row, column);
                // The types are compared too, because QVariant may call values of different
                // numeric types equal, such as an int 7 and a double 7.0.
                QVERIFY2(a == b && a.metaType() == b.metaType(), qPrintable(QStringLiteral("%1 of row %2").arg(column).arg(row)));
            }
        QCOMPARE(direct.value(0, QStringLiteral("USR")).toString(), QStringLiteral("AB"));
        QCOMPARE(direct.value(0, QStringLiteral("AGANO")).value<Decimal>(), Decimal::fromString(QStringLiteral("2.50")));
        QCOMPARE(direct.value(1, QStringLiteral("TARIH")).toDate(), QDate(2011, 2, 2));
        QVERIFY(direct.value(1, QStringLiteral("AGANO")).isNull());
        // A column the query did not read gives an invalid value, a stricter condition than the
        // null check on AGANO in the line above, which an invalid value would also pass.
        QVERIFY(!direct.value(0, QStringLiteral("LOG")).isValid());
        QCOMPARE(direct.value(1, QStringLiteral("BOLADI")).toString(), QStringLiteral("Biyoloji"));
        QCOMPARE(direct.text(0, 2), QStringLiteral("2.50"));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestListForm)
#include "test_listform.moc"
