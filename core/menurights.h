#pragma once
// The rights that decide, for a login name, status code and unit, which items of the
// program's menu bar and toolbar are visible and enabled, and which procedures the user may
// run. The menu itself (its items and the rules that open them) is the shell's, installed
// with installMenuTable(); until then there are no items and nothing is allowed. No widgets
// here: the frame builds its menus from frameItems() and shows what MenuRights answers, and
// the procedure registry asks the same rights before it runs a procedure, so an item hidden
// from a user cannot be reached through a hot key or from another window either.

#include "context.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <span>
#include <utility>

namespace ogris {

enum class ItemKind {
    Menu,       // a menu of the menu bar
    Submenu,
    Item,       // a menu item
    Separator,
    Button,     // a toolbar button
};

// What pressing an item does.
enum class ItemAction {
    None,       // menus, separators and the items that do nothing
    Procedure,  // calls `procedure` through the registry
    Close,      // closes the frame (the program ends)
    Printer,    // the printer dialog "YAZICI SEÇİNİZ..."
    Help,       // the help notice
    Calculator, // starts the configured calculator command
};

struct FrameItem {
    ItemKind kind;
    const char *name;      // control name (objectName); empty for separators
    const char *parent;    // enclosing menu; empty for menus and toolbar buttons
    const char *text;      // with "&" before the accelerator letter; empty for icon-only buttons
    ItemAction action;
    const char *procedure; // for ItemAction::Procedure
    int argument;          // passed to the procedure when >= 0
    bool disabled;         // created disabled
    bool hidden;           // created hidden

    QString objectName() const { return QString::fromLatin1(name); }
    QString caption() const;            // the text without the accelerator mark
    QVariantList arguments() const;
};

enum class HotKey {
    CtrlAltT, // enables "Bağıl Değerlendir" for everyone
    CtrlAltS, // the privileged names: exam entry, detailed grade chart, users, parameters
    CtrlAltD, // shows "Ders ve Not İşlemleri" for "Q"; enables "Bağıl Değerlendir"
};

class MenuRights;

// The program's menu: every menu, submenu, item, separator and toolbar button of the frame
// in declaration order, the opening rules applied to the rights of a login, and what each
// hot key changes. The shell installs it at start; the table lives as
// long as the program.
struct MenuTable {
    std::span<const FrameItem> items;
    void (*opening)(MenuRights &rights) = nullptr;
    void (*hotKey)(MenuRights &rights, HotKey key) = nullptr;
};
void installMenuTable(const MenuTable &table);

// The installed menu's items, in declaration order.
std::span<const FrameItem> frameItems();
const FrameItem *frameItem(const QString &name);
// The items and buttons that call a procedure.
QStringList itemsCalling(const QString &procedure);
// Every procedure some item calls, each once, in declaration order.
QStringList frameProcedures();

// The login values the rules read, with the two personal login names of the deployment.
struct FrameLogin {
    QString loginName;  // KUL:GIRISADI
    QString userName;   // KUL:USERNAME
    QString status;     // KUL:STATU
    int unit = 0;       // KUL:BIRKODU
    QString n1;
    QString n2;

    static FrameLogin of(const Context &c);
    bool operator==(const FrameLogin &) const = default;
};

// Each item's state as the menu declares it, then changed by the menu's opening rules for
// the login, and later by its hot keys.
class MenuRights {
public:
    // Applies the installed menu's opening rules.
    explicit MenuRights(const FrameLogin &login);

    const FrameLogin &login() const { return m_login; }
    // "Q", N1 or N2 (trailing blanks ignored).
    bool privileged() const;
    // Status "33": the frame closes at once, so nothing is reachable.
    bool closesAtOnce() const;

    // The item's own state.
    bool visible(const QString &item) const;
    bool enabled(const QString &item) const;
    // Visible and enabled, and so is every menu above it.
    bool reachable(const QString &item) const;
    QStringList reachableItems() const;

    // Applies the installed menu's rule of the hot key.
    void hotKey(HotKey key);

    // What the menu's rules change: an item's visibility and enabling (set: -1 leaves one
    // as it is), and whether the login name is `name` (trailing blanks ignored).
    void show(const char *item) { set(item, true, -1); }
    void hide(const char *item) { set(item, false, -1); }
    void enable(const char *item) { set(item, -1, true); }
    void set(const char *item, int visible, int enabled);
    bool isLogin(const QString &name) const;

    // Whether the user may run a procedure: some item reaching it is reachable, or a
    // window allowed to the user opens it (see addCaller). A procedure that no item and
    // no declared caller reaches is refused to everyone.
    bool allows(const QString &procedure) const;

    // Declares that `caller`'s window opens `procedure`.
    static void addCaller(const QString &procedure, const QString &caller);
    static QStringList callersOf(const QString &procedure);

    // The rights of the run: made at the frame's opening (reset) and changed by its hot
    // keys; made afresh when the login values of the context differ from the last ones.
    static MenuRights &session(const Context &c);
    static MenuRights &resetSession(const Context &c);

private:
    bool allows(const QString &procedure, int depth) const;

    struct State {
        bool visible = true;
        bool enabled = true;
    };
    FrameLogin m_login;
    QHash<QString, State> m_state;
};

// Installs the registry's rights check: a procedure runs when the session's rights allow it.
void installRightsCheck();

} // namespace ogris
