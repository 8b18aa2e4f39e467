#pragma once

namespace ogris::medical {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::medical
