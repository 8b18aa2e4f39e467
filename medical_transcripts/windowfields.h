#pragma once
// What the selection windows of the medical transcripts share: the student number and the
// working year kept in the shared working values, the signatory option, the opening on
// every page of the first form, and the check of the number typed.

#include "report/reportwindow.h"

namespace ogris::medical_transcripts {

// SCR:OGRNO "Öğrenci Numarası": starts on the shared student number and keeps what is typed.
report::Field studentNumberField();
// SCR:AKTYIL "Aktif Yıl": starts on the working year and keeps what is typed.
report::Field workingYearField();
// SCR:YETKILI: "1:Dekan" or "2: Fakülte Sekreteri", the dean first.
report::Field signatoryField(const QString &label);
// The opening of every transcript window: every page, the first form.
void openOnEveryPage(Context &c);
// The number typed in SCR:OGRNO: its message, the cursor on it; empty when good.
QString studentNumberCheck(Context &c, const report::Values &v, QString *focus);

} // namespace ogris::medical_transcripts
