#include "listwidgets.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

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
} // namespace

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
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 4);
    v->horizontalHeader()->setStretchLastSection(true);
    v->setShowGrid(false);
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

void showCount(QLabel *counter, int n) { counter->setText(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char(' '))); }

} // namespace ogris::engine
