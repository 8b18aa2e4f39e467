// The reference code modules side by side: list queries and unit filter, rights, unit
// check, audit stamps, deletions with their log rows, error texts, and the entry
// procedures the frame calls.

#include "menuprocedures.h"
#include "menurights.h"
#include "reference/modules.h"
#include "reference/reference.h"
#include "procedures.h"
#include "refseed.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::engine;
using namespace ogris::testkit;
using namespace reftest;

namespace {

using Typed = QList<QPair<QString, QString>>;

// What the table-driven tests need to know of each module.
struct Module {
    // Holds the function and not its result, so building the table of modules calls no spec
    // function.
    const ListFormSpec &(*decl)();
    QVariantMap key;       // a seeded row
    Typed newRow;          // typed into the form for an add
    QVariantMap newKey;    // the key of that row once written
    Typed duplicate;       // typed for an add whose key exists
    QString auditPath;     // the LOG path (empty: the table has no LOG)
};

// Built on the first call and kept for the whole run. The map keys are the names that the data
// rows pass to module(), and for the list modules also the procedure names the menu test calls.
// Iteration follows the sorted keys, not the order written here.
const QMap<QString, Module> &modules()
{
    // Some codes are typed short to test the padding: province "1" must be found again as "01",
    // and the duplicate "6" must collide with the seeded "06". The term rows type no DONEM and
    // rely on the form's preset of 1, so typing 2012 gives the key 2012/1, and 2010 collides with
    // the seeded 2010/1.
    static const QMap<QString, Module> m = {
        {"birimler", {&birimlerSpec, {{"BIRKODU", 3}},
                      {{"SCR:BIRKODU", "6"}, {"SCR:BIRADI", "Hukuk Fakültesi"}}, {{"BIRKODU", 6}},
                      {{"SCR:BIRKODU", "5"}, {"SCR:BIRADI", "İkinci Mühendislik"}}, "birimler(fakupd)"}},
        {"iller", {&illerSpec, {{"ILKODU", "07"}},
                   {{"SCR:ILKODU", "1"}, {"SCR:ILADI", "ADANA"}}, {{"ILKODU", "01"}},
                   {{"SCR:ILKODU", "6"}, {"SCR:ILADI", "İKİNCİ ANKARA"}}, "iller(ILUPD)"}},
        {"ilceler", {&ilcelerSpec, {{"ILCKODU", "0702"}},
                     {{"SCR:ILCKODU", "703"}, {"SCR:KODOLD", "703"}, {"SCR:ILCADI", "KEMER"}}, {{"ILCKODU", "0703"}},
                     {{"SCR:ILCKODU", "0701"}, {"SCR:ILCADI", "İKİNCİ ALANYA"}}, "ilceler(ILCUPD)"}},
        {"LISE", {&liseSpec, {{"LISEKODU", "0700102"}},
                  {{"SCR:LISEKODU", "0700103"}, {"SCR:LISEADI", "Kemer Lisesi"}}, {{"LISEKODU", "0700103"}},
                  {{"SCR:LISEKODU", "0600101"}, {"SCR:LISEADI", "İkinci Fen Lisesi"}}, {}}},
        {"DONEMLER", {&donemSpec, {{"AKTYIL", 2011}, {"DONEM", 2}},
                      {{"SCR:AKTYIL", "2012"}, {"SCR:DONEMADI", "GÜZ"}}, {{"AKTYIL", 2012}, {"DONEM", 1}},
                      {{"SCR:AKTYIL", "2010"}, {"SCR:DONEMADI", "İKİNCİ"}}, {}}},
        {"ISLEMLER", {&islemSpec, {{"ISLNED", "K09"}},
                      {{"SCR:ISLNED", "S01"}, {"SCR:ACIKLAMA", "SİLDİRME"}}, {{"ISLNED", "S01"}},
                      {{"SCR:ISLNED", "K01"}, {"SCR:ACIKLAMA", "İKİNCİ KAYIT"}}, {}}},
    };
    return m;
}

// Fields are filled in the order of the list, which a map would not keep.
void typeInto(QDialog *d, const Typed &typed)
{
    for (const auto &[name, text] : typed)
        retype(d, name, text);
}

} // namespace

// Runs the same checks over the modules by way of modules(). Each slot ending in _data supplies
// the rows for the slot of the same name, and init() gives each row its own harness and newly
// seeded tables, so a case may delete rows or drop a table without disturbing the next.
class TestReference : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The name must be a key of modules(): the iterator is dereferenced without a test for the
    // end.
    const Module &module(const QString &name) { return *modules().constFind(name); }
    // Reads a row by its key columns through the test's own connection. A caller that has to tell
    // a missing row from a found one passes st; without it the outcome of the read is not
    // reported.
    db::Record row(const QString &table, const QVariantMap &key, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(table));
        for (auto it = key.begin(); it != key.end(); ++it)
            r.set(it.key(), it.value());
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // Reads the database again on each call, so calling it before and after a form gives the old
    // and the new state of the same row.
    db::Record seeded(const QString &name) { return row(module(name).decl().table, module(name).key); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(seed(*h->db));
        // The default user has status 00 and unit 0, which neither the unit filter nor the unit
        // check restricts. Tests of other rights or units call login() again before they open a
        // window.
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    // The high schools have no row here because their list opens empty and is filled by a province
    // search, which the window tests cover.
    void listQueries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("firstAndLast");
        QTest::newRow("units, unit 0 sees all") << "birimler" << 0 << "SELECT * FROM ogr.FAKULTE1 ORDER BY BIRKODU"
                                                << QStringList{"03 Fen Fakültesi", "07 Sağlık Yüksekokulu"};
        // With one visible row the first and the last line are the same.
        QTest::newRow("units, unit 7 sees its own") << "birimler" << 7 << "SELECT * FROM ogr.FAKULTE1 WHERE BIRKODU = ? ORDER BY BIRKODU"
                                                    << QStringList{"07 Sağlık Yüksekokulu", "07 Sağlık Yüksekokulu"};
        QTest::newRow("provinces, no unit filter") << "iller" << 7 << "SELECT * FROM ogr.ILLER1 ORDER BY ILKODU"
                                                   << QStringList{"06 ANKARA", "07 ANTALYA"};
        QTest::newRow("districts, no unit filter") << "ilceler" << 7 << "SELECT * FROM ogr.ILCELER1 ORDER BY ILCKODU"
                                                   << QStringList{"0600 ANKARA 0600", "0702 KAŞ 0702"};
        // The term 2011/2 is inserted first, so finding 2010/1 at the top depends on sorting by
        // both columns.
        QTest::newRow("terms, no unit filter") << "DONEMLER" << 7 << "SELECT * FROM ogr.DONEM1 ORDER BY AKTYIL,DONEM"
                                               << QStringList{"2010 1 GÜZ", "2011 2 BAHAR"};
        QTest::newRow("operation codes, no unit filter") << "ISLEMLER" << 7 << "SELECT * FROM ogr.ISLEM1 ORDER BY ISLNED"
                                                         << QStringList{"K01 KAYIT", "Y01 YENİLEME"};
    }
    void listQueries()
    {
        QFETCH(QString, name);
        QFETCH(int, unit);
        QFETCH(QString, sql);
        QFETCH(QStringList, firstAndLast);
        // Must come before listQuery(), which takes the unit from the context: unit 7 adds the
        // condition on BIRKODU for the units list, unit 0 leaves it out.
        login(h->ctx, QStringLiteral("U"), QStringLiteral("01"), unit);
        const ListFormSpec &decl = module(name).decl();
        QCOMPARE(listQuery(h->ctx, decl).sql, sql);
        ListQueue queue(h->db->table(decl.table), decl.list.columns);
        QVERIFY(fillQueue(h->ctx, decl, queue).ok());
        // Guards the comparison below, where an empty queue would ask for line -1.
        QVERIFY(queue.rowCount() > 0);
        // Joins the cells of a line as the list shows them, so the expected texts also pin the
        // number, order and format of the columns: unit 3 appears as "03".
        auto line = [&](int pos) {
            QStringList cells;
            for (int col = 0; col < queue.columnCount(); ++col)
                cells << queue.text(pos, col);
            return cells.join(QLatin1Char(' '));
        };
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{line(0), line(queue.rowCount() - 1)}), firstAndLast);
    }

    // An add by a user of unit 5: only the units form checks the row's unit.
    void add_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<bool>("written");
        // Unit 6 is not the user's own unit 5, so the form must refuse the row. Unit 0 in the next
        // case may add it.
        QTest::newRow("units, unit 5 adds unit 6") << "birimler" << 5 << false;
        QTest::newRow("units, unit 0 adds unit 6") << "birimler" << 0 << true;
        for (const char *m : {"iller", "ilceler", "LISE", "DONEMLER", "ISLEMLER"})
            QTest::newRow(m) << m << 5 << true;
    }
    void add()
    {
        QFETCH(QString, name);
        QFETCH(int, userUnit);
        QFETCH(bool, written);
        const Module &m = module(name);
        login(h->ctx, QStringLiteral("SEKR5"), QStringLiteral("01"), userUnit);
        // The handler plays the user while runForm() has the window open, so it has to be in place
        // before that call. It captures locals by reference, which works because the form is
        // finished before the function returns.
        h->ui.handlers[m.decl().form.window] = [&](QDialog *d) {
            typeInto(d, m.newRow);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record empty(h->db->table(m.decl().table));
        QCOMPARE(runForm(h->ctx, m.decl(), Mode::Add, empty), written);
        // A refused add must show exactly this one message, and a written one none.
        QCOMPARE(h->ui.texts(), written ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        db::Status st;
        // Looks for the stored key and not the typed text: the district typed as "703" has to be
        // found as "0703".
        const db::Record r = row(m.decl().table, m.newKey, &st);
        QCOMPARE(st.ok(), written);
        // After a refusal there is no row whose stamps could be checked.
        if (!written)
            return;
        // An add leaves "E" in ISLEM, a change leaves "D"; change() checks the other letter.
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("SEKR5"));
        QCOMPARE(r.stamp(), QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
        // For provinces the whole text is "SEKR5&07/03/2011&iller(ILUPD)": user, date of the fixed
        // clock, then the path from modules().
        if (!m.auditPath.isEmpty())
            QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("SEKR5&07/03/2011&") + m.auditPath);
    }

    void change_data()
    {
        // The field is the bare column name; the test puts "SCR:" before it to find the entry and
        // uses it unchanged to read the row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("units") << "birimler" << "BIRADI" << "Fen-Edebiyat Fakültesi";
        QTest::newRow("provinces") << "iller" << "ILADI" << "ANTALYA İLİ";
        QTest::newRow("districts keep YKOD") << "ilceler" << "ILCADI" << "KAŞ İLÇESİ";
        QTest::newRow("high schools") << "LISE" << "LISEADI" << "Antalya Atatürk Lisesi";
        QTest::newRow("terms") << "DONEMLER" << "DONEMADI" << "BAHAR YY";
        QTest::newRow("operation codes") << "ISLEMLER" << "ACIKLAMA" << "YATAY GEÇİŞ (K)";
    }
    void change()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, text);
        const Module &m = module(name);
        h->ui.handlers[m.decl().form.window] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:") + field, text);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The record is read just before the form opens, so it carries the current state of the
        // row. The second seeded() below fetches what was really stored.
        QVERIFY(runForm(h->ctx, m.decl(), Mode::Change, seeded(name)));
        QVERIFY(h->ui.texts().isEmpty());
        const db::Record r = seeded(name);
        QCOMPARE(r.text(field), text);
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
        // Unit 3 is seeded with an older LOG text, so an exact match shows that the new text
        // replaces it and is not appended.
        if (!m.auditPath.isEmpty())
            QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&") + m.auditPath);
        // The test types nothing into YKOD, so its seeded value must come through the rewrite of
        // the row.
        if (name == u"ilceler")
            QCOMPARE(r.text(QStringLiteral("YKOD")), QStringLiteral("X702"));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("canSave");
        // Three statuses for each module: 77 and 99 may look at a row but not save it, 01 may
        // save.
        for (const QString &m : modules().keys()) {
            QTest::addRow("%s, status 77", qPrintable(m)) << m << "77" << false;
            QTest::addRow("%s, status 99", qPrintable(m)) << m << "99" << false;
            QTest::addRow("%s, status 01", qPrintable(m)) << m << "01" << true;
        }
    }
    void rights()
    {
        QFETCH(QString, name);
        QFETCH(QString, statu);
        QFETCH(bool, canSave);
        const Module &m = module(name);
        login(h->ctx, QStringLiteral("U"), statu, 0);
        // Starts as the opposite of the expected value, so the test fails if the window never
        // opens and the handler does not run.
        bool enabled = !canSave;
        h->ui.handlers[m.decl().form.window] = [&](QDialog *d) {
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            // Leaves the form without saving; the result of runForm() is therefore of no interest
            // below.
            return 0;
        };
        runForm(h->ctx, m.decl(), Mode::Change, seeded(name));
        QCOMPARE(enabled, canSave);
    }

    // A confirmed deletion removes the row and, where the module logs deletions, adds
    // its log row in the same transaction.
    void deletion_data()
    {
        // The provinces have no row here, as their list window keeps "Sil" disabled.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("log");
        // The second part is made of the key and the name, with the unit number unpadded: "3-Fen
        // Fakültesi", although the list shows "03".
        QTest::newRow("units") << "birimler" << QStringList{"FAKFILE|3-Fen Fakültesi|OPER1"};
        QTest::newRow("districts: no log row") << "ilceler" << QStringList{};
        QTest::newRow("high schools: no log row") << "LISE" << QStringList{};
        QTest::newRow("terms") << "DONEMLER" << QStringList{"DONFILE|2011-2-BAHAR|OPER1"};
        QTest::newRow("operation codes") << "ISLEMLER" << QStringList{"ISLFILE|K09-YATAY GEÇİŞ|OPER1"};
    }
    void deletion()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, log);
        const Module &m = module(name);
        h->ui.handlers[m.decl().form.window] = [](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, m.decl(), Mode::Delete, seeded(name)));
        QVERIFY(h->ui.texts().isEmpty());
        db::Status st;
        row(m.decl().table, m.key, &st);
        // Asks for this particular code, since a read that failed for another reason would also
        // not be ok. The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(st.code, int(db::RecordNotFound));
        // Compares the full content of the log, so an extra row fails the case as well as a
        // missing one.
        QCOMPARE(deletionLog(*h->db), log);
    }

    void duplicateKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The two texts differ only in the number of exclamation marks, three or four, and each
        // module keeps its own. Merging them would break these cases.
        const QString three = QStringLiteral("Hatalı İşlem Yaptınız !!!");
        const QString four = QStringLiteral("Hatalı İşlem Yaptınız !!!!");
        QTest::newRow("units") << "birimler" << four;
        QTest::newRow("provinces") << "iller" << four;
        QTest::newRow("districts") << "ilceler" << three;
        QTest::newRow("high schools") << "LISE" << four;
        QTest::newRow("terms") << "DONEMLER" << three;
        QTest::newRow("operation codes") << "ISLEMLER" << three;
    }
    void duplicateKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const Module &m = module(name);
        // Compared again at the end: a refused add must leave the number of rows unchanged.
        const int before = count(*h->db, m.decl().table);
        bool stayedOpen = false;
        h->ui.handlers[m.decl().form.window] = [&](QDialog *d) {
            typeInto(d, m.duplicate);
            click(d, QStringLiteral("BKABUL"));
            // Has to be read before the click on BIPTAL, which closes the form. A result of 0
            // alone would not do, as a cancelled form has it too; the window must also still be
            // visible, so that the user can correct the code.
            stayedOpen = d->result() == 0 && d->isVisible();
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(m.decl().table));
        QVERIFY(!runForm(h->ctx, m.decl(), Mode::Add, empty));
        QVERIFY(stayedOpen);
        QCOMPARE(h->ui.texts(), QStringList{message});
        QCOMPARE(count(*h->db, m.decl().table), before);
        // The failed insert must not leave its transaction open, or later writes on this
        // connection would fall into it.
        QVERIFY(!h->db->inTransaction());
    }

    // The row goes away (another workstation) while its deletion form is open. Whether the
    // routine stamps the row first (units, districts) or deletes it directly, nothing is
    // written, the user is told that the row changed, the form closes without opening
    // again (the row is gone) and no deletion is logged.
    void rowGoneBeforeDeletion_data()
    {
        // As in the deletion test, the provinces have no case. The labels tell which modules stamp
        // the row before deleting it and so meet the missing row at the update.
        QTest::addColumn<QString>("name");
        QTest::newRow("units: stamped first") << "birimler";
        QTest::newRow("districts: stamped first") << "ilceler";
        QTest::newRow("high schools") << "LISE";
        QTest::newRow("terms") << "DONEMLER";
        QTest::newRow("operation codes") << "ISLEMLER";
    }
    void rowGoneBeforeDeletion()
    {
        QFETCH(QString, name);
        const Module &m = module(name);
        bool closed = false;
        int opened = 0;
        h->ui.handlers[m.decl().form.window] = [&](QDialog *d) {
            ++opened;
            // A second connection takes the part of the other workstation. The form still holds
            // the record read before it opened, so its save works on a row that no longer exists.
            auto other = reconnect(*h->db);
            db::Record gone = seeded(name);
            // If the row could not be removed, closed stays false and the test fails below instead
            // of passing without the conflict.
            if (!other || !other->remove(gone).ok())
                return 0;
            click(d, QStringLiteral("BKABUL"));
            // Result 0 together with an invisible window means that the form closed itself without
            // a save; the handler does not click BIPTAL.
            closed = d->result() == 0 && !d->isVisible();
            return d->result();
        };
        QVERIFY(!runForm(h->ctx, m.decl(), Mode::Delete, seeded(name)));
        QVERIFY(closed);
        // Counts the handler's runs, so a form opened a second time for the missing row would give
        // 2.
        QCOMPARE(opened, 1);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.")});
        QCOMPARE(deletionLog(*h->db), QStringList{});
        QVERIFY(!h->db->inTransaction());
    }

    // When the deletion-log row cannot be written, the row stays as it was (and with it
    // the audit text of units, whose deletion stamps the row first).
    void failedLogRowKeepsTheRow_data()
    {
        // Only modules whose deletion writes a log row have a case: districts and high schools log
        // nothing and would not notice the dropped table.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("units") << "birimler" << "Hatalı İşlem Yaptınız !!!!";
        QTest::newRow("terms") << "DONEMLER" << "Hatalı İşlem Yaptınız !!!";
        QTest::newRow("operation codes") << "ISLEMLER" << "Hatalı İşlem Yaptınız !!!";
    }
    void failedLogRowKeepsTheRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const Module &m = module(name);
        const db::Record before = seeded(name);
        // Declared before the table is dropped and alive to the end of the test, so it also spans
        // the form's failing insert.
        ExpectedFaults tableGone; // the failure this test provokes
        // Without the table the insert into the log fails inside the deletion's transaction.
        // deletionLog() cannot be used after this point.
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.SILFILE1")).ok());
        h->ui.handlers[m.decl().form.window] = [](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            // The form stays open after the error message and has to be left by hand.
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QVERIFY(!runForm(h->ctx, m.decl(), Mode::Delete, before));
        QCOMPARE(h->ui.texts(), QStringList{message});
        db::Status st;
        const db::Record after = row(m.decl().table, m.key, &st);
        QVERIFY(st.ok());
        // Compares the record as a whole. For unit 3 this means that the seeded "ESKI&01/01/2010"
        // text is back in LOG after the rollback, although the deletion had already stamped the
        // row.
        QVERIFY(after == before);
    }

    // "Sil" of the list windows: provinces are never deleted from the window, districts
    // only by status "00".
    void deleteButton_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("provinces, 00") << "iller" << "00" << false;
        QTest::newRow("districts, 00") << "ilceler" << "00" << true;
        QTest::newRow("districts, 01") << "ilceler" << "01" << false;
        QTest::newRow("districts, 02") << "ilceler" << "02" << false;
        QTest::newRow("units, 01") << "birimler" << "01" << true;
        QTest::newRow("terms, 01") << "DONEMLER" << "01" << true;
    }
    // Tests the button and the keyboard together, so that the Delete key cannot get past a
    // disabled "Sil".
    void deleteButton()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, statu);
        QFETCH(bool, enabled);
        login(h->ctx, QStringLiteral("U"), statu, 0);
        const QMap<QString, QString> windows = {{"iller", "ILIZLE"}, {"ilceler", "ILCEIZLE"}, {"birimler", "BIRIMIZLE"},
                                                {"DONEMLER", "DONEMIZLE"}};
        const QMap<QString, QString> lists = {{"iller", "ILLISTE"}, {"ilceler", "ILCELISTE"}, {"birimler", "BIRIMLISTE"},
                                              {"DONEMLER", "DONEMLISTE"}};
        // Set to the wrong value first, so a window that never opens fails the comparison.
        bool seen = !enabled;
        h->ui.handlers[windows[procedure]] = [&](QDialog *list) {
            seen = find<QPushButton>(list, QStringLiteral("SIL"))->isEnabled();
            // The Delete key on the list opens the deletion form only when "Sil" may be used.
            QWidget *view = find(list, lists[procedure]);
            // The district window shows a tree, where an item is made current before the key is
            // sent; the other lists are used with the selection they open with. The first item is
            // the province head 0600.
            if (auto *tree = qobject_cast<QTreeWidget *>(view))
                tree->setCurrentItem(tree->topLevelItem(0));
            QTest::keyClick(view, Qt::Key_Delete);
            return 1;
        };
        // The districts have an entry function of their own because of the tree; the other modules
        // share runList().
        if (procedure == u"ilceler")
            runDistricts(h->ctx);
        else
            runList(h->ctx, module(procedure).decl());
        QCOMPARE(seen, enabled);
        // No handler is set for the deletion form, so its opening is counted as unhandled: one
        // when "Sil" is enabled, none when it is not.
        QCOMPARE(h->ui.unhandled.size(), enabled ? 1 : 0); // the deletion form, not driven here
    }

    // Each entry procedure that the frame's menu names is registered and opens its list.
    void entryProcedures_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::newRow("birimler") << "birimler" << "BIRIMIZLE" << "BIRIMLISTE";
        QTest::newRow("iller") << "iller" << "ILIZLE" << "ILLISTE";
        QTest::newRow("ilceler") << "ilceler" << "ILCEIZLE" << "ILCELISTE";
        QTest::newRow("LISE") << "LISE" << "LISEIZLE" << "LISELISTE";
        QTest::newRow("DONEMLER") << "DONEMLER" << "DONEMIZLE" << "DONEMLISTE";
        QTest::newRow("ISLEMLER") << "ISLEMLER" << "ISLEMIZLE" << "ISLEMLISTE";
    }
    void entryProcedures()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, window);
        QFETCH(QString, list);
        registerFrameProcedures();
        // Ties the name to the menu: at least one menu item must call the procedure, or a renamed
        // module would be registered but out of the user's reach.
        QVERIFY(!itemsCalling(procedure).isEmpty());
        // The lookup and the call below go by name and find the module only once it is registered.
        reference::registerModules();
        QVERIFY(procedures().isAvailable(procedure));
        QString caption;
        bool hasList = false;
        h->ui.handlers[window] = [&](QDialog *d) {
            // Title and list are noted while the window is open, and checked after the call has
            // returned.
            caption = d->windowTitle();
            hasList = find(d, list) != nullptr;
            return 1;
        };
        // Goes through the procedure registry and not straight to runList(), so a name registered
        // for the wrong module opens another window and hasList stays false.
        QVERIFY(procedures().call(h->ctx, procedure));
        QVERIFY(hasList);
        QVERIFY(!caption.isEmpty());
        QVERIFY(h->ui.texts().isEmpty());
    }
};

// Defines main() with the application object that the widgets need. The moc file has to be
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestReference)
#include "test_reference.moc"
