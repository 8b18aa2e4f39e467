#pragma once
// A query read to its end with its failure reported once through the shared lookups'
// reporting.

#include "context.h"
#include "lookups.h"

namespace ogris {

// Runs a query to its end, calling `take` for every row. A failure is reported once through
// the shared lookups' reporting (naming `table`) and answered.
template <typename Take>
db::Status readAll(Context &c, const QString &table, const QString &sql, const QVariantList &binds, Take take)
{
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok())
        take(cur);
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, table, sql, st);
        return st;
    }
    noteReadOk(c, table, sql);
    return {};
}

} // namespace ogris
