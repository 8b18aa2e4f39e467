#pragma once
// The progress of a long fill (a list read row by row, the tables opened at login): cheap
// to call for every row. The bar, the row counter and the screen are brought up to date at
// most every `Interval` milliseconds, never once per row (a progress bar repaints at once,
// and a repaint per row costs more than the row). A waiting window appears only when the
// work lasts longer than `WindowDelay`: short work shows none. When the fill ends the bar
// stands full and the counter shows the final count.

#include <QDialog>
#include <QPointer>
#include <QtGlobal>
#include <functional>

class QAbstractButton;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ogris::engine {

// Milliseconds on a steady clock. Tests install their own to step time by hand;
// an empty function restores the steady clock.
using ProgressClock = std::function<qint64()>;
void setProgressClock(ProgressClock clock);

class Progress {
public:
    static constexpr int Interval = 100;    // ms between two updates of the screen
    static constexpr int WindowDelay = 400; // ms of work before the waiting window shows

    // `bar` may be null (a counter alone); `counter` is told the rows so far on each update;
    // `window` (may be null) is shown once the work has lasted WindowDelay and hidden when
    // it ends.
    explicit Progress(QProgressBar *bar, std::function<void(int)> counter = {}, QWidget *window = nullptr);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // The number of steps when known in advance (the bar then runs from empty to full once);
    // 0 when unknown: the bar goes round its range as rows come.
    void setTotal(int total) { m_total = total; }
    // `done` steps so far. Updates the screen when Interval has passed since the last update,
    // and at once when `done` reaches a known total.
    void step(int done);
    // The work has ended after `done` steps: the bar full, the counter final, the window hidden.
    void finish(int done);
    // Whether the waiting window has been shown by this run.
    bool windowShown() const { return m_windowShown; }

    // Lets the user stop the work with `stop`, a button of the waiting window: once that
    // window shows it is modal and takes the user's input (until then no input is taken),
    // and a click on `stop` or the window's closing makes stopped() true. The work asks
    // stopped() after its steps and ends.
    void letStop(QAbstractButton *stop);
    bool stopped() const { return m_stopped; }

private:
    void update(int done);

    QPointer<QProgressBar> m_bar;
    std::function<void(int)> m_counter;
    QPointer<QWidget> m_window;
    int m_total = 0;
    qint64 m_start = 0;
    qint64 m_last = 0;
    bool m_windowShown = false;
    bool m_finished = false;
    bool m_stoppable = false;
    bool m_stopped = false;
    QMetaObject::Connection m_stopClicked, m_windowClosed;
};

// The waiting window of long work the user may stop, over `parent`: a text (STRING1), a bar
// (PB) with the share done, and "İptal" (IPTAL). It shows only when the work lasts (as
// Progress's window does); step() answers false once the user stopped the work.
class StoppableWork {
public:
    StoppableWork(QWidget *parent, const QString &text, int total);
    ~StoppableWork();
    StoppableWork(const StoppableWork &) = delete;
    StoppableWork &operator=(const StoppableWork &) = delete;

    // The total when it is known only once the work has begun.
    void setTotal(int total) { m_progress.setTotal(total); }
    // `done` of the total so far; false when the work is to stop.
    bool step(int done);
    void finish(int done) { m_progress.finish(done); }
    bool stopped() const { return m_progress.stopped(); }
    QDialog *window() { return &m_window; }
    QPushButton *stopButton() const { return m_stop; }

private:
    QDialog m_window;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_stop = nullptr;
    Progress m_progress;
};

} // namespace ogris::engine
