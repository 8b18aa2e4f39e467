#include "progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QWidget>

namespace ogris::engine {

namespace {

ProgressClock &installedClock()
{
    static ProgressClock clock;
    return clock;
}

qint64 now()
{
    if (const ProgressClock &c = installedClock())
        return c();
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

void setProgressClock(ProgressClock clock) { installedClock() = std::move(clock); }

Progress::Progress(QProgressBar *bar, std::function<void(int)> counter, QWidget *window)
    : m_bar(bar), m_counter(std::move(counter)), m_window(window), m_start(now()), m_last(m_start)
{
    if (m_bar)
        m_bar->setValue(m_bar->minimum());
    if (m_counter)
        m_counter(0);
}

Progress::~Progress()
{
    if (m_windowShown && m_window)
        m_window->hide();
}

void Progress::step(int done)
{
    const qint64 t = now();
    // The step that reaches a known total is drawn at once: the bar stands full when the
    // work ends, whatever comes on the screen next.
    const bool reachesTotal = m_total > 0 && done >= m_total;
    if (t - m_last < Interval && !reachesTotal)
        return;
    m_last = t;
    if (m_window && !m_windowShown && t - m_start >= WindowDelay) {
        m_windowShown = true;
        m_window->show();
    }
    update(done);
    // Lets the window paint what changed (and the waiting window appear); no user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Progress::update(int done)
{
    if (m_bar) {
        const int min = m_bar->minimum(), span = m_bar->maximum() - min;
        int value = m_bar->maximum();
        if (span > 0 && !m_finished)
            value = m_total > 0 ? min + int(qint64(qMin(done, m_total)) * span / m_total) : min + done % span;
        m_bar->setValue(value);
    }
    if (m_counter)
        m_counter(done);
}

void Progress::finish(int done)
{
    m_finished = true;
    update(done);
    if (m_windowShown && m_window)
        m_window->hide();
}

} // namespace ogris::engine
