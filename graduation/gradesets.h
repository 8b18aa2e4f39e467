#pragma once
// Set-wise reads of the graduation grades a print run needs for many graduates at once:
// the medical graduates' committee and course rows, the graduate-school graduates' course
// rows with their term offers, and the grade chart, each in one query, handed out per
// graduate in the order of the student number. The grades are then computed by the same
// functions as for one graduate (medicalgrade.h, institutegrade.h).

#include "context.h"
#include "graduation/institutegrade.h"
#include "graduation/medicalgrade.h"

#include <QHash>
#include <functional>

namespace ogris::graduation {

// The chart ogr.AYRNOTCIZ in memory.
class GradeChart {
public:
    static db::Status load(Context &c, GradeChart *out);
    // The 4-point value of a 100-point value rounded to one decimal; false: no row.
    bool value(const Decimal &hundred, Decimal *four) const;

private:
    QHash<long long, Decimal> m_rows; // tenths of a point -> 4-point value
};

// Medical graduates (unit `birkod`, 1 the medical faculty) with committee or course rows.
db::Status forEachMedicalGraduate(Context &c, int birkod, const std::function<void(const StudentNumber &, const MedicalRows &)> &each);

// Graduate-school graduates of a unit (-1: every unit above 50) with rows in ogr.EMEZUNNOT1.
db::Status forEachInstituteGraduate(Context &c, int birkod,
                                    const std::function<void(const StudentNumber &, const QVector<InstituteRow> &)> &each);
// The same for the graduates that a condition on ogr.MEZUNKIM1 aliased m selects.
db::Status forEachInstituteGraduate(Context &c, const QString &graduateWhere, const QVariantList &binds,
                                    const std::function<void(const StudentNumber &, const QVector<InstituteRow> &)> &each);

} // namespace ogris::graduation
