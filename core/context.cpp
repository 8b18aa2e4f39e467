/*
 * Holds the pointer to the context in use and works out the program's time as the machine's time
 * plus an offset.
 */
#include "context.h"

namespace ogris {

namespace {
Context *installedContext = nullptr;
}

Context &Context::current()
{
    // Built on the first call that finds nothing installed, then shared by later such calls.
    static Context fallback;
    return installedContext ? *installedContext : fallback;
}

void Context::install(Context *c) { installedContext = c; }

qint64 AppClock::machineMsecs() const
{
    return m_fixedMsecs >= 0 ? m_fixedMsecs : QDateTime::currentMSecsSinceEpoch();
}

qint64 AppClock::msecsSinceEpoch() const { return machineMsecs() + m_offsetMsecs; }

QDateTime AppClock::now() const { return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch()); }

void AppClock::setNow(const QDateTime &serverNow)
{
    if (serverNow.isValid())
        m_offsetMsecs = serverNow.toMSecsSinceEpoch() - machineMsecs();
}

void AppClock::fix(const QDateTime &machineNow)
{
    if (machineNow.isValid()) {
        m_fixedMsecs = machineNow.toMSecsSinceEpoch();
        // An earlier offset would shift the fixed time, so now() answers machineNow until setNow()
        // is called.
        m_offsetMsecs = 0;
    }
}

} // namespace ogris
