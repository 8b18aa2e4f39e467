#pragma once
// Diploma records of the demo university: of the demo graduates (status 'M'), in number
// order, one in three has no record yet (ready to be numbered), one in three a numbered
// record not yet printed (ready to be printed) and one in three a record marked printed.

#include "db/database.h"

namespace ogris::graduation {

// Adds the records once (nothing when ogr.DIPLOMA1 already holds rows). Call it after the
// demo graduates are written.
db::Status addDemoDiplomas(db::Database &db);

} // namespace ogris::graduation
