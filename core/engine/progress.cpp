#include "progress.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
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
    QObject::disconnect(m_stopClicked);
    QObject::disconnect(m_windowClosed);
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
        if (m_stoppable)
            m_window->setWindowModality(Qt::ApplicationModal);
        m_window->show();
    }
    update(done);
    // Lets the window paint what changed (and the waiting window appear); no user input,
    // except for a modal waiting window that offers to stop the work.
    const bool input = m_stoppable && m_windowShown && m_window && m_window->isVisible();
    QCoreApplication::processEvents(input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void Progress::letStop(QAbstractButton *stop)
{
    m_stoppable = true;
    if (stop)
        m_stopClicked = QObject::connect(stop, &QAbstractButton::clicked, stop, [this] { m_stopped = true; });
    if (auto *d = qobject_cast<QDialog *>(m_window.data()))
        m_windowClosed = QObject::connect(d, &QDialog::rejected, d, [this] { m_stopped = true; });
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
    // The full bar is drawn with the rest of the window once the work returns to the event
    // loop: a bar repaints at once, and that would draw the whole window before the list
    // has laid out its new rows, then again after.
    const bool updates = m_bar && m_bar->updatesEnabled();
    if (updates)
        m_bar->setUpdatesEnabled(false);
    update(done);
    if (updates)
        m_bar->setUpdatesEnabled(true); // schedules the bar's painting
    if (m_windowShown && m_window)
        m_window->hide();
}

StoppableWork::StoppableWork(QWidget *parent, const QString &text, int total)
    : m_window(parent), m_bar(new QProgressBar(&m_window)), m_stop(new QPushButton(QStringLiteral("İptal"), &m_window)),
      m_progress(m_bar, {}, &m_window)
{
    m_window.setObjectName(QStringLiteral("BEKLEME"));
    m_window.setWindowTitle(text);
    auto *label = new QLabel(text, &m_window);
    label->setObjectName(QStringLiteral("STRING1"));
    m_bar->setObjectName(QStringLiteral("PB"));
    m_bar->setTextVisible(false);
    m_stop->setObjectName(QStringLiteral("IPTAL"));
    m_stop->setAutoDefault(false);
    auto *lay = new QVBoxLayout(&m_window);
    lay->addWidget(label);
    lay->addWidget(m_bar);
    lay->addWidget(m_stop, 0, Qt::AlignRight);
    m_progress.setTotal(total);
    m_progress.letStop(m_stop);
}

StoppableWork::~StoppableWork() = default;

bool StoppableWork::step(int done)
{
    m_progress.step(done);
    return !m_progress.stopped();
}

} // namespace ogris::engine
