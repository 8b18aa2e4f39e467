#pragma once

namespace ogris::students {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::students
