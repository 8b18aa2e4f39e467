/*
 * Gathers row changes into groups that can share one UPDATE text and sends a group once it holds a
 * full statement. add() queues a row and may send, finish() sends what is left, and undo() drops
 * the held rows and rolls back to the constructor's savepoint, which the destructor releases. They
 * share m_status: the first failure stops further sending, and undo() clears it only when there is
 * a savepoint. The destructor sends nothing, so rows still held are lost unless finish() ran.
 */
#include "batchupdate.h"

#include "database.h"
#include "faults.h"

#include <algorithm>

namespace ogris::db {

namespace {

// A change that names a table or column the schema does not declare: a fault of the
// statement it would make, told as the engine's own would be.
Status namingFault(const QString &table, Status st)
{
    st.fault = true;
    tellStatementFault(st, QStringLiteral("UPDATE ") + table);
    return st;
}

} // namespace

BatchUpdate::BatchUpdate(Database &db) : m_db(db)
{
    // One name serves every batch: a savepoint named again hides the earlier one until it is
    // released, so batches inside batches end in their order.
    if (m_db.inTransaction() && m_db.engine() != Engine::Odbc) {
        // If this fails, the error stays in m_status: add() then only counts rows and finish()
        // returns the error without sending.
        m_status = m_db.exec(QStringLiteral("SAVEPOINT ogris_batch"));
        m_savepointSet = m_status.ok();
    }
}

BatchUpdate::~BatchUpdate()
{
    if (m_savepointSet) {
        // A failed statement leaves the savepoint's writes undone first (PostgreSQL takes
        // no statement after a failure until then).
        if (!m_status.ok())
            m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ogris_batch"));
        // Rolling back to a savepoint leaves it in place, so it is released after a rollback too.
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT ogris_batch"));
    }
}

void BatchUpdate::add(const QString &table, const QStringList &keyColumns, const QVariantList &key, const QStringList &columns,
                      const QVariantList &values, const QVariantList &asRead)
{
    // Counted before the checks, so a refused row still makes changed() differ from rows().
    ++m_rows;
    if (!m_status.ok())
        return;
    const bool checked = !asRead.isEmpty();
    if (values.size() != columns.size() || key.size() != keyColumns.size() || (checked && asRead.size() != columns.size())) {
        m_status = Status::error(DriverError, QStringLiteral("%1: values do not match the columns").arg(table));
        return;
    }
    const TableDef *t = m_db.table(table);
    // The column lists must match in order too, because the group's values are bound by position.
    auto g = std::find_if(m_groups.begin(), m_groups.end(),
                          [&](const Group &x) { return x.table == t && x.checked == checked && x.columns == columns && x.keys == keyColumns; });
    if (g == m_groups.end()) {
        if (!t) {
            m_status = namingFault(table, Status::error(TableNotFound, table));
            return;
        }
        Group n;
        n.table = t;
        n.keys = keyColumns;
        n.columns = columns;
        n.checked = checked;
        for (const auto &[names, at] : {std::pair{&keyColumns, &n.keyAt}, std::pair{&columns, &n.at}}) {
            for (const QString &c : *names) {
                const int i = t->columnIndex(c);
                if (i < 0) {
                    m_status = namingFault(table, Status::error(DriverError, QStringLiteral("%1 has no column %2").arg(table, c)));
                    return;
                }
                at->push_back(i);
            }
        }
        // Appended only after every name has been found, so a group never holds incomplete
        // positions.
        m_groups.append(n);
        g = m_groups.end() - 1;
    }
    // This order, set values, key, values as read, is the order of the placeholders in
    // statementText().
    g->values += values;
    g->values += key;
    g->values += asRead;
    ++g->rows;
    const int perStatement = m_db.engine() == Engine::Odbc ? 1 : rowsPerStatement;
    if (g->rows >= perStatement)
        m_status = send(*g, g->rows);
}

Status BatchUpdate::finish()
{
    for (Group &g : m_groups) {
        // The rest in slices of a power of two: few statement texts, each prepared once.
        for (int slice = 256; m_status.ok() && g.rows > 0; slice /= 2)
            while (m_status.ok() && g.rows >= slice)
                m_status = send(g, slice);
    }
    return m_status;
}

void BatchUpdate::undo()
{
    for (Group &g : m_groups) {
        g.values.clear();
        g.rows = 0;
    }
    if (!m_savepointSet)
        return;
    // The savepoint survives this, so the batch can take rows again and be undone again.
    m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ogris_batch"));
    m_changed = 0;
    m_status = {};
}

QString BatchUpdate::statementText(const Group &g, int count) const
{
    const Dialect &d = m_db.dialect();
    const int n = int(g.at.size()), k = int(g.keyAt.size());
    QStringList sets, where;
    if (m_db.engine() == Engine::Odbc) {
        for (const QString &c : g.columns)
            sets << c + QStringLiteral(" = ?");
        for (const QString &c : g.keys)
            where << c + QStringLiteral(" = ?");
        if (g.checked)
            for (const QString &c : g.columns)
                where << d.unchanged(c);
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(g.table->qualifiedName(), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    }
    QStringList cells;
    for (int i = 0; i < n; ++i) {
        // The columns of v are numbered across the whole row: with two set columns and three keys,
        // the new values are column1 and column2, the keys column3 to column5, the values as read
        // column6 and column7.
        sets << QStringLiteral("%1 = v.column%2").arg(g.columns[i]).arg(i + 1);
        cells << d.boundValue(g.table->columns[g.at[size_t(i)]]);
    }
    for (int i = 0; i < k; ++i) {
        where << QStringLiteral("d.%1 = v.column%2").arg(g.keys[i]).arg(n + i + 1);
        cells << d.boundValue(g.table->columns[g.keyAt[size_t(i)]]);
    }
    if (g.checked) {
        // A plain = is never true for NULL, so a row read with a NULL in one of these columns
        // would not be found.
        for (int i = 0; i < n; ++i) {
            where << QStringLiteral("d.%1 IS NOT DISTINCT FROM v.column%2").arg(g.columns[i]).arg(n + k + i + 1);
            cells << d.boundValue(g.table->columns[g.at[size_t(i)]]);
        }
    }
    const QString row = QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("UPDATE %1 AS d SET %2 FROM (VALUES %3) AS v WHERE %4")
        .arg(g.table->qualifiedName(), sets.join(QStringLiteral(", ")), QStringList(count, row).join(QStringLiteral(", ")),
             where.join(QStringLiteral(" AND ")));
}

// Sends the first `count` rows of the group.
Status BatchUpdate::send(Group &g, int count)
{
    // Binds per row: two set columns and three keys make 5, or 7 when checked, as the set columns
    // then come twice.
    const qsizetype width = qsizetype(g.at.size() * (g.checked ? 2 : 1) + g.keyAt.size());
    auto text = g.texts.find(count);
    if (text == g.texts.end())
        text = g.texts.insert(count, statementText(g, count));
    int affected = 0;
    const Status st = m_db.execRepeated(*text, g.values.mid(0, width * count), &affected);
    // The rows stay in the group on failure; they leave it only once their statement has
    // succeeded.
    if (!st.ok())
        return st;
    m_changed += affected;
    g.values.remove(0, width * count);
    g.rows -= count;
    return {};
}

} // namespace ogris::db
