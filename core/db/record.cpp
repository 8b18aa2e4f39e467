#include "record.h"

#include "text.h"

#include <QDebug>

namespace ogris::db {

Record::Record(const TableDef *table) : m_table(table)
{
    if (table)
        m_values.resize(table->columns.size());
}

void Record::clear()
{
    m_read = QVector<QVariant>(); // an emptied buffer is a new row
    for (QVariant &v : m_values)
        v = QVariant();
}

// TARIH and SAAT of a table whose audit stamp is one OTARIH column are the two halves of it.
int Record::resolve(const QString &column, bool *viaStamp, bool *dateHalf) const
{
    *viaStamp = false;
    if (!m_table)
        return -1;
    int i = m_table->columnIndex(column);
    if (i >= 0)
        return i;
    const bool isDate = column.compare(u"TARIH", Qt::CaseInsensitive) == 0;
    const bool isTime = column.compare(u"SAAT", Qt::CaseInsensitive) == 0;
    if (isDate || isTime) {
        i = m_table->columnIndex(QStringLiteral("OTARIH"));
        if (i >= 0 && m_table->columns[i].type == ColumnType::Stamp) {
            *viaStamp = true;
            *dateHalf = isDate;
            return i;
        }
    }
    return -1;
}

QVariant Record::value(const QString &column) const
{
    bool via = false, dateHalf = false;
    const int i = resolve(column, &via, &dateHalf);
    if (i < 0) {
        qWarning("Record: table %s has no column %s", m_table ? qPrintable(m_table->qualifiedName()) : "?", qPrintable(column));
        return {};
    }
    if (via) {
        const QDateTime dt = m_values[i].toDateTime();
        if (!dt.isValid())
            return {};
        return dateHalf ? QVariant(dt.date()) : QVariant(dt.time());
    }
    return m_values[i];
}

Record &Record::set(const QString &column, const QVariant &v)
{
    bool via = false, dateHalf = false;
    const int i = resolve(column, &via, &dateHalf);
    if (i < 0) {
        qWarning("Record: table %s has no column %s", m_table ? qPrintable(m_table->qualifiedName()) : "?", qPrintable(column));
        return *this;
    }
    if (via) {
        QDateTime dt = m_values[i].toDateTime();
        if (!dt.isValid())
            dt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        if (dateHalf)
            dt.setDate(v.toDate());
        else
            dt.setTime(v.toTime());
        m_values[i] = dt;
        return *this;
    }
    return set(i, v);
}

Record &Record::set(int index, const QVariant &v)
{
    if (index >= 0 && index < m_values.size())
        m_values[index] = v;
    return *this;
}

QString Record::text(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    return rtrim(v.toString());
}

long long Record::integer(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toLongLong();
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

Decimal Record::decimal(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    if (!v.isValid() || v.isNull())
        return Decimal();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return Decimal(v.toLongLong());
    case QMetaType::Double:
        return Decimal::fromDouble(v.toDouble(), 6);
    default:
        return Decimal::fromString(v.toString());
    }
}

QDate Record::date(const QString &column) const { return value(column).toDate(); }
QTime Record::time(const QString &column) const { return value(column).toTime(); }
QDateTime Record::stamp(const QString &column) const { return value(column).toDateTime(); }

void Record::assignFrom(const Record &other)
{
    if (!m_table || !other.m_table)
        return;
    if (m_table == other.m_table) {
        m_values = other.m_values;
        return;
    }
    for (int i = 0; i < m_table->columns.size(); ++i) {
        const int j = other.m_table->columnIndex(m_table->columns[i].name);
        if (j >= 0)
            m_values[i] = other.m_values[j];
    }
}

} // namespace ogris::db
