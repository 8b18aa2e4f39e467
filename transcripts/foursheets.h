#pragma once
// The further four-point grade sheets, in Turkish or English:
//  - ITRANS2YDIKEY: an enrolled student's sheet with its sheet type (the main, main-major or
//    minor course rows), reached and headed through the student's equivalence department,
//    the lock code of the equivalence unit (students of registration type 8 take every
//    registered term and leave out rows without a final letter), article-44 grades, the
//    100-point equivalent of the average and an honours line only for eligible students;
//  - IBNC2: a graduate's or leaver's sheet from the graduate tables, every course row
//    whatever its term, conditional passes printed "CC" and counted at their own value,
//    headed by the equivalence department from its start date on;
//  - IBNC3: the same sheet in one column on portrait paper, semesters down the page in
//    page groups that each begin with the identity lines.
// The pure parts (article-44 pass, header departments, semester ordinals and page groups)
// are plain functions; the windows are report declarations.

#include "report/reportwindow.h"
#include "transcripts/fourpoint.h"

#include <QDate>
#include <QVector>

namespace ogris::transcripts {

inline constexpr const char16_t *sheetNumberMessage = u"Lütfen öğrenci numarasını 11 hane olacak şekilde girin...";
inline constexpr const char16_t *unreachableStudent = u" Bu öğrenciye erişemezsiniz.";
inline constexpr const char16_t *missingDepartmentMessage = u"bÖlüm bilgisine ulaşılmadı....";

// The number check and the access through the equivalence department shared by the three
// sheets: the message to show, empty when the sheet may be built.
QString fourSheetCheck(Context &c, const report::Values &v, QString *focus);

// The article-44 pass: an entry whose latest attempt has an article-44 result takes its
// 4-point value and its letter. `h` read with HistoryOptions::article44.
void applyArticle44(QVector<FourPointEntry> *list, const grading::StudentHistory &h);

// A graduate's conditional passes "DD" and "DC" are printed "CC"; their value stays.
void printConditionalPassesAsCC(QVector<FourPointEntry> *list);

// The header department of the horizontal graduate sheet: the equivalence department when
// the graduation date is on or after the equivalence start date (both set), else the own.
QString horizontalGraduateDepartment(const QString &own, const QString &equivalence, const QDate &start, const QDate &graduation);
// The header department of the vertical graduate sheet: the own department when it is its
// own equivalence department or when the graduation date lies before the start date (a
// missing date counting as the earliest), else the equivalence department.
QString verticalGraduateDepartment(const QString &own, const QString &equivalence, const QDate &start, const QDate &graduation);

// One course the vertical sheet prints (TUMQ): the entry, its cells and the ordinal of its
// semester.
struct VerticalEntry {
    FourPointEntry entry;
    FourPointCell cell;
    int SOMESTR = 0;
};
// The printed entries of a marked list in the order of term label and course code, with
// their semester ordinals: consecutive over the term labels, the first 1, or 0 when it is
// a preparatory label.
QVector<VerticalEntry> verticalEntries(const QVector<FourPointEntry> &list, const QHash<quint32, QString> &electiveNames);

// One semester of the vertical sheet (DERSSAYQ).
struct SemesterCount {
    QString YY;     // term label
    int DRSADT = 0; // courses printed
    int SOME = 0;   // ordinal
    QString SAYFA;  // always blank
};
QVector<SemesterCount> semesterCounts(const QVector<VerticalEntry> &entries);

// The ordinals printed together after one identity band.
struct PageGroup {
    int first = 0, last = 0;
    bool operator==(const PageGroup &) const = default;
};
// The page groups: at most four counted semesters in the first group (a leading
// preparatory semester is not counted), five in later ones, and no further semester once a
// group holds more than 40 course lines.
QVector<PageGroup> pageGroups(const QVector<SemesterCount> &counts);

report::ReportDef itrans2ydikeyDef();
report::ReportDef ibnc2Def();
report::ReportDef ibnc3Def();
void ITRANS2YDIKEY(Context &c);
void IBNC2(Context &c);
void IBNC3(Context &c);

} // namespace ogris::transcripts
