#pragma once

namespace ogris::certificates {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::certificates
