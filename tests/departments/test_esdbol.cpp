// Departments and equivalence departments: the window with its search, coloured list and
// two tabs, the routines BOLUPD and esdupd with their messages, the deletion of a
// department with dependants, failures in the middle (nothing half-written) and the
// read-only and unit checks.

#include "reference/esdbol.h"
#include "lookups.h"
#include "reference/modules.h"
#include "procedures.h"
#include "testkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::testkit;

namespace {

// Both names go to table() and are also pasted into SQL text by count() and snapshot(), so they
// must stay plain identifiers with the ogr. prefix.
const QString bolum = QStringLiteral("ogr.BOLUM1");
const QString esdbol2 = QStringLiteral("ogr.ESDBOL2");
// Tail of the message shown after an equivalence is saved. The tests put the four-digit
// equivalence code in front ("0305" + savedText) and compare the whole text, so the leading space
// matters.
const QString savedText = QStringLiteral(" kodlu ders eşdeğer bölümler tablosuna başarı ile kaydedildi...");

// Joins unit and department into the four-digit key used in ESDBLKD: unit 3, department 5 gives
// "0305".
QString code(int unit, int dept) { return departmentCode(unit, dept); }

} // namespace

// Tests the department window against a database that init() seeds afresh before each test. A test
// either plays the user in the real window through runWindow(), or calls the methods of an Esdbol
// object directly when a step needs no widgets. Afterwards it reads the rows back with
// department(), equivalence() or snapshot() and compares the messages collected in h->ui.
// Database, user, clock and messages all hang on the shared Harness, so a test must change login
// or tables before it opens the window or creates the Esdbol.
class TestEsdbol : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void addUnit(int unit, const QString &name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("BIRADI"), name);
        // A failing QVERIFY in a helper returns from the helper alone: the test is marked as
        // failed, but its caller runs on.
        QVERIFY(h->db->insert(r).ok());
    }
    // Without esd the department stands for itself: ESDBLKD gets its own code, for example "0305"
    // for 3 and 5.
    void addDepartment(int unit, int dept, const QString &name, const QString &esd = {})
    {
        db::Record r(h->db->table(bolum));
        // ISLEM starts as "E" so that a later "D" shows that a change was written. TABANP gets a
        // value with three decimals, which newAndChangedDepartment() expects to survive a save
        // from the window.
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("ESDBLKD"), esd.isEmpty() ? code(unit, dept) : esd).set(QStringLiteral("ISLEM"), QStringLiteral("E"))
            .set(QStringLiteral("TABANP"), QVariant::fromValue(Decimal::fromString(QStringLiteral("312.125"))));
        QVERIFY(h->db->insert(r).ok());
    }
    // Writes the ESDBOL2 row alone. The code in BOLUM1.ESDBLKD is a second record of the same
    // fact, so a test that wants a consistent equivalence must set that column too. Here esd and
    // ebolad are code and name of the department counted as, and bolad is the department's own
    // name.
    void addEquivalence(int unit, int dept, const QString &esd, const QString &ebolad, const QString &bolad)
    {
        db::Record r(h->db->table(esdbol2));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("ESDBLKD"), esd)
            .set(QStringLiteral("EBOLAD"), ebolad).set(QStringLiteral("BOLADI"), bolad).set(QStringLiteral("UYGTAR"), QDate(2010, 9, 1));
        QVERIFY(h->db->insert(r).ok());
    }
    // Reads by the key BIRKOD and BOLKOD. Pass st when the row may be absent, because without it
    // the status is dropped and the caller cannot tell a missing row from a found one.
    db::Record department(int unit, int dept, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(bolum));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // Same contract as department(), for the equivalence row. A department that stands for itself
    // has no such row, so RecordNotFound is the expected status in several tests.
    db::Record equivalence(int unit, int dept, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(esdbol2));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // The name is pasted into the statement, since a table name cannot be bound as a parameter.
    int count(const QString &table)
    {
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, &n);
        return n.toInt();
    }
    // Everything the routines may write, to prove that a failed or refused write wrote nothing.
    QStringList snapshot()
    {
        QStringList out;
        for (const QString &t : {bolum, esdbol2, QStringLiteral("ogr.SILFILE1")}) {
            db::Cursor c = h->db->query(QStringLiteral("SELECT * FROM %1").arg(t));
            QStringList rows;
            // Stops at the first status that is not ok, whether that is the end of the rows or an
            // error. Two snapshots are therefore comparable only when both are taken after a test
            // has dropped a table, as deletionWithDependants() does.
            while (c.next().ok()) {
                QStringList cols;
                for (int i = 0; i < c.columnCount(); ++i)
                    cols << c.value(i).toString();
                rows << cols.join(QLatin1Char('|'));
            }
            // Without ORDER BY a database may return the rows in another order after an update, so
            // they are sorted to keep equal contents equal as text.
            rows.sort();
            out << t + QLatin1Char(':') + rows.join(QLatin1Char('\n'));
        }
        return out;
    }
    // Sets user and clock in the shared context. init() logs in with status "01" and unit 0; a
    // test that needs other rights calls this again before it opens the window.
    void login(const QString &statu, int unit)
    {
        h->ctx.kul.USERNAME = QStringLiteral("OPER1");
        h->ctx.kul.GIRISADI = QStringLiteral("OPER1");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
        // A fixed day makes the stamp in the LOG columns predictable: 7 March 2011 appears there
        // as "07/03/2011".
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
    }

    // ---- window helpers
    static QTableView *list(QDialog *w) { return find<QTableView>(w, QStringLiteral("BOLLIST")); }
    // Columns, counted from 0: unit, department, equivalence code, department name, name of the
    // equivalent department.
    static QString cell(QDialog *w, int row, int col) { return list(w)->model()->index(row, col).data().toString(); }
    // A cell whose model sets no colour yields an invalid QColor, which differs from QColor(0, 0,
    // 0). The checks for black therefore demand that the model sets black explicitly.
    static QColor colour(QDialog *w, int row, int col)
    {
        return list(w)->model()->index(row, col).data(Qt::ForegroundRole).value<QColor>();
    }
    static int rows(QDialog *w) { return list(w)->model()->rowCount(); }
    // Finds a row by unit and department joined: "0312" matches the cells "03" and "12". Look the
    // row up again after each sort, add or deletion, since these move rows. The result is -1 when
    // the department is not listed.
    static int rowOf(QDialog *w, const QString &bbkk)
    {
        for (int i = 0; i < rows(w); ++i)
            if (cell(w, i, 0) + cell(w, i, 1) == bbkk)
                return i;
        return -1;
    }
    static QString counter(QDialog *w) { return find<QLabel>(w, QStringLiteral("KISI"))->text().trimmed(); }
    static QString text(QDialog *w, const QString &name) { return find<QLineEdit>(w, name)->text(); }
    // Searches by unit: the radio button picks the kind of search, the combo box the unit, and BOK
    // runs it.
    static void searchUnit(QDialog *w, int unit)
    {
        find<QRadioButton>(w, QStringLiteral("SC:1"))->setChecked(true);
        auto *units = find<QComboBox>(w, QStringLiteral("SCR:BOLUM"));
        // The entries read like "03 Fen Fakültesi", so the number is padded to two digits and
        // matched at the start: 3 becomes "03". For a unit that is not in the box findText() gives
        // -1, which clears the choice.
        units->setCurrentIndex(units->findText(QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')), Qt::MatchStartsWith));
        click(w, QStringLiteral("BOK"));
    }
    // Needs a search that has listed the department, because the edit button works on the selected
    // row.
    static void open(QDialog *w, const QString &bbkk)
    {
        list(w)->selectRow(rowOf(w, bbkk));
        click(w, QStringLiteral("DUZELT"));
    }
    // Types an equivalence code and accepts it with Enter.
    static void enterEquivalence(QDialog *w, const QString &code)
    {
        // The parameter hides the helper code() of this file inside this function.
        retype(w, QStringLiteral("SCR2:ESDBLKD"), code);
        QTest::keyClick(find(w, QStringLiteral("SCR2:ESDBLKD")), Qt::Key_Return);
    }
    // Opens the window the way the frame does, by procedure name, and lets drive play the user. A
    // failed QCOMPARE inside drive leaves that lambda alone, skipping its remaining clicks, while
    // the test itself continues after runWindow().
    int runWindow(const std::function<void(QDialog *)> &drive)
    {
        // The handler holds drive by reference, so it is meant for the single call below; a test
        // that opens the window again must go through runWindow() again.
        h->ui.handlers[QStringLiteral("ESDDERSIZLE")] = [&](QDialog *w) {
            drive(w);
            return 1;
        };
        return procedures().call(h->ctx, QStringLiteral("ESDBOL")) ? 1 : 0;
    }

private Q_SLOTS:
    // Runs once, before the first init(). runWindow() calls the window by the name ESDBOL and
    // depends on this registration.
    void initTestCase() { registerEsdbol(); }

    // Qt Test calls this before each test function and again before each data row, so rows of one
    // table cannot influence one another.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        addUnit(3, QStringLiteral("Fen Fakültesi"));
        addUnit(4, QStringLiteral("Mühendislik Fakültesi"));
        addUnit(5, QStringLiteral("Eğitim Fakültesi"));
        // The five departments stand for themselves and ESDBOL2 stays empty. Unit 3 has exactly
        // three of them, which the row counts in the tests build on: 3 after a search, 4 after an
        // add, 2 after a deletion.
        addDepartment(3, 5, QStringLiteral("Matematik"));
        addDepartment(3, 12, QStringLiteral("Matematik (İÖ)"));
        addDepartment(3, 13, QStringLiteral("Biyoloji"));
        addDepartment(4, 1, QStringLiteral("Uygulamalı Matematik"));
        addDepartment(5, 2, QStringLiteral("Fizik Öğretmenliği"));
        // Unit 0 passes the unit check for departments of any unit, so tests that are not about
        // rights are not stopped by it.
        login(QStringLiteral("01"), 0);
    }
    // Qt Test runs this after a failed test as well, so a broken test does not pass its Harness on
    // to the next.
    void cleanup() { h.reset(); }

    void windowOpensFromTheFrameAndSearches()
    {
        // 0313 counts as 0305 but has lost its equivalence row.
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET ESDBLKD = '0305' WHERE BIRKOD = 3 AND BOLKOD IN (12, 13)"));
        // 0312 now has both halves of its equivalence, the code in BOLUM1 and the row here. 0313
        // has the code alone.
        addEquivalence(3, 12, QStringLiteral("0305"), QStringLiteral("Matematik"), QStringLiteral("Matematik (İÖ)"));
        // Filled while the window exists and compared after it has closed. A QCOMPARE out there
        // ends the test itself, not just the lambda.
        QStringList units, afterUnit, afterCode, byName;
        QString caption, kisi;
        QColor codeRed, nameGreen, plain;
        const int ran = runWindow([&](QDialog *w) {
            caption = w->windowTitle();
            auto *combo = find<QComboBox>(w, QStringLiteral("SCR:BOLUM"));
            for (int i = 0; i < combo->count(); ++i)
                units << combo->itemText(i);
            QCOMPARE(rows(w), 0); // empty until a search
            searchUnit(w, 3);
            for (int i = 0; i < rows(w); ++i)
                afterUnit << QStringList{cell(w, i, 0), cell(w, i, 1), cell(w, i, 2), cell(w, i, 3), cell(w, i, 4)}.join(QLatin1Char('|'));
            kisi = counter(w);
            // Row 1 is 0312, which counts as 0305: its code must be red and the equivalent name
            // green. Row 0 is 0305, standing for itself, and must stay black.
            codeRed = colour(w, 1, 2);
            nameGreen = colour(w, 1, 4);
            plain = colour(w, 0, 2);
            QCOMPARE(list(w)->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("EŞEDEĞER BÖLÜM ADI"));
            // A click on a heading sorts by that column.
            list(w)->horizontalHeader()->sectionClicked(3);
            for (int i = 0; i < rows(w); ++i)
                byName << cell(w, i, 3);
            // The second kind of search takes a full department code, so unit 4 can be reached
            // without touching the combo box.
            find<QRadioButton>(w, QStringLiteral("SC:2"))->setChecked(true);
            retype(w, QStringLiteral("BLKD"), QStringLiteral("0401"));
            click(w, QStringLiteral("BOK"));
            for (int i = 0; i < rows(w); ++i)
                afterCode << cell(w, i, 0) + cell(w, i, 1) + QLatin1Char('|') + cell(w, i, 4);
            click(w, QStringLiteral("CIKIS"));
        });
        QCOMPARE(ran, 1);
        QCOMPARE(caption, QStringLiteral("EŞDEĞER BÖLÜM İŞLEMLERİ-(esdbol) "));
        QCOMPARE(units, (QStringList{QStringLiteral("03 Fen Fakültesi"), QStringLiteral("04 Mühendislik Fakültesi"),
                                     QStringLiteral("05 Eğitim Fakültesi")}));
        // Three cases of the last column: 0305 stands for itself and shows its own name, 0312
        // takes the name from its ESDBOL2 row, and 0313 stays empty because its code points
        // elsewhere but no row exists.
        QCOMPARE(afterUnit, (QStringList{QStringLiteral("03|05|0305|Matematik|Matematik"),
                                         QStringLiteral("03|12|0305|Matematik (İÖ)|Matematik"),
                                         QStringLiteral("03|13|0305|Biyoloji|")}));
        QCOMPARE(kisi, QStringLiteral("3"));
        QCOMPARE(codeRed, QColor(255, 0, 0));
        QCOMPARE(nameGreen, QColor(0, 128, 0));
        QCOMPARE(plain, QColor(0, 0, 0));
        QCOMPARE(byName, (QStringList{QStringLiteral("Biyoloji"), QStringLiteral("Matematik"), QStringLiteral("Matematik (İÖ)")}));
        QCOMPARE(afterCode, QStringList{QStringLiteral("0401|Uygulamalı Matematik")});
        // One message for the department whose equivalence row is missing.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bölümün eşdeğer kaydı ilgili tabloda bulunmadı...(esdbol)")});
    }

    // Adds a department and then changes another in the same window, checking list, form and
    // stored rows. Neither save may show a message.
    void newAndChangedDepartment()
    {
        const int ran = runWindow([&](QDialog *w) {
            searchUnit(w, 3);
            click(w, QStringLiteral("EKLE"));
            QCOMPARE(find<QTabWidget>(w, QStringLiteral("SHEET1"))->currentIndex(), 0);
            retype(w, QStringLiteral("SCR:BIRKOD"), QStringLiteral("03"));
            retype(w, QStringLiteral("SCR:BOLKOD"), QStringLiteral("20"));
            retype(w, QStringLiteral("SCR:BOLADI"), QStringLiteral("Bilgisayar Bilimleri"));
            retype(w, QStringLiteral("SCR:BOLBSK"), QStringLiteral("Prof. Dr. Ayşe Işık"));
            // The options are found by their label, whose leading space is part of the text. This
            // one is stored as "2" in OSYMKODU, as checked below.
            for (QRadioButton *r : find(w, QStringLiteral("SCR:OSYMKODU"))->findChildren<QRadioButton *>())
                if (r->text() == u" İkinci Eğitim Öğretim")
                    r->setChecked(true);
            click(w, QStringLiteral("BKYDT"));
            QCOMPARE(rows(w), 4);
            QCOMPARE(cell(w, 3, 0) + cell(w, 3, 1), QStringLiteral("0320")); // added at the end
            QCOMPARE(cell(w, 3, 2), QStringLiteral("0320"));                 // standing for itself
            QCOMPARE(counter(w), QStringLiteral("4"));
            // The code was never typed: saving a new department fills in its own code, and the
            // form shows it afterwards.
            QCOMPARE(text(w, QStringLiteral("SCR:ESDBLKD")), QStringLiteral("0320"));
            // A change of a listed department keeps what the tab does not edit.
            open(w, QStringLiteral("0305"));
            retype(w, QStringLiteral("SCR:BOLADI"), QStringLiteral("Matematik Bölümü"));
            click(w, QStringLiteral("BKYDT"));
            QCOMPARE(rows(w), 4);
            QCOMPARE(cell(w, rowOf(w, QStringLiteral("0305")), 3), QStringLiteral("Matematik Bölümü"));
            click(w, QStringLiteral("CIKIS"));
        });
        QCOMPARE(ran, 1);
        QVERIFY(h->ui.texts().isEmpty());
        db::Status st;
        const db::Record added = department(3, 20, &st);
        QVERIFY(st.ok());
        QCOMPARE(added.text(QStringLiteral("ESDBLKD")), QStringLiteral("0320"));
        // "E" marks the added row and "D" below the changed one. 0305 was seeded with "E", so the
        // "D" proves that the save wrote it.
        QCOMPARE(added.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(added.text(QStringLiteral("OSYMKODU")), QStringLiteral("2"));
        QCOMPARE(added.text(QStringLiteral("BOLBSK")), QStringLiteral("Prof. Dr. Ayşe Işık"));
        // The stamp is user, day and routine joined by "&". The user and the day come from
        // login().
        QCOMPARE(added.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&*ESDBOL(BOLUPD)"));
        // No equivalence row may appear for a department that stands for itself.
        equivalence(3, 20, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        const db::Record changed = department(3, 5);
        QCOMPARE(changed.text(QStringLiteral("BOLADI")), QStringLiteral("Matematik Bölümü"));
        QCOMPARE(changed.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(changed.text(QStringLiteral("ESDBLKD")), QStringLiteral("0305"));
        // The base score is not part of the typed change, so losing it would mean that the save
        // wrote a half-filled record.
        QCOMPARE(changed.decimal(QStringLiteral("TABANP")).toString(3), QStringLiteral("312.125"));
        // The department pick lists of the login follow the new department.
        bool inTree = false;
        for (const BolqueEntry &e : h->ctx.picklists.BOLQUE)
            inTree = inTree || e.KOD == u"0320";
        QVERIFY(inTree);
    }

    // Sets an equivalence and takes it back within one window. After each save the list, the form
    // and the lookup functions must agree, and at the end the stored rows must look as if the
    // department had never been counted as another.
    void equivalenceSetAndTakenBack()
    {
        QCOMPARE(esdblkdbul(h->ctx, QStringLiteral("0312")), QStringLiteral("0312")); // the lookup keeps the table from here on
        QString secondTabName, ebolad, dateAfterOwnCode;
        int listedAfter = 0;
        QColor red;
        QStringList messagesAfterSave;
        const int ran = runWindow([&](QDialog *w) {
            searchUnit(w, 3);
            open(w, QStringLiteral("0312"));
            // Read before a code is typed: for a department standing for itself the second tab
            // shows its own name.
            secondTabName = text(w, QStringLiteral("SCR2:EBOLAD"));
            enterEquivalence(w, QStringLiteral("0305"));
            ebolad = text(w, QStringLiteral("SCR2:EBOLAD"));
            retype(w, QStringLiteral("SCR2:UYGTAR"), QStringLiteral("01/09/2011"));
            click(w, QStringLiteral("BEOK"));
            // Copied here so that the check can tell the message of the first save from anything
            // the second save might add.
            messagesAfterSave = h->ui.texts();
            listedAfter = rows(w);
            const int r = rowOf(w, QStringLiteral("0312"));
            red = colour(w, r, 2);
            QCOMPARE(cell(w, r, 2), QStringLiteral("0305"));
            QCOMPARE(cell(w, r, 4), QStringLiteral("Matematik"));
            QCOMPARE(text(w, QStringLiteral("SCR:ESDBLKD")), QStringLiteral("0305"));
            // The lookup was already used before the window opened, so this fails if saving leaves
            // its kept table unrefreshed.
            QCOMPARE(esdblkdbul(h->ctx, QStringLiteral("0312")), QStringLiteral("0305"));
            QCOMPARE(esduygtarbul(h->ctx, QStringLiteral("0305"), QStringLiteral("0312")), QDate(2011, 9, 1));
            // Back to standing for itself: the start date goes when the code is entered.
            enterEquivalence(w, QStringLiteral("0312"));
            dateAfterOwnCode = text(w, QStringLiteral("SCR2:UYGTAR"));
            click(w, QStringLiteral("BEOK"));
            QCOMPARE(colour(w, rowOf(w, QStringLiteral("0312")), 2), QColor(0, 0, 0));
            click(w, QStringLiteral("CIKIS"));
        });
        QCOMPARE(ran, 1);
        QCOMPARE(secondTabName, QStringLiteral("Matematik (İÖ)"));
        QCOMPARE(ebolad, QStringLiteral("Matematik"));
        QCOMPARE(messagesAfterSave, QStringList{QStringLiteral("0305") + savedText});
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("0305") + savedText}); // none for taking it back
        QCOMPARE(listedAfter, 3); // the entry was replaced, not added again
        QCOMPARE(red, QColor(255, 0, 0));
        QCOMPARE(dateAfterOwnCode, QString());
        db::Status st;
        // Taking the equivalence back must delete the row, not store one in which 0312 points to
        // itself.
        equivalence(3, 12, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        const db::Record d = department(3, 12);
        QCOMPARE(d.text(QStringLiteral("ESDBLKD")), QStringLiteral("0312"));
        QCOMPARE(d.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(esdblkdbul(h->ctx, QStringLiteral("0312")), QStringLiteral("0312"));
    }

    // Checks the written columns one by one, without the window. The second save runs on the same
    // open record, so it also covers an update of a row that the first save inserted.
    void equivalenceRowWritten()
    {
        Esdbol e(h->ctx);
        QVERIFY(e.searchByCode(QStringLiteral("0312")).ok());
        // The search by code lists the one department 0312, hence row 0. The record must be opened
        // before a code can be entered for it.
        QVERIFY(e.duzelt(0));
        // Typed without the leading zero; the stored code checked below is "0305".
        QCOMPARE(e.equivalenceEntered(QStringLiteral("305")), Esdbol::After::Stay);
        e.scr2.set(QStringLiteral("UYGTAR"), QDate(2011, 9, 1));
        QCOMPARE(e.kaydetEsdeger(), Esdbol::After::Stay);
        db::Status st;
        db::Record eq = equivalence(3, 12, &st);
        QVERIFY(st.ok());
        QCOMPARE(eq.text(QStringLiteral("ESDBLKD")), QStringLiteral("0305"));
        QCOMPARE(eq.text(QStringLiteral("EBOLAD")), QStringLiteral("Matematik"));
        QCOMPARE(eq.text(QStringLiteral("BOLADI")), QStringLiteral("Matematik (İÖ)"));
        QCOMPARE(eq.date(QStringLiteral("UYGTAR")), QDate(2011, 9, 1));
        QCOMPARE(eq.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&esdbol(esdupd)"));
        // A second equivalence changes the row in place.
        QCOMPARE(e.equivalenceEntered(QStringLiteral("0401")), Esdbol::After::Stay);
        QCOMPARE(e.kaydetEsdeger(), Esdbol::After::Stay);
        eq = equivalence(3, 12);
        QCOMPARE(eq.text(QStringLiteral("ESDBLKD")), QStringLiteral("0401"));
        QCOMPARE(eq.text(QStringLiteral("EBOLAD")), QStringLiteral("Uygulamalı Matematik"));
        QCOMPARE(department(3, 12).text(QStringLiteral("ESDBLKD")), QStringLiteral("0401"));
        // One row after two saves: the key is the department itself, so a new equivalence replaces
        // the old one instead of standing beside it.
        QCOMPARE(count(esdbol2), 1);
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("0305") + savedText, QStringLiteral("0401") + savedText}));
    }

    void equivalenceRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        // True when the second tab, index 1, is still in front after Kaydet.
        QTest::addColumn<bool>("focusBack");
        const QString none = QStringLiteral("Eşdeğer Ders Kodunu Girmediniz...");
        const QString missing = QStringLiteral("9999kodlu bölüm tabloda bulunamamıştır...");
        // Zero: the message on entry and again on Kaydet. Unknown: on entry, and again on
        // Kaydet, which accepts the field first.
        QTest::newRow("zero") << "0" << QStringList{none, none} << false;
        QTest::newRow("no such department") << "9999" << QStringList{missing, missing} << true;
    }
    // A refused code must leave the tables as they were, although the user goes on to press
    // Kaydet.
    void equivalenceRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(bool, focusBack);
        const QStringList before = snapshot();
        bool onSecondTab = false;
        runWindow([&](QDialog *w) {
            searchUnit(w, 3);
            open(w, QStringLiteral("0312"));
            enterEquivalence(w, typed);
            click(w, QStringLiteral("BEOK"));
            // Must be read before the window is closed, and after BEOK, since that click decides
            // which tab is in front.
            onSecondTab = find<QTabWidget>(w, QStringLiteral("SHEET1"))->currentIndex() == 1;
            click(w, QStringLiteral("CIKIS"));
        });
        QCOMPARE(h->ui.texts(), messages);
        QCOMPARE(onSecondTab, focusBack);
        QCOMPARE(snapshot(), before);
    }

    // Saving an equivalence touches two tables. Each row breaks one of them, so whichever write
    // comes first, one of the rows has a failure after it.
    void failureInTheMiddleWritesNothing_data()
    {
        QTest::addColumn<QString>("injury");
        QTest::addColumn<QString>("message");
        QTest::newRow("equivalence table gone") << "drop" << "Eşedeğer bölüm tablosuna kayıt eklerken 2 hatası oluştu...";
        QTest::newRow("department row refused") << "trigger" << "Hatalı İşlem Yaptınız !!! errorcode:90 filerr:";
    }
    void failureInTheMiddleWritesNothing()
    {
        QFETCH(QString, injury);
        QFETCH(QString, message);
        Esdbol e(h->ctx);
        // Search, opening and code entry come before the damage, so these reads succeed and the
        // save is the first step to meet it.
        QVERIFY(e.searchByCode(QStringLiteral("0312")).ok());
        QVERIFY(e.duzelt(0));
        QCOMPARE(e.equivalenceEntered(QStringLiteral("0305")), Esdbol::After::Stay);
        ExpectedFaults tableGone; // the failure this test provokes
        if (injury == u"drop") {
            QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.ESDBOL2")).ok());
        } else if (h->db->engine() == db::Engine::PostgreSQL) {
            // PostgreSQL triggers can only call a function, so the function that raises the error
            // is created first.
            QVERIFY(h->db->exec(QStringLiteral("CREATE FUNCTION ogr.refuse_put() RETURNS trigger LANGUAGE plpgsql AS "
                                               "$$ BEGIN RAISE EXCEPTION 'refused'; END $$")).ok());
            QVERIFY(h->db->exec(QStringLiteral("CREATE TRIGGER refuse_bolum BEFORE UPDATE ON ogr.BOLUM1 "
                                               "FOR EACH ROW EXECUTE FUNCTION ogr.refuse_put()")).ok());
        } else {
            // SQLite takes the schema on the trigger name and the bare table name after ON.
            // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so
            // an equivalence row written earlier would survive unless the routine rolls back.
            QVERIFY(h->db->exec(QStringLiteral("CREATE TRIGGER ogr.refuse_bolum BEFORE UPDATE ON BOLUM1 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")).ok());
        }
        // Taken after the damage. Both kinds leave BOLUM1 readable, as the trigger fires on
        // updates alone.
        const db::Record before = department(3, 12);
        QCOMPARE(e.kaydetEsdeger(), Esdbol::After::Stay);
        QCOMPARE(h->ui.texts().size(), 1);
        // Compared by its beginning, because the expected text of the second row stops at
        // "filerr:" and what follows is left open.
        QVERIFY2(h->ui.texts().first().startsWith(message), qPrintable(h->ui.texts().first()));
        QCOMPARE(department(3, 12), before);
        // In the first row the table no longer exists, so there is nothing to count.
        if (injury != u"drop")
            QCOMPARE(count(esdbol2), 0);
    }

    void deletionWithDependants_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("logGone"); // the deletion log table dropped: the last write fails
        QTest::newRow("Hayır") << false << false;
        QTest::newRow("Evet") << true << false;
        QTest::newRow("Evet, the log row fails") << true << true;
    }
    // 0312 and 0401 both count as 0305. Deleting 0305 must ask first, then return both to their
    // own codes, remove their equivalence rows and write one log row, or else change nothing.
    void deletionWithDependants()
    {
        QFETCH(bool, answer);
        QFETCH(bool, logGone);
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET ESDBLKD = '0305' WHERE (BIRKOD = 3 AND BOLKOD = 12) OR (BIRKOD = 4 AND BOLKOD = 1)"));
        addEquivalence(3, 12, QStringLiteral("0305"), QStringLiteral("Matematik"), QStringLiteral("Matematik (İÖ)"));
        addEquivalence(4, 1, QStringLiteral("0305"), QStringLiteral("Matematik"), QStringLiteral("Uygulamalı Matematik"));
        ExpectedFaults tableGone; // the failure this test provokes
        if (logGone)
            QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.SILFILE1")).ok());
        // Taken after the log table may have been dropped, so that both snapshots see the same set
        // of tables.
        const QStringList before = snapshot();
        // The reply given to the confirmation question, set before the window opens.
        h->ui.answers = {answer};
        QStringList listed;
        QString kisi;
        runWindow([&](QDialog *w) {
            searchUnit(w, 3);
            list(w)->selectRow(rowOf(w, QStringLiteral("0305")));
            // Uses the Delete key on the list; deletionWithoutDependantsAsksNothing() calls the
            // routine directly.
            QTest::keyClick(list(w), Qt::Key_Delete);
            for (int i = 0; i < rows(w); ++i)
                listed << cell(w, i, 0) + cell(w, i, 1) + QLatin1Char('|') + cell(w, i, 2) + QLatin1Char('|') + cell(w, i, 4);
            kisi = counter(w);
            click(w, QStringLiteral("CIKIS"));
        });
        // The question names dependants from other units too: 0401 belongs to unit 4 and is not in
        // the searched list of unit 3.
        QCOMPARE(h->ui.shown.first().text,
                 QStringLiteral("0305 kodlu bölüm -0312--0401- kodlu bölümlerin eşdeğeridir. Silmek istiyor musunuz? "));
        QCOMPARE(h->ui.shown.first().caption, QStringLiteral("Bölümler"));
        if (!answer || logGone) {
            QCOMPARE(snapshot(), before);
            // The question itself is the first text, so mid(1) leaves what came after it: nothing
            // for a refusal, the error message when the log row fails.
            QCOMPARE(h->ui.texts().mid(1), logGone ? QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!! err:2")} : QStringList{});
            QCOMPARE(listed.size(), 3);
            return;
        }
        QCOMPARE(h->ui.texts().size(), 1);
        db::Status st;
        department(3, 5, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        // Each dependant stands for itself again. Keeping "0305" would leave it pointing to a
        // department that no longer exists.
        QCOMPARE(department(3, 12).text(QStringLiteral("ESDBLKD")), QStringLiteral("0312"));
        QCOMPARE(department(4, 1).text(QStringLiteral("ESDBLKD")), QStringLiteral("0401"));
        QCOMPARE(count(esdbol2), 0);
        db::Record log(h->db->table(QStringLiteral("ogr.SILFILE1")));
        db::Cursor c = h->db->query(QStringLiteral("SELECT * FROM ogr.SILFILE1"));
        QVERIFY(c.next(log).ok());
        QCOMPARE(log.text(QStringLiteral("DOSYAADI")), QStringLiteral("BLMFILE"));
        QCOMPARE(log.text(QStringLiteral("ACIKLAMA")), QStringLiteral("0305-Matematik"));
        QCOMPARE(log.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
        // A second read must find nothing, so exactly one log row was written although three
        // departments were touched.
        QCOMPARE(c.next(log).code, int(db::NoMoreRows));
        // The list holds neither the deleted department nor a stale code of its dependant.
        QCOMPARE(listed, (QStringList{QStringLiteral("0312|0312|Matematik (İÖ)"), QStringLiteral("0313|0313|Biyoloji")}));
        QCOMPARE(kisi, QStringLiteral("2"));
    }

    // No department counts as 0313, so the deletion runs without a question. It still writes its
    // log row.
    void deletionWithoutDependantsAsksNothing()
    {
        Esdbol e(h->ctx);
        QVERIFY(e.searchByUnit(QStringLiteral("03 Fen Fakültesi")).ok());
        QCOMPARE(e.sil(e.queue().find(3, 13)), Esdbol::After::Stay);
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(e.queue().rowCount(), 2);
        QCOMPARE(count(QStringLiteral("ogr.SILFILE1")), 1);
        db::Status st;
        department(3, 13, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
    }

    // Another user may delete a department while it is still listed. Opening it must then report
    // this and drop the stale entry, leaving 2 of the 3 rows and a matching counter.
    void rowGoneMeanwhile()
    {
        runWindow([&](QDialog *w) {
            searchUnit(w, 3);
            // Done after the search, so the list still holds 0312 when it is opened.
            QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.BOLUM1 WHERE BIRKOD = 3 AND BOLKOD = 12")).ok());
            open(w, QStringLiteral("0312"));
            QCOMPARE(rows(w), 2);
            QCOMPARE(counter(w), QStringLiteral("2"));
            click(w, QStringLiteral("CIKIS"));
        });
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("0312 kodlu bölümün kaydına ulaşılamadı...")});
    }

    void rightsAndUnitCheck_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("messages");
        const QString warn = QStringLiteral("Birim Koduna Dikkat Ediniz");
        // Status 77 and 99 are refused silently, and for 99 even on the user's own unit 3. A wrong
        // unit gives a warning instead.
        QTest::newRow("status 77 only looks") << "77" << 0 << false << false << QStringList{};
        QTest::newRow("status 99 only looks") << "99" << 3 << false << false << QStringList{};
        // Three warnings, one for each refused write: saving the department, saving the
        // equivalence and deleting. The buttons stay enabled, because the unit is checked against
        // the department and not when the window opens.
        QTest::newRow("unit 5 on unit 3") << "01" << 5 << true << false << QStringList{warn, warn, warn};
        QTest::newRow("unit 3 on unit 3") << "01" << 3 << true << true << QStringList{QStringLiteral("0305") + savedText};
        QTest::newRow("unit 0 on any unit") << "01" << 0 << true << true << QStringList{QStringLiteral("0305") + savedText};
    }
    void rightsAndUnitCheck()
    {
        QFETCH(QString, statu);
        QFETCH(int, unit);
        QFETCH(bool, buttons);
        QFETCH(bool, written);
        QFETCH(QStringList, messages);
        // Replaces the login from init() and must come before the window and the Esdbol below.
        login(statu, unit);
        QStringList enabled;
        runWindow([&](QDialog *w) {
            for (const char *b : {"BKYDT", "BEOK", "SIL"})
                if (find<QPushButton>(w, QString::fromLatin1(b))->isEnabled())
                    enabled << QString::fromLatin1(b);
            click(w, QStringLiteral("CIKIS"));
        });
        const QStringList all = {QStringLiteral("BKYDT"), QStringLiteral("BEOK"), QStringLiteral("SIL")};
        QCOMPARE(enabled, buttons ? all : QStringList{});

        // The routines refuse as well, whatever calls them.
        const QStringList before = snapshot();
        Esdbol e(h->ctx);
        // The bare unit code is enough here; elsewhere the whole entry "03 Fen Fakültesi" is
        // passed.
        QVERIFY(e.searchByUnit(QStringLiteral("03")).ok());
        QVERIFY(e.duzelt(e.queue().find(3, 12)));
        e.scr.set(QStringLiteral("BOLADI"), QStringLiteral("Matematik (İkinci Öğretim)"));
        e.kaydetBolum();
        e.equivalenceEntered(QStringLiteral("0305"));
        e.kaydetEsdeger();
        // 0313 has no dependants, so no question is asked and no prepared answer is needed.
        e.sil(e.queue().find(3, 13));
        QCOMPARE(h->ui.texts(), messages);
        if (!written) {
            QCOMPARE(snapshot(), before);
            return;
        }
        QCOMPARE(department(3, 12).text(QStringLiteral("BOLADI")), QStringLiteral("Matematik (İkinci Öğretim)"));
        // Name and code were written by two saves one after the other. Both must be there, so the
        // second save may not put back the old name.
        QCOMPARE(department(3, 12).text(QStringLiteral("ESDBLKD")), QStringLiteral("0305"));
        db::Status st;
        department(3, 13, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
    }

    // A missing unit code and a missing department code share one message; the name has its own.
    // Each row leaves one field empty, so exactly one message is expected.
    void emptyCodeOrNameIsNotSaved_data()
    {
        QTest::addColumn<QString>("birkod");
        QTest::addColumn<QString>("bolkod");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no department code") << "03" << "" << "Kimya" << "Bölüm Kodunu Boş Geçmeyiniz...";
        QTest::newRow("no unit code") << "" << "21" << "Kimya" << "Bölüm Kodunu Boş Geçmeyiniz...";
        QTest::newRow("no name") << "03" << "21" << "" << "Bölüm Adını Boş Geçmeyiniz...";
    }
    // The snapshot covers the log table as well, so a refused save may not leave a trace there
    // either.
    void emptyCodeOrNameIsNotSaved()
    {
        QFETCH(QString, birkod);
        QFETCH(QString, bolkod);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QStringList before = snapshot();
        runWindow([&](QDialog *w) {
            click(w, QStringLiteral("EKLE"));
            retype(w, QStringLiteral("SCR:BIRKOD"), birkod);
            retype(w, QStringLiteral("SCR:BOLKOD"), bolkod);
            retype(w, QStringLiteral("SCR:BOLADI"), name);
            click(w, QStringLiteral("BKYDT"));
            click(w, QStringLiteral("CIKIS"));
        });
        QCOMPARE(h->ui.texts(), QStringList{message});
        QCOMPARE(snapshot(), before);
    }

    // Two outcomes of an add: a value that is too long is cut and saved, while a key that already
    // exists is refused with an error code.
    void failedAddShowsTheErrorCode()
    {
        Esdbol e(h->ctx);
        // Starts a new record, so it must come before the fields are filled. Key 0321 is not among
        // the seeded departments.
        e.ekle();
        e.scr.set(QStringLiteral("BIRKOD"), 3).set(QStringLiteral("BOLKOD"), 21).set(QStringLiteral("BOLADI"), QStringLiteral("Kimya"));
        e.scr.set(QStringLiteral("OSKODU"), QStringLiteral("12345678")); // longer than the column holds: cut, saved
        QCOMPARE(e.kaydetBolum(), Esdbol::After::Stay);
        // Eight characters were set and seven are stored: "12345678" becomes "1234567".
        QCOMPARE(department(3, 21).text(QStringLiteral("OSKODU")), QStringLiteral("1234567"));
        // The same key again through the routine of an add: the key clash is reported with its code.
        e.scr.set(QStringLiteral("BOLADI"), QStringLiteral("Yeni"));
        QCOMPARE(e.BOLUPD(1), Esdbol::After::Stay);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!! err:90")});
        // The name of the first save is still there, so the refused add did not overwrite the
        // existing row.
        QCOMPARE(department(3, 21).text(QStringLiteral("BOLADI")), QStringLiteral("Kimya"));
    }
};

QTEST_MAIN(TestEsdbol)
#include "test_esdbol.moc"
