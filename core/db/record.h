#pragma once
// A row of one declared table: values by column name, converted to the column's type.

#include "decimal.h"
#include "schema.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <QVector>

namespace ogris::db {

class Record {
public:
    Record() = default;
    explicit Record(const TableDef *table);

    const TableDef *table() const { return m_table; }
    bool isValid() const { return m_table != nullptr; }
    void clear();

    QVariant value(const QString &column) const;
    QVariant value(int index) const { return m_values.value(index); }
    // Sets a column; an unknown name is a programming error and is reported once.
    Record &set(const QString &column, const QVariant &v);
    Record &set(int index, const QVariant &v);
    Record &set(int index, QVariant &&v);

    QString text(const QString &column) const;                 // trailing blanks removed
    // A number column (NULL and blank: 0). A text that holds no number is never read as a
    // number: it reads as 0 and is told by its table, column and key (faults.h); a read of a
    // table's row fails before a record holds one, unless its caller takes values as stored.
    long long integer(const QString &column) const;
    Decimal decimal(const QString &column) const;
    QDate date(const QString &column) const;
    QTime time(const QString &column) const;
    QDateTime stamp(const QString &column = QStringLiteral("OTARIH")) const;

    // Copies every column of the same name from another record (the working copy of a form).
    void assignFrom(const Record &other);
    // Compares the values only, not what was read.
    bool operator==(const Record &o) const { return m_table == o.m_table && m_values == o.m_values; }

    const QVector<QVariant> &values() const { return m_values; }
    QVector<QVariant> &values() { return m_values; }

    // The row as the database last gave it: a whole row read (Database::get, Cursor::next
    // into a record) keeps its values as read, and a change or deletion through the
    // Database writes only while the row still holds them. A record made by hand has none.
    bool hasValuesAsRead() const { return !m_read.isEmpty(); }
    const QVector<QVariant> &valuesAsRead() const { return m_read; }
    // The values now held are what the database holds (after a read or a write).
    void markAsRead() const { m_read = m_values; }
    // ... or what `written` (a record of the same table) holds.
    void markAsRead(const Record &written) const { m_read = written.m_values; }
    void forgetValuesAsRead() const { m_read = QVector<QVariant>(); }

private:
    int resolve(const QString &column, bool *viaStamp, bool *dateHalf) const;
    bool numberText(const QString &column, const QString &text, Decimal *out) const;
    void notANumber(const QString &column, const QVariant &v) const;
    const TableDef *m_table = nullptr;
    QVector<QVariant> m_values;
    // Shares its data with m_values until a value is changed; bookkeeping of the database
    // layer, which also keeps it after a write through a const record.
    mutable QVector<QVariant> m_read;
};

} // namespace ogris::db
