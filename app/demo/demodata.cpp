/*
 * Builds the demo or the benchmark database through createDatabase(), depending on the size, and
 * hands the first account's password to a caller who asked for it.
 */
#include "demodata.h"

#include "newdatabase.h"

namespace ogris::demo {

db::Status createDemoDatabase(db::Database &db, Size size, QString *operatorPassword, int scale)
{
    QList<Account> accounts;
    const db::Status st = createDatabase(db, size == Size::Small ? Contents::Demo : Contents::Benchmark, &accounts, {}, scale);
    if (st.ok() && operatorPassword && !accounts.isEmpty())
        *operatorPassword = accounts.first().password;
    return st;
}

} // namespace ogris::demo
