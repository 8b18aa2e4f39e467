#pragma once
// The summer-school windows: the grade calculation from a summer's web results (YAZOKULU)
// and the entry of a summer grade taken at another university (yzkdis). The work is done by
// grading/yazokulu.h and the modules beside it.

#include "context.h"

namespace ogris::grading {

// Returns when its window closes.
void YAZOKULU(Context &c);
void yzkdis(Context &c);

} // namespace ogris::grading
