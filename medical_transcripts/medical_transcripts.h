#pragma once

namespace ogris::medical_transcripts {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

} // namespace ogris::medical_transcripts
