// The course catalogue: the group-head drop list, the search over a department's
// equivalence group, the course types, the form with its options and texts, the unit
// check on the course's department, the deletion log and the failure paths.

#include "catalogue/catalogue.h"
#include "catalogue/dersler.h"
#include "catalogue/groupheads.h"
#include "fixture.h"
#include "menuprocedures.h"
#include "menurights.h"
#include "procedures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using catalogue::derslerSpec;
using engine::Mode;

class TestDersler : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Reads one course by its three-part key: only the key columns are set, and get fills in the
    // rest. A caller that has to know whether the row exists passes st; without it a failed read
    // shows only in the columns compared afterwards.
    db::Record course(int unit, int dept, int kod, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSLER1")));
        r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), kod);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // Makes one string per row from the display texts: columns 0 to 2 without a gap, a blank, then
    // column 3, so 05, 03 and 101 read "0503101 Programlama". This puts the order of the rows and
    // the zero padding under the same comparison.
    static QStringList listed(QDialog *list)
    {
        QStringList out;
        auto *m = find<QTableView>(list, QStringLiteral("DERSLERLISTE"))->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString() + m->index(i, 1).data().toString() + m->index(i, 2).data().toString()
                    + QLatin1Char(' ') + m->index(i, 3).data().toString();
        return out;
    }
    // Checks the button whose whole text matches. If none matches, the group stays as it was and
    // nothing fails here, so the caller has to compare the stored value later.
    static void choose(QDialog *d, const QString &group, const QString &text)
    {
        for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
            if (r->text() == text)
                r->setChecked(true);
    }
    // Takes the key parts as texts so that a test can type the leading zero that the form itself
    // shows, as in 05, 03, 110.
    static void typeCode(QDialog *d, const QString &unit, const QString &dept, const QString &kod)
    {
        retype(d, QStringLiteral("SCR:DBIRKOD"), unit);
        retype(d, QStringLiteral("SCR:DBOLKOD"), dept);
        retype(d, QStringLiteral("SCR:DKOD"), kod);
    }
    // A record without any column set, the start of an add; the key comes from what the handler
    // types.
    db::Record empty() { return db::Record(h->db->table(QStringLiteral("ogr.DERSLER1"))); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        // 102 goes in before 101, so a list sorted by course number cannot pass on insertion order
        // alone. The departments matter too: 05/03 and 07/03 belong to group 0502, 05/09 and 06/01
        // to group 0601, and the search tests count on that split.
        QVERIFY(addCourse(*h->db, 5, 3, 102, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addCourse(*h->db, 5, 3, 101, QStringLiteral("Programlama")).ok());
        QVERIFY(addCourse(*h->db, 7, 3, 201, QStringLiteral("Algoritmalar")).ok());
        QVERIFY(addCourse(*h->db, 6, 1, 101, QStringLiteral("Mimari Proje")).ok());
        QVERIFY(addCourse(*h->db, 5, 9, 105, QStringLiteral("Çizim")).ok());
        // Unit 0 is bound to no unit, so tests that do not deal with the unit check are not
        // stopped by it. The others log in again or change the unit.
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    // Frees the harness before the next init. Otherwise make_unique would build the new one while
    // the old one still lives, as the assignment drops the old only afterwards.
    void cleanup() { h.reset(); }

    // The frame's items open the real windows, no longer placeholders.
    void frameItemsReachTheModules()
    {
        registerFrameProcedures();
        catalogue::registerModules();
        // The name an item calls has to equal the name a module registers; one item leads to
        // dersler, two to ddersler.
        QCOMPARE(itemsCalling(QStringLiteral("dersler")), QStringList{QStringLiteral("KATALOG")});
        QCOMPARE(itemsCalling(QStringLiteral("ddersler")), (QStringList{QStringLiteral("DONDERS"), QStringLiteral("T1")}));
        QVERIFY(procedures().isAvailable(QStringLiteral("dersler")));
        QVERIFY(procedures().isAvailable(QStringLiteral("ddersler")));
    }

    // The drop list offers each group's head once, only the user's unit's groups, and
    // starts at the text of the last department read that the unit kept.
    void groupHeads_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QString>("start");
        QTest::newRow("unit 0: every head") << 0
            << QStringList{QStringLiteral("0301 Fizik"), QStringLiteral("0502 Bilgisayar Mühendisliği"), QStringLiteral("0601 Mimarlık")}
            << QStringLiteral("0601 Mimarlık");
        // List and start text part here: the start is the group code with the name of the member
        // read last, so "0502 Yazılım Mühendisliği" is not an entry of the list, which holds the
        // head's name. searchFromTheStartText builds on this case.
        QTest::newRow("unit 5: a member from unit 7 is read last") << 5 << QStringList{QStringLiteral("0502 Bilgisayar Mühendisliği")}
                                                                  << QStringLiteral("0502 Yazılım Mühendisliği");
        QTest::newRow("unit 6: the group counts 05/09 too") << 6 << QStringList{QStringLiteral("0601 Mimarlık")} << QStringLiteral("0601 Mimarlık");
        // A unit without a group gets neither an entry nor a start text.
        QTest::newRow("unit 8: nothing") << 8 << QStringList{} << QString();
    }
    void groupHeads()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, heads);
        QFETCH(QString, start);
        // Only this field changes from row to row after init's login, so the differing lists come
        // from the unit alone.
        h->ctx.kul.BIRKODU = unit;
        // The call has two results: it returns the start text and leaves the entries in the
        // context's BOLSECQ, which the loop below reads.
        QCOMPARE(catalogue::fillGroupHeads(h->ctx), start);
        QStringList got;
        for (const BolsecqEntry &e : h->ctx.picklists.BOLSECQ)
            got << e.BOLUM;
        QCOMPARE(got, heads);
    }

    // "ARA" lists the courses of every department of the group, department after
    // department, each by course number, though the head itself has none.
    void searchCoversTheGroup()
    {
        // The handler only collects and the comparisons follow after the call: a failing QCOMPARE
        // returns without a value, which does not fit a lambda that returns int.
        QStringList group0502, group0601, byName;
        QString counter;
        h->ui.handlers[QStringLiteral("DERSLERIZLE")] = [&](QDialog *list) {
            auto *bolum = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            // findText looks for the whole entry and gives -1 if there is none, which would clear
            // the choice instead of picking the group.
            bolum->setCurrentIndex(bolum->findText(QStringLiteral("0502 Bilgisayar Mühendisliği")));
            click(list, QStringLiteral("KABUL"));
            // Copied at once, because the next search fills the same table with other rows.
            group0502 = listed(list);
            counter = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            // The second tab has to reorder the found rows by name without another click on
            // "KABUL": Algoritmalar, Programlama, Veri Yapıları.
            find<QTabBar>(list, QStringLiteral("SHEET"))->setCurrentIndex(1);
            byName = listed(list);
            // Nothing sets the tab back before this search. The expected rows hold in either
            // order: 0509 comes before 0601 by code, and Çizim before Mimari Proje by name.
            bolum->setCurrentIndex(bolum->findText(QStringLiteral("0601 Mimarlık")));
            click(list, QStringLiteral("KABUL"));
            group0601 = listed(list);
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        catalogue::registerModules();
        // Goes by name through the procedure table instead of calling engine::runList, so the
        // registration is tested along with the window.
        QVERIFY(procedures().call(h->ctx, QStringLiteral("dersler")));
        QCOMPARE(group0502, (QStringList{QStringLiteral("0503101 Programlama"), QStringLiteral("0503102 Veri Yapıları"),
                                         QStringLiteral("0703201 Algoritmalar")}));
        // Belongs to the first search: two courses of 05/03 and one of 07/03.
        QCOMPARE(counter, QStringLiteral("3"));
        QCOMPARE(byName, (QStringList{QStringLiteral("0703201 Algoritmalar"), QStringLiteral("0503101 Programlama"),
                                      QStringLiteral("0503102 Veri Yapıları")}));
        QCOMPARE(group0601, (QStringList{QStringLiteral("0509105 Çizim"), QStringLiteral("0601101 Mimari Proje")}));
        QVERIFY(h->ui.texts().isEmpty());
    }

    // A unit user's list starts at a member's text that is not among the heads; "ARA"
    // without a choice searches that member's group.
    void searchFromTheStartText()
    {
        // Replaces the unit 0 user of init, whose start text would be a head, "0601 Mimarlık", and
        // so an entry of the list.
        login(h->ctx, QStringLiteral("SEKR5"), QStringLiteral("01"), 5);
        QStringList rows;
        QString shown;
        h->ui.handlers[QStringLiteral("DERSLERIZLE")] = [&](QDialog *list) {
            auto *bolum = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            // A start text that is not an entry leaves the box without a current index and appears
            // as its placeholder. Reading either one gives what the user sees.
            shown = bolum->currentIndex() < 0 ? bolum->placeholderText() : bolum->currentText();
            click(list, QStringLiteral("KABUL"));
            rows = listed(list);
            return 1;
        };
        engine::runList(h->ctx, derslerSpec());
        QCOMPARE(shown, QStringLiteral("0502 Yazılım Mühendisliği"));
        // The same number as a search by the head's entry finds, 0503101, 0503102 and 0703201,
        // although the two texts share only the code 0502.
        QCOMPARE(rows.size(), 3);
    }

    // Deleting the departments that init added leaves the list without an entry or a start text,
    // so "KABUL" runs with a blank department. It has to answer with the message, not with an
    // empty result.
    void blankDepartmentIsRefused()
    {
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.BOLUM1")).ok());
        h->ui.handlers[QStringLiteral("DERSLERIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("KABUL"));
            return 1;
        };
        engine::runList(h->ctx, derslerSpec());
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bölüm kodunu Boş Geçmeyiniz...")});
    }

    // Code table rows of category 36 are the course types, without those numbered 0.
    void courseTypes()
    {
        // Adds one row: category, number within it, text. QVERIFY leaves only this lambda, so
        // after a failed insert the test is marked as failed but runs on.
        auto code = [&](double kod1, double kod2, const QString &deger) {
            db::Record r(h->db->table(QStringLiteral("ogr.kodlar")));
            r.set(QStringLiteral("KOD1"), kod1).set(QStringLiteral("KOD2"), kod2).set(QStringLiteral("DEGER"), deger);
            QVERIFY(h->db->insert(r).ok());
        };
        // Of the four rows two may remain: 36/0 drops out for its number, 15/3 for its category. 2
        // is inserted before 1, so the expected order has to come from sorting.
        code(36, 2, QStringLiteral("Alan Dışı"));
        code(36, 0, QStringLiteral("Tanımsız"));
        code(36, 1, QStringLiteral("Alan İçi"));
        code(15, 3, QStringLiteral("BC"));
        const QList<engine::Choice> types = catalogue::courseTypes(h->ctx);
        QCOMPARE(types.size(), 2);
        // A one-digit number has a blank before it, in the entry's text as well.
        QCOMPARE(types[0].text, QStringLiteral(" 1 Alan İçi"));
        QCOMPARE(types[1].text, QStringLiteral(" 2 Alan Dışı"));

        int offered = 0;
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            typeCode(d, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("110"));
            auto *dtip = find<QComboBox>(d, QStringLiteral("SCR:DTIP"));
            offered = dtip->count();
            // Index 1 is the second entry, " 2 Alan Dışı". The column has to receive its number 2,
            // not the index, which is why the check below expects 2.0.
            dtip->setCurrentIndex(1);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, derslerSpec(), Mode::Add, empty()));
        QCOMPARE(offered, 2);
        QCOMPARE(course(5, 3, 110).value(QStringLiteral("DTIP")).toDouble(), 2.0);
    }

    // Takes one course through add, change and delete. The steps hang together: the change starts
    // from the row read back after the add, the delete from the row read back after the change.
    void addChangeDelete()
    {
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            typeCode(d, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("203"));
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("İşletim Sistemleri"));
            retype(d, QStringLiteral("SCR:INGDERSAD"), QStringLiteral("Operating Systems"));
            // The digit before the colon is what the column stores: 2 here, 3 for TIPI, 1 for
            // UYGULAMA.
            choose(d, QStringLiteral("SCR:STATU"), QStringLiteral("2:Pasif"));
            choose(d, QStringLiteral("SCR:TIPI"), QStringLiteral("3:Zorunlu/Seçmeli"));
            choose(d, QStringLiteral("SCR:UYGULAMA"), QStringLiteral("1:Var"));
            find<QPlainTextEdit>(d, QStringLiteral("SCR:ICERIK"))->setPlainText(QStringLiteral("Süreçler, bellek, dosya sistemleri"));
            find<QPlainTextEdit>(d, QStringLiteral("SCR:KAYNAK1"))->setPlainText(QStringLiteral("Silberschatz"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, derslerSpec(), Mode::Add, empty()));
        db::Status st;
        db::Record added = course(5, 3, 203, &st);
        QVERIFY(st.ok());
        QCOMPARE(added.integer(QStringLiteral("STATU")), 2LL);
        QCOMPARE(added.integer(QStringLiteral("TIPI")), 3LL);
        QCOMPARE(added.integer(QStringLiteral("UYGULAMA")), 1LL);
        QCOMPARE(added.text(QStringLiteral("ICERIK")), QStringLiteral("Süreçler, bellek, dosya sistemleri"));
        QCOMPARE(added.text(QStringLiteral("KAYNAK1")), QStringLiteral("Silberschatz"));
        // ISLEM marks the kind of the last write: E after the add, D after the change further
        // down.
        QCOMPARE(added.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // User, day and calling path, joined by "&". The day is a constant here, so it has to come
        // from the harness and not from the clock.
        QCOMPARE(added.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&dersler(dersislem(dersupd))"));

        // The form shows the stored options and texts again; a change keeps them.
        QString statuShown, codeShown;
        // Assigning under the same dialog name replaces the handler that filled in the new course.
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            for (QRadioButton *r : find(d, QStringLiteral("SCR:STATU"))->findChildren<QRadioButton *>())
                if (r->isChecked())
                    statuShown = r->text();
            // The bar after each part keeps the borders visible, so 05|03|203| cannot be mistaken
            // for another split of the same digits.
            for (const char *f : {"SCR:DBIRKOD", "SCR:DBOLKOD", "SCR:DKOD"})
                codeShown += find<QLineEdit>(d, QString::fromLatin1(f))->text() + QLatin1Char('|');
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("İşletim Sistemleri I"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, derslerSpec(), Mode::Change, added));
        QCOMPARE(statuShown, QStringLiteral("2:Pasif"));
        QCOMPARE(codeShown, QStringLiteral("05|03|203|"));
        db::Record changed = course(5, 3, 203);
        QCOMPARE(changed.text(QStringLiteral("DERSAD")), QStringLiteral("İşletim Sistemleri I"));
        QCOMPARE(changed.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(changed.integer(QStringLiteral("TIPI")), 3LL);
        QCOMPARE(changed.text(QStringLiteral("ICERIK")), QStringLiteral("Süreçler, bellek, dosya sistemleri"));

        // A second user makes the log entry telling: OPER1 added and changed the row, so OPER2 can
        // only come from the deletion.
        login(h->ctx, QStringLiteral("OPER2"), QStringLiteral("00"), 0);
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, derslerSpec(), Mode::Delete, changed));
        // Only the status counts here. It has to be RecordNotFound, as any other failure would not
        // prove that the row is gone.
        course(5, 3, 203, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        // The key stands without gaps as 0503203, and the name is the changed one with the I, so
        // the log shows the row as it last stood.
        QCOMPARE(deletionLog(*h->db), QStringList{QStringLiteral("DRSFILE|0503203-İşletim Sistemleri I|OPER2")});
        QVERIFY(h->ui.texts().isEmpty());
    }

    // The unit check goes through the course's department's equivalence code.
    void unitCheck_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<bool>("written");
        QTest::newRow("own unit") << 5 << QStringList{"05", "03", "301"} << true;
        // 07/03 is in group 0502, and that code begins with the user's unit 05; the course's own
        // unit 07 does not count.
        QTest::newRow("another unit's department in the user's group") << 5 << QStringList{"07", "03", "301"} << true;
        // The reverse case: the course's unit is 05, but 05/09 belongs to group 0601, so a user of
        // unit 5 is refused.
        QTest::newRow("own unit's department in another group") << 5 << QStringList{"05", "09", "301"} << false;
        // Without a department 08/01 there is no equivalence code to compare, and a unit user is
        // refused. Unit 0, in the next row, may write the same course.
        QTest::newRow("department missing") << 5 << QStringList{"08", "01", "301"} << false;
        QTest::newRow("unit 0, department missing") << 0 << QStringList{"08", "01", "301"} << true;
    }
    void unitCheck()
    {
        QFETCH(int, userUnit);
        QFETCH(QStringList, code);
        QFETCH(bool, written);
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), userUnit);
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            typeCode(d, code[0], code[1], code[2]);
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("Seminer"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // One flag is held against three outcomes, the form's answer, the message and the row in
        // the table, so a course that is refused aloud but stored all the same would fail.
        QCOMPARE(engine::runForm(h->ctx, derslerSpec(), Mode::Add, empty()), written);
        QCOMPARE(h->ui.texts(), written ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        db::Status st;
        course(code[0].toInt(), code[1].toInt(), code[2].toInt(), &st);
        QCOMPARE(st.ok(), written);
    }

    // 05/03/101 is already there from init, so the insert meets its key. The module's own message
    // has to appear, and the stored row has to keep its name.
    void duplicateKeyShowsTheModulesText()
    {
        bool stayedOpen = false;
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            typeCode(d, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("101"));
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("İkinci"));
            click(d, QStringLiteral("BKABUL"));
            // Taken right after "BKABUL", because a save that went through would have set a result
            // other than 0, and "BIPTAL" then ends the form.
            stayedOpen = d->result() == 0;
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QVERIFY(!engine::runForm(h->ctx, derslerSpec(), Mode::Add, empty()));
        QVERIFY(stayedOpen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız")});
        QCOMPARE(course(5, 3, 101).text(QStringLiteral("DERSAD")), QStringLiteral("Programlama"));
    }

    // Status 01 is the counter-check: a button that is disabled for everyone would pass the six
    // read-only rows but not this one.
    void readOnlyStatusCannotSave_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("enabled");
        for (const char *s : {"99", "44", "45", "88", "77", "78"})
            QTest::newRow(s) << QString::fromLatin1(s) << false;
        QTest::newRow("01") << QStringLiteral("01") << true;
    }
    void readOnlyStatusCannotSave()
    {
        QFETCH(QString, statu);
        QFETCH(bool, enabled);
        login(h->ctx, QStringLiteral("U"), statu, 0);
        // Starts at the opposite of what is expected, so the test fails if the form never opens
        // and the handler never sets it.
        bool saveEnabled = !enabled;
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            saveEnabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        engine::runForm(h->ctx, derslerSpec(), Mode::Change, course(5, 3, 101));
        QCOMPARE(saveEnabled, enabled);
    }

    // The row went away after the form opened (another desk): the stamping put fails, the
    // user is told that the row changed, the form closes and nothing is logged.
    void failedStampingPutClosesTheForm()
    {
        // Read before the form opens, as it serves twice: as the form's record and as the record
        // that the other connection removes.
        const db::Record row = course(5, 3, 101);
        bool removed = false;
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            // The moment matters: the form already holds its copy and the user has not confirmed
            // yet. The second connection plays the other desk.
            removed = reconnect(*h->db)->remove(row).ok();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(!engine::runForm(h->ctx, derslerSpec(), Mode::Delete, row));
        // Guards the setup: had the removal failed, the put would have met an existing row and the
        // case would not have been tested.
        QVERIFY(removed);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.")});
        // The row is gone, but through the other connection, so this user's log may not claim the
        // deletion.
        QVERIFY(deletionLog(*h->db).isEmpty());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included here at the
// end; without it the meta-object code is not linked.
QTEST_MAIN(TestDersler)
#include "test_dersler.moc"
