#include "context.h"

namespace ogris {

namespace {
Context *installedContext = nullptr;
}

Context &Context::current()
{
    static Context fallback;
    return installedContext ? *installedContext : fallback;
}

void Context::install(Context *c) { installedContext = c; }

QDateTime AppClock::now() const { return QDateTime::currentDateTime().addSecs(m_offsetSecs); }

void AppClock::setNow(const QDateTime &serverNow)
{
    if (serverNow.isValid())
        m_offsetSecs = QDateTime::currentDateTime().secsTo(serverNow);
}

} // namespace ogris
