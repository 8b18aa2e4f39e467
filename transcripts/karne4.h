#pragma once
// The report-card screen (KARNE4): one student's course rows with the marks as stored, the
// grade that counts and where it came from, and the student's stored GPA rows, loaded by
// number or from a class list of an equivalence department; from what was loaded the
// report-card printout "Karne Dökümü" (KARNEDOK) and the report-card workbook (TABLOKARNE).
//
// A load keeps the header it was loaded with (number, name, unit and department names):
// the printout and the workbook print that header over those lists and never what the
// entries of the window show at that moment. A refused load empties everything.

#include "context.h"
#include "db/decimal.h"
#include "grading/history.h"
#include "report/document.h"
#include "xlsx.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace ogris::transcripts {

// One course row of the list (DERSQ).
struct Karne4Course {
    int YIL = 0;
    int DONEM = 0;
    QString DER_KOD;      // 7 digits
    QString DER_ADI;      // name of the term course, "?" without the offer (30 characters)
    Decimal KREDI;        // credit of the term course, 0 without the offer
    QString ARA_SNV, SNV1, SNV2; // midterm, final and make-up marks in display form
    Decimal TNOT;         // relative-grade value of the row
    Decimal TD;           // single-course mark, when that result is the grade's source
    Decimal YAZ1, YAZ2, YAZ; // summer midterm, final and success mark, when that result is the source
    QString S144, BUT44;  // article-44 exam and make-up marks
    Decimal BAS_NOT;      // success mark of the source
    Decimal NOT4;         // 4-point grade of the source
    QString HARFNOT;      // letter of the source
    int STIL = 0;         // colour style of HARFNOT (1-4; 0 none)
    Decimal AO_NOT;       // KREDI × the source's 4-point grade
    QString YHARFNOT;     // the row's letter after the GPA rules
    int STYLE = 0;        // colour style of YHARFNOT
    QString KAYITDUR, ILK_DUR, SONDUR;
    grading::EffectiveGrade::Source source = grading::EffectiveGrade::Source::None;
};

// One stored GPA row (GANOQ), shown as stored.
struct Karne4Gpa {
    int AKTYIL = 0;
    int DONEM = 0;
    Decimal KRETOP, AOTOP, DGANO, AGANO, MGANO;
};

// One student of a class list (SINIFQ).
struct Karne4ClassEntry {
    int NUM = 0;
    QString OGR_NUM;
    QString AD_SOY; // 30 characters
};

// The term left out of a load ("?YD" with "?YL" and the term option).
struct Karne4Exclusion {
    bool on = false;
    int year = 0;
    int term = 1;
};

// What one load shows and what the printout and the workbook print.
struct Karne4Card {
    QString OGR_NUM;  // empty: nothing loaded
    QString AD_SOY, FAK_ADI, BOL_ADI;
    bool article44 = false; // registration type 8
    QVector<Karne4Course> courses;
    QVector<Karne4Gpa> gpas;

    bool loaded() const { return !OGR_NUM.isEmpty(); }
};

// The colour style of a letter grade: 1 blue (AA BA BB), 2 green (CB CC), 3 black (DC DD),
// 4 red (ED EE FF "+"); 0 selects no colour (a blank letter and any other text).
int letterStyle(const QString &letter);

// The course rows of a student, in the order of year and term: rows of enrolment status
// 'A' and of the excluded term left out, and the 8xx courses (a course number that, written
// without leading zeros, begins with 8) outside unit 15. A fixed number of queries.
db::Status DERSYUK(Context &c, const QString &ogrno, const Karne4Exclusion &ex, bool article44, QVector<Karne4Course> *out);
// The stored GPA rows of a student by year and term.
db::Status GANOLSTYUK(Context &c, const QString &ogrno, QVector<Karne4Gpa> *out);
// The registered students of a class in the departments whose equivalence code is
// `department` (unit 2 + department 2), by entry year and sequence; a user of a unit gets
// only a department of that unit. `entryYear` 0: every entry year.
db::Status SINIFYUK(Context &c, const QString &department, int sinif, int entryYear, QVector<Karne4ClassEntry> *out);

// The load of "KABUL" and of a class-list double click: the number (11 digits), the user's
// access to the student, the student's status (not D, S or A), then the lists. Answers the
// message of a refusal (empty when loaded); a refusal or a failed read leaves `card`
// empty. A failed read answers its status in *st (its message is already shown).
QString loadStudent(Context &c, const QString &typed, const Karne4Exclusion &ex, Karne4Card *card, db::Status *st = nullptr);
// The names shown for a typed number before a load: empty unless the number is valid and
// the user may see that student.
struct Karne4Names {
    QString AD_SOY, FAK_ADI, BOL_ADI;
};
Karne4Names namesFor(Context &c, const QString &typed);

// The term word of the printout and the workbook.
QString karne4TermWord(int donem);

// The printout "Karne Dökümü" of a card, two terms to a page.
report::Document KARNEDOK(Context &c, const Karne4Card &card);

// The workbook of a card: the worksheet as the printout, in the plain layout (columns A-N)
// or the article-44 layout (A-P), `today` on the page heads.
xlsx::Sheet TABLOKARNE(const Karne4Card &card, const QDate &today);
// The caption of the workbook: "<number> (<name>) KARNE DÖKÜMÜ".
QString karne4Caption(const Karne4Card &card);
// Writes the workbook of a card into the export folder under a free name made from the
// caption and asks the desktop to open it; a message says where it is when nothing opens
// it, and a failure says so. Answers the path written (empty on failure).
QString exportCard(Context &c, const Karne4Card &card);

void KARNE4(Context &c);

} // namespace ogris::transcripts
