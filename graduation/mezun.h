#pragma once
// Graduates' contact details (ogr.MEZUNLAR): the list MEZUN of one department's rows whose
// graduate has an identity row, and the form MEZUNISLEM. No audit columns, no deletion log.

#include "context.h"
#include "engine/listform.h"

namespace ogris::graduation {

const engine::ListFormSpec &mezunSpec();

// The query of "ARA" for the department entry "BBKK ...": the contact rows whose number
// has the unit and department in characters 5-8 and whose graduate has an identity row,
// by number, with the graduate's names.
engine::SearchQuery contactRowsOf(int birkod, int bolkod);

} // namespace ogris::graduation
