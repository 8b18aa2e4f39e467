#pragma once
// The module declarations of the reference code tables, for tests and for windows that
// open them (reference.h registers their entry procedures).

#include "engine/listform.h"

namespace ogris::reference {

const engine::ListFormSpec &abdSpec();
void registerAbd();
const engine::ListFormSpec &derslikSpec();
void registerDerslik();
void registerReferenceTables(); // units, provinces, districts, high schools, terms, operation codes
void registerEsdbol(); // departments and equivalence departments (esdbol.h)

} // namespace ogris::reference
