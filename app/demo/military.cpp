// Demo rows of the recruitment office's papers: male students who began with a
// preparatory year, in a four-year faculty and in the two-year school, each registered
// with a recruitment office of a province the province table holds, so that the status
// form shows "1+" study lengths and a year table starting with the preparatory class.

#include "db/record.h"
#include "demobuild.h"
#include "demodata.h"
#include "identitynumber.h"

namespace ogris::demo {

db::Status writeMilitaryDemo(db::Database &db)
{
    const struct {
        int unit, year, sirnum, sinif;
    } students[] = {{detail::EngineeringUnit, 2009, 951, 3}, {detail::VocationalUnit, 2010, 952, 1}};
    int next = 0;
    for (const auto &e : students) {
        // A copy of the unit's first registered male student whose office lies in a province row.
        db::Record s(db.table(QStringLiteral("ogr.KIMLIK1")));
        {
            db::Cursor cur = db.query(QStringLiteral("SELECT k.* FROM ogr.KIMLIK1 k JOIN ogr.ILLER1 i ON i.ILKODU = SUBSTR(k.ASKSUB, 1, 2) "
                                                     "WHERE k.BIRKOD = ? AND k.OGRCINS = 'E' AND k.OGRSTA = 'K' "
                                                     "ORDER BY k.KAYYIL, k.BOLKOD, k.SIRNUM"),
                                      {e.unit});
            const db::Status st = cur.next(s);
            if (!st.ok())
                return db::Status::error(st.code, QStringLiteral("ogr.KIMLIK1: ") + st.text, st.nativeCode);
        }
        s.set(QStringLiteral("KAYYIL"), e.year)
            .set(QStringLiteral("SIRNUM"), e.sirnum)
            .set(QStringLiteral("HAZIRLIK"), QStringLiteral("H"))
            .set(QStringLiteral("OGRSNF"), e.sinif)
            .set(QStringLiteral("KAYTAR"), QDate(e.year, 9, 10))
            .set(QStringLiteral("TCKIMLIKNO"), identityNumberOf(712450001LL + next++))
            .set(QStringLiteral("EPOSTA"), QStringLiteral("%1%2%3%4@ogr.beloran.edu.tr")
                                               .arg(e.year)
                                               .arg(e.unit, 2, 10, QLatin1Char('0'))
                                               .arg(int(s.integer(QStringLiteral("BOLKOD"))), 2, 10, QLatin1Char('0'))
                                               .arg(e.sirnum));
        const db::Status st = db.insert(s);
        if (!st.ok())
            return st;
    }
    return {};
}

} // namespace ogris::demo
