#pragma once

namespace ogris::catalogue {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::catalogue
