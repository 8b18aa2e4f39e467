#pragma once

namespace ogris::reference {

// Registers the entry procedures of the reference code tables and the classroom printout
// (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::reference
