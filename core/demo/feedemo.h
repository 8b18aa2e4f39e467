#pragma once
// The fee demo: students who meet every case of the fee rule in the working year, the
// payments of newly registered students.

#include "db/database.h"

namespace ogris::demo {

db::Status writeFeeDemo(db::Database &db);

} // namespace ogris::demo
