#include "transcripts/studentwalk.h"

#include "report/documents.h"
#include "students/kimlik.h"
#include "transcripts/courselist.h"
#include "transcripts/trans.h"

namespace ogris::transcripts {

QStringList transcriptColumns()
{
    return {QStringLiteral("OGRADI"),  QStringLiteral("OGRSOY"), QStringLiteral("DOGYERAD"), QStringLiteral("DOGTAR"),
            QStringLiteral("YABDIL1"), QStringLiteral("BABAADI"), QStringLiteral("MEZTAR"),  QStringLiteral("KAYTAR"),
            QStringLiteral("KSTAR"),   QStringLiteral("ABDADI"),  QStringLiteral("HAZIRLIK")};
}

namespace {

// The definition of `def` cut to the student number and `columns`: a record of it holds a
// value for these columns alone, where a record of the whole identity table holds one for
// each of its more than a hundred columns (a department's thousands of students).
std::shared_ptr<const db::TableDef> narrowed(const db::TableDef &def, const QStringList &columns)
{
    auto t = std::make_shared<db::TableDef>();
    t->schema = def.schema;
    t->name = def.name;
    t->prefix = def.prefix;
    t->label = def.label;
    t->view = def.view;
    t->sourceFile = def.sourceFile;
    const QStringList number{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};
    for (const QString &name : number + columns) {
        const db::Column *col = def.column(name);
        if (!col || t->index.contains(col->name.toUpper()))
            continue;
        t->index.insert(col->name.toUpper(), int(t->columns.size()));
        t->columns.append(*col);
    }
    return t;
}

} // namespace

db::Status selectStudents(Context &c, const report::Values &v, const QString &status, StudentWalk *out)
{
    return selectStudents(c, v, status, false, out);
}

db::Status selectStudents(Context &c, const report::Values &v, const QString &status, bool graduates, StudentWalk *out)
{
    return selectStudents(c, v, status, graduates, {}, out);
}

db::Status selectStudents(Context &c, const report::Values &v, const QString &status, bool graduates, const QStringList &columns,
                          StudentWalk *out)
{
    *out = StudentWalk();
    const QString table = graduates ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1");
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const int sinif = v.value(QStringLiteral("SCR:OGRSNF")).toInt();
    out->byDepartment = v.value(QStringLiteral("SEC:SECIM")).toString() == QStringView(transByDepartment);

    const QString select = columns.isEmpty()
                               ? QStringLiteral("SELECT * FROM ")
                               : QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
    QString sql;
    QVariantList binds;
    if (out->byDepartment) {
        // Unit and department from characters 1-2 and 3-4 of the key.
        out->unit = typed.left(2).toInt();
        out->dept = typed.mid(2, 2).toInt();
        sql = select + table + QStringLiteral(" WHERE BIRKOD = ? AND BOLKOD = ?");
        binds = {out->unit, out->dept};
        if (sinif != 0) {
            sql += QStringLiteral(" AND OGRSNF = ?");
            binds << sinif;
        }
    } else {
        const auto n = StudentNumber::parse(typed);
        out->unit = n->BIRKOD;
        out->dept = n->BOLKOD;
        sql = select + table + QStringLiteral(" WHERE ") + StudentNumber::condition();
        binds = n->binds();
    }
    if (!status.isEmpty()) {
        sql += QStringLiteral(" AND OGRSTA = ?");
        binds << status;
    }
    if (c.kul.BIRKODU != 0) {
        sql += QStringLiteral(" AND BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY KAYYIL, SIRNUM");

    // The unit and department names of the key print for every student; a missing row
    // prints blank.
    report::UnitRow unitRow;
    report::DepartmentRow deptRow;
    db::Status st;
    if (!(st = report::readUnit(c, out->unit, &unitRow)).ok()
        || !(st = report::readDepartment(c, out->unit, out->dept, &deptRow)).ok())
        return st;
    out->unitName = unitRow.found ? unitRow.name.left(40) : QString();
    out->deptName = deptRow.found ? deptRow.name.left(40) : QString();
    out->unitEnglish = unitRow.found ? unitRow.english : QString();
    out->deptEnglish = deptRow.found ? deptRow.english : QString();

    // The students first: their histories are read after the selection has been closed.
    // Each row is read into its own record (a record read into again and copied would be
    // copied whole, every column of the table, for each student).
    db::Cursor cur = c.db->query(sql, binds);
    const db::TableDef *def = c.db->table(table);
    if (def && !columns.isEmpty()) {
        out->readColumns = narrowed(*def, columns);
        def = out->readColumns.get();
    }
    for (;;) {
        out->students.emplace_back(def);
        if (!(st = cur.next(out->students.back())).ok()) {
            out->students.pop_back();
            break;
        }
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

db::Status walkStudents(Context &c, const StudentWalk &w, const grading::HistoryOptions &opt, bool electives, const EachStudent &each)
{
    db::Status st;
    if (!w.byDepartment) {
        for (const db::Record &s : w.students) {
            const StudentNumber no = StudentNumber::fromRecord(s);
            grading::StudentHistory h;
            QHash<quint32, QString> names;
            if (!(st = grading::loadHistory(c, no, opt, &h)).ok() || (electives && !(st = electiveNames(c, no, &names)).ok()))
                return st;
            each(s, h, names);
        }
        return db::Status::success();
    }
    if (w.students.empty())
        return db::Status::success();

    // A department reads set-wise: the elective names once, then the histories of the
    // department in the order of the student number, which is the order of the selected
    // students (one unit and department).
    QHash<qint64, QHash<quint32, QString>> names;
    if (electives && !(st = electiveNames(c, w.unit, w.dept, &names)).ok())
        return st;
    size_t next = 0;
    auto withoutRows = [&](const StudentNumber *upTo) {
        for (; next < w.students.size(); ++next) {
            const StudentNumber no = StudentNumber::fromRecord(w.students[next]);
            if (upTo && !(no < *upTo))
                break;
            grading::StudentHistory empty;
            empty.ogr = no;
            each(w.students[next], empty, {});
        }
    };
    st = grading::forEachHistory(c, grading::StudentSelection{-1, w.unit, w.dept}, opt, [&](const grading::StudentHistory &h) {
        withoutRows(&h.ogr);
        if (next < w.students.size() && StudentNumber::fromRecord(w.students[next]) == h.ogr) {
            each(w.students[next], h, names.value(h.ogr.packed()));
            ++next;
        }
    });
    if (!st.ok())
        return st;
    withoutRows(nullptr);
    return db::Status::success();
}

} // namespace ogris::transcripts
