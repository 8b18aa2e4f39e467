#include "students/classlist.h"

#include "db/text.h"
#include "students/kimlik.h"

namespace ogris::students {

db::Status readClassList(Context &c, const ClassListQuery &q, std::vector<ClassListStudent> *out)
{
    out->clear();
    QString sql = QStringLiteral(
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.YABDIL1 "
        "FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD "
        "WHERE b.ESDBLKD = ? AND k.OGRSNF = ? AND k.OGRSTA = 'K'");
    QVariantList binds{q.bbkk, q.sinif};
    if (q.kayyil > 0) {
        sql += QStringLiteral(" AND k.KAYYIL = ?");
        binds << q.kayyil;
    }
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND SUBSTR(b.ESDBLKD, 1, 2) = ?");
        binds << QStringLiteral("%1").arg(c.kul.BIRKODU, 2, 10, QLatin1Char('0'));
    }
    sql += QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        ClassListStudent s;
        s.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        s.OGRADI = rtrim(cur.value(4).toString());
        s.OGRSOY = rtrim(cur.value(5).toString());
        s.YABDIL1 = cur.value(6).toString().trimmed();
        out->push_back(s);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace ogris::students
