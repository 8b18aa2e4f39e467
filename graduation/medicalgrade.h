#pragma once
// The graduation grade of a medical graduate (unit 01), from the graduate's committee
// grades (ogr.MKOMNOT1) and non-committee course grades (ogr.MKOMDNOT1), by one of the
// faculty's two rules:
//  - the old-system rule (TIPESKIHSP): the mean of phase means, each phase mean the plain
//    mean of the phase's committee grades and counted course grades;
//  - the year-end rule (TIPYENIHSP): phase values from committee credits, final-exam
//    averages and course grades.
// Both give a 100-point general mean whose first four characters are turned into the
// 4-point grade through the chart (YUZDORT). These rules belong to the diploma; the
// medical graduation transcript keeps its own.
//
// Every value is an exact decimal; quotients kept "with two decimals" are rounded by the
// one rounding of grading/average.h. A course missing from ogr.TIPDERS1 is not counted
// (credit 0); a committee missing from ogr.KOMITE1 has credit 0.

#include "context.h"
#include "grading/gradetypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ogris::graduation {

struct CommitteeGrade {
    int AKTYIL = 0, DONEM = 0, KOMNO = 0;
    QString NUMBASNOT, CHABASNOT, SONUC;
};

struct MedicalCourseGrade {
    int AKTYIL = 0, DONEM = 0;
    CourseCode ders;
    QString NUMBASNOT, CHABASNOT, SONUC;
};

// A graduate's rows, in any order.
struct MedicalRows {
    QVector<CommitteeGrade> committees;
    QVector<MedicalCourseGrade> courses;
    bool isEmpty() const { return committees.isEmpty() && courses.isEmpty(); }
};

// The medical course list (ogr.TIPDERS1) and the committees' credits (ogr.KOMITE1).
struct MedicalCatalogue {
    struct Course {
        Decimal DERSKRE;
        int DEGSEK = 0;
        int TRANSFLAG = 0;
    };
    QHash<QString, Course> courses;      // "code|year|phase"
    QHash<QString, Decimal> committees;  // "year|phase|committee"

    const Course *course(const CourseCode &c, int year, int phase) const;
    // 0 when the committee has no row.
    Decimal committeeCredit(int year, int phase, int komno) const;
    void addCourse(const CourseCode &c, int year, int phase, const Course &v);
    void addCommittee(int year, int phase, int komno, const Decimal &credit);

    // Both tables, one query each.
    static db::Status load(Context &c, MedicalCatalogue *out);
};

// The 100-point general mean of each rule (two decimals), with remarks on what the rule
// could not find (a phase without its final-exam average).
struct MedicalMean {
    Decimal mean;
    QStringList notes;
};
MedicalMean oldSystemMean(const MedicalRows &rows, const MedicalCatalogue &cat);
MedicalMean yearEndMean(const MedicalRows &rows, const MedicalCatalogue &cat);

// The key of the chart lookup: the first four characters of the mean written without
// trailing zeros, read as a number (85.43 -> 85.4, 100 -> 100, 420.5 -> 420).
Decimal chartKeyOf(const Decimal &mean);

// What a rule answers for one graduate.
struct MedicalGrade {
    QString MGANO;     // the chart's 4-point value ("3.25"); blank when not decided
    Decimal mean;      // the 100-point general mean
    bool decided = false;
    QString reason;    // why not decided
    QStringList notes;
    db::Status status; // a failed read
};

enum class MedicalRule { OldSystem, YearEnd };

// One graduate's rows, one query per table.
db::Status readMedicalRows(Context &c, const StudentNumber &graduate, MedicalRows *out);
// The rule over the graduate's rows (the catalogue read when none is given). A mean with
// no chart row is not decided; YUZDORT says "Bir Hata Oluştu" as it always does.
MedicalGrade medicalGrade(Context &c, const StudentNumber &graduate, MedicalRule rule, const MedicalCatalogue *cat = nullptr);
MedicalGrade medicalGrade(Context &c, const MedicalRows &rows, MedicalRule rule, const MedicalCatalogue &cat);

inline MedicalGrade TIPESKIHSP(Context &c, const StudentNumber &graduate) { return medicalGrade(c, graduate, MedicalRule::OldSystem); }
inline MedicalGrade TIPYENIHSP(Context &c, const StudentNumber &graduate) { return medicalGrade(c, graduate, MedicalRule::YearEnd); }

} // namespace ogris::graduation
