/*
 * Builds the main window from the table given by frameItems() and runs it until the user closes
 * it. Each menu, item and button becomes an action stored under its control name; the rights of
 * the session then show, hide, enable or disable the actions by that name. A triggered action
 * leads to activate, which calls a registered procedure or one of the frame's own functions.
 * ANAMENU waits in a local event loop that the closed signal ends.
 */
#include "frame.h"

#include "interaction.h"
#include "procedures.h"
#include "report/builder.h"
#include "report/images.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QProcess>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace ogris {

namespace {

// Kept outside the window so that the choice outlasts a frame and can be read without one. It
// changes only when the print dialog is accepted.
QString printerName;

// Draws the icon in code on a transparent ground, so no image file is needed. Later shapes cover
// earlier ones: the body hides the lower edge of the upper sheet, and the lower sheet lies over
// the body.
QIcon printerIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));        // paper going in
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10));       // paper coming out
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 200, 90));
    p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    return QIcon(pm);
}

// Drawn like the printer icon: a door with its knob, then an arrow pointing out of it to the
// right.
QIcon exitIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(160, 110, 70));
    p.drawRect(QRectF(6, 3, 14, 26));        // door
    p.setBrush(QColor(230, 200, 90));
    p.drawEllipse(QPointF(17, 16), 1.3, 1.3);
    QPainterPath arrow;
    arrow.moveTo(21, 13);
    arrow.lineTo(26, 13);
    arrow.lineTo(26, 9);
    arrow.lineTo(31, 16);
    arrow.lineTo(26, 23);
    arrow.lineTo(26, 19);
    arrow.lineTo(21, 19);
    arrow.closeSubpath();
    p.setBrush(QColor(200, 50, 40));
    p.setPen(Qt::NoPen);
    p.drawPath(arrow);
    return QIcon(pm);
}

} // namespace

QString helpNotice()
{
    return QStringLiteral(
        "LÜTFEN DİKKAT! PROGRAMLA İLGİLİ KARŞILAŞTIĞINIZ SORUNLAR İÇİN YARDIM MESAJLARINI OKUYUNUZ. "
        "Yardım mesajlarını göremiyorsanız bilgisayarınızın arama özelliği ile ağdaki yardım sunucusunu bulunuz, "
        "sunucudaki \"ogr\" paylaşım klasörünü X sürücüsü olarak, oturum açılışında yeniden bağlanacak şekilde "
        "bağlayınız. Bu işlemi yalnızca bir kez yapmanız yeterlidir.");
}

// Splits the command at spaces but keeps quoted parts together, so "C:/my tools/calc.exe" in
// quotes followed by -x gives that one path as the program and -x as its argument.
void startCalculator(const QString &command)
{
    QStringList parts = QProcess::splitCommand(command);
    // An empty or blank command gives an empty list, from which takeFirst must not be called.
    if (parts.isEmpty())
        return;
    const QString program = parts.takeFirst();
    QProcess::startDetached(program, parts);
}

QString chosenPrinterName() { return printerName; }

// ------------------------------------------------------------------ frame

FrameWindow::FrameWindow(Context &c, QWidget *parent) : QMainWindow(parent), m_c(c)
{
    setObjectName(QStringLiteral("ANAEKRAN"));
    setWindowTitle(QStringLiteral("TALVERA SİSTEMİ 2.0"));
    // The actions must exist before applyRights, which works on the map that build fills. The
    // rights belong to the session and not to this window, so they are reset before they are first
    // applied.
    build();
    MenuRights::resetSession(m_c);
    applyRights();

    // Each shortcut captures its key by value, because the parameter is gone by the time the
    // shortcut fires.
    const auto hot = [this](QKeyCombination keys, HotKey key) {
        auto *s = new QShortcut(QKeySequence(keys), this);
        connect(s, &QShortcut::activated, this, [this, key] { hotKey(key); });
    };
    hot(Qt::CTRL | Qt::ALT | Qt::Key_T, HotKey::CtrlAltT);
    hot(Qt::CTRL | Qt::ALT | Qt::Key_S, HotKey::CtrlAltS);
    hot(Qt::CTRL | Qt::ALT | Qt::Key_D, HotKey::CtrlAltD);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &FrameWindow::refreshStatus);
    timer->start(1000);
    // The timer fires for the first time after a second; this call fills date and time at once.
    refreshStatus();
    resize(1200, 720);
}

void FrameWindow::build()
{
    // The buttons stand in two rows, the first half of them in the first, so that every
    // one is in sight on a screen 1280 pixels wide (one row hid the last ones behind the
    // toolbar's "more" arrow). Text buttons reserve no room for an icon; the two icon
    // buttons show their icon only.
    const auto newToolbar = [this](const QString &name) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setIconSize(QSize(22, 22));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont small = bar->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        bar->setFont(small);
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    QToolBar *const firstRow = newToolbar(QStringLiteral("ARACLAR"));
    // The break must come between the two toolbars, since it starts a new row for the one added
    // next.
    addToolBarBreak(Qt::TopToolBarArea);
    QToolBar *const secondRow = newToolbar(QStringLiteral("ARACLAR2"));
    const auto &items = frameItems();
    const auto buttons = std::count_if(items.begin(), items.end(), [](const FrameItem &i) { return i.kind == ItemKind::Button; });
    qsizetype buttonsPlaced = 0;

    // Maps control names to menus already made. Submenus, items and separators use their parent
    // without a check, so in frameItems() a menu has to stand before everything that names it as
    // parent.
    QHash<QString, QMenu *> menus;
    for (const FrameItem &i : frameItems()) {
        const QString name = i.objectName();
        const QString text = QString::fromUtf8(i.text);
        QMenu *parentMenu = menus.value(QString::fromLatin1(i.parent));
        QAction *a = nullptr;
        switch (i.kind) {
        case ItemKind::Menu:
        case ItemKind::Submenu: {
            QMenu *m = i.kind == ItemKind::Menu ? menuBar()->addMenu(text) : parentMenu->addMenu(text);
            m->setObjectName(name);
            // Separators left side by side or at an end by hidden items are not drawn.
            m->setSeparatorsCollapsible(true);
            menus.insert(name, m);
            // A menu is represented by its action, so applyRights can treat it like an item.
            a = m->menuAction();
            break;
        }
        case ItemKind::Separator:
            parentMenu->addSeparator();
            break;
        case ItemKind::Item:
            a = parentMenu->addAction(text);
            break;
        case ItemKind::Button:
            a = new QAction(text, this);
            if (i.action == ItemAction::Printer) {
                a->setIcon(printerIcon());
                a->setToolTip(QStringLiteral("YAZICI SEÇİNİZ..."));
            } else if (i.action == ItemAction::Close) {
                a->setIcon(exitIcon());
                a->setToolTip(QStringLiteral("Çıkış"));
            }
            // The half is rounded up: of 9 buttons, numbers 0 to 4 go to the first row and the
            // other 4 to the second.
            QToolBar *const toolbar = buttonsPlaced++ < (buttons + 1) / 2 ? firstRow : secondRow;
            toolbar->addAction(a);
            // The toolbar makes the button widget itself, so the name has to be set on it as well
            // as on the action.
            if (auto *b = qobject_cast<QToolButton *>(toolbar->widgetForAction(a))) {
                b->setObjectName(name);
                if (text.isEmpty())
                    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            }
            break;
        }
        // Separators leave no action, so they have no entry in the map and the rights do not touch
        // them.
        if (!a)
            continue;
        a->setObjectName(name);
        m_actions.insert(name, a);
        // The handler keeps a reference to the table entry, so the entries of frameItems() must
        // live as long as the frame. Menus are not connected, as opening one calls nothing.
        if (i.kind == ItemKind::Item || i.kind == ItemKind::Button)
            connect(a, &QAction::triggered, this, [this, &i] { activate(i); });
    }

    m_credits = new QLabel(QStringLiteral("Hazırlayanlar... : Öğrenci İşleri Daire Başkanlığı"), this);
    m_credits->setObjectName(QStringLiteral("DURUM1"));
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("DURUM2"));
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("DURUM3"));
    statusBar()->addWidget(m_credits, 1);
    statusBar()->addPermanentWidget(m_date);
    statusBar()->addPermanentWidget(m_time);

    auto *desk = new QWidget(this);
    desk->setObjectName(QStringLiteral("MASA"));
    desk->setAutoFillBackground(true);
    QPalette pal = desk->palette();
    pal.setColor(QPalette::Window, QColor(0x5f, 0x7f, 0x9f));
    desk->setPalette(pal);
    setCentralWidget(desk);
}

// Sets visibility and enabling of every stored action afresh, so it can be called again whenever
// the rights change, as hotKey does.
void FrameWindow::applyRights()
{
    const MenuRights &r = rights();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        it.value()->setVisible(r.visible(it.key()));
        it.value()->setEnabled(r.enabled(it.key()));
    }
}

void FrameWindow::hotKey(HotKey key)
{
    rights().hotKey(key);
    applyRights();
}

void FrameWindow::refreshStatus()
{
    const QDateTime now = m_c.clock.now();
    m_date->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
    m_time->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void FrameWindow::activate(const FrameItem &item)
{
    switch (item.action) {
    case ItemAction::None:
        break;
    case ItemAction::Procedure:
        procedures().call(m_c, QString::fromLatin1(item.procedure), item.arguments());
        break;
    case ItemAction::Close:
        close();
        break;
    case ItemAction::Printer:
        choosePrinter();
        break;
    case ItemAction::Help:
        ui().message(helpNotice());
        break;
    case ItemAction::Calculator:
        startCalculator(m_c.settings.calculatorCommand);
        break;
    }
}

void FrameWindow::choosePrinter()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("YAZICI"));
    dialog.setWindowTitle(QStringLiteral("YAZICI SEÇİNİZ..."));
    // Cancelling leaves the earlier choice in place.
    if (ui().runModal(&dialog) == QDialog::Accepted)
        printerName = m_printer.printerName();
}

void FrameWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // A window can be shown more than once; the flag lets the preparation start only the first
    // time.
    if (m_fontsQueued)
        return;
    m_fontsQueued = true;
    // Once the frame is up, and before the user asks for a document, the report engine's
    // usual fonts are set up for measuring and the emblem is made ready: the first report
    // of the session then finds them ready. One step per queued call, so that the frame
    // answers input in between.
    QMetaObject::invokeMethod(this, [this] { prepareReportFonts(0); }, Qt::QueuedConnection);
}

// Does one step and queues the next. With 3 fonts, calls 0 to 2 prepare a font, call 3 the emblem,
// and call 4 ends the chain. The calls are queued on the frame, so Qt drops a pending one if the
// frame is destroyed.
void FrameWindow::prepareReportFonts(int next)
{
    const QList<report::Font> &fonts = report::usualFonts();
    if (next > fonts.size())
        return;
    if (next == fonts.size())
        report::prepareEmblem(m_c.settings); // the printouts' emblem, last
    else
        report::Builder::prepareFont(fonts[next]);
    QMetaObject::invokeMethod(this, [this, next] { prepareReportFonts(next + 1); }, Qt::QueuedConnection);
}

void FrameWindow::closeEvent(QCloseEvent *e)
{
    e->accept();
    // ends the event loop in ANAMENU; without it that function would not return after the window
    // is gone.
    Q_EMIT closed();
}

void ANAMENU(Context &c)
{
    FrameWindow frame(c);
    frame.showMaximized();
    // Must return before the loop: closed has already been emitted with nothing connected to it,
    // so a loop started now would not be ended by it.
    if (frame.rights().closesAtOnce()) {
        frame.close();
        return;
    }
    QEventLoop loop;
    QObject::connect(&frame, &FrameWindow::closed, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ogris
