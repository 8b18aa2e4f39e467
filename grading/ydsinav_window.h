#pragma once
// Foreign-language exam results (YDSINAVGIR): the selection window ARAMA and the four list
// windows in which the results are typed row after row. The checks, lists and writes are
// those of grading/ydsinav.h.

#include "context.h"
#include "grading/ydsinav.h"

namespace ogris::grading {

// The list window of one exam kind on the selection; returns when it closes.
void languageList(Context &c, const grading::LanguageSelection &s);
void YDSINAVGIR(Context &c);

} // namespace ogris::grading
