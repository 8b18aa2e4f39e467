#pragma once

namespace ogris::enrolment {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::enrolment
