#pragma once

namespace ogris::graduation {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::graduation
