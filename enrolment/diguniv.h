#pragma once
// Courses a student took at other universities (ogr.DIGUNIVDERS1): the list diguniv of one
// student's rows, the form DIGUNIVISLEM and its update routine YANUPD, on the list engine.
// The course code is free text of up to ten characters; marks and letters are kept as typed.

#include "context.h"
#include "engine/listform.h"

namespace ogris::enrolment {

const engine::ListFormSpec &digunivSpec();
// The key text of a deleted row: year, term, "-", student number, "-", the ten-character code.
QString digunivDeletionText(const db::Record &row);
void diguniv(Context &c);

} // namespace ogris::enrolment
