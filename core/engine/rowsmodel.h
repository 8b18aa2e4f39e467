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

// What every list of rows of one kind shares: its columns, each a heading and a function of
// the row. A model says how many rows it has and hands over row i.
template <typename T>
class ColumnsModel : public QAbstractTableModel {
public:
    struct Column {
        QString heading;
        std::function<QVariant(const T &)> cell;
    };
    ColumnsModel(QList<Column> columns, QObject *parent) : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(count()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_columns.size()); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < m_columns.size())
            return m_columns[s].heading;
        return QAbstractTableModel::headerData(s, o, role);
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid() || i.row() >= count())
            return {};
        return m_columns[i.column()].cell(rowAt(i.row()));
    }

protected:
    virtual qsizetype count() const = 0;
    virtual const T &rowAt(int i) const = 0;

private:
    QList<Column> m_columns;
};

template <typename T>
class RowsModel : public ColumnsModel<T> {
public:
    using Column = typename ColumnsModel<T>::Column;
    RowsModel(QList<Column> columns, QObject *parent) : ColumnsModel<T>(std::move(columns), parent) {}

    void setRows(QVector<T> rows)
    {
        this->beginResetModel();
        m_rows = std::move(rows);
        this->endResetModel();
    }
    const QVector<T> &rows() const { return m_rows; }
    void put(int i, const T &row)
    {
        m_rows[i] = row;
        Q_EMIT this->dataChanged(this->index(i, 0), this->index(i, this->columnCount() - 1));
    }
    void removeAt(int i)
    {
        this->beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        this->endRemoveRows();
    }

protected:
    qsizetype count() const override { return m_rows.size(); }
    const T &rowAt(int i) const override { return m_rows[i]; }

private:
    QVector<T> m_rows;
};

} // namespace ogris::engine
