#pragma once
// The English medical transcripts: of a student (INTTRANS), under the dean's office letter
// certifying the graduation, and of a graduate (MINTTRA), the "Transcript of Records" under
// an identity band with the annual academic standings, the cumulative average and the
// honours standing. Both print the phases two side by side with the English course names;
// a committee phase closes with its average before its courses, which do not count in it.

#include "context.h"
#include "medical_transcripts/lines.h"
#include "medical_transcripts/ttrans.h"
#include "report/reportwindow.h"

namespace ogris::medical_transcripts {

LineOptions englishLineOptions(bool graduates);
ColumnOptions englishColumnOptions(bool graduates);

// "(*) Standing : Honors Degree" for 75.00 <= cgpa < 85.00, "(*) Standing : High Honors
// Degree" for 85.00 <= cgpa <= 100.00, else blank.
QString standing(const Decimal &cgpa);

report::ReportDef inttransDef(bool graduates = false);

void INTTRANS(Context &c);
void MINTTRA(Context &c);

} // namespace ogris::medical_transcripts
