/*
 * Reads one class of an equivalence group in two steps: the group's departments are collected
 * first, then a second statement with the same text runs once for each of them, with other bound
 * values. The rows are appended to the caller's vector, which is emptied at the start; after a
 * failed read it still holds the students read so far.
 */
#include "students/classlist.h"

#include "db/text.h"
#include "keys/unitwall.h"
#include "students/kimlik.h"

namespace ogris::students {

db::Status readClassList(Context &c, const ClassListQuery &q, std::vector<ClassListStudent> *out)
{
    out->clear();
    // The departments of the group first, then each department's students by its key: a join
    // of the two tables leads PostgreSQL's planner to scan every identity row.
    QString sql = QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE ESDBLKD = ?");
    QVariantList binds{q.bbkk};
    // The condition's own values go into the same list after bbkk, since its marks stand after
    // that one in the statement.
    if (const QString wall = unitWallCondition(c, {}, &binds); !wall.isEmpty())
        sql += QStringLiteral(" AND ") + wall;
    sql += QStringLiteral(" ORDER BY BIRKOD, BOLKOD");
    QList<std::pair<QVariant, QVariant>> departments;
    db::Status st;
    {
        db::Cursor cur = c.db->query(sql, binds);
        while ((st = cur.next()).ok())
            departments.append({cur.value(0), cur.value(1)});
        if (st.code != db::NoMoreRows)
            return st;
    }
    QString students = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, YABDIL1 FROM ogr.KIMLIK1 "
                                      "WHERE BIRKOD = ? AND BOLKOD = ? AND OGRSNF = ? AND OGRSTA = 'K'");
    if (q.kayyil > 0)
        students += QStringLiteral(" AND KAYYIL = ?");
    students += QStringLiteral(" ORDER BY KAYYIL, SIRNUM");
    for (const auto &[unit, dept] : std::as_const(departments)) {
        // Class 0 is bound like another class, whereas entry year 0 leaves out both the condition
        // and its value; the two tests on kayyil must agree.
        QVariantList b{unit, dept, q.sinif};
        if (q.kayyil > 0)
            b << q.kayyil;
        db::Cursor cur = c.db->query(students, b);
        while ((st = cur.next()).ok()) {
            ClassListStudent s;
            s.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
            s.OGRADI = rtrim(cur.value(4).toString());
            s.OGRSOY = rtrim(cur.value(5).toString());
            s.YABDIL1 = cur.value(6).toString().trimmed();
            out->push_back(s);
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    return db::Status::success();
}

} // namespace ogris::students
