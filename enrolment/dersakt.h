#pragma once
// The transfer window AKTAREKRAN of the web course choices (procedure DERSAKT, opened from
// the viewer WEBDERS): the unit, the placement kind, the row in hand and the run of
// grading/webtransfer.h.

#include "context.h"

#include <QStringList>

namespace ogris::enrolment {

// The units the user may transfer: every unit for users of unit 0, else the user's own;
// each "05 name" (the name cut to 40 characters). Kept in the window, not in BOLSECQ.
QStringList transferUnits(Context &c);
// "KABUL" without a unit chosen.
inline QString noUnitText() { return QStringLiteral("Lütfen Birim Kodunu Seçiniz..."); }

void DERSAKT(Context &c);

} // namespace ogris::enrolment
