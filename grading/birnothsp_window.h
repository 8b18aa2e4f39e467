#pragma once
// The windows of the end-of-term relative grading run (grading/birnothsp.h does the work):
// the run password, the run window with its course, GPA and letter tabs, and the office's
// window of run passwords.

#include "context.h"

namespace ogris::grading {

// The run of the toolbar: mode 0 over the unit's courses, 1 a single course. Returns when
// its window closes.
void tnottum(Context &c, int mode);
// The office's run passwords: the list of units and terms, and a password set for one.
void TSIFREISL(Context &c);

} // namespace ogris::grading
