#pragma once
// The discipline penalties (ogr.DISIPLIN1): the list DISIPLIN of one department's
// penalties (empty until "ARA"), the form disiplin and its update routine DISPUPD on the
// list / form engine. "BELGE DÖK" opens the discipline certificate DISBELGE, which asks
// for the student itself.

#include "context.h"

#include <QStringList>

namespace ogris::engine {
struct ListFormSpec;
}

namespace ogris::students {

// The penalty texts the form offers, in their order.
QStringList penaltyTexts();

const engine::ListFormSpec &disiplinSpec();
void registerDisiplin();

} // namespace ogris::students
