/*
 * Edits one column of a table in place and carries the entry from row to row. Enter in the editor
 * raises a flag in the delegate, then emits the commit before the close; the view's closeEditor()
 * takes that flag, asks the caller's callback whether the write succeeded, and opens the next row
 * or the same one again. A change of the current row also goes through openCell(), so the mouse,
 * the arrow keys and Enter share one path.
 */
#include "cellgrid.h"

#include "listwidgets.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace ogris::engine {

CellDelegate::CellDelegate(const EntryRule &rule, const QString &editorName, QObject *parent)
    : QStyledItemDelegate(parent), m_rule(rule), m_name(editorName)
{
}

QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(m_name);
    if (m_rule.length > 0)
        e->setMaxLength(m_rule.length);
    e->setValidator(new EntryValidator(m_rule, e));
    m_editor = e;
    return e;
}

bool CellDelegate::takeEnter()
{
    const bool e = m_enter;
    m_enter = false;
    return e;
}

// Enter commits whatever the editor holds, even a text the validator calls Intermediate, so the
// model's setData() has to check it.
bool CellDelegate::eventFilter(QObject *obj, QEvent *ev)
{
    auto *editor = qobject_cast<QWidget *>(obj);
    if (editor && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_enter = true;
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    // The base class would commit and close the editor on lost focus; ending here leaves it open
    // with its text.
    if (ev->type() == QEvent::FocusOut)
        return false;
    return QStyledItemDelegate::eventFilter(obj, ev);
}

CellGrid::CellGrid(QAbstractItemModel *model, const QString &objectName, const EntryRule &rule, const QString &editorName,
                   std::function<int()> editColumn, std::function<bool()> lastSaved, QWidget *parent)
    : QTableView(parent), m_editColumn(std::move(editColumn)), m_lastSaved(std::move(lastSaved))
{
    setObjectName(objectName);
    setModel(model);
    m_delegate = new CellDelegate(rule, editorName, this);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    verticalHeader()->hide();
    fitRows(this);
    // Connected after setModel(), which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &cur) {
        if (cur.isValid())
            openCell(cur.row());
    });
}

void CellGrid::openCell(int row)
{
    // setCurrentIndex() emits currentRowChanged, which calls openCell() again; the flag ends that
    // inner call.
    if (m_opening || row < 0 || row >= model()->rowCount())
        return;
    m_opening = true;
    const QModelIndex idx = model()->index(row, m_editColumn());
    if (currentIndex() != idx)
        setCurrentIndex(idx);
    if (state() != QAbstractItemView::EditingState && (model()->flags(idx) & Qt::ItemIsEditable))
        edit(idx);
    m_opening = false;
}

void CellGrid::cancelEdit()
{
    // Goes to the base class directly, so the override below does not run and the entry does not
    // move on.
    if (QLineEdit *e = m_delegate->editor())
        QTableView::closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void CellGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Taken at every close, so that one Enter cannot count for a later close by Escape.
    const bool enter = m_delegate->takeEnter();
    QTableView::closeEditor(editor, hint);
    if (!enter)
        return;
    const int row = currentIndex().row();
    if (m_lastSaved())
        openCell(row + 1 < model()->rowCount() ? row + 1 : 0); // after the last row, the first again
    else
        openCell(row); // a refused or failed cell keeps the entry, showing the stored value
}

} // namespace ogris::engine
