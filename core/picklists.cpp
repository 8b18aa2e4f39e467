#include "picklists.h"

namespace ogris {

// The lists are built by the lookups module; until it is in place they stay empty.
void kulbolumqdoldur(Context &, int) {}
void birimagac(Context &) {}
void notkodqdoldur(Context &) {}

} // namespace ogris
