#pragma once
// The blacklist (ogr.KARALISTE1): persons who must not be registered. The list KARALST,
// its form karalst and the update routine KARAUPD on the list / form engine, and the
// look-up by name that the registration operations make before a registration.

#include "context.h"

namespace ogris::engine {
struct ListFormSpec;
}

namespace ogris::students {

const engine::ListFormSpec &karalstSpec();
void registerKaraliste();

// How many blacklist rows carry exactly this surname and first name (texts compared
// without trailing blanks). A failed read answers the failure in *status.
int karaListeSayisi(Context &c, const QString &ogrsoy, const QString &ogradi, db::Status *status = nullptr);

} // namespace ogris::students
