// The frame's window: its menus and buttons show the rights, the hot keys and Esc, the
// run until it closes (and "33" closing at once), the status bar on the application
// clock, the printer dialog, the help notice, the calculator and the developer window.

#include "asciigoster.h"
#include "frame.h"
#include "menuprocedures.h"
#include "procedures.h"
#include "report/builder.h"
#include "testkit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace ogris;
using namespace ogris::testkit;

// Drives a FrameWindow through Qt events and compares what it shows with the rights, the registry
// and the settings behind it. Most tests set login values in the shared ctx, build a frame on the
// stack and act on it; the tests of closing go through runFrame, which lets ANAMENU block as it
// does in the program. Dialogs and notices end up in rec, where a test can read them or answer a
// dialog with a handler. Qt Test runs the slots in the order they are declared, and the font test
// has to stay first because it needs fonts that nothing has prepared.
class TestFrame : public QObject {
    Q_OBJECT
    Context ctx;
    Recorder rec;

    // Call this before building the frame or running ANAMENU. It fills only the login fields and
    // does not touch MenuRights.
    void setLogin(const QString &name, const QString &status, int unit)
    {
        ctx.kul.GIRISADI = name;
        ctx.kul.USERNAME = name;
        ctx.kul.STATU = status;
        ctx.kul.BIRKODU = unit;
    }
    // Returns the first visible frame among the top-level widgets. A closed or hidden frame is
    // skipped, so nullptr after a run means that the window is gone.
    static FrameWindow *openFrame()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<FrameWindow *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // Key tests need this because Qt matches window shortcuts against the active window. False
    // means the window did not become active within Qt's default wait.
    static bool activate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    // Runs ANAMENU while `during` acts on the open frame; false when ANAMENU did not
    // return by itself (a watchdog closes the frame after a while).
    bool runFrame(const std::function<void(FrameWindow *)> &during)
    {
        bool watchdog = false;
        QTimer act, guard;
        act.setSingleShot(true);
        guard.setSingleShot(true);
        // ANAMENU blocks, so the test's action has to come from a timer inside its event loop. If
        // no frame is visible by then, `during` is not called; tests that depend on it set a flag
        // of their own.
        QObject::connect(&act, &QTimer::timeout, [&] {
            if (FrameWindow *f = openFrame())
                during(f);
        });
        // The flag is set before the close, so a frame that had to be forced shut gives false
        // although ANAMENU then returns normally.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            watchdog = true;
            if (FrameWindow *f = openFrame())
                f->close();
        });
        // Both timers start before the blocking call. The zero timer fires once events are
        // processed, the guard after 10 seconds; as locals, both die with this function, so an
        // unused guard cannot fire in a later test.
        act.start(0);
        guard.start(10000);
        ANAMENU(ctx);
        return !watchdog;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The installed pointers refer to members of this object, which is why cleanupTestCase
        // sets both back to null.
        Context::install(&ctx);
        Interaction::install(&rec);
        registerFrameProcedures();
    }
    void cleanupTestCase()
    {
        Interaction::install(nullptr);
        Context::install(nullptr);
    }
    // Runs before each test and each data row. It leaves ctx.clock and the procedure registry
    // alone, so a test that changes the clock has to restore it itself.
    void init()
    {
        rec.clear();
        rec.handlers.clear();
        ctx.settings = Settings();
        setLogin(QStringLiteral("OPER"), QStringLiteral("00"), 0);
    }

    // Every menu, item and button carries its control name and shows the rights' state;
    // toolbar buttons are found as widgets under the same name.
    // The report engine's usual fonts are set up once the frame is shown, in queued calls
    // after it, never while the frame is built (first here: nothing has set them up yet).
    void reportFontsSetUpOnceShown()
    {
        const auto prepared = [] {
            return std::all_of(report::usualFonts().cbegin(), report::usualFonts().cend(),
                               [](const report::Font &f) { return report::Builder::isFontPrepared(f); });
        };
        QVERIFY(!report::Builder::isFontPrepared(report::usualFonts().first()));
        FrameWindow frame(ctx);
        // Gives calls queued by the constructor a chance to run, so fonts prepared before the
        // frame is shown would be caught by the next check.
        QCoreApplication::processEvents();
        QVERIFY(!report::Builder::isFontPrepared(report::usualFonts().first()));
        frame.show();
        // The queued set-up may need several event passes. The loop ends as soon as each usual
        // font is ready, and the limit of 100 makes a missing set-up fail instead of hang.
        for (int pass = 0; pass < 100 && !prepared(); ++pass)
            QCoreApplication::processEvents();
        QVERIFY(prepared());
    }

    void widgetsShowTheRights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("unit");
        QTest::newRow("operator") << "OPER" << "00" << 0;
        QTest::newRow("support, unit 5") << "DESTEK" << "55" << 5;
        QTest::newRow("super, unit 11") << "AYSE" << "01" << 11;
        QTest::newRow("Q, secretary") << "Q" << "77" << 0;
    }
    void widgetsShowTheRights()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, unit);
        setLogin(name, status, unit);
        FrameWindow f(ctx);
        f.show();
        QCOMPARE(f.objectName(), QStringLiteral("ANAEKRAN"));
        QCOMPARE(f.windowTitle(), QStringLiteral("TALVERA SİSTEMİ 2.0"));
        const MenuRights &r = f.rights();
        for (const FrameItem &i : frameItems()) {
            if (i.kind == ItemKind::Separator)
                continue;
            QAction *a = f.findChild<QAction *>(i.objectName());
            // Looking the action up as a child object and through action() must give the same
            // object. The item's name is the failure message, since one loop covers the whole
            // table.
            QVERIFY2(a && a == f.action(i.objectName()), i.name);
            QCOMPARE(a->text(), QString::fromUtf8(i.text));
            QVERIFY2(a->isVisible() == r.visible(i.objectName()), i.name);
            // a hidden action also answers disabled
            QVERIFY2(a->isEnabled() == (r.enabled(i.objectName()) && r.visible(i.objectName())), i.name);
            if (i.kind == ItemKind::Button) {
                // A toolbar button takes its text and state from its default action, so sharing
                // the item's action is what keeps the two in step.
                auto *b = find<QToolButton>(&f, i.objectName());
                QVERIFY2(b, i.name);
                QCOMPARE(b->defaultAction(), a);
            }
        }
    }

    void supportSeesOnlyStudentAccounts()
    {
        setLogin(QStringLiteral("DESTEK"), QStringLiteral("55"), 0);
        FrameWindow f(ctx);
        QStringList shown;
        // The whole list is compared, so even a visible separator would fail the test by adding an
        // empty text.
        for (QAction *a : f.findChild<QMenu *>(QStringLiteral("GUVENLIK"))->actions())
            if (a->isVisible())
                shown << a->text();
        QCOMPARE(shown, QStringList{QStringLiteral("&Öğrenci Kullanıcı Tanıtma")});
        QVERIFY(f.action(QStringLiteral("GUVENLIK"))->isVisible());
    }

    // Key presses on the frame: Ctrl+Alt+T enables relative grading for anyone and the
    // registry then lets it through; Ctrl+Alt+S does nothing for an ordinary name.
    void hotKeysOnTheWindow()
    {
        setLogin(QStringLiteral("AYSE"), QStringLiteral("44"), 3);
        int runs = 0;
        QVariantList args;
        // Replaces the registered procedure with one that counts its runs and keeps its arguments.
        procedures().add(QStringLiteral("tnottum"), QStringLiteral("Bağıl Değerlendir"), [&](Context &, const QVariantList &a) {
            ++runs;
            args = a;
        });
        FrameWindow f(ctx);
        QVERIFY(activate(&f));
        QAction *bagdeg = f.action(QStringLiteral("BBAGDEG"));
        QAction *sinav = f.action(QStringLiteral("SINAV"));
        QVERIFY(!bagdeg->isEnabled());
        // Calling through the registry bypasses the disabled button, yet must be refused with the
        // notice; runs is still 1 after the later click, so this call did not count.
        QVERIFY(!procedures().call(QStringLiteral("tnottum")));
        QCOMPARE(rec.texts(), QStringList{notAllowedNotice()});
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!sinav->isEnabled());
        QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(bagdeg->isEnabled());
        QVERIFY(click(&f, QStringLiteral("BBAGDEG")));
        QCOMPARE(runs, 1);
        // This button passes 0 to tnottum; the internship button passes 1 to the same procedure.
        QCOMPARE(args, QVariantList{0});
    }

    void ctrlAltDShowsDersnotForQ()
    {
        setLogin(QStringLiteral("Q"), QStringLiteral("44"), 0);
        FrameWindow f(ctx);
        QVERIFY(activate(&f));
        QVERIFY(!f.action(QStringLiteral("DERSNOT"))->isVisible());
        QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(f.action(QStringLiteral("DERSNOT"))->isVisible());
        // The action changes at once, but the toolbar may show its button on a later event pass,
        // so this check is retried.
        QTRY_VERIFY(find<QToolButton>(&f, QStringLiteral("DERSNOT"))->isVisible());
    }

    void internshipButtonPassesOne()
    {
        setLogin(QStringLiteral("AYSE"), QStringLiteral("01"), 12);
        QVariantList args;
        procedures().add(QStringLiteral("tnottum"), QStringLiteral("Bağıl Değerlendir"),
                         [&](Context &, const QVariantList &a) { args = a; });
        FrameWindow f(ctx);
        f.show();
        QVERIFY(click(&f, QStringLiteral("BSTJDEG")));
        QCOMPARE(args, QVariantList{1});
    }

    void studentSeesTheFrameCloseAtOnce()
    {
        setLogin(QStringLiteral("OGRENCI"), QStringLiteral("33"), 0);
        // The empty callback does nothing to close the frame, so a true result means that it
        // closed without help from the test or the watchdog.
        QVERIFY(runFrame([](FrameWindow *) {}));
        QVERIFY(!openFrame());
    }

    void exitItemAndButtonEndTheRun_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("menu item") << "CIKIS";
        QTest::newRow("toolbar button") << "T9";
    }
    void exitItemAndButtonEndTheRun()
    {
        QFETCH(QString, control);
        bool seen = false;
        QVERIFY(runFrame([&](FrameWindow *f) {
            // Without this flag the test would also pass if the frame closed before the control
            // was triggered.
            seen = true;
            f->action(control)->trigger();
        }));
        QVERIFY(seen);
        QVERIFY(!openFrame());
    }

    void escapeEndsTheRun()
    {
        bool active = false;
        QVERIFY(runFrame([&](FrameWindow *f) {
            // The result is kept and checked after the run, because a failing QVERIFY inside the
            // callback would return only from the callback.
            active = activate(f);
            QTest::keyClick(f, Qt::Key_Escape);
        }));
        QVERIFY(active);
    }

    void statusBarFollowsTheApplicationClock()
    {
        ctx.clock.fix(fixedMachineTime());
        ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(14, 2, 6)));
        FrameWindow f(ctx);
        QVERIFY(find<QLabel>(&f, QStringLiteral("DURUM1"))->text().startsWith(QStringLiteral("Hazırlayanlar... : ")));
        QCOMPARE(find<QLabel>(&f, QStringLiteral("DURUM2"))->text(), QStringLiteral("07/03/2011"));
        // Only hours and minutes are compared, as the seconds may move on while the frame is being
        // built.
        QVERIFY(find<QLabel>(&f, QStringLiteral("DURUM3"))->text().startsWith(QStringLiteral("14:02:")));
        ctx.clock.setNow(QDateTime(QDate(2012, 9, 24), QTime(9, 5, 0)));
        // The clock is moved while the frame is open, so the label has to catch up by itself; the
        // check is retried for up to 5 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>(&f, QStringLiteral("DURUM2"))->text(), QStringLiteral("24/09/2012"), 5000);
        QVERIFY(find<QLabel>(&f, QStringLiteral("DURUM3"))->text().startsWith(QStringLiteral("09:05:")));
        // ctx is shared by the tests and init() does not reset the clock.
        ctx.clock = AppClock();
    }

    void printerDialog()
    {
        QString title;
        // Stands in for the user: it notes the title and cancels, after which no printer may be
        // chosen and no notice shown.
        rec.handlers[QStringLiteral("YAZICI")] = [&](QDialog *d) {
            title = d->windowTitle();
            return int(QDialog::Rejected);
        };
        FrameWindow f(ctx);
        f.show();
        QVERIFY(click(&f, QStringLiteral("YAZ")));
        QCOMPARE(title, QStringLiteral("YAZICI SEÇİNİZ..."));
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(chosenPrinterName().isEmpty());
    }

    void helpNoticeIsShown()
    {
        FrameWindow f(ctx);
        f.action(QStringLiteral("MESAJ"))->trigger();
        QCOMPARE(rec.texts(), QStringList{helpNotice()});
        QVERIFY(helpNotice().startsWith(QStringLiteral(
            "LÜTFEN DİKKAT! PROGRAMLA İLGİLİ KARŞILAŞTIĞINIZ SORUNLAR İÇİN YARDIM MESAJLARINI OKUYUNUZ.")));
    }

    // The command is split into program and arguments (quotes kept together), never
    // handed to a shell; no command or a missing program does nothing and says nothing.
    void calculator()
    {
        QTemporaryDir dir;
        // The name holds blanks and a semicolon, so this exact file appears only if the quoted
        // part reaches touch as one argument.
        const QString target = dir.filePath(QStringLiteral("hesap makinesi; rm -rf x"));
        FrameWindow f(ctx);
        f.action(QStringLiteral("HMAK"))->trigger();
        ctx.settings.calculatorCommand = QStringLiteral("/nonexistent/calculator --x");
        f.action(QStringLiteral("HMAK"))->trigger();
        ctx.settings.calculatorCommand = QStringLiteral("touch \"%1\"").arg(target);
        f.action(QStringLiteral("HMAK"))->trigger();
        // The program runs as a separate process, so the file may appear some time after the
        // trigger.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 5000);
        QVERIFY(rec.texts().isEmpty());
    }

    void itemsWithoutHandlerDoNothing()
    {
        setLogin(QStringLiteral("Q"), QStringLiteral("00"), 0);
        FrameWindow f(ctx);
        f.show();
        QVERIFY(click(&f, QStringLiteral("T7")));
        f.action(QStringLiteral("DERSAKT2"))->trigger();
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(rec.unhandled.isEmpty());
        QVERIFY(f.isVisible());
    }

    void pendingButtonShowsTheNotice()
    {
        FrameWindow f(ctx);
        f.show();
        QVERIFY(click(&f, QStringLiteral("DERSNOT")));
        QCOMPARE(rec.texts(), QStringList{notAvailableNotice(QStringLiteral("Ders ve Not İşlemleri"))});
    }

    void asciiWindow()
    {
        const auto rows = asciiRows();
        QCOMPARE(rows.size(), 258);
        QCOMPARE(rows[65], (QPair<QString, QString>{QStringLiteral("alt+65"), QStringLiteral("A")}));
        // These positions follow the Turkish Windows code page 1254; in Latin-1, 0xD0 would be a
        // different letter from Ğ.
        const QString turkish = rows[0xC7].second + rows[0xD0].second + rows[0xDD].second + rows[0xFD].second + rows[0xFE].second;
        QCOMPARE(turkish, QStringLiteral("ÇĞİış"));
        // Codes wrap at 256, so row 257 repeats row 1.
        QCOMPARE(rows[257].second, rows[1].second);

        // These starting values match none of the expected results, so a handler that never ran
        // makes the test fail.
        int count = 0, bar = -1;
        QString current;
        rec.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            // The second click appends instead of refilling: 2 x 258 rows give the 516 expected
            // below, with the last one, alt+257, current.
            click(d, QStringLiteral("BASCII"));
            click(d, QStringLiteral("BASCII"));
            auto *list = find<QTreeWidget>(d, QStringLiteral("ASCLST"));
            count = list->topLevelItemCount();
            current = list->currentItem()->text(0);
            bar = find<QProgressBar>(d, QStringLiteral("PB"))->value();
            // The list and the bar are read before this click, which closes the dialog and settles
            // the result returned here.
            click(d, QStringLiteral("BCIK"));
            return d->result();
        };
        FrameWindow f(ctx);
        f.action(QStringLiteral("ASCII"))->trigger();
        QCOMPARE(count, 516);
        QCOMPARE(current, QStringLiteral("alt+257"));
        QCOMPARE(bar, 60); // the bar ends full when the rows are in
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestFrame)
#include "test_frame.moc"
