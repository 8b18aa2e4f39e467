#pragma once
// A list of rows of one kind for the grade windows: each column a heading and a function of
// the row. A list fills in one reset (never a redraw per row); a changed or removed row is
// announced alone.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace ogris::engine {

template <typename T>
class RowsModel : public QAbstractTableModel {
public:
    struct Column {
        QString heading;
        std::function<QVariant(const T &)> cell;
    };
    RowsModel(QList<Column> columns, QObject *parent) : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

    void setRows(QVector<T> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QVector<T> &rows() const { return m_rows; }
    void put(int i, const T &row)
    {
        m_rows[i] = row;
        Q_EMIT dataChanged(index(i, 0), index(i, columnCount() - 1));
    }
    void removeAt(int i)
    {
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }

    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_columns.size()); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < m_columns.size())
            return m_columns[s].heading;
        return QAbstractTableModel::headerData(s, o, role);
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid() || i.row() >= m_rows.size())
            return {};
        return m_columns[i.column()].cell(m_rows[i.row()]);
    }

private:
    QList<Column> m_columns;
    QVector<T> m_rows;
};

} // namespace ogris::engine
