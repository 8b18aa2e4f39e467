/*
 * Reads grade rows for many graduates in a few queries and hands them to a callback one graduate
 * at a time. The medical read gathers two tables in a map keyed by student number and calls back
 * only after both have been read. The graduate-school reads share one ordered query and call back
 * while it is still running, whenever the student number changes. The grade chart is loaded once
 * into a hash and then answers lookups without the database.
 */
#include "graduation/gradesets.h"

#include "db/values.h"
#include "readall.h"

#include <QMap>

namespace ogris::graduation {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

StudentNumber numberAt(const db::Cursor &cur) { return {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))}; }

// A value rounded to one decimal, in tenths.
long long tenthsOf(const Decimal &v) { return (v.rounded(1) * Decimal(10)).toLongLong(); }

} // namespace

db::Status GradeChart::load(Context &c, GradeChart *out)
{
    out->m_rows.clear();
    return readAll(c, QStringLiteral("ogr.AYRNOTCIZ"), QStringLiteral("SELECT YUZLUK, DORTLUK FROM ogr.AYRNOTCIZ"), {},
                                    [&](const db::Cursor &cur) {
                                        // The key is a whole number of tenths, so lookups do not
                                        // depend on how a decimal is written: 87.5 is stored under
                                        // 875. A second row with the same tenth replaces the
                                        // first.
                                        out->m_rows.insert(tenthsOf(decimalOf(cur.value(0), 1)), decimalOf(cur.value(1), 2));
                                    });
}

bool GradeChart::value(const Decimal &hundred, Decimal *four) const
{
    // Rounds the same way as the load did, so 87.46 becomes 87.5 and finds key 875. Without a row,
    // *four keeps the caller's value.
    const auto it = m_rows.constFind(tenthsOf(hundred));
    if (it == m_rows.constEnd())
        return false;
    *four = *it;
    return true;
}

db::Status forEachMedicalGraduate(Context &c, int birkod, const std::function<void(const StudentNumber &, const MedicalRows &)> &each)
{
    // Both queries fill this map, and operator[] creates a missing entry, so a graduate with rows
    // in only one of the tables is still handed out, with the other list empty.
    QMap<qint64, MedicalRows> rows;
    db::Status st = readAll(
        c, QStringLiteral("ogr.MKOMNOT1"),
        QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC FROM ogr.MKOMNOT1 WHERE BIRKOD = ?"),
        {birkod}, [&](const db::Cursor &cur) {
            rows[numberAt(cur).packed()].committees.append({intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6)), textOf(cur.value(7)),
                                                            textOf(cur.value(8)), textOf(cur.value(9))});
        });
    if (!st.ok())
        return st;
    st = readAll(
        c, QStringLiteral("ogr.MKOMDNOT1"),
        QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, NUMBASNOT, CHABASNOT, SONUC "
                       "FROM ogr.MKOMDNOT1 WHERE BIRKOD = ?"),
        {birkod}, [&](const db::Cursor &cur) {
            rows[numberAt(cur).packed()].courses.append({intOf(cur.value(4)), intOf(cur.value(5)),
                                                         {intOf(cur.value(6)), intOf(cur.value(7)), intOf(cur.value(8))},
                                                         textOf(cur.value(9)), textOf(cur.value(10)), textOf(cur.value(11))});
        });
    // No callback has run yet at this point, so a failure in either read hands out no graduates at
    // all.
    if (!st.ok())
        return st;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        each(StudentNumber::fromPacked(it.key()), *it);
    return {};
}

namespace {

// The course rows with their term offers of the graduates that `where` (with `binds`)
// selects, by graduate.
db::Status instituteRows(Context &c, const QString &from, const QString &where, const QVariantList &binds,
                         const std::function<void(const StudentNumber &, const QVector<InstituteRow> &)> &each)
{
    // The student number must lead the sort, because the loop below detects a new graduate only by
    // a change between neighbouring rows. Year and term come next, so that repeated courses arrive
    // oldest first, as instituteGrade expects.
    const QString sql = QStringLiteral("SELECT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, ") + instituteRowColumns
        + QStringLiteral(", o.INGDERSAD") + from + QLatin1Char(' ') + instituteOfferJoin + QStringLiteral(" WHERE ") + where
        + QStringLiteral(" ORDER BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.AKTYIL, n.DONEM, n.DBIRKOD, n.DBOLKOD, n.DALTKOD, n.DKOD");
    StudentNumber current;
    QVector<InstituteRow> rows;
    const db::Status st = readAll(c, QStringLiteral("ogr.EMEZUNNOT1"), sql, binds, [&](const db::Cursor &cur) {
        const StudentNumber n = numberAt(cur);
        // The emptiness test keeps the first row from handing out a graduate that does not exist
        // yet. The vector is reused after the call, so a callback must copy what it wants to keep.
        if (!rows.isEmpty() && !(n == current)) {
            each(current, rows);
            rows.clear();
        }
        current = n;
        InstituteRow r = instituteRowAt(cur, 4);
        // Four number columns and the 17 shared columns fill positions 0 to 20, which puts the
        // English name at 21. A column added to instituteRowColumns shifts this index.
        r.INGDERSAD = textOf(cur.value(21));
        rows.append(r);
    });
    if (!st.ok())
        return st;
    // No further row follows to trigger the hand-out of the last graduate, so it happens here.
    // After a failed read the last group may be incomplete and is not handed out, though earlier
    // graduates already were.
    if (!rows.isEmpty())
        each(current, rows);
    return {};
}

} // namespace

db::Status forEachInstituteGraduate(Context &c, int birkod, const std::function<void(const StudentNumber &, const QVector<InstituteRow> &)> &each)
{
    // The condition and the bind list switch on the same test, so the number of placeholders
    // matches the number of binds.
    return instituteRows(c, QStringLiteral(" FROM ogr.EMEZUNNOT1 n"), birkod < 0 ? QStringLiteral("n.BIRKOD > 50") : QStringLiteral("n.BIRKOD = ?"),
                         birkod < 0 ? QVariantList{} : QVariantList{birkod}, each);
}

db::Status forEachInstituteGraduate(Context &c, const QString &graduateWhere, const QVariantList &binds,
                                    const std::function<void(const StudentNumber &, const QVector<InstituteRow> &)> &each)
{
    // The inner join makes the alias m available to the caller's condition and drops grade rows
    // without a matching graduate row.
    return instituteRows(c,
                         QStringLiteral(" FROM ogr.EMEZUNNOT1 n JOIN ogr.MEZUNKIM1 m ON m.KAYYIL = n.KAYYIL AND m.BIRKOD = n.BIRKOD"
                                        " AND m.BOLKOD = n.BOLKOD AND m.SIRNUM = n.SIRNUM"),
                         graduateWhere, binds, each);
}

} // namespace ogris::graduation
