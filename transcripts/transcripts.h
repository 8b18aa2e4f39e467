#pragma once

namespace ogris::transcripts {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::transcripts
