/*
 * Finds the grade that counts for one course row by gathering the row and its possible later
 * results in a single UNION ALL query. Each branch carries a number that tells which source it
 * came from, and effective() then applies the precedence. The letter lookups at the end bypass the
 * result tables and read the course row alone.
 */
#include "grading/effective.h"

#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "lookups.h"

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// The three result tables and both course-row tables name their key columns alike, so one
// condition fits them. keyBinds must keep the same order of values.
const QString resultKey = QStringLiteral("AKTYIL = ? AND DONEM = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND ")
                          + StudentNumber::condition();

QVariantList keyBinds(const GradeKey &k)
{
    return {k.AKTYIL, k.DONEM, k.ders.DBIRKOD, k.ders.DBOLKOD, k.ders.DKOD, k.ogr.KAYYIL, k.ogr.BIRKOD, k.ogr.BOLKOD, k.ogr.SIRNUM};
}

} // namespace

CourseResults readCourseResults(Context &c, const GradeKey &k, CourseRows table, bool article44)
{
    // One round trip: each source answers at most one row, marked with its place in the order.
    QString sql = QStringLiteral("SELECT 1, ENOT4, EHARFNOT FROM ogr.teknot WHERE %1 "
                                 "UNION ALL SELECT 2, NOT4, HARFNOT FROM ogr.YAZ WHERE %1 "
                                 "UNION ALL SELECT 3, ENOT4, EHARFNOT FROM ogr.butnot WHERE %1 "
                                 "UNION ALL SELECT 4, NOT4, HARFNOT FROM %2 WHERE %1")
                      .arg(resultKey, tableName(table));
    QVariantList binds;
    for (int i = 0; i < 4; ++i)
        binds << keyBinds(k);
    // ogr.mad44 is keyed by the student number and course code as text, hence its own binds after
    // the four sets of nine.
    if (article44) {
        sql += QStringLiteral(" UNION ALL SELECT 5, NOT444, HNOT44 FROM ogr.mad44 WHERE OGRNUM = ? AND DRSKOD = ? AND AKTYIL = ? AND DONEM = ?");
        binds << k.ogr.text() << k.ders.text() << k.AKTYIL << k.DONEM;
    }
    CourseResults r;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        // The leading true marks a source that has a row, so a row with a blank grade still
        // differs from a missing one.
        const ResultGrade g{true, decimalOf(cur.value(1), 2), textOf(cur.value(2))};
        switch (intOf(cur.value(0))) {
        case 1: r.single = g; break;
        case 2: r.summer = g; break;
        case 3: r.makeUp = g; break;
        case 4: r.own = g; break;
        case 5: r.article44 = g; break;
        }
    }
    // NoMoreRows is the normal end. After any other status the sources read so far are dropped,
    // since a partial set could let a lower-ranked grade pass as the effective one.
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, tableName(table), sql, st);
        r = CourseResults();
        r.status = st;
    }
    return r;
}

EffectiveGrade OGRGECNOT(Context &c, const GradeKey &k) { return readCourseResults(c, k, CourseRows::Main).effective(); }

EffectiveGrade MEZGECNOT(Context &c, const GradeKey &k) { return readCourseResults(c, k, CourseRows::Graduate).effective(); }

namespace {
// Answers blank both for a missing row and for a failed read; only the failure is reported.
QString ownLetter(Context &c, const GradeKey &k, CourseRows table)
{
    QVariant v;
    const QString sql = QStringLiteral("SELECT HARFNOT FROM %1 WHERE %2").arg(tableName(table), resultKey);
    const db::Status st = c.db->scalar(sql, keyBinds(k), &v);
    if (!st.ok() && st.code != db::NoMoreRows)
        reportReadFailure(c, tableName(table), sql, st);
    return st.ok() ? textOf(v) : QString();
}
} // namespace

QString OGRHARF(Context &c, const GradeKey &k) { return ownLetter(c, k, CourseRows::Main); }
QString MEZHARF(Context &c, const GradeKey &k) { return ownLetter(c, k, CourseRows::Graduate); }

} // namespace ogris::grading
