#pragma once
// The module declarations of the reference code tables, for tests and for windows that
// open them (reference.h registers their entry procedures).

namespace ogris::engine {
struct ListFormSpec;
}

namespace ogris {

const engine::ListFormSpec &abdSpec();
void registerAbd();
const engine::ListFormSpec &derslikSpec();
void registerDerslik();
void registerReferenceTables(); // units, provinces, districts, high schools, terms, operation codes
void registerEsdbol(); // departments and equivalence departments (esdbol.h)

} // namespace ogris
