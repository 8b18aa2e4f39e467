#include "batchupdate.h"

#include "database.h"

#include <QAtomicInt>
#include <algorithm>

namespace ogris::db {

namespace {
QAtomicInt savepointCounter;
} // namespace

BatchUpdate::BatchUpdate(Database &db, const QStringList &keyColumns) : m_db(db), m_keys(keyColumns)
{
    if (m_db.inTransaction() && m_db.engine() != Engine::Odbc) {
        const QString name = QStringLiteral("ogris_batch_%1").arg(savepointCounter.fetchAndAddRelaxed(1));
        m_status = m_db.exec(QStringLiteral("SAVEPOINT ") + name);
        if (m_status.ok())
            m_savepoint = name;
    }
}

BatchUpdate::~BatchUpdate()
{
    if (!m_savepoint.isEmpty()) {
        // A failed statement leaves the savepoint's writes undone first (PostgreSQL takes
        // no statement after a failure until then).
        if (!m_status.ok())
            m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}

void BatchUpdate::add(const QString &table, const QStringList &columns, const QVariantList &values, const QVariantList &key)
{
    ++m_rows;
    if (!m_status.ok())
        return;
    if (values.size() != columns.size() || key.size() != m_keys.size()) {
        m_status = Status::error(DriverError, QStringLiteral("%1: values do not match the columns").arg(table));
        return;
    }
    const TableDef *t = m_db.table(table);
    auto g = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group &x) { return x.table == t && x.columns == columns; });
    if (g == m_groups.end()) {
        if (!t) {
            m_status = Status::error(TableNotFound, table);
            return;
        }
        Group n;
        n.table = t;
        n.columns = columns;
        for (const QStringList *names : {static_cast<const QStringList *>(&m_keys), &columns}) {
            for (const QString &c : *names) {
                const int i = t->columnIndex(c);
                if (i < 0) {
                    m_status = Status::error(DriverError, QStringLiteral("%1 has no column %2").arg(table, c));
                    return;
                }
                (names == &m_keys ? n.keyAt : n.at).push_back(i);
            }
        }
        m_groups.append(n);
        g = m_groups.end() - 1;
    }
    g->values += values;
    g->values += key;
    ++g->rows;
    const int perStatement = m_db.engine() == Engine::Odbc ? 1 : rowsPerStatement;
    if (g->rows >= perStatement)
        m_status = send(*g, g->rows);
}

Status BatchUpdate::finish()
{
    for (Group &g : m_groups) {
        // The rest in pieces of a power of two: few statement texts, each prepared once.
        for (int piece = 256; m_status.ok() && g.rows > 0; piece /= 2)
            while (m_status.ok() && g.rows >= piece)
                m_status = send(g, piece);
    }
    return m_status;
}

void BatchUpdate::undo()
{
    for (Group &g : m_groups) {
        g.values.clear();
        g.rows = 0;
    }
    if (m_savepoint.isEmpty())
        return;
    m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
    m_changed = 0;
    m_status = {};
}

QString BatchUpdate::statementText(const Group &g, int count) const
{
    const Dialect &d = m_db.dialect();
    QStringList sets, where;
    if (m_db.engine() == Engine::Odbc) {
        for (const QString &c : g.columns)
            sets << c + QStringLiteral(" = ?");
        for (const QString &k : m_keys)
            where << k + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(g.table->qualifiedName(), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    }
    QStringList cells;
    for (int i = 0; i < int(g.at.size()); ++i) {
        sets << QStringLiteral("%1 = v.column%2").arg(g.columns[i]).arg(i + 1);
        cells << d.boundValue(g.table->columns[g.at[size_t(i)]]);
    }
    for (int i = 0; i < int(g.keyAt.size()); ++i) {
        where << QStringLiteral("d.%1 = v.column%2").arg(m_keys[i]).arg(g.at.size() + size_t(i) + 1);
        cells << d.boundValue(g.table->columns[g.keyAt[size_t(i)]]);
    }
    const QString row = QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("UPDATE %1 AS d SET %2 FROM (VALUES %3) AS v WHERE %4")
        .arg(g.table->qualifiedName(), sets.join(QStringLiteral(", ")), QStringList(count, row).join(QStringLiteral(", ")),
             where.join(QStringLiteral(" AND ")));
}

// Sends the first `count` rows of the group.
Status BatchUpdate::send(Group &g, int count)
{
    const qsizetype width = qsizetype(g.at.size() + g.keyAt.size());
    auto text = g.texts.find(count);
    if (text == g.texts.end())
        text = g.texts.insert(count, statementText(g, count));
    int affected = 0;
    const Status st = m_db.execRepeated(*text, g.values.mid(0, width * count), &affected);
    if (!st.ok())
        return st;
    m_changed += affected;
    g.values.remove(0, width * count);
    g.rows -= count;
    return {};
}

} // namespace ogris::db
