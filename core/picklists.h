#pragma once
// Pick lists prepared at the end of the login.

#include "context.h"

namespace ogris {

// Departments of the user's unit (BOLUMQ).
void kulbolumqdoldur(Context &c, int mode);
// Tree of units and departments (BOLQUE).
void birimagac(Context &c);
// Valid grade entries (NOTKODQ).
void notkodqdoldur(Context &c);

} // namespace ogris
