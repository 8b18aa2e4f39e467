#pragma once
// The medical graduation transcript ("MEZUNİYET TRANSKRİPTİ"): a letter of the dean's
// office certifying the graduation, followed by the student's phases dealt two side by
// side into blocks, each block on a page of its own. TTRANS prints it for a student still
// in the current tables, MTTRANS for a graduate from the graduates' tables; the lines are
// those of lines.h.

#include "context.h"
#include "medical_transcripts/lines.h"
#include "report/reportwindow.h"

#include <QVector>

namespace ogris::medical_transcripts {

// Lines a column prints on one page; a longer column goes on over the next page under its
// heading again.
constexpr int linesPerPage = 35;

// A block: two phase columns printed side by side.
struct Block {
    QVector<TranscriptLine> left, right;
};
// Deals the lines (in phase order) into blocks of two phases; a last block of one phase
// has an empty right column.
QVector<Block> SUTUNDAGIT(const QVector<TranscriptLine> &lines);

// The heading of a column from its first line: "2005 YILI DÖNEM 1", "2004 YILI HAZIRLIK".
QString columnHeading(const TranscriptLine &first);
// Whether a column ends with the clinical-clerkship texts: its last line is of phase 3
// and of 2004 or later.
bool takesClinicalText(const QVector<TranscriptLine> &column);
// The clinical-clerkship texts: the left column's and the right column's version.
QString clinicalText(bool right);

// The certifying sentence of the letter.
QString certifyingSentence(const QDate &graduated, const QString &dipno, const QString &first, const QString &last);

// The report of a student (current tables) or a graduate.
report::ReportDef ttransDef(bool graduates = false);

void TTRANS(Context &c);
void MTTRANS(Context &c);

} // namespace ogris::medical_transcripts
