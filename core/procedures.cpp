#include "procedures.h"

#include "interaction.h"
#include "lookups.h"

namespace ogris {

Procedures &Procedures::instance()
{
    static Procedures p;
    return p;
}

void Procedures::add(const QString &name, const QString &title, Procedure run)
{
    m_entries.insert(name, Entry{title, std::move(run), true});
}

void Procedures::addPending(const QString &name, const QString &title)
{
    auto it = m_entries.find(name);
    if (it != m_entries.end() && it->available)
        return; // a real procedure is never replaced by its placeholder
    m_entries.insert(name, Entry{title, {}, false});
}

bool Procedures::isAvailable(const QString &name) const
{
    auto it = m_entries.constFind(name);
    return it != m_entries.constEnd() && it->available;
}

QString Procedures::title(const QString &name) const { return m_entries.value(name).title; }

bool Procedures::call(const QString &name, const QVariantList &args) { return call(ctx(), name, args); }

bool Procedures::call(Context &c, const QString &name, const QVariantList &args)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return false;
    if (m_rights && !m_rights(c, name)) {
        ui().message(notAllowedNotice());
        return false;
    }
    if (!it->available) {
        ui().message(notAvailableNotice(it->title.isEmpty() ? name : it->title));
        return false;
    }
    // A window works on what the database holds now: the kept code tables are read
    // again, as other workstations may have changed them.
    invalidateLookupCaches(c);
    const Procedure run = it->run; // the procedure may replace registrations while it runs
    run(c, args);
    return true;
}

QString notAvailableNotice(const QString &title)
{
    return QStringLiteral("%1: Bu işlev henüz kullanıma açılmamıştır.").arg(title);
}

QString notAllowedNotice() { return QStringLiteral("Bu işlem için yetkiniz yoktur."); }

} // namespace ogris
