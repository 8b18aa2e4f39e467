#pragma once
// The identity list KIMLIKIZLE (procedure KIMLIKANA) and the identity form KIMLIKEKRAN
// (procedure KIMLIK). Thin windows over kimlik.h.

#include "students/kimlik.h"

namespace ogris::students {

// The identity list: empty until a search fills it.
void KIMLIKANA(Context &c);

// The identity form on a student's identity row and graduate-school row (both empty for
// an add). Answers the outcome of the save (Failed when the form was closed unsaved).
IdentitySaveResult KIMLIK(Context &c, engine::Mode mode, const db::Record &student, const db::Record &graduateSchool);

// The same form on a row of either identity book (MEZKIMEKRAN on the graduates' book).
IdentitySaveResult identityForm(Context &c, IdentityBook book, engine::Mode mode, const db::Record &row, const db::Record &graduateSchool);

} // namespace ogris::students
