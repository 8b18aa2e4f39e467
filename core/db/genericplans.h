#pragma once

#include "db/database.h"

namespace ogris::db {

// While it lives, every statement the connection reads on PostgreSQL runs on one generic
// plan, made on its first execution and kept with the prepared statement. Meant for reads
// by key sent again and again (a list searched anew): the server otherwise plans such a
// join afresh on each of the first executions, and planning it costs more than running
// it. Not for reads whose best plan depends on the values (a name prefix, a unit of any
// size). Nothing on SQLite, whose prepared statements keep their plan. Not nested.
class GenericPlans {
public:
    explicit GenericPlans(Database &db);
    ~GenericPlans();
    GenericPlans(const GenericPlans &) = delete;
    GenericPlans &operator=(const GenericPlans &) = delete;

private:
    Database &m_db;
    bool m_set = false;
};

} // namespace ogris::db
