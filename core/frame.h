#pragma once
// The application frame.

#include "context.h"

namespace ogris {

// Shows the frame and runs until it closes.
void ANAMENU(Context &c);

} // namespace ogris
