#pragma once
// The "Bölüm Kodu" drop list of the course windows: the departments that head their
// equivalence group (a department whose own code, unit and department two digits each,
// equals its equivalence code ESDBLKD), so that a search covers the whole group.

#include "context.h"

namespace ogris::catalogue {

// Empties BOLSECQ and fills it with the group heads in equivalence-code order, each
// "ESDBLKD name" (the name cut to 40). A user with a unit gets only the groups whose
// code begins with that unit. Answers the text the drop list starts with: the one built
// from the last department read that the unit did not leave out, head or not (blank
// when there is none).
QString fillGroupHeads(Context &c);

// Unit (characters 1-2) and department (3-4) of a drop-list text, as numbers.
int unitOf(const QString &bolum);
int departmentOf(const QString &bolum);

} // namespace ogris::catalogue
