#pragma once
// Course-form handovers (ogr.DAFFORM1): the list DAFVER of one department's handovers of
// every year and term, the form dafverislem and its update routine DAFUPD, on the list engine.

#include "context.h"
#include "engine/listform.h"

namespace ogris::enrolment {

const engine::ListFormSpec &dafverSpec();
void DAFVER(Context &c);

} // namespace ogris::enrolment
