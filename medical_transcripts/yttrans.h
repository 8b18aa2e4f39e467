#pragma once
// The medical transcript for horizontal transfer, scholarship or deregistration: the dean's
// office letter of the purpose, then every attempt at every committee and course year by
// year, two columns side by side, with one success grade per year and no general one.

#include "context.h"
#include "medical_transcripts/lines.h"
#include "medical_transcripts/purposes.h"
#include "medical_transcripts/ttrans.h"
#include "report/reportwindow.h"

namespace ogris::medical_transcripts {

LineOptions yttransLineOptions();
ColumnOptions yttransColumnOptions();
// The letter of a purpose (1-3); the unit row gives its number and signatory.
Letter yttransLetter(Purpose p, const LetterIdentity &id, const QString &kurum, const QString &il);

report::ReportDef yttransDef();
void YTTRANS(Context &c);

} // namespace ogris::medical_transcripts
