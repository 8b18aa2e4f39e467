#pragma once
// Special-talent entrants: students admitted by the university's own talent examination
// are entered by hand into ogr.WEBKIM (number, identity number and name). The list
// OZELYET, filled by "LİSTELE", and its form on the list / form engine; no deletion.

#include "context.h"

namespace ogris::engine {
struct ListFormSpec;
}

namespace ogris::students {

const engine::ListFormSpec &ozelyetSpec();
void registerOzelyet();

} // namespace ogris::students
