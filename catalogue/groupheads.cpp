/*
 * Reads the departments in one pass, puts those that head their group into the shared list
 * BOLSECQ, and cuts unit and department back out of a chosen text by position.
 */
#include "catalogue/groupheads.h"

#include "catalogue/courserel.h"
#include "lookups.h"
#include "report/pictures.h"

namespace ogris::catalogue {

int unitOf(const QString &bolum) { return int(codeNumber(QStringView(bolum).left(2))); }
int departmentOf(const QString &bolum) { return int(codeNumber(QStringView(bolum).mid(2, 2))); }

QString fillGroupHeads(Context &c)
{
    QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    q.clear();
    const QString table = QStringLiteral("ogr.BOLUM1");
    // Rows without a code sort first on every engine; equal codes by department.
    const QString sql = QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI, ESDBLKD FROM ogr.BOLUM1 "
                                       "ORDER BY COALESCE(ESDBLKD, ''), BIRKOD, BOLKOD");
    db::Cursor cur = c.db->query(sql);
    db::Record r(c.db->table(table));
    QString start;
    db::Status st;
    while ((st = cur.next(r)).ok()) {
        const QString esd = r.text(QStringLiteral("ESDBLKD"));
        // The unit is compared as a number with the code's first two digits.
        if (c.kul.BIRKODU > 0 && (esd.size() < 2 || codeNumber(QStringView(esd).left(2)) != c.kul.BIRKODU))
            continue;
        const QString text = esd + QLatin1Char(' ') + r.text(QStringLiteral("BOLADI")).left(40);
        start = text;
        // Unit 5, department 12 makes "0512"; the row is a head only if its ESDBLKD is exactly
        // that text. With "0510" it belongs to another group and stays out of the list.
        if (report::zeroPadded(r.integer(QStringLiteral("BIRKOD")), 2) + report::zeroPadded(r.integer(QStringLiteral("BOLKOD")), 2) == esd)
            q.append({text});
    }
    // Only the end of the rows counts as a good read; heads gathered before a failure stay in the
    // list.
    if (st.code != db::NoMoreRows)
        reportReadFailure(c, table, sql, st);
    else
        noteReadOk(c, table, sql);
    return start;
}

} // namespace ogris::catalogue
