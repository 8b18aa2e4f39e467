#pragma once
// The vertical medical transcript with a cover letter ("DİĞER TRANSKRİPTLER"): the dean's
// office letter of the purpose chosen (horizontal transfer to a named institution,
// scholarship, deregistration, graduation), then the student's grades listed down the
// page in blocks, two blocks to a page: every attempt year by year for the first three
// purposes, the latest attempt phase by phase with the general success grade for
// graduation. TIPTDOK prints it for a student still in the current tables, TIPTDOK1 for
// one in the graduate tables.

#include "context.h"
#include "medical_transcripts/lines.h"
#include "medical_transcripts/purposes.h"
#include "report/reportwindow.h"

namespace ogris::medical_transcripts {

// The lines of the listing of a purpose: by year with every attempt (purposes 1-3) or by
// phase with the latest attempt and the general success grade (graduation).
LineOptions verticalLineOptions(Purpose p);
LoadOptions verticalLoadOptions(Purpose p);

// The lines in the order they are printed: the preparatory courses first, then the
// listing in the order it was built.
QVector<TranscriptLine> verticalOrder(const QVector<TranscriptLine> &lines);
// The heading of a block from its first line: "2004 YILI DONEM 2", "2003 YILI HAZIRLIK ".
QString verticalHeading(const TranscriptLine &first);

// The letter's full text for a purpose: its sentence and the closing paragraph.
QString verticalLetterText(Purpose p, const LetterIdentity &id);

report::ReportDef tiptdokDef(bool graduates = false);

void TIPTDOK(Context &c);
void TIPTDOK1(Context &c);

} // namespace ogris::medical_transcripts
