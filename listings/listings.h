#pragma once

namespace ogris::listings {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::listings
