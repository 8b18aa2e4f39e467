#pragma once
// The medical graduation transcript ("MEZUNİYET TRANSKRİPTİ"): a letter of the dean's
// office certifying the graduation, followed by the student's phases dealt two side by
// side into blocks, each block on a page of its own. TTRANS prints it for a student still
// in the current tables, MTTRANS for a graduate from the graduates' tables; the lines are
// those of lines.h.

#include "context.h"
#include "medical_transcripts/lines.h"
#include "report/reportwindow.h"

#include <QPair>
#include <QVector>
#include <functional>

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

// How a two-column document deals its lines and prints its blocks; the defaults are the
// graduation transcript's.
struct ColumnOptions {
    // The order the lines are dealt in: phase then creation, phase then year (lines of one
    // phase and year keep their creation order), or year then creation.
    enum class Order { PhaseThenCreation, PhaseThenYear, YearThenCreation };
    Order order = Order::PhaseThenCreation;
    // A column is a run of one phase, or of one year and one phase.
    bool byYearAndPhase = false;
    // Lines of phase 0 before any other phase (the zero average of a student without
    // committees) go to no column.
    bool dropLeadingPhaseZero = false;
    // Lines of year 0 go to no column.
    bool dropYearZero = false;
    QString nameTitle = QStringLiteral("DERS KODU ADI");
    QString gradeTitle = QStringLiteral("ALDIĞI NOT");
    std::function<QString(const TranscriptLine &)> heading; // empty: columnHeading
    // Whether the left and the right half of a row are bold; empty: each half on its own
    // phase or general success grade.
    std::function<QPair<bool, bool>(const TranscriptLine *, const TranscriptLine *)> bold;
    // The line as its row shows it (result words, a grade blanked); empty: as built.
    std::function<TranscriptLine(const TranscriptLine &)> shown;
    // Whether a column ends with the clinical texts; empty: none.
    std::function<bool(const QVector<TranscriptLine> &)> clinical = takesClinicalText;
    bool wordsColumn = true;
    // The characters of the grade and result cells; a grade of 0 characters is a number
    // (its box holds "100.00"), a grade column that also shows words declares them.
    int gradeChars = 0, resultChars = 5;
    // After the rows of a block: prints what closes it and answers true when the page
    // is not to end there.
    std::function<bool(report::Builder &, const Block &)> closing;
};
QVector<Block> SUTUNDAGIT(const QVector<TranscriptLine> &lines, const ColumnOptions &o);
// Prints a block: the heading row, the rows side by side (a column longer than a page
// goes on over the next page under the heading row again), one blank row after the longer
// column, the clinical texts and the end of the page.
void SUTUNBAS(report::Builder &out, const Block &blk, const ColumnOptions &o = {});

// The dean's office letter over the two columns. The transfer letter names its addressee
// under the subject, the others "İLGİLİ MAKAMA"; the sentence goes into the named field.
struct Letter {
    struct Line {
        QString name, text;
        bool centred = false;
        int chars = 0; // the characters a typed line holds (0: a fixed text)
    };
    QString SAYI, DEKMUD, UNVAN;
    QString subject = QStringLiteral("Konu :");
    QVector<Line> addressee;
    QString textName = QStringLiteral("RPT:TEXT");
    QString TEXT;
    QString closing = QStringLiteral("          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur.");
};
report::Band letterHeading(const Settings &s, const Letter &v, bool graduates = false);

// The page footer's labels: Turkish, or English ("Date :", "Approval :", ...).
struct FooterLabels {
    QString page = QStringLiteral("Sayfa"), preparedBy = QStringLiteral("Hazırlayan :"),
            approvedBy = QStringLiteral("Onaylayan : "), date = QStringLiteral("Tarih");
    static FooterLabels english();
};
// Sets up the landscape sheet of the two-column documents and its footer with today's
// date on every page.
void twoColumnSheet(report::ReportRun &run, const FooterLabels &labels = {});


// The certifying sentence of the letter.
QString certifyingSentence(const QDate &graduated, const QString &dipno, const QString &first, const QString &last);

// The report of a student (current tables) or a graduate.
report::ReportDef ttransDef(bool graduates = false);

void TTRANS(Context &c);
void MTTRANS(Context &c);

} // namespace ogris::medical_transcripts
