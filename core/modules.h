#pragma once
// Registration of the entry procedures of core's modules.

namespace ogris::engine {
struct ListFormSpec;
}

namespace ogris {

// Registers every entry procedure built in core (replacing the frame's placeholders).
void registerCoreModules();

// Module declarations, for tests and for windows that open them.
const engine::ListFormSpec &abdSpec();
void registerAbd();
const engine::ListFormSpec &derslikSpec();
void registerDerslik();
void registerReferenceTables(); // units, provinces, districts, high schools, terms, operation codes
void registerEsdbol(); // departments and equivalence departments (esdbol.h)

} // namespace ogris
