// The windows of the reference code modules that differ from the common list and form:
// the users of a unit, the district tree, the high-school search, the option fields of
// the unit and term forms.

#include "refseed.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::engine;
using namespace ogris::testkit;
using namespace reftest;

namespace {

// Reads one column through the view's model, top to bottom, as displayed text, so the current sort
// order shows in the result. It needs a table view; the district tree is read with treeLines().
QStringList column(QDialog *list, const QString &name, int col)
{
    QStringList out;
    auto *v = find<QTableView>(list, name);
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << v->model()->index(r, col).data().toString();
    return out;
}

// The text must be as the list displays it, so unit 3 is found as "03" and not as "3". Without a
// match the selection stays as it was.
void selectWhere(QDialog *list, const QString &name, int col, const QString &text)
{
    auto *v = find<QTableView>(list, name);
    for (int r = 0; r < v->model()->rowCount(); ++r)
        if (v->model()->index(r, col).data().toString() == text)
            v->selectRow(r);
}

// Returns the full caption, number included, such as "1:Var", or an empty string when no option is
// checked.
QString checkedRadio(QDialog *d, const QString &group)
{
    for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
        if (r->isChecked())
            return r->text();
    return {};
}

// Matches the whole caption. Checking one button clears its neighbours, because radio buttons of
// one parent exclude each other by default; an unknown caption changes nothing.
void choose(QDialog *d, const QString &group, const QString &text)
{
    for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
        if (r->text() == text)
            r->setChecked(true);
}

// The tree as "code name old" lines, children indented, top-level nodes marked when open.
QStringList treeLines(QTreeWidget *t)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem *head = t->topLevelItem(i);
        // The mark makes the open state part of the compared text: an open province reads "0700
        // ANTALYA +", a closed one "0700 ANTALYA".
        out << head->text(0) + QLatin1Char(' ') + head->text(1) + (head->isExpanded() ? QStringLiteral(" +") : QString());
        // Goes one level down, which is all the tree of provinces and districts has in these
        // tests.
        for (int k = 0; k < head->childCount(); ++k)
            out << QStringLiteral("  ") + head->child(k)->text(0) + QLatin1Char(' ') + head->child(k)->text(1) + QLatin1Char(' ')
                       + head->child(k)->text(2);
    }
    return out;
}

// Searches the code column at every depth; without the recursive flag only the provinces would be
// found, never a district such as 0702. Returns null when the code is absent.
QTreeWidgetItem *treeItem(QTreeWidget *t, const QString &code)
{
    const QList<QTreeWidgetItem *> found = t->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Drives whole windows through their buttons, tabs and entries. A button that opens a second
// window runs that window's handler inside the click, so the handlers nest, and both must be set
// before the first window opens.
class TestReferenceWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(seed(*h->db));
        // Status 00 matters here: the district window enables "Sil" for this status, and
        // districtWindowWrites() clicks it.
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    // "PERSONEL" lists the selected unit's users except instructors, by user name.
    void unitUsers_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("statuses");
        // HOCA1 belongs to unit 3 with status 44 and must be missing. ZEYNEP is seeded before
        // AHMET, so the expected order comes from sorting by user name.
        QTest::newRow("unit 3 without its instructor") << "03" << QStringList{"Ahmet", "Zeynep"} << QStringList{"01", "77"};
        QTest::newRow("unit 5") << "05" << QStringList{"Cem"} << QStringList{"01"};
        QTest::newRow("unit 7 has no users") << "07" << QStringList{} << QStringList{};
    }
    void unitUsers()
    {
        QFETCH(QString, unit);
        QFETCH(QStringList, names);
        QFETCH(QStringList, statuses);
        QStringList shownNames, shownStatuses;
        QString caption, counter;
        // Everything is copied out of the users' window before CIKIS1 closes it.
        h->ui.handlers[QStringLiteral("SIFREIZLE")] = [&](QDialog *d) {
            caption = d->windowTitle();
            shownNames = column(d, QStringLiteral("SIFRELISTE"), 0);
            shownStatuses = column(d, QStringLiteral("SIFRELISTE"), 3);
            counter = find<QLabel>(d, QStringLiteral("KISI"))->text().trimmed();
            click(d, QStringLiteral("CIKIS1"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("BIRIMIZLE")] = [&](QDialog *list) {
            // Picks the unit by its displayed code, which is why the data rows write "03", "05"
            // and "07".
            selectWhere(list, QStringLiteral("BIRIMLISTE"), 0, unit);
            click(list, QStringLiteral("PERSONEL"));
            return 1;
        };
        runList(h->ctx, birimlerSpec());
        QCOMPARE(caption, QStringLiteral("KULLANICI TANITMA İŞLEMLERİ  (sifre)"));
        QCOMPARE(shownNames, names);
        QCOMPARE(shownStatuses, statuses);
        // The counter must agree with the number of listed users, including "0" for unit 7.
        QCOMPARE(counter, QString::number(names.size()));
    }

    void unitUsersWithoutSelectionOpenNothing()
    {
        h->ui.handlers[QStringLiteral("BIRIMIZLE")] = [&](QDialog *list) {
            // Clears whatever row the list selected on opening, so that the button has no unit to
            // work with.
            find<QTableView>(list, QStringLiteral("BIRIMLISTE"))->clearSelection();
            click(list, QStringLiteral("PERSONEL"));
            return 1;
        };
        runList(h->ctx, birimlerSpec());
        // SIFREIZLE has no handler in this test, so a users' window opened by mistake would be
        // recorded here.
        QVERIFY(h->ui.unhandled.isEmpty());
    }

    // The options of the unit form show and store their numbers.
    void unitFormOptions()
    {
        // The seeded unit 5 has neither option set. The numbers are written before the record is
        // read below, so the form opens on 1 and 2.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.FAKULTE1 SET DEVAM = 1, GECME = 2 WHERE BIRKODU = 5")).ok());
        QString devam, gecme;
        h->ui.handlers[QStringLiteral("BIRIMEKRAN")] = [&](QDialog *d) {
            // Read before choose() changes the buttons, so these are the options the form derived
            // from the stored numbers.
            devam = checkedRadio(d, QStringLiteral("SCR:DEVAM"));
            gecme = checkedRadio(d, QStringLiteral("SCR:GECME"));
            choose(d, QStringLiteral("SCR:DEVAM"), QStringLiteral("2:Yok"));
            choose(d, QStringLiteral("SCR:GECME"), QStringLiteral("1:Ders Geçme"));
            retype(d, QStringLiteral("SCR:SURE"), QStringLiteral("4"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        r.set(QStringLiteral("BIRKODU"), 5);
        QVERIFY(h->db->get(r).ok());
        QVERIFY(runForm(h->ctx, birimlerSpec(), Mode::Change, r));
        QCOMPARE(devam, QStringLiteral("1:Var"));
        QCOMPARE(gecme, QStringLiteral("2:Sınıf Geçme"));
        // Fetches the row again, so the checks see what the database holds and not what the form
        // left in the record. The caption "2:Yok" must have been stored as the number 2.
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.integer(QStringLiteral("DEVAM")), 2);
        QCOMPARE(r.integer(QStringLiteral("GECME")), 1);
        QCOMPARE(r.integer(QStringLiteral("SURE")), 4);
    }

    // Provinces head their districts; a sort tab orders the provinces and, under each, its
    // districts.
    void districtTree()
    {
        QStringList byCode, byName, byOldCode;
        h->ui.handlers[QStringLiteral("ILCEIZLE")] = [&](QDialog *list) {
            auto *tree = find<QTreeWidget>(list, QStringLiteral("ILCELISTE"));
            // Closes all provinces first, so the result does not depend on how the window opens
            // them.
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                tree->topLevelItem(i)->setExpanded(false);
            byCode = treeLines(tree);
            // Opens ANTALYA alone. Its mark must still be there in the two later snapshots, which
            // shows that a new sort order keeps the open nodes.
            tree->topLevelItem(1)->setExpanded(true);
            auto *tabs = find<QTabBar>(list, QStringLiteral("SHEET"));
            // Changing the index emits the tab bar's signal as a user's click would, and the tree
            // is read straight after it.
            tabs->setCurrentIndex(1);
            byName = treeLines(tree);
            tabs->setCurrentIndex(2);
            byOldCode = treeLines(tree);
            return 1;
        };
        runDistricts(h->ctx);
        QCOMPARE(byCode, (QStringList{"0600 ANKARA", "  0601 ÇANKAYA 0611", "0700 ANTALYA", "  0701 ALANYA 0705", "  0702 KAŞ 0702"}));
        QCOMPARE(byName, (QStringList{"0600 ANKARA", "  0601 ÇANKAYA 0611", "0700 ANTALYA +", "  0701 ALANYA 0705", "  0702 KAŞ 0702"}));
        // By old code KAŞ (0702) comes before ALANYA (0705), the reverse of the other two orders.
        // This is the one snapshot that tells the third tab from the first.
        QCOMPARE(byOldCode, (QStringList{"0600 ANKARA", "  0601 ÇANKAYA 0611", "0700 ANTALYA +", "  0702 KAŞ 0702", "  0701 ALANYA 0705"}));
        // The province's own code gives -1 and a district's code 3, which is how the two kinds of
        // row are told apart.
        QCOMPARE(districtTreeLevel(QStringLiteral("0700")), -1);
        QCOMPARE(districtTreeLevel(QStringLiteral("0701")), 3);
    }

    // Add (the code typed short is stored with its leading zeros), change and delete
    // through the district window.
    void districtWindowWrites()
    {
        // The same form serves all three operations, and this number tells its handler which one
        // is running: 0 add, 1 change, 2 delete, where nothing is typed. It must be set before the
        // click, because the form runs inside it.
        int step = 0;
        QStringList afterAdd;
        QString counterAfterAdd, counterAfterDelete;
        h->ui.handlers[QStringLiteral("ILCEEKRAN")] = [&](QDialog *d) {
            if (step == 0) {
                retype(d, QStringLiteral("SCR:ILCKODU"), QStringLiteral("703"));
                retype(d, QStringLiteral("SCR:KODOLD"), QStringLiteral("706"));
                retype(d, QStringLiteral("SCR:ILCADI"), QStringLiteral("KEMER"));
            } else if (step == 1) {
                retype(d, QStringLiteral("SCR:ILCADI"), QStringLiteral("KAŞ İLÇESİ"));
            }
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("ILCEIZLE")] = [&](QDialog *list) {
            auto *tree = find<QTreeWidget>(list, QStringLiteral("ILCELISTE"));
            click(list, QStringLiteral("EKLE"));
            afterAdd = treeLines(tree);
            counterAfterAdd = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            step = 1;
            // DUZELT and SIL work on the current item, so each needs its district selected first.
            // The tree is searched again after every write and no item pointer is kept.
            tree->setCurrentItem(treeItem(tree, QStringLiteral("0702")));
            click(list, QStringLiteral("DUZELT"));
            step = 2;
            tree->setCurrentItem(treeItem(tree, QStringLiteral("0701")));
            click(list, QStringLiteral("SIL"));
            counterAfterDelete = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            return 1;
        };
        runDistricts(h->ctx);
        // The test opens no province itself, so the mark on ANTALYA shows that the new district's
        // province is open after the add.
        QCOMPARE(afterAdd, (QStringList{"0600 ANKARA", "  0601 ÇANKAYA 0611", "0700 ANTALYA +", "  0701 ALANYA 0705",
                                        "  0702 KAŞ 0702", "  0703 KEMER 0706"}));
        // The counter includes the province rows: five seeded rows and the new one make 6, and the
        // deletion of 0701 brings it back to 5.
        QCOMPARE(counterAfterAdd, QStringLiteral("6"));
        QCOMPARE(counterAfterDelete, QStringLiteral("5"));
        QVERIFY(h->ui.texts().isEmpty());
        // Both codes were typed with three digits, "703" and "706", and must be stored with four.
        QCOMPARE(count(*h->db, QStringLiteral("ogr.ILCELER1"), QStringLiteral("ILCKODU = ? AND KODOLD = ?"),
                       {QStringLiteral("0703"), QStringLiteral("0706")}), 1);
        // The change touched the name alone, so the YKOD value seeded for 0702 must still be
        // there.
        QCOMPARE(count(*h->db, QStringLiteral("ogr.ILCELER1"), QStringLiteral("ILCKODU = ? AND ILCADI = ? AND YKOD = ?"),
                       {QStringLiteral("0702"), QStringLiteral("KAŞ İLÇESİ"), QStringLiteral("X702")}), 1);
        QCOMPARE(count(*h->db, QStringLiteral("ogr.ILCELER1"), QStringLiteral("ILCKODU = ?"), {QStringLiteral("0701")}), 0);
        QCOMPARE(deletionLog(*h->db), QStringList{});
    }

    // The search by province code binds what was typed; an empty or non-numeric code
    // lists nothing (and empties a list shown before).
    void highSchoolSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("07") << "07" << QStringList{"0700101", "0700102"};
        QTest::newRow("7 means 07") << "7" << QStringList{"0700101", "0700102"};
        QTest::newRow("17") << "17" << QStringList{"1700101"};
        QTest::newRow("06") << "06" << QStringList{"0600101"};
        // The number is valid, so a query is built and run; it simply finds no school.
        QTest::newRow("no school") << "99" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // The entry takes digits only: "a7" is typed as "7".
        QTest::newRow("letters") << "a7" << QStringList{"0700101", "0700102"};
        // The entry drops the quote and keeps "0", which is not above zero and so gives no query.
        // In the direct call below the whole text fails to convert, with the same outcome.
        QTest::newRow("quote") << "0'" << QStringList{};
        // The entry keeps "1", which searches for province "01" and finds no seeded school.
        QTest::newRow("sql") << "1=" << QStringList{};
    }
    void highSchoolSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QStringList first, shown;
        QString counter;
        h->ui.handlers[QStringLiteral("LISEIZLE")] = [&](QDialog *list) {
            first = column(list, QStringLiteral("LISELISTE"), 0); // empty at opening
            // A first search for 06 puts one school into the list, so a second search that finds
            // nothing must visibly empty it.
            retype(list, QStringLiteral("SCR:ILKODU"), QStringLiteral("06"));
            click(list, QStringLiteral("KABUL"));
            retype(list, QStringLiteral("SCR:ILKODU"), typed);
            click(list, QStringLiteral("KABUL"));
            shown = column(list, QStringLiteral("LISELISTE"), 0);
            counter = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            return 1;
        };
        runList(h->ctx, liseSpec());
        QCOMPARE(first, QStringList{});
        QCOMPARE(shown, codes);
        QCOMPARE(counter, QString::number(codes.size()));
        QVERIFY(h->ui.texts().isEmpty());
        // The qualifier is needed: inside the class the plain name means the test slot itself.
        // This call gets the raw text without the entry's digit filter, so "a7" yields no query
        // here although the window, which receives "7", lists two schools.
        const std::optional<ListQuery> q = reference::highSchoolSearch(typed);
        QCOMPARE(q.has_value(), !typed.isEmpty() && typed.toInt() > 0);
        if (q) {
            // The typed text may appear only among the binds, never in the SQL. For "7" the bound
            // value is "07", padded to two digits.
            QVERIFY(!q->sql.contains(typed));
            QCOMPARE(q->binds, QVariantList{typed.rightJustified(2, QLatin1Char('0'))});
        }
    }

    // "Ekle" in the high-school list starts from the last school shown or written.
    void highSchoolAddStartsFromTheLastSchool()
    {
        // Lets the one form handler save on its first run and cancel on its second.
        int step = 0;
        QStringList starts;
        h->ui.handlers[QStringLiteral("LISEEKRAN")] = [&](QDialog *d) {
            // Notes code and name as the form opens, before anything is typed.
            starts << find<QLineEdit>(d, QStringLiteral("SCR:LISEKODU"))->text() + QLatin1Char(' ')
                          + find<QLineEdit>(d, QStringLiteral("SCR:LISEADI"))->text();
            if (step == 0) {
                retype(d, QStringLiteral("SCR:LISEKODU"), QStringLiteral("0700103"));
                retype(d, QStringLiteral("SCR:LISEADI"), QStringLiteral("Kemer Lisesi"));
                click(d, QStringLiteral("BKABUL"));
            } else {
                click(d, QStringLiteral("BIPTAL"));
            }
            return d->result();
        };
        QStringList listed;
        h->ui.handlers[QStringLiteral("LISEIZLE")] = [&](QDialog *list) {
            // The search leaves 0700102 as the last line shown, which is the school the first
            // "Ekle" must start from.
            retype(list, QStringLiteral("SCR:ILKODU"), QStringLiteral("07"));
            click(list, QStringLiteral("KABUL"));
            click(list, QStringLiteral("EKLE"));
            step = 1;
            // Now the school just written, 0700103, must be offered.
            click(list, QStringLiteral("EKLE"));
            listed = column(list, QStringLiteral("LISELISTE"), 1);
            return 1;
        };
        runList(h->ctx, liseSpec());
        QCOMPARE(starts, (QStringList{"0700102 Antalya Lisesi", "0700103 Kemer Lisesi"}));
        QCOMPARE(listed, (QStringList{"Antalya Anadolu Lisesi", "Antalya Lisesi", "Kemer Lisesi"}));
        // Four seeded schools and one added; the cancelled second form must write nothing.
        QCOMPARE(count(*h->db, QStringLiteral("ogr.LISE1")), 5);
    }

    // A new term starts as autumn; the "Dönem" tab groups autumn terms before spring terms.
    void terms()
    {
        QString preset;
        h->ui.handlers[QStringLiteral("DONEMEKRAN")] = [&](QDialog *d) {
            // Taken before the choice below replaces it, so it is the value a new term starts
            // with.
            preset = checkedRadio(d, QStringLiteral("SCR:DONEM"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            choose(d, QStringLiteral("SCR:DONEM"), QStringLiteral("2:BAHAR"));
            retype(d, QStringLiteral("SCR:DONEMADI"), QStringLiteral("BAHAR"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList years, terms;
        h->ui.handlers[QStringLiteral("DONEMIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("EKLE"));
            // The tab is switched after the add, so the new term has to be sorted into its group
            // and not merely appended.
            find<QTabBar>(list, QStringLiteral("SHEET"))->setCurrentIndex(1);
            years = column(list, QStringLiteral("DONEMLISTE"), 0);
            terms = column(list, QStringLiteral("DONEMLISTE"), 1);
            return 1;
        };
        runList(h->ctx, donemSpec());
        QCOMPARE(preset, QStringLiteral("1:GÜZ"));
        // Sorted by term first and by year within it: both autumn rows, then the three spring
        // rows, with 2012 last among them.
        QCOMPARE(terms, (QStringList{"1", "1", "2", "2", "2"}));
        QCOMPARE(years, (QStringList{"2010", "2011", "2010", "2011", "2012"}));
        // The caption "2:BAHAR" has to reach the key column as the number 2, and the row must
        // exist exactly once.
        QCOMPARE(count(*h->db, QStringLiteral("ogr.DONEM1"), QStringLiteral("AKTYIL = ? AND DONEM = ?"), {2012, 2}), 1);
    }
};

// Defines a main() of its own, so these tests are built as a program separate from the other test
// source.
QTEST_MAIN(TestReferenceWindows)
#include "test_reference_windows.moc"
