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

// The wording and placing of a report card's pages: the Turkish card and the English one
// print the same bands with other texts.
struct ReportCardLook {
    // A text placed in a band: position, box width, size in points (bold).
    struct Label {
        double x = 0, y = 0;
        QString text;
        double width = 0;
        double points = 8;
    };
    // Page header: the titles above the emblem, the title below it, the band's height and
    // the identity lines (unit, department, number, name) from `identityTop`, `identityStep`
    // apart, their labels `labelWidth` wide.
    double headerHeight = 0;
    QVector<Label> aboveEmblem;
    Label title;
    double identityTop = 0, identityStep = 0, labelWidth = 0;
    QStringList identityLabels; // four
    // The column headings of a term (centred, except the first), the label of its totals.
    QVector<Label> headings;
    Label totals;
    // Page footer: its height, the legend lines and the page word with its line.
    double footerHeight = 0;
    QVector<Label> legend;
    QString pageWord;
    double pageY = 0;
    // The names of the key's unit and department in English.
    bool englishNames = false;
    // The card's terms of a history.
    QVector<KarneTerm> (*card)(const grading::StudentHistory &h, int year, int term) = nullptr;
};

// Builds the report cards of the window's selection with `look`.
db::Status buildReportCards(report::ReportRun &run, const ReportCardLook &look);

QString karneCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef karneDef();
void KARNE(Context &c);

} // namespace ogris::transcripts
