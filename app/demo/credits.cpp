// The term credit totals of the demo: for each department with students, the two terms of
// 2011 and every semester of its programme, thirty credits a semester.

#include "demobuild.h"

namespace ogris::demo::detail {

void writeCreditTotals(Rows &rows)
{
    for (const DeptDef &d : departments()) {
        if (d.years <= 0)
            continue;
        for (int term = 1; term <= 2 && rows.ok(); ++term)
            for (int semester = 1; semester <= d.years * 2 && rows.ok(); ++semester) {
                db::Record r = rows.make("ogr.KREDI1");
                r.set(QStringLiteral("AKTYIL"), 2011)
                    .set(QStringLiteral("DONEM"), term)
                    .set(QStringLiteral("BIRKOD"), d.unit)
                    .set(QStringLiteral("BOLKOD"), d.dept)
                    .set(QStringLiteral("SOMESTR"), QString::number(semester))
                    .set(QStringLiteral("KRETOP"), 30);
                rows.add(r);
            }
    }
}

} // namespace ogris::demo::detail
