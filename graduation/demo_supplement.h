#pragma once
// Demo rows of the diploma supplement: the published unit rows (ogr.V_FAKULTE1, a plain
// table in a database the program creates) of every demo unit with its English name and
// web address, English texts for the departments that have none, and a few graduates with
// minor-programme courses, a foreign exchange course or a vertical transfer.

#include "db/database.h"

namespace ogris::graduation {

// Adds the rows once (nothing when ogr.V_FAKULTE1 already holds rows). Call it after the
// demo graduates and their diploma rows are written.
db::Status addDemoSupplement(db::Database &db);

} // namespace ogris::graduation
