/*
 * Answers which menu items a login sees and which procedures it may run, from three tables kept
 * for the whole process: the installed menu, the declared callers and the rights of the current
 * session. installMenuTable() has to come first, because a MenuRights takes its starting states
 * from the installed items and runs the opening rules once, in its constructor. A registry request
 * goes through session() to allows(), which looks for a reachable item and then climbs the
 * declared callers.
 */
#include "menurights.h"

#include "procedures.h"

#include <optional>

namespace ogris {

namespace {

// The installed menu and its items by name.
struct InstalledMenu {
    MenuTable table;
    // Points into the array behind table.items, so that array must outlive the installation.
    QHash<QString, const FrameItem *> index;
};

InstalledMenu &installedMenu()
{
    static InstalledMenu menu;
    return menu;
}

const QHash<QString, const FrameItem *> &itemIndex() { return installedMenu().index; }

QHash<QString, QStringList> &callerTable()
{
    static QHash<QString, QStringList> callers;
    return callers;
}

std::optional<MenuRights> &sessionRights()
{
    static std::optional<MenuRights> rights;
    return rights;
}

} // namespace

// ------------------------------------------------------------------ items

void installMenuTable(const MenuTable &table)
{
    // Installing the same array again keeps the session and its hot-key changes; the comparison
    // therefore has to come before the table is overwritten.
    InstalledMenu &m = installedMenu();
    // Rights made before stand on the menu they were made from.
    if (m.table.items.data() != table.items.data())
        sessionRights().reset();
    m.table = table;
    m.index.clear();
    for (const FrameItem &i : table.items)
        if (*i.name)
            m.index.insert(i.objectName(), &i);
}

QString FrameItem::caption() const
{
    QString t = QString::fromUtf8(text);
    t.remove(QLatin1Char('&'));
    return t;
}

QVariantList FrameItem::arguments() const
{
    // Zero is a real argument: 0 gives a list holding 0, -1 gives an empty list.
    return argument >= 0 ? QVariantList{argument} : QVariantList{};
}

std::span<const FrameItem> frameItems() { return installedMenu().table.items; }

const FrameItem *frameItem(const QString &name) { return itemIndex().value(name); }

QStringList itemsCalling(const QString &procedure)
{
    QStringList out;
    for (const FrameItem &i : frameItems())
        if (i.action == ItemAction::Procedure && QLatin1String(i.procedure) == procedure)
            out << i.objectName();
    return out;
}

QStringList frameProcedures()
{
    QStringList out;
    for (const FrameItem &i : frameItems()) {
        const QString p = QString::fromLatin1(i.procedure);
        if (i.action == ItemAction::Procedure && !out.contains(p))
            out << p;
    }
    return out;
}

// ------------------------------------------------------------------ rights

FrameLogin FrameLogin::of(const Context &c)
{
    // Filled by position, so the order must follow the fields of FrameLogin.
    return {c.kul.GIRISADI, c.kul.USERNAME, c.kul.STATU, c.kul.BIRKODU, c.settings.specialLoginN1,
            c.settings.specialLoginN2};
}

void MenuRights::set(const char *item, int visible, int enabled)
{
    State &s = m_state[QString::fromLatin1(item)];
    if (visible >= 0)
        s.visible = visible;
    if (enabled >= 0)
        s.enabled = enabled;
}

bool MenuRights::isLogin(const QString &name) const
{
    const QString n = rtrim(name);
    // An empty name matches nobody; otherwise an unset N1 or N2 would make a blank login
    // privileged.
    return !n.isEmpty() && rtrim(m_login.loginName) == n;
}

bool MenuRights::privileged() const
{
    return isLogin(QStringLiteral("Q")) || isLogin(m_login.n1) || isLogin(m_login.n2);
}

bool MenuRights::closesAtOnce() const { return m_login.status == u"33"; }

MenuRights::MenuRights(const FrameLogin &login) : m_login(login)
{
    // The declared states go in before the rules run; inserted afterwards they would undo what the
    // rules changed.
    for (const FrameItem &i : frameItems())
        if (*i.name)
            m_state.insert(i.objectName(), State{!i.hidden, !i.disabled});
    if (const auto rules = installedMenu().table.opening)
        rules(*this);
}

bool MenuRights::visible(const QString &item) const { return m_state.value(item).visible; }

bool MenuRights::enabled(const QString &item) const { return m_state.value(item).enabled; }

bool MenuRights::reachable(const QString &item) const
{
    if (closesAtOnce())
        return false;
    // Climbs from the item to a top entry with an empty parent. An enabled item in a hidden
    // submenu fails at the second step; an unknown item or parent name ends the loop and gives
    // false.
    for (const FrameItem *i = frameItem(item); i; i = *i->parent ? frameItem(QLatin1String(i->parent)) : nullptr) {
        const State s = m_state.value(i->objectName());
        if (!s.visible || !s.enabled)
            return false;
        if (!*i->parent)
            return true;
    }
    return false;
}

QStringList MenuRights::reachableItems() const
{
    QStringList out;
    for (const FrameItem &i : frameItems())
        if (*i.name && reachable(i.objectName()))
            out << i.objectName();
    return out;
}

void MenuRights::hotKey(HotKey key)
{
    if (const auto rules = installedMenu().table.hotKey)
        rules(*this, key);
}

bool MenuRights::allows(const QString &procedure) const { return allows(procedure, 0); }

bool MenuRights::allows(const QString &procedure, int depth) const
{
    // Without login values nothing is allowed.
    if (m_login.status.isEmpty() || closesAtOnce() || depth > 8)
        return false;
    // A procedure that no item reaches and no window is declared to open is refused:
    // rights that nobody declared are no rights.
    const QStringList reaching = itemsCalling(procedure);
    const QStringList callers = callerTable().value(procedure);
    for (const QString &i : reaching)
        if (reachable(i))
            return true;
    // A caller counts when it is itself allowed, by an item or by a further caller. The depth
    // limit ends circles: if A and B open each other and no item reaches either, the calls
    // alternate until depth 9 is refused.
    for (const QString &c : callers)
        if (allows(c, depth + 1))
            return true;
    return false;
}

void MenuRights::addCaller(const QString &procedure, const QString &caller)
{
    QStringList &list = callerTable()[procedure];
    if (!list.contains(caller))
        list << caller;
}

QStringList MenuRights::callersOf(const QString &procedure) { return callerTable().value(procedure); }

MenuRights &MenuRights::session(const Context &c)
{
    std::optional<MenuRights> &s = sessionRights();
    // A changed login value rebuilds the rights in place, which drops the hot-key changes of the
    // previous login.
    if (!s || !(s->login() == FrameLogin::of(c)))
        s.emplace(FrameLogin::of(c));
    return *s;
}

MenuRights &MenuRights::resetSession(const Context &c)
{
    // Rebuilds even for an unchanged login, so a newly opened frame starts without earlier hot-key
    // changes.
    sessionRights().emplace(FrameLogin::of(c));
    return *sessionRights();
}

void installRightsCheck()
{
    // The session is looked up at each check, so a new login or a hot key counts from the next
    // procedure on.
    procedures().setRightsCheck([](const Context &c, const QString &procedure) {
        return MenuRights::session(c).allows(procedure);
    });
}

} // namespace ogris
