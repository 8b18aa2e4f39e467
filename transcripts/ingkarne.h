#pragma once
// The English semester report card (INGKARNE): the semester report card with English
// names and wording, its terms one after another without forced page breaks.

#include "transcripts/karne.h"

namespace ogris::transcripts {

// The card's terms in English: term names, course names of the term offers, whole-word
// results and pass/fail words; no term begins a page of its own.
QVector<KarneTerm> englishReportCard(const grading::StudentHistory &h, int year, int term);

report::ReportDef ingkarneDef();
void INGKARNE(Context &c);

} // namespace ogris::transcripts
