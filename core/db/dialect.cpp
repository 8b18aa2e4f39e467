#include "dialect.h"

#include "composed.h"
#include "decimal.h"
#include "faults.h"
#include "text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace ogris::db {

QString Dialect::columnType(const Column &c) const
{
    const bool pg = m_engine != Engine::SQLite;
    switch (c.type) {
    case ColumnType::Short:
    case ColumnType::Byte: return QStringLiteral("SMALLINT");
    case ColumnType::Long: return QStringLiteral("INTEGER");
    case ColumnType::Real: return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::String:
    case ColumnType::CString: return QStringLiteral("VARCHAR(%1)").arg(c.textWidth());
    case ColumnType::Decimal: return QStringLiteral("NUMERIC(%1,%2)").arg(c.precision).arg(c.scale);
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::Time: return QStringLiteral("TIME");
    case ColumnType::Stamp: return pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TIMESTAMP");
    case ColumnType::Blob: return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    return {};
}

QString Dialect::indexName(const TableDef &t, const Key &k) const
{
    return (t.name + QLatin1Char('_') + k.name).toUpper();
}

QStringList Dialect::createTable(const TableDef &t) const
{
    QStringList cols;
    for (const Column &c : t.columns) {
        QString def = c.dbName + QLatin1Char(' ') + columnType(c);
        // SQLite stores any text in any column; make it refuse what PostgreSQL refuses,
        // so that a text too long for its column fails on both engines alike.
        if (m_engine == Engine::SQLite && c.isText())
            def += QStringLiteral(" CHECK (length(%1) <= %2)").arg(c.dbName).arg(c.textWidth());
        cols << def;
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.qualifiedName(), cols.join(QStringLiteral(", ")));
    for (const Key &k : t.keys)
        out << createIndex(t, k);
    return out;
}

QString Dialect::createIndex(const TableDef &t, const Key &k, bool ifMissing) const
{
    QStringList parts;
    for (const KeyPart &p : k.parts)
        parts << t.columns[p.column].dbName + (p.descending ? QStringLiteral(" DESC") : QString());
    const QString create = QStringLiteral("CREATE %1INDEX %2").arg(k.unique ? QStringLiteral("UNIQUE ") : QString(),
                                                                  ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString());
    // SQLite has no included columns; its index holds the key alone.
    if (m_engine == Engine::SQLite)
        return create + QStringLiteral("%1.%2 ON %3 (%4)").arg(t.schema, indexName(t, k), t.name, parts.join(QStringLiteral(", ")));
    QString sql = create + QStringLiteral("%1 ON %2 (%3)").arg(indexName(t, k), t.qualifiedName(), parts.join(QStringLiteral(", ")));
    if (m_engine == Engine::PostgreSQL && !k.included.isEmpty()) {
        QStringList carried;
        for (int c : k.included)
            carried << t.columns[c].dbName;
        sql += QStringLiteral(" INCLUDE (%1)").arg(carried.join(QStringLiteral(", ")));
    }
    return sql;
}

QString Dialect::indexCount(const TableDef &t) const
{
    switch (m_engine) {
    case Engine::SQLite: return QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'index' AND name = ?").arg(t.schema);
    case Engine::PostgreSQL: return QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = '%1' AND indexname = lower(?)").arg(t.schema);
    case Engine::Odbc: return {};
    }
    return {};
}

QString Dialect::serverClockQuery() const
{
    switch (m_engine) {
    case Engine::SQLite: return QStringLiteral("SELECT strftime('%d-%m-%Y%H:%M:%S', 'now', 'localtime')");
    case Engine::PostgreSQL: return QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'DD-MM-YYYYHH24:MI:SS')");
    case Engine::Odbc: return QStringLiteral("SELECT TO_CHAR(SYSDATE,'DD-MM-YYYYHH24:MI:SS') FROM DUAL");
    }
    return {};
}

QString Dialect::probeTable(const QString &qualifiedName) const
{
    if (m_engine == Engine::Odbc)
        return QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(qualifiedName);
    return QStringLiteral("SELECT * FROM %1 WHERE 1 = 0 LIMIT 1").arg(qualifiedName);
}

QString Dialect::lockForWrite(const QString &qualifiedName) const
{
    if (m_engine == Engine::SQLite)
        return {};
    return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(qualifiedName);
}

QString Dialect::unchanged(const QString &column) const
{
    if (m_engine == Engine::Odbc)
        return QStringLiteral("DECODE(%1, ?, 1, 0) = 1").arg(column);
    return QStringLiteral("%1 IS NOT DISTINCT FROM ?").arg(column);
}

QString Dialect::boundType(const Column &c) const
{
    switch (c.type) {
    case ColumnType::String:
    case ColumnType::CString: return QStringLiteral("VARCHAR");
    case ColumnType::Decimal: return QStringLiteral("NUMERIC");
    case ColumnType::Stamp: return QStringLiteral("TIMESTAMP");
    default: return columnType(c);
    }
}

QString Dialect::boundValue(const Column &c) const
{
    if (m_engine != Engine::PostgreSQL)
        return QStringLiteral("?");
    return QStringLiteral("CAST(? AS %1)").arg(boundType(c));
}

QString Dialect::forUpdate() const
{
    return m_engine == Engine::SQLite ? QString() : QStringLiteral(" FOR UPDATE");
}

QString Dialect::outsidePrintableAscii(const QString &textExpr) const
{
    switch (m_engine) {
    // SQLite's text functions end a text at a NUL character, which its length in bytes keeps.
    case Engine::SQLite: return QStringLiteral("(%1 GLOB '*[^ -~]*' OR LENGTH(CAST(%1 AS BLOB)) <> LENGTH(%1))").arg(textExpr);
    case Engine::PostgreSQL: return QStringLiteral("%1 ~ '[^ -~]'").arg(textExpr);
    case Engine::Odbc: break;
    }
    return QStringLiteral("%1 IS NOT NULL").arg(textExpr);
}

QString Dialect::yearOf(const QString &dateExpr) const
{
    if (m_engine == Engine::SQLite)
        return QStringLiteral("CAST(SUBSTR(%1, 1, 4) AS INTEGER)").arg(dateExpr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(dateExpr);
}

namespace {

// A number as the engines write one in a text (storedNumber, faults.h): a text another
// system put there that is none ("412,500") is kept as it stands, never read as 0 or as a
// number it might have meant.
bool numberText(const QString &text, Decimal *out) { return storedNumber(text, out); }

// A whole number of a text, when it is one ("12", "-3", "100.0").
bool wholeText(const QString &text, long long *out)
{
    Decimal d;
    if (!numberText(text, &d) || d.rounded(0) != d || d.toString().size() > 18)
        return false;
    *out = d.toLongLong();
    return true;
}

// A floating number of a text (an exponent taken, a comma not); blank is 0.
bool realText(const QString &text, double *out)
{
    const QString t = trimBlanks(text);
    bool ok = t.isEmpty();
    *out = ok ? 0 : t.toDouble(&ok);
    return ok;
}

} // namespace

QVariant Dialect::toDb(const Column &c, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (c.type) {
    case ColumnType::String:
    case ColumnType::CString:
        // Stored in composed form: a name sent in decomposed letters is the name typed.
        return composed(rtrim(v.toString()));
    case ColumnType::Short:
    case ColumnType::Long:
    case ColumnType::Byte:
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toLongLong();
        if (v.metaType().id() == QMetaType::QString) {
            // A text that is no whole number goes as it stands: PostgreSQL refuses it, and
            // SQLite keeps what it was given; neither stores a 0 in its place.
            long long n = 0;
            return wholeText(v.toString(), &n) ? QVariant(n) : v;
        }
        return v.toLongLong();
    case ColumnType::Real:
        if (v.metaType().id() == QMetaType::QString) {
            double d = 0;
            return realText(v.toString(), &d) ? QVariant(d) : v;
        }
        return v.toDouble();
    case ColumnType::Decimal: {
        Decimal d;
        if (v.metaType() == QMetaType::fromType<Decimal>())
            d = v.value<Decimal>();
        else if (v.metaType().id() == QMetaType::QString && !numberText(v.toString(), &d))
            return v;
        else if (v.metaType().id() != QMetaType::QString)
            d = Decimal::fromString(v.toString());
        return d.toString(c.scale);
    }
    case ColumnType::Date: {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case ColumnType::Time: {
        const QTime t = v.toTime();
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    }
    case ColumnType::Stamp: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    case ColumnType::Blob: return v.toByteArray();
    }
    return v;
}

namespace {

// Reads "yyyy-MM-dd" (and the start of "yyyy-MM-dd hh:mm:ss") without the general parser:
// every date of a long list passes here.
bool digitsAt(const QString &s, int at, int n, int *out)
{
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        const QChar ch = s.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        v = v * 10 + (ch.unicode() - '0');
    }
    *out = v;
    return true;
}

QDate isoDate(const QString &s)
{
    int y, m, d;
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') && digitsAt(s, 0, 4, &y)
        && digitsAt(s, 5, 2, &m) && digitsAt(s, 8, 2, &d))
        return QDate(y, m, d);
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QTime isoTime(const QString &s, int at)
{
    int h, mi, se;
    if (s.size() >= at + 8 && s.at(at + 2) == QLatin1Char(':') && s.at(at + 5) == QLatin1Char(':')
        && digitsAt(s, at, 2, &h) && digitsAt(s, at + 3, 2, &mi) && digitsAt(s, at + 6, 2, &se))
        return QTime(h, mi, se);
    return {};
}

// The offset of the local time zone from UTC, asked once per run. A stamp is kept as the
// wall-clock time it was stored with, at this offset: a local-time value built per row
// would have the C library look the zone up again for every stamp of a long read.
int localOffset()
{
    static const int offset = QDateTime::currentDateTime().offsetFromUtc();
    return offset;
}

} // namespace

QVariant Dialect::fromDb(const Column &c, QVariant v) const
{
    if (v.isNull())
        return QVariant();
    const int type = v.metaType().id();
    switch (c.type) {
    case ColumnType::String:
    case ColumnType::CString:
        if (type == QMetaType::QString) {
            const QString &s = *static_cast<const QString *>(v.constData());
            if (s.isEmpty() || s.back() != QLatin1Char(' '))
                return v; // nothing to trim: keep the shared text
            return rtrim(s);
        }
        return rtrim(v.toString());
    // A number column holding a text that is no number (SQLite keeps what another system
    // stored) reads as that text, so that the check of the value names it; it never reads
    // as 0. A whole-number column holding a fraction reads as the fraction, never cut.
    case ColumnType::Short:
    case ColumnType::Long:
    case ColumnType::Byte: {
        if (type == QMetaType::LongLong)
            return v;
        if (type == QMetaType::QString) {
            long long n = 0;
            return wholeText(v.toString(), &n) ? QVariant(n) : v;
        }
        if (type == QMetaType::Double) {
            const double d = v.toDouble();
            return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15 ? QVariant(qlonglong(d)) : v;
        }
        return QVariant(v.toLongLong());
    }
    case ColumnType::Real:
        if (type == QMetaType::Double)
            return v;
        if (type == QMetaType::QString) {
            double d = 0;
            return realText(v.toString(), &d) ? QVariant(d) : v;
        }
        return QVariant(v.toDouble());
    case ColumnType::Decimal: {
        if (type == QMetaType::Double)
            return QVariant::fromValue(Decimal::fromDouble(v.toDouble(), c.scale));
        if (type == QMetaType::LongLong || type == QMetaType::Int)
            return QVariant::fromValue(Decimal(v.toLongLong()));
        Decimal d;
        return numberText(v.toString(), &d) ? QVariant::fromValue(d) : v;
    }
    case ColumnType::Date:
        if (type == QMetaType::QDate)
            return v;
        if (type == QMetaType::QDateTime)
            return v.toDate();
        return isoDate(v.toString());
    case ColumnType::Time:
        if (type == QMetaType::QTime)
            return v;
        return isoTime(v.toString(), 0);
    case ColumnType::Stamp: {
        if (type == QMetaType::QDateTime)
            return v;
        const QString s = v.toString();
        const QDate d = isoDate(s);
        const QTime t = s.size() >= 19 ? isoTime(s, 11) : QTime(0, 0);
        return d.isValid() ? QVariant(QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::OffsetFromUTC, localOffset())) : QVariant();
    }
    case ColumnType::Blob: return v.toByteArray();
    }
    return v;
}

} // namespace ogris::db
