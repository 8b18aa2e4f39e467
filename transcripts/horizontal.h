#pragma once
// The horizontal 100-point sheets: each year of study with its autumn courses in a left
// column and its spring courses in a right column, each column with its credit total and
// average, then the general average. One layout serves the graduates' Turkish sheet and
// the English academic record sheets of students and graduates; a column longer than a
// page goes on under the year's heading on the next page and every course counts.

#include "report/reportwindow.h"
#include "transcripts/courselist.h"

#include <QDate>
#include <QImage>

#include <algorithm>
#include <memory>

namespace ogris::transcripts {

enum class HorizontalSheet {
    GraduateTurkish, // "Öğrenci Not Çizelgesi" of a graduate
    StudentEnglish,  // "Academic Record Sheet"
    GraduateEnglish, // "Transcript of Records": category and ECTS in place of the result
};

struct PairCell {
    QString DERSKOD, DERSAD, DERSKRE, NUMBASNOT, SONUC;
    QString DERSTIPI, ECTS; // the graduates' English sheet
    quint32 course = 0;     // packed code
};

struct PairColumn {
    QString YYAZ; // "1.YARIYIL" / "1.SEMESTER"; blank in the preparatory year
    QVector<PairCell> cells;
    Decimal KRETOP, sum, YYORT;
};

struct CoursePair {
    int year = 0;      // 0 the preparatory year, 1-9
    QString DONBUL;    // "HAZIRLIK" / "PREPARATION", "2.YIL" / "2.YEAR"
    bool newPage = false; // years 3, 5 and 8 begin on a new page
    PairColumn left, right;
    int rowCount() const { return int(std::max(left.cells.size(), right.cells.size())); }
};

struct PairedTranscript {
    QVector<CoursePair> pairs;  // years with courses only
    int failed = 0;             // printed courses neither passed nor exempt, whatever their flag
    Decimal GENKRETOP, sum, GENYYORT;
};

// Lays out a marked course list. Marked entries and preparatory entries neither passed nor
// exempt are left out; the elective names replace course names where given.
PairedTranscript layOutPairs(const QVector<CourseEntry> &list, HorizontalSheet sheet,
                             const QHash<quint32, QString> &electiveNames = {});

// "(*) Standing : Honour" / "(*) Standing : High Honour" (students) or "Honors Degree" /
// "High Honors Degree" (graduates) for a student of a level other than 'Y' and 'D'
// without a failed course; a blank otherwise.
QString standingLine(const Decimal &average, int failed, const QString &level, bool graduates);
// The Turkish honours line of a graduate: blank for master's and doctoral levels.
QString graduateHonoursLine(const Decimal &average, const QString &level);

// The identity box of the horizontal sheets.
struct HorizontalIdentity {
    QString OGRNO, AD, SOYAD, BIRADI, BOLADI, BABAADI, DOGYERAD, DOGYIL, YABDIL;
    QDate KAYTAR, KSTAR, MEZTAR;
};
// Identity of a student or graduate row; the language word in English or Turkish.
HorizontalIdentity horizontalIdentity(const db::Record &s, const QString &unitName, const QString &deptName, bool english);

// Sets up the page header and footer of the sheet on the run (`current` is the identity
// of the pages that follow).
void setUpHorizontal(report::ReportRun &run, HorizontalSheet sheet, std::shared_ptr<HorizontalIdentity> current);
// Prints the years of one student, the closing lines and ends the page. `internship` is
// printed by the Turkish sheet only.
void printPairs(report::ReportRun &run, HorizontalSheet sheet, const PairedTranscript &t, const QString &internship,
                const QString &honours);

// The sheets of many students in one run (a department's): what every student's pages
// repeat (course codes, credit and mark texts, the years' headings, the course line and the
// totals) is made once for the run and only the values change. Sets the run's page header
// and footer up as setUpHorizontal does.
class HorizontalRun {
public:
    HorizontalRun(report::ReportRun &run, HorizontalSheet sheet);
    ~HorizontalRun();
    HorizontalRun(const HorizontalRun &) = delete;
    HorizontalRun &operator=(const HorizontalRun &) = delete;

    // The identity of the pages that follow.
    void setIdentity(const HorizontalIdentity &id);
    // layOutPairs and printPairs of one student.
    PairedTranscript layOut(const QVector<CourseEntry> &list, const QHash<quint32, QString> &electiveNames = {});
    void print(const PairedTranscript &t, const QString &internship, const QString &honours);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ogris::transcripts
