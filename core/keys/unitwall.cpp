/*
 * Decides what a logged-in user may reach by comparing a unit with kul.BIRKODU, where 0 or less
 * lets everything through. A number is looked up among the students, then among the graduates, and
 * ends in the department rule or in the graduate rule, which itself falls back on the
 * department's. unitWallCondition() puts the department rule into SQL for lists.
 */
#include "keys/unitwall.h"

#include "context.h"
#include "db/database.h"
#include "keys/keys.h"
#include "lookups.h"

namespace ogris {

QString unitCodeMessage() { return QStringLiteral("Birim Koduna Dikkat Ediniz"); }
QString unreachableStudentMessage() { return QStringLiteral("Bu öğrenciye erişemezsiniz..."); }

bool reachesUnit(const Context &c, int unit) { return c.kul.BIRKODU <= 0 || unit == c.kul.BIRKODU; }

bool reachesEquivalence(const Context &c, QStringView equivalenceCode)
{
    if (c.kul.BIRKODU <= 0)
        return true;
    const QStringView unit = equivalenceCode.left(2);
    // "0502" gives "05", so it is reached by the users of unit 5.
    return !unit.trimmed().isEmpty() && codeNumber(unit) == c.kul.BIRKODU;
}

int departmentUnit(Context &c, int birkod, int bolkod) { return int(codeNumber(QStringView(esdblkdbul(c, birkod, bolkod)).left(2))); }

bool reachesDepartment(Context &c, int birkod, int bolkod)
{
    // The unit test comes first, so a user of every unit costs no department lookup.
    return c.kul.BIRKODU <= 0 || reachesEquivalence(c, esdblkdbul(c, birkod, bolkod));
}

int graduateUnit(Context &c, int birkod, int bolkod, const QDate &meztar)
{
    if (meztar.isValid()) {
        db::Record e(c.db->table(QStringLiteral("ogr.ESDBOL2")));
        e.set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod);
        // A missing row or a failed read is no refusal: the department's unit decides below.
        if (c.db->get(e).ok()) {
            const QDate uygtar = e.date(QStringLiteral("UYGTAR"));
            // Strictly earlier: a graduate of the UYGTAR day itself already falls under the
            // equivalence code.
            if (uygtar.isValid() && meztar < uygtar)
                return birkod;
        }
    }
    return departmentUnit(c, birkod, bolkod);
}

bool reachesGraduate(Context &c, const db::Record &graduate)
{
    return c.kul.BIRKODU <= 0
        || graduateUnit(c, int(graduate.integer(QStringLiteral("BIRKOD"))), int(graduate.integer(QStringLiteral("BOLKOD"))),
                        graduate.date(QStringLiteral("MEZTAR")))
            == c.kul.BIRKODU;
}

bool reachesNumber(Context &c, const StudentNumber &n)
{
    if (c.kul.BIRKODU <= 0)
        return true;
    db::Record student(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    n.into(student);
    db::Status st = c.db->get(student);
    if (st.ok())
        return reachesDepartment(c, n.BIRKOD, n.BOLKOD);
    // Only a clean "not found" leads on to the graduates; another error refuses, so a failing
    // database does not widen access.
    if (st.code != db::RecordNotFound)
        return false;
    db::Record graduate(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    n.into(graduate);
    st = c.db->get(graduate);
    if (st.ok())
        return reachesGraduate(c, graduate);
    if (st.code != db::RecordNotFound)
        return false;
    return reachesDepartment(c, n.BIRKOD, n.BOLKOD);
}

bool reachesTypedNumber(Context &c, const QString &typed)
{
    const std::optional<StudentNumber> n = StudentNumber::parse(typed.trimmed());
    return !n || reachesNumber(c, *n);
}

QString unitWallCondition(const Context &c, QStringView departmentAlias, QVariantList *binds)
{
    // `binds` stays untouched here, matching the empty condition without a placeholder.
    if (c.kul.BIRKODU <= 0)
        return {};
    *binds << QStringLiteral("%1").arg(c.kul.BIRKODU, 2, 10, QLatin1Char('0'));
    const QString column = departmentAlias.isEmpty() ? QStringLiteral("ESDBLKD") : departmentAlias.toString() + QStringLiteral(".ESDBLKD");
    // Compares text with text, so the bound unit needs its leading zero: unit 5 is bound as "05".
    return QStringLiteral("SUBSTR(%1, 1, 2) = ?").arg(column);
}

} // namespace ogris
