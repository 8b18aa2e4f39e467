// The exam-result entry window driven by objectName and keys: the grid opens its entry on
// the chosen exam's column, Enter saves and moves down (after the last row, to row 1),
// a refused or failed cell keeps the entry and shows the stored value, read-only statuses
// get no entry at all, and the window's own messages.

#include "grading/grading.h"
#include "grading/wsinav.h"
#include "procedures.h"
#include "testkit.h"
#include "wsinav_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using wsinavtest::Fixture;
using wsinavtest::Marks;

namespace {
const QString course = QStringLiteral("0502101");
const QString ali = QStringLiteral("20110502001");
const QString ayse = QStringLiteral("20110502002");
const QString can = QStringLiteral("20110502003");
// Column numbers of the grid's model, used with cell() and at(). The entry opens in cVize or
// cFinal depending on the chosen exam, and cSd is only read here, to see what a save did to the SD
// code.
enum { cVize = 5, cFinal = 6, cSd = 4 };
} // namespace

// Every test function gets a fresh harness and fixture from init(). Its steps are passed to run()
// as a lambda and carried out inside the open window; whatever must hold after closing is checked
// once run() has returned.
class TestWsinavWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Built on the database held by h, so it is declared after h and released before it.
    std::unique_ptr<Fixture> f;

    // The status has to be set before run(), because the window is opened there. In these tests
    // "44" gets an entry and "99" does not.
    void login(const QString &statu)
    {
        h->ctx.kul.USERNAME = QStringLiteral("HOCA1");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = 0;
    }
    // Opens the window from the registry and runs `drive` in it.
    void run(const std::function<void(QDialog *)> &drive)
    {
        // Stands in for the user once the window is shown. A failed QVERIFY or QCOMPARE in `drive`
        // returns from that lambda only, so the click on CIKIS below still happens and the window
        // is not left waiting.
        h->ui.handlers[QStringLiteral("ARAMA")] = [&](QDialog *d) {
            drive(d);
            click(d, QStringLiteral("CIKIS"));
            return d->result();
        };
        grading::registerModules();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("WSINAV")));
        // A dialog that found no handler would be listed here, so an unexpected window fails the
        // test.
        QVERIFY(h->ui.unhandled.isEmpty());
    }
    // The default unit "5" is the department that init() creates; another text lets a test try a
    // bad unit.
    static void build(QDialog *d, const QString &unit = QStringLiteral("5"))
    {
        retype(d, QStringLiteral("DERSKOD"), course);
        retype(d, QStringLiteral("BIRKOD"), unit);
        QVERIFY(click(d, QStringLiteral("BBUL")));
    }
    static QTableView *grid(QDialog *d) { return find<QTableView>(d, QStringLiteral("OLST")); }
    // The open entry of the grid (nullptr when none).
    static QLineEdit *entry(QDialog *d)
    {
        // The entry is looked up as the widget sitting on the current cell, so it counts as open
        // only where the cursor is. The name check keeps any other line edit from passing for it.
        QTableView *v = grid(d);
        auto *e = qobject_cast<QLineEdit *>(v->indexWidget(v->currentIndex()));
        return e && e->objectName() == u"NOTGIR" ? e : nullptr;
    }
    static QString cell(QDialog *d, int row, int col) { return grid(d)->model()->index(row, col).data().toString(); }
    // Types into the open entry and presses Enter.
    static void enter(QDialog *d, const QString &text)
    {
        QLineEdit *e = entry(d);
        QVERIFY(e);
        // Selecting everything makes the typed text replace the stored mark instead of being added
        // to it.
        e->selectAll();
        // keyClicks with an empty string sends no key at all, so clearing a mark needs Delete on
        // the selection.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QPair<int, int> at(QDialog *d) { return {grid(d)->currentIndex().row(), grid(d)->currentIndex().column()}; }
    // Reads the database and not the grid, so a value that is merely displayed cannot pass for a
    // saved one.
    QString stored(const QString &ogrno, const char *col) { return f->read(ogrno, course, 2011, 1).text(QString::fromLatin1(col)); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.clock.setNow(QDateTime(QDate(2012, 1, 15), QTime(10, 30)));
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.DONEM = 2; // the window starts at term 1 whatever the working term
        login(QStringLiteral("44"));
        f = std::make_unique<Fixture>(*h->db);
        f->department(5, 2, QStringLiteral("0502"));
        f->offer(course, 2011, 1, QStringLiteral("Genel Kimya"));
        for (const QString &s : {ali, ayse, can})
            f->student(s, QStringLiteral("Ad") + s.right(1), QStringLiteral("Soyad"));
        // The three rows give the three starting points: a numeric midterm, the code D with its SD
        // code, and no marks at all.
        f->row(ali, course, 2011, 1, Marks{QStringLiteral("50"), {}, {}, {}});
        f->row(ayse, course, 2011, 1, Marks{QStringLiteral("D"), {}, {}, QStringLiteral("D")});
        f->row(can, course, 2011, 1);
        QVERIFY2(f->ok(), qPrintable(f->errors()));
    }
    void cleanup()
    {
        // The fixture goes first because it works on the harness's database. Resetting an empty
        // pointer does nothing, so this also holds when init() stopped early.
        f.reset();
        h.reset();
    }

    void entersMarksRowAfterRow()
    {
        run([&](QDialog *d) {
            build(d);
            QCOMPARE(find<QLabel>(d, QStringLiteral("KISI"))->text(), QStringLiteral("3"));
            QCOMPARE(find<QLineEdit>(d, QStringLiteral("DERSAD"))->text(), QStringLiteral("Genel Kimya"));
            const QString sqp = find<QPlainTextEdit>(d, QStringLiteral("SQP"))->toPlainText();
            QVERIFY(sqp.startsWith(QStringLiteral("SELECT ")));
            // The statement is shown with its values filled in, hence no placeholder may remain.
            // The course 0502101 is searched by its last three digits, 101.
            QVERIFY2(!sqp.contains(QLatin1Char('?')) && sqp.contains(QStringLiteral("d.DKOD = 101")), qPrintable(sqp));
            QVERIFY(find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled());
            QCOMPARE(at(d), qMakePair(0, int(cVize)));
            QVERIFY(entry(d));
            // Three characters are enough for the longest mark, 100.
            QCOMPARE(entry(d)->maxLength(), 3);

            enter(d, QStringLiteral("55"));
            QCOMPARE(stored(ali, "CHAARANOT"), QStringLiteral("55"));
            QCOMPARE(cell(d, 0, cVize), QStringLiteral("55"));
            QCOMPARE(at(d), qMakePair(1, int(cVize)));

            enter(d, QStringLiteral("0")); // refused: the entry stays, the cell shows the stored code
            // The message list grows through the whole run, so this also proves that saving 55 was
            // silent.
            QCOMPARE(h->ui.texts(), QStringList{markRangeText});
            QCOMPARE(at(d), qMakePair(1, int(cVize)));
            QVERIFY(entry(d));
            QCOMPARE(cell(d, 1, cVize), QStringLiteral("D"));
            QCOMPARE(stored(ayse, "CHAARANOT"), QStringLiteral("D"));

            enter(d, QStringLiteral("40")); // a number after D clears SD
            QCOMPARE(cell(d, 1, cSd), QString());
            QCOMPARE(stored(ayse, "SONDUR"), QString());
            // A letter code typed in lower case is split on saving: the midterm column gets U and
            // the SD column gets BC.
            enter(d, QStringLiteral("bc"));
            QCOMPARE(stored(can, "CHAARANOT"), QStringLiteral("U"));
            QCOMPARE(cell(d, 2, cSd), QStringLiteral("BC"));
            QCOMPARE(at(d), qMakePair(0, int(cVize))); // after the last row, row 1 again

            QVERIFY(click(d, QStringLiteral("SNV:2"))); // the final: the entry moves to its column
            QCOMPARE(at(d), qMakePair(0, int(cFinal)));
            QVERIFY(entry(d));
            enter(d, QStringLiteral("70"));
            QCOMPARE(stored(ali, "CHAYARIYIL"), QStringLiteral("70"));
            QCOMPARE(at(d), qMakePair(1, int(cFinal)));
            enter(d, QStringLiteral("70"));
            QCOMPARE(stored(ayse, "CHAYARIYIL"), QStringLiteral("70"));
            // The entry is now on row 2, whose midterm was entered as bc above.
            enter(d, QStringLiteral("70")); // midterm BC: the final is refused, not shown as saved
            QCOMPARE(h->ui.texts().last(), finalNeedsMidtermText);
            QCOMPARE(cell(d, 2, cFinal), QString());
            QCOMPARE(stored(can, "CHAYARIYIL"), QString());
            QCOMPARE(at(d), qMakePair(2, int(cFinal)));
        });
        // One message for the refused 0 and one for the refused final; the successful saves added
        // none.
        QCOMPARE(h->ui.texts().size(), 2);
    }

    void readOnlyStatusGetsNoEntry()
    {
        login(QStringLiteral("99"));
        run([&](QDialog *d) {
            QVERIFY(!find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled());
            build(d);
            QCOMPARE(grid(d)->model()->rowCount(), 3);
            QVERIFY(!entry(d));
            // No entry has set the cursor, so it is placed by hand before trying typing, Enter and
            // a double click, the usual ways to start editing a cell.
            grid(d)->setCurrentIndex(grid(d)->model()->index(1, cVize));
            QTest::keyClicks(grid(d), QStringLiteral("77"));
            QTest::keyClick(grid(d), Qt::Key_Return);
            QTest::mouseDClick(grid(d)->viewport(), Qt::LeftButton, {}, grid(d)->visualRect(grid(d)->currentIndex()).center());
            QVERIFY(!entry(d));
            // The model must refuse editing too, not just the view.
            QVERIFY(!(grid(d)->model()->flags(grid(d)->currentIndex()) & Qt::ItemIsEditable));
        });
        QCOMPARE(stored(ayse, "CHAARANOT"), QStringLiteral("D"));
        QCOMPARE(stored(ayse, "USERNAME"), QStringLiteral("ESKI"));
    }

    void windowMessages()
    {
        run([&](QDialog *d) {
            QVERIFY(click(d, QStringLiteral("SNV:3"))); // no list yet
            build(d, QStringLiteral(" "));
            QCOMPARE(grid(d)->model()->rowCount(), 0);
        });
        // The order follows the two steps above. The extra parentheses keep the comma inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(h->ui.texts(), (QStringList{listEmptyText, unitMissingText}));
    }

    void failedWriteRestoresTheCell()
    {
        run([&](QDialog *d) {
            build(d);
            // Switched on after the list is built, so only the save that follows meets the
            // failure. 85 is a valid mark, which leaves the database as the reason for the
            // message.
            f->failUpdates();
            QVERIFY2(f->ok(), qPrintable(f->errors()));
            enter(d, QStringLiteral("85"));
            QCOMPARE(h->ui.texts().size(), 1);
            QCOMPARE(h->ui.headlines().first(), QString::number(db::DriverError));
            QVERIFY(h->ui.shown.first().caption.isEmpty()); // the driver's text is in the body
            QCOMPARE(cell(d, 0, cVize), QStringLiteral("50"));
            QCOMPARE(at(d), qMakePair(0, int(cVize)));
            QVERIFY(entry(d));
        });
        QCOMPARE(stored(ali, "CHAARANOT"), QStringLiteral("50"));
    }
};

// The window needs a full QApplication, so the plain QTEST_MAIN is used.
QTEST_MAIN(TestWsinavWindow)
#include "test_wsinav_window.moc"
