#pragma once
// The fee windows and reports: fee amounts (KATKI), bank fee lists (KATKILST, KAYPLST),
// the collection import (harcakt), payments (YKATGIR, KAYPARA), the fee list (HARCLST)
// and the bank identity lists (KIMGON1, KIMGON).

#include "engine/listform.h"

namespace ogris::students {

// The list and form of the fee amounts.
const engine::ListFormSpec &katkiSpec();

// Registers every fee procedure.
void registerFees();

} // namespace ogris::students
