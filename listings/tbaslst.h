#pragma once
// The medical faculty's honour lists TBASLST ("ONUR LİSTESİ", "YÜKSEK ONUR LİSTESİ"): the
// students of one department with a general average rebuilt from their committee grades
// (ogr.KOMNOT1) and course grades (ogr.KOMDNOT1), one average per phase.
//
// - A committee or course taken more than once counts once: the year of its first row,
//   the grade, letter and result of its latest row. Each grade is read by the scale of its
//   own row's year (medical/gradescale.h), so a 2007 committee retaken in 2008 has its
//   2008 grade read in points.
// - Committees are walked by phase, then year, then committee: every phase is opened and
//   closed once. A committee counts in its phase whatever its grade (an exempt one adds
//   nothing); a course counts only when its medical course row (ogr.TIPDERS1, of the year
//   of its phase's last committee, or its own year in phases without committees) marks it
//   graded and counted; a course without such a row is not counted.
// - Any counted result that begins with neither "G" nor "M" keeps the student off both lists.
// - The general average is the sum of the phase averages over the number of the last
//   phase; a student whose last phase is 6 is graded by phases 1-5 over 5.
//
// The whole department is read set-wise: the students, their committee rows, their course
// rows and the medical course flags, four queries whatever the number of students.

#include "db/decimal.h"
#include "grading/gradetypes.h"
#include "report/reportwindow.h"

#include <QHash>
#include <QVector>
#include <optional>
#include <vector>

namespace ogris::listings {

// One committee or course of a phase after merging its repeated rows. Of its grade and
// result texts only what the averages ask is kept (a department holds tens of thousands).
struct HonourRow {
    int AKTYIL = 0, DONEM = 0;
    int KOMNO = 0;                  // committees
    CourseCode ders;       // courses
    bool passes = false;            // the result begins with "G" or "M"
    bool gradeCounts = false;       // a course grade that adds to its phase: its first
                                    // character none of "G", blank, "0", "M", "D"
    std::optional<Decimal> tenths;  // the grade in tenths, read by its own row's year
};

// The flags of a medical course row.
struct CourseFlags {
    int DEGSEK = 0;     // 1 graded, 2 pass/fail
    int TRANSFLAG = 0;  // 1 no effect on the average
};
// ogr.TIPDERS1 in memory, by code, year and phase.
class CourseFlagTable {
public:
    void add(const CourseCode &c, int year, int phase, const CourseFlags &f) { m_rows.insert(key(c, year, phase), f); }
    const CourseFlags *find(const CourseCode &c, int year, int phase) const
    {
        const auto it = m_rows.constFind(key(c, year, phase));
        return it == m_rows.constEnd() ? nullptr : &*it;
    }

private:
    static quint64 key(const CourseCode &c, int year, int phase) { return (quint64(c.packed()) * 10000u + quint64(year)) * 10u + quint64(phase); }
    QHash<quint64, CourseFlags> m_rows;
};

// A student's merged rows.
struct HonourHistory {
    QVector<HonourRow> committees;
    QVector<HonourRow> courses;
};

struct HonourResult {
    QHash<int, Decimal> phaseAverages;
    int lastPhase = 0;        // the phase the general average divides by
    int disqualifying = 0;    // results beginning with neither "G" nor "M"
    Decimal generalAverage;   // rounded to 0.01
};

HonourResult honourAverages(HonourHistory h, const CourseFlagTable &flags);

// 1 honour list (75.00 <= average < 85.00), 2 high-honour list (85.00 <= average <= 100.00).
bool onHonourList(const HonourResult &r, int band);
QString honourTitle(int band); // "ONUR LİSTESİ" / "YÜKSEK ONUR LİSTESİ"

struct HonourSelection {
    int unit = -1, dept = -1;
    int kayyil = 0;        // entry year, 0 every year
    int phase = 0;         // the students' current phase (OGRSNF), 0 every phase
    int year = 0;          // rows up to this year
    bool onlyYear = false; // rows of this year only
    int band = 1;
};

struct HonourStudent {
    QString OGRNO, AD, SOYAD; // 11, 14 and 16 characters
    HonourResult result;
};

// Every student of the selection with the averages, in the order of entry year and
// sequence number (listed or not).
db::Status honourStudents(Context &c, const HonourSelection &s, std::vector<HonourStudent> *out);

report::ReportDef tbaslstDef();

} // namespace ogris::listings

// A row is moved in memory as it is: a student's rows grow without copying each one.
Q_DECLARE_TYPEINFO(ogris::listings::HonourRow, Q_RELOCATABLE_TYPE);
