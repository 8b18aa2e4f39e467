#pragma once

#include "engine/listform.h"

namespace ogris::medical {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

// The list/form declarations of the maintenance windows.
const engine::ListFormSpec &chanotSpec();   // CHANOT: letter-grade ranges
const engine::ListFormSpec &komiteSpec();   // KOMITE: committees

} // namespace ogris::medical
