#pragma once
// A list whose one column takes an entry in place, row after row: the entry opens over the
// edited cell of the selected row, Enter accepts it (the model's setData checks and writes
// it), and after a written cell the entry moves to the next row, after the last row to the
// first. A refused or failed cell keeps the entry on its row. Which column is edited, who
// may edit (the model's flags), the checks, the write and its failure message are the
// caller's.

#include "entries.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QLineEdit;

namespace ogris::engine {

// The entry over the edited cell. Enter accepts it at once; leaving the cell by focus
// alone does not.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const EntryRule &rule, const QString &editorName, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    QLineEdit *editor() const { return m_editor; }
    // Whether the entry was just closed by Enter (and forgets it).
    bool takeEnter();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    EntryRule m_rule;
    QString m_name;
    mutable QPointer<QLineEdit> m_editor;
    bool m_enter = false;
};

class CellGrid : public QTableView {
public:
    // `editColumn` answers the column that takes the entry; `lastSaved` whether the cell
    // accepted last was written.
    CellGrid(QAbstractItemModel *model, const QString &objectName, const EntryRule &rule, const QString &editorName,
             std::function<int()> editColumn, std::function<bool()> lastSaved, QWidget *parent);

    CellDelegate *delegate() const { return m_delegate; }
    // Selects a row and places the entry over its edited cell (when the model lets it be edited).
    void openCell(int row);
    // Releases the entry without accepting it.
    void cancelEdit();

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    CellDelegate *m_delegate;
    std::function<int()> m_editColumn;
    std::function<bool()> m_lastSaved;
    bool m_opening = false;
};

} // namespace ogris::engine
