#pragma once
// The application frame: menu bar, toolbar and status bar. Which item is visible and
// enabled for the logged-in user is decided by MenuRights (menurights.h); every item
// calls its procedure through the registry (procedures.h).

#include "context.h"
#include "menurights.h"

#include <QHash>
#include <QMainWindow>
#include <QPrinter>

class QAction;
class QLabel;

namespace ogris {

class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the frame and applies the opening rules for the context's login values.
    explicit FrameWindow(Context &c, QWidget *parent = nullptr);

    // The action of a menu, submenu, menu item or toolbar button by its control name.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    MenuRights &rights() const { return MenuRights::session(m_c); }

    void hotKey(HotKey key);
    // Refreshes the status bar from the application clock.
    void refreshStatus();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void build();
    // Sets up the report engine's usual fonts from the `next`-th on, one per turn of the
    // event loop, then the printouts' emblem.
    void prepareReportFonts(int next);
    void applyRights();
    void activate(const FrameItem &item);
    void choosePrinter();

    Context &m_c;
    QHash<QString, QAction *> m_actions;
    QLabel *m_credits = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_time = nullptr;
    QPrinter m_printer;
    bool m_fontsQueued = false;
};

// Shows the frame and runs until it closes. Status "33" sees it open and close at once.
void ANAMENU(Context &c);

// The text of "&Yardım Mesajları".
QString helpNotice();
// Starts the calculator command (program and arguments, never through a shell); nothing
// happens when it is empty or cannot be started.
void startCalculator(const QString &command);
// The printer chosen in "YAZICI SEÇİNİZ..." during this run; empty for the system default.
QString chosenPrinterName();

} // namespace ogris
