#pragma once
// The comparison of make-up, single-course and summer-school marks: for one student or one
// department, each course row from 2005 on that carries such a mark, side by side with its
// rows of the three result tables (ogr.butnot, ogr.teknot, ogr.YAZ), then the result rows
// whose course row carries no such mark; and the deletion of a chosen kind of mark from a
// course row together with its result row, in one transaction.

#include "context.h"
#include "grading/gradetypes.h"
#include "grading/recompute.h"

#include <QString>
#include <QVector>

namespace ogris::grading {

// A line of the comparison list.
struct ComparisonLine {
    // Flags by position: 1 course row ("d" or "-"), 2 summer school, 3 make-up, 4 single
    // course; each of 2-4 "y"/"b"/"t" (both have the mark), "+" (only the course row), "-"
    // (neither), "x" (only the result table).
    QString ST = QStringLiteral("d   ");
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    int AKTYIL = 0, DONEM = 0;
    int DBIRKOD = 0, DBOLKOD = 0, DKOD = 0;
    QString CHAARANOT, CHAYARIYIL, CHAYILSONU; // screen codes
    Decimal TD;                                 // single-course mark of ogr.teknot
    QString YAZ1, YAZ2, YZBSNOT;                // ogr.YAZ midterm, final, success mark
    Decimal NUMBASNOT, BBASNOT, TBASNOT;
    Decimal TNOT, NOT4, BNOT4, TKNOT4, YNOT4;
    QString HARFNOT, BHARF, THARF, YHARF;
    QString SONUC; // the row's YHARFNOT
    Decimal DG, AG, MG;
    QString BILGI;
    int FLG = 0;
    QString DERSKOD;

    StudentNumber student() const { return {KAYYIL, BIRKOD, BOLKOD, SIRNUM}; }
    GradeKey key() const { return {student(), AKTYIL, DONEM, CourseCode{DBIRKOD, DBOLKOD, DKOD}}; }
    QChar flag(int position) const { return ST.size() >= position ? ST.at(position - 1) : QLatin1Char(' '); }
    bool operator==(const ComparisonLine &) const = default;
};

struct ComparisonRequest {
    int mode = 2;          // 1 every student (lists nothing), 2 one student, 3 one department
    QString ogrno;         // mode 2
    int BIRKOD = 0;        // mode 3
    int BOLKOD = 0;
    bool onlyTerm = false; // ?IAY: only the year and term below
    int year = 0;
    int term = 0;
};

// The checks of "LİSTELE"; `bilgi` gets the department name (mode 3).
QString checkComparison(Context &c, const ComparisonRequest &r, QString *bilgi);

struct ComparisonList {
    QVector<ComparisonLine> lines;
    QString queryText; // the first pass's query as shown to "Q" (?SQPP)
    db::Status status;
};
// BUTTEKLST: the list of a request that passed its checks.
ComparisonList comparisonList(Context &c, const ComparisonRequest &r, const RunProgress &progress = {});

// The sorts of the list: 1 student, 2 course then term, 3 term then course, 4 success mark,
// 5 final letter.
void sortComparison(QVector<ComparisonLine> &lines, int sort);

struct MarkDeletion {
    bool makeUp = false; // ?BUTSEC
    bool single = false; // ?TEKSEC
    bool summer = false; // ?YAZSEC
};
struct DeletionResult {
    bool changed = false; // the rows were written
    bool removed = false; // the line leaves the list
    ComparisonLine line;  // otherwise the line as the rows now stand
};
// buteksil: the checks, the question (default "Hayır"), then the course row and the chosen
// result rows in one transaction.
DeletionResult deleteMarks(Context &c, const ComparisonLine &line, const MarkDeletion &what);

} // namespace ogris::grading
