/*
 * Builds the main window, with an exit menu and a status bar for user, date and time, and keeps
 * the caller waiting in a local event loop until the last window has closed.
 */
#include "frame.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace ogris {

namespace {
class Frame : public QMainWindow {
public:
    explicit Frame(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("ANAMENU"));
        setWindowTitle(QStringLiteral("Öğrenci İşleri"));
        menuBar()->addMenu(QStringLiteral("&Çıkış"))->addAction(QStringLiteral("Çıkış"), this, &QWidget::close);
        m_date = new QLabel(this);
        m_time = new QLabel(this);
        m_user = new QLabel(c.kul.USERNAME, this);
        statusBar()->addWidget(m_user, 1);
        statusBar()->addPermanentWidget(m_date);
        statusBar()->addPermanentWidget(m_time);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Frame::tick);
        timer->start(1000);
        // The timer first fires after a second, so this call fills the labels before the frame is
        // seen; it needs m_date and m_time to exist already.
        tick();
        resize(1000, 700);
    }

private:
    void tick()
    {
        const QDateTime now = m_c.clock.now();
        m_date->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
        m_time->setText(now.time().toString(QStringLiteral("HH:mm")));
    }
    Context &m_c;
    QLabel *m_date, *m_time, *m_user;
};
} // namespace

void ANAMENU(Context &c)
{
    Frame f(c);
    f.show();
    // Students see the frame open and close at once.
    if (c.kul.STATU == u"33") {
        f.close();
        return;
    }
    QEventLoop loop;
    // The frame is a local variable, so Qt must not delete it on close.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(qApp, &QApplication::lastWindowClosed, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ogris
