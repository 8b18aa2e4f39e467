#include "demodata.h"

#include "demobuild.h"
#include "grading/demo_grades.h"

namespace ogris::demo {

namespace {
// The large university: students of the eight departments with full programmes, about
// fifty course rows each.
constexpr int LargeStudents = 38000;
} // namespace

db::Status createDemoDatabase(db::Database &db, Size size, QString *operatorPassword)
{
    db::Status st = db.createSchema();
    if (!st.ok())
        return st;
    db::Transaction tx(db);
    if (!(st = tx.begin()).ok())
        return st;

    detail::Rows rows(db);
    QString password;
    detail::writeReference(rows, &password);
    if (size == Size::Small) {
        detail::writeSmallStudents(rows);
        detail::writeGpaRows(rows);
        // Relative-grading letters, the conversion chart, long-time students on the older
        // scales and make-up / summer / single-course results.
        if (rows.ok() && !(st = grading::addDemoGradeData(db)).ok())
            return st;
        if (rows.ok() && !(st = writeDemoExtras(db)).ok())
            return st;
    } else {
        detail::writeLargeStudents(rows, LargeStudents);
    }
    if (!rows.ok())
        return rows.status(); // the transaction rolls back when it goes out of scope
    if (!(st = tx.commit()).ok())
        return st;
    if (operatorPassword)
        *operatorPassword = password;
    return {};
}

} // namespace ogris::demo
