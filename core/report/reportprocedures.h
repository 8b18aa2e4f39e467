#pragma once
// Registers the entry procedures of the report engine's own printouts (DERSLIKDOKUM).

namespace ogris {

void registerReportProcedures();

} // namespace ogris
