#include "listwidgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace ogris::engine {

namespace {
class ListKeys : public QObject {
public:
    ListKeys(QObject *parent, std::function<void()> insert, std::function<void()> remove)
        : QObject(parent), m_insert(std::move(insert)), m_remove(std::move(remove))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Insert && m_insert) {
                m_insert();
                return true;
            }
            if (key == Qt::Key_Delete && m_remove) {
                m_remove();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_insert, m_remove;
};

// Rows of a tree or list view at least as high as the font needs.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), listRowHeight(option.fontMetrics)));
        return s;
    }
};

// What a column of a table view needs: the delegate's size of its widest cell and the
// heading's. The widest cell is found from the display texts in the view's font, each
// distinct text measured once, so that the delegate lays out one cell per column instead
// of every cell. As the view itself does, a long list is judged by its first rows (the
// header's resize precision).
int columnNeed(const QTableView *view, int column)
{
    const QAbstractItemModel *m = view->model();
    const QFontMetrics fm = view->fontMetrics();
    const int precision = view->horizontalHeader()->resizeContentsPrecision();
    const int rows = m->rowCount(view->rootIndex());
    const int last = precision <= 0 || rows <= precision ? rows : precision;
    QHash<QString, int> measured;
    int widest = -1;
    QModelIndex at;
    for (int r = 0; r < last; ++r) {
        if (view->isRowHidden(r))
            continue;
        const QModelIndex i = m->index(r, column, view->rootIndex());
        const QVariant v = i.data(Qt::DisplayRole);
        QString text;
        if (v.typeId() == QMetaType::QString) {
            text = v.toString();
        } else if (auto *d = qobject_cast<const QStyledItemDelegate *>(view->itemDelegateForIndex(i))) {
            text = v.isValid() ? d->displayText(v, view->locale()) : QString();
        } else {
            text = v.toString();
        }
        auto seen = measured.constFind(text);
        if (seen == measured.cend())
            seen = measured.insert(text, fm.horizontalAdvance(text));
        if (*seen > widest) {
            widest = *seen;
            at = i;
        }
    }
    int need = at.isValid() ? view->sizeHintForIndex(at).width() + (view->showGrid() ? 1 : 0) : 0;
    if (!view->horizontalHeader()->isHidden())
        need = std::max(need, view->horizontalHeader()->sectionSizeHint(column));
    return need;
}

// Fits a view's columns after the model changed, once per turn of the event loop; a fit
// made by the window itself after the change is not made twice.
class ColumnFollower : public QObject {
public:
    explicit ColumnFollower(QTableView *view) : QObject(view), m_view(view)
    {
        QAbstractItemModel *m = view->model();
        connect(m, &QAbstractItemModel::modelReset, this, [this] { schedule(true); });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { schedule(false); });
        connect(m, &QAbstractItemModel::dataChanged, this, [this] { schedule(false); });
        connect(m, &QAbstractItemModel::layoutChanged, this, [this] { schedule(false); });
        schedule(true);
    }
    // The columns were fitted to everything changed so far.
    void fitted()
    {
        m_anew = false;
        m_done = true;
    }

private:
    void schedule(bool anew)
    {
        m_anew = m_anew || anew;
        m_done = false;
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            if (m_done)
                return;
            if (m_anew)
                fitColumns(m_view);
            else
                widen();
            m_anew = false;
        });
    }
    void widen()
    {
        const int most = widest(m_view);
        for (int c = 0; c < m_view->model()->columnCount(); ++c) {
            if (m_view->isColumnHidden(c))
                continue;
            const int need = std::min(columnNeed(m_view, c), most);
            if (need > m_view->columnWidth(c))
                m_view->setColumnWidth(c, need);
        }
    }

public:
    static int widest(const QTableView *view) { return view->fontMetrics().averageCharWidth() * 60 + 16; }

private:
    QTableView *m_view;
    bool m_pending = false;
    bool m_anew = false;
    bool m_done = false;
};
} // namespace

int listRowHeight(const QFontMetrics &fm)
{
    const int letters = fm.tightBoundingRect(QStringLiteral("ÜÖÇŞİĞgjpy")).height();
    return std::max(fm.lineSpacing(), letters) + 6;
}

void fitRows(QAbstractItemView *view)
{
    if (auto *table = qobject_cast<QTableView *>(view)) {
        const int h = listRowHeight(table->fontMetrics());
        table->verticalHeader()->setMinimumSectionSize(h);
        table->verticalHeader()->setDefaultSectionSize(h);
        return;
    }
    if (view->itemDelegate() && view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new RowHeight(view));
}

void fitColumns(QTableView *view)
{
    if (!view->model())
        return;
    const int most = ColumnFollower::widest(view);
    // The view learns of each resized column on a timer of its own and then lays out and
    // draws its rows again: told once, after every column is fitted, it lays out at once
    // and draws its rows once, with the window.
    QHeaderView *head = view->horizontalHeader();
    const bool blocked = head->blockSignals(true);
    bool resized = false;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int width = std::min(columnNeed(view, c), most);
        resized = resized || width != view->columnWidth(c);
        view->setColumnWidth(c, width);
    }
    head->blockSignals(blocked);
    if (resized)
        view->doItemsLayout();
    for (QObject *child : view->children())
        if (auto *follower = dynamic_cast<ColumnFollower *>(child))
            follower->fitted();
}

void followContents(QTableView *view)
{
    if (view->model())
        new ColumnFollower(view);
}

QPushButton *listButton(QWidget *parent, const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QPushButton *exitButton(QWidget *parent)
{
    auto *b = listButton(parent, QString(), QStringLiteral("CIKIS"));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DialogCloseButton));
    b->setToolTip(QStringLiteral("Çıkış"));
    return b;
}

QTableView *listView(QWidget *parent, const QString &objectName, QAbstractItemModel *model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(objectName);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->horizontalHeader()->setSectionsClickable(false);
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->setShowGrid(false);
    fitRows(v);
    followContents(v);
    return v;
}

void onListKeys(QAbstractItemView *view, std::function<void()> insert, std::function<void()> remove)
{
    view->installEventFilter(new ListKeys(view, std::move(insert), std::move(remove)));
}

int selectedRow(const QAbstractItemView *view)
{
    const QModelIndexList rows = view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList{};
    return rows.isEmpty() ? -1 : rows.first().row();
}

QProgressBar *listProgress(QWidget *parent, int cycle)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("PB"));
    bar->setRange(0, cycle);
    bar->setTextVisible(false);
    return bar;
}

QLabel *countLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("KISI"));
    return label;
}

QLabel *countCaption(QWidget *parent, const QString &what)
{
    return new QLabel(what + QStringLiteral(" :"), parent);
}

void showCount(QLabel *counter, int n) { counter->setText(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char(' '))); }

} // namespace ogris::engine

namespace ogris::engine {

void sizeWindow(QWidget *window, int width, int height)
{
    const int titleBar = 32; // what a window manager adds above the window
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(0, titleBar) : QSize(width, height);
    window->resize(std::min(width, room.width()), std::min(height, room.height()));
}

} // namespace ogris::engine
