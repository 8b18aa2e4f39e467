#pragma once
// The semester report card (KARNE): one registered student by number, or every registered
// student of a department (optionally of one class), the courses of one term, of one year
// or of every term, term by term with each term's totals and 100-point average.

#include "grading/history.h"
#include "report/reportwindow.h"

namespace ogris::transcripts {

// One printed course line.
struct KarneLine {
    QString DERSKOD, DERSAD, FLG, CHAARANOT, CHAYARIYIL, CHAYILSONU, KREDI, BASNOT, AGRNOT, SONUC;
};

// One printed term with its totals: the weighted grades are summed exactly and only what
// is shown is rounded.
struct KarneTerm {
    int AKTYIL = 0;
    int DONEM = 0;
    QString DONEMText; // "GÜZ", "BAHAR", "YAZ"
    bool newPage = false; // the third, fifth, ... term of a student begins a new page
    QVector<KarneLine> lines;
    Decimal KREDITOP;
    Decimal BASTOP;
    Decimal AGRTOP;
    Decimal ORT;
};

// The terms of a history for the working year and term: 0/0 every term, year/term one
// term, year/0 the terms of one year, 0/term nothing.
QVector<KarneTerm> reportCard(const grading::StudentHistory &h, int year, int term);

// The rows a history must hold for the mode.
grading::HistoryRange reportCardRange(int year, int term);

QString karneCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef karneDef();
void KARNE(Context &c);

} // namespace ogris::transcripts
