/*
 * Holds one row of a table as values in column order and reads them as text, whole number, decimal
 * or date. Access by name goes through resolve(), which also lets a single stamp column be read
 * and written as a separate date and time. Number reads take a typed value directly and try a text
 * through numberText(); one that holds no number goes to notANumber() and is read as 0.
 */
#include "record.h"

#include "faults.h"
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
    // The values are emptied, not removed, so the indexes of the table's columns stay valid.
    for (QVariant &v : m_values)
        v = QVariant();
}

// TARIH and SAAT of a table whose audit stamp is one OTARIH column are the two halves of it.
int Record::resolve(const QString &column, bool *viaStamp, bool *dateHalf) const
{
    *viaStamp = false;
    if (!m_table)
        return -1;
    // A column really called TARIH or SAAT comes first; only without it are the halves of OTARIH
    // tried. `dateHalf` is written only when `viaStamp` becomes true.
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
    // An unknown column is a warning, not a failure: the caller gets an invalid value, which
    // decimal() reads as 0.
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
        // A half needs a whole stamp to sit in. SAAT 09:30 set on an empty one gives 1900-01-01
        // 09:30, and TARIH set later replaces only the date, so the two may come in either order.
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
    // An index out of range is dropped without the warning a wrong name gets.
    if (index >= 0 && index < m_values.size())
        m_values[index] = v;
    return *this;
}

Record &Record::set(int index, QVariant &&v)
{
    if (index >= 0 && index < m_values.size())
        m_values[index] = std::move(v);
    return *this;
}

QString Record::text(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    return rtrim(v.toString());
}

// A value of `column` read as a number that holds none: told by its table, column and the
// row's key (faults.h), read as 0.
void Record::notANumber(const QString &column, const QVariant &v) const
{
    if (!numbersChecked())
        return;
    QStringList key;
    // The key comes straight from the stored values, without reading them as numbers, so naming
    // the row cannot report another fault.
    if (const Key *k = m_table ? m_table->primaryKey() : nullptr)
        for (const KeyPart &p : k->parts)
            key << m_table->columns[p.column].name + QLatin1Char('=') + rtrim(m_values.value(p.column).toString());
    const Column *c = m_table ? m_table->column(column) : nullptr;
    // The prefix is needed, since the plain name would find this member. The Status it returns is
    // dropped: the number reads have no way to hand it on.
    db::notANumber(m_table ? m_table->qualifiedName() : QString(), c ? c->name : column, v.toString(), key.join(QStringLiteral(", ")),
                   m_table ? m_table->qualifiedName() : QString());
}

// The number a text of `column` holds: in a number column as the engines write one
// (storedNumber: "412,500" is none), in a text column also with a comma as the point; a
// blank text is 0. False for a text that holds none.
bool Record::numberText(const QString &column, const QString &text, Decimal *out) const
{
    const Column *c = m_table ? m_table->column(column) : nullptr;
    if (c && !c->isText())
        return storedNumber(text, out);
    if (text.trimmed().isEmpty()) {
        *out = Decimal();
        return true;
    }
    bool ok = false;
    *out = Decimal::fromString(text, &ok);
    return ok;
}

long long Record::integer(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toLongLong();
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString();
        bool ok = false;
        // A blank text fails here and becomes 0 in numberText(). "412,500" fails too: in a text
        // column it then gives 412, in a number column it is told and gives 0.
        const long long n = t.trimmed().toLongLong(&ok);
        if (ok)
            return n;
        // A number written with a point ("12.0") is its whole part, as a decimal value is.
        Decimal d;
        if (numberText(column, t, &d))
            return d.toLongLong();
        notANumber(column, v);
        return 0;
    }
    return v.toLongLong();
}

Decimal Record::decimal(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    // An empty value is 0 and is not told as a fault.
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
    default: {
        Decimal d;
        if (numberText(column, v.toString(), &d))
            return d;
        notANumber(column, v);
        return Decimal();
    }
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
    // Between different tables values go by column name, and a column the other table lacks keeps
    // what it held. The names are looked up without resolve(), so a stamp is not split into TARIH
    // and SAAT.
    for (int i = 0; i < m_table->columns.size(); ++i) {
        const int j = other.m_table->columnIndex(m_table->columns[i].name);
        if (j >= 0)
            m_values[i] = other.m_values[j];
    }
}

} // namespace ogris::db
