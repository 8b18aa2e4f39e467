#pragma once

namespace ogris {

// Registers the entry procedures of the frame and of every subsystem, as the program does
// at start-up (each replaces the frame's placeholder of its name).
void registerAllModules();

} // namespace ogris
