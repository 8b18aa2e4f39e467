// The progress of a long fill: the screen is brought up to date at most every Interval
// milliseconds whatever the number of steps, the waiting window appears only for long work,
// and the bar ends full. Time is the test's own clock, stepped by hand.

#include "engine/progress.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace ogris::engine;

class TestProgress : public QObject {
    Q_OBJECT
    qint64 now = 0;

private Q_SLOTS:
    void init()
    {
        now = 1000;
        setProgressClock([this] { return now; });
    }
    void cleanup() { setProgressClock({}); }

    // However many steps come within one interval, the bar and the counter change at most
    // once; the bar goes round its range when the total is unknown.
    void updatesAtMostOncePerInterval()
    {
        QProgressBar bar;
        bar.setRange(0, 60);
        QList<int> counted;
        Progress p(&bar, [&](int n) { counted << n; });
        QCOMPARE(counted, QList<int>{0});
        for (int i = 1; i <= 5000; ++i)
            p.step(i);
        QCOMPARE(bar.value(), 0);
        QCOMPARE(counted, QList<int>{0});
        now += Progress::Interval - 1;
        p.step(5001);
        QCOMPARE(counted.size(), 1);
        now += 1;
        for (int i = 5002; i <= 9000; ++i)
            p.step(i);
        QCOMPARE(counted, (QList<int>{0, 5002}));
        QCOMPARE(bar.value(), 5002 % 60);
        p.finish(9000);
        QCOMPARE(counted.last(), 9000);
        QCOMPARE(bar.value(), 60);
    }

    // With a known total the bar shows the share done; at the end it is full, whatever the
    // count (also when nothing was found or the count ends off a multiple of the range).
    void endsFull_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("done");
        QTest::newRow("cycling, 61 rows") << 0 << 61;
        QTest::newRow("cycling, 45 rows") << 0 << 45;
        QTest::newRow("cycling, no rows") << 0 << 0;
        QTest::newRow("known total") << 71 << 71;
    }
    void endsFull()
    {
        QFETCH(int, total);
        QFETCH(int, done);
        QProgressBar bar;
        bar.setRange(0, 60);
        Progress p(&bar);
        p.setTotal(total);
        for (int i = 1; i <= done; ++i) {
            now += 30;
            p.step(i);
            if (total > 0)
                QVERIFY(bar.value() <= i * 60 / total);
        }
        p.finish(done);
        QCOMPARE(bar.value(), bar.maximum());
    }

    // The step that reaches a known total is drawn at once, however soon after the last
    // update it comes: the bar stands full before whatever the work shows next.
    void stepReachingTheTotalIsDrawnAtOnce()
    {
        QProgressBar bar;
        bar.setRange(0, 60);
        QList<int> counted;
        Progress p(&bar, [&](int n) { counted << n; });
        p.setTotal(80);
        for (int i = 1; i < 80; ++i)
            p.step(i);
        QCOMPARE(bar.value(), 0);
        p.step(80);
        QCOMPARE(bar.value(), 60);
        QCOMPARE(counted.last(), 80);
    }

    // Short work shows no waiting window; long work shows it once, and it goes when the
    // work ends.
    void waitingWindowOnlyForLongWork()
    {
        QDialog window;
        QProgressBar bar(&window);
        {
            Progress p(&bar, {}, &window);
            for (int i = 1; i <= 100; ++i) {
                now += 3;
                p.step(i);
            }
            p.finish(100);
            QVERIFY(!p.windowShown());
            QVERIFY(!window.isVisible());
        }
        {
            Progress p(&bar, {}, &window);
            now += Progress::WindowDelay - 1;
            p.step(1);
            QVERIFY(!window.isVisible());
            now += Progress::Interval;
            p.step(2);
            QVERIFY(p.windowShown());
            QVERIFY(window.isVisible());
            p.finish(2);
            QVERIFY(!window.isVisible());
        }
    }

    // Work the user may stop: short work shows no window and goes on; long work shows a
    // modal waiting window whose "İptal" (or its closing) stops the work at the next step.
    void stoppableWork_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("İptal") << false;
        QTest::newRow("window closed") << true;
    }
    void stoppableWork()
    {
        QFETCH(bool, byClosing);
        {
            StoppableWork short_(nullptr, QStringLiteral("Bekleyiniz"), 10);
            for (int i = 1; i <= 10; ++i) {
                now += 3;
                QVERIFY(short_.step(i));
            }
            short_.finish(10);
            QVERIFY(!short_.window()->isVisible());
        }
        StoppableWork work(nullptr, QStringLiteral("Bekleyiniz"), 10);
        now += Progress::WindowDelay;
        QVERIFY(work.step(1));
        QVERIFY(work.window()->isVisible());
        QCOMPARE(work.window()->windowModality(), Qt::ApplicationModal);
        QVERIFY(work.step(2));
        if (byClosing)
            work.window()->reject();
        else
            QTest::mouseClick(work.stopButton(), Qt::LeftButton);
        QVERIFY(work.stopped());
        now += Progress::Interval;
        QVERIFY(!work.step(3));
        work.finish(3);
        QVERIFY(!work.window()->isVisible());
    }
};

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
