/*
 * Produces two ranked student lists with one set of code, in which a byClass flag selects the
 * query conditions, fields and headings. The window's values pass through check, then queryOf
 * turns them into a SuccessQuery for build. successList reads the students, their stored averages
 * and their computed results, joins them in memory by packed student number, then sorts and
 * numbers them. build prints the entries that lie within the bounds, so places are given before
 * the bounds are applied and the printed numbers may have gaps.
 */
#include "listings/basari.h"

#include "grading/gpa.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <QHash>
#include <algorithm>

namespace ogris::listings {

using report::classMessage, report::classNumber, report::departmentCode, report::departmentCodeMessage, report::departmentField, report::isYear, report::pageFoot, report::pageTop, report::setListMargins, report::termField, report::termWord, report::yearField, report::yearMessage;

namespace {

// One row of readStudents. HAZIRLIK is kept because successList needs it for the entry-year rule
// after the reading is done.
struct Student {
    StudentNumber no;
    QString AD, SOYAD, HAZIRLIK;
};

// The students of the department (and class), by entry year and sequence.
db::Status readStudents(Context &c, const SuccessQuery &q, std::vector<Student> *out)
{
    QString sql = QStringLiteral(
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.HAZIRLIK FROM ogr.KIMLIK1 k "
        "WHERE k.BIRKOD = ? AND k.BOLKOD = ?");
    // The four-character code is cut into two numbers: "0710" gives unit 7 and department 10.
    QVariantList binds{q.bbkk.left(2).toInt(), q.bbkk.mid(2, 2).toInt()};
    if (q.byClass) {
        // Class 0 is matched by the preparatory mark and not by OGRSNF, so it adds no bind value.
        if (q.sinif == 0) {
            sql += QStringLiteral(" AND k.HAZIRLIK = 'H'");
        } else {
            sql += QStringLiteral(" AND k.OGRSNF = ?");
            binds << q.sinif;
        }
    }
    // A user without a unit (BIRKODU 0) gets no further condition. Each branch appends its bind
    // right after its "?", because binds are matched by position.
    if (c.kul.BIRKODU > 0 && q.byClass) {
        // The user's unit, as the class list's drop list offers it: the department's own unit.
        sql += QStringLiteral(" AND k.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    } else if (c.kul.BIRKODU > 0) {
        // The department list offers the departments whose equivalence code lies in the unit.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ogr.BOLUM1 b WHERE b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD"
                              " AND SUBSTR(b.ESDBLKD, 1, 2) = ?)");
        // The code's prefix is compared as text, so unit 7 has to be bound as "07".
        binds << report::zeroPadded(c.kul.BIRKODU, 2);
    }
    // successList sorts stably by average, so this order is what settles ties. Without it, equal
    // averages would come out in whatever order the database returned them.
    sql += QStringLiteral(" ORDER BY k.KAYYIL, k.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        Student s;
        // The indexes follow the SELECT list: entry year, unit, department, sequence. A column
        // added in front would shift them all.
        s.no = {cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        s.AD = rtrim(cur.value(4).toString());
        s.SOYAD = rtrim(cur.value(5).toString());
        s.HAZIRLIK = cur.value(6).toString().trimmed();
        out->push_back(s);
    }
    // The loop stops at the first status that is not ok. Running out of rows is the normal end,
    // and anything else is passed on as an error.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The stored MGANO of the term of every student of the department that has a row.
db::Status readTermRows(Context &c, const SuccessQuery &q, QHash<qint64, Decimal> *out)
{
    // The rows are not narrowed by class or entry year. Those of students outside the list are
    // simply never looked up.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.gano WHERE BIRKOD = ? AND BOLKOD = ? AND AKTYIL = ? AND DONEM = ?"),
                                 {q.bbkk.left(2).toInt(), q.bbkk.mid(2, 2).toInt(), q.year, q.term});
    // The record takes its layout from the table, which matches the SELECT * above.
    db::Record r(c.db->table(QStringLiteral("ogr.gano")));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out->insert(StudentNumber::fromRecord(r).packed(), r.decimal(QStringLiteral("MGANO")));
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Joins the three sources by packed student number. The output is cleared first and filled only
// after all reads have succeeded, so a failed call leaves it empty.
db::Status successList(Context &c, const SuccessQuery &q, std::vector<SuccessEntry> *out)
{
    out->clear();
    // The average up to the term (for students without a stored row) and the failed
    // courses, over the course rows of the whole department at once; the students and
    // their stored rows of the term are read while those rows are on their way.
    std::vector<Student> students;
    QHash<qint64, Decimal> stored;
    QHash<qint64, grading::GpaResult> computed;
    const grading::StudentSelection sel{-1, q.bbkk.left(2).toInt(), q.bbkk.mid(2, 2).toInt()};
    // The first callback stores each student's computed result. The second reads the students,
    // then the stored rows, and skips the second read if the first fails. All three containers are
    // complete only once this call has returned.
    const db::Status st = grading::cumulativeGpas(
        c, sel, grading::GpaMode::UpToTerm, q.year, q.term,
        [&](const StudentNumber &no, const grading::GpaResult &r) { computed.insert(no.packed(), r); },
        [&] {
            const db::Status read = readStudents(c, q, &students);
            return read.ok() ? readTermRows(c, q, &stored) : read;
        });
    if (!st.ok())
        return st;

    for (const Student &s : students) {
        // Entry year 0 lets everyone through. With 2007, entrants of 2007 fit, and so do entrants
        // of 2006 whose HAZIRLIK is "H".
        if (!q.byClass && q.kayyil != 0) {
            // A preparatory-class student may have entered the year before.
            const bool fits = s.no.KAYYIL == q.kayyil || (s.HAZIRLIK == QLatin1String("H") && s.no.KAYYIL == q.kayyil - 1);
            if (!fits)
                continue;
        }
        // In the class list, students who entered after the working year are left out: for 2006 an
        // entrant of 2007 is dropped and one of 2006 stays.
        if (q.byClass && s.no.KAYYIL > q.year)
            continue;
        SuccessEntry e;
        e.OGRNO = s.no.text();
        e.AD = s.AD.left(14);
        e.SOYAD = s.SOYAD.left(16);
        // A student without a computed result gets a default GpaResult here, and no entry is added
        // to the hash.
        const grading::GpaResult r = computed.value(s.no.packed());
        const auto it = stored.constFind(s.no.packed());
        // A stored average wins whenever a row exists, even if its value is zero. The
        // failed-course count comes from the computed result in either case.
        e.MEZNOTU = it != stored.constEnd() ? *it : r.average;
        e.DERSSAY = r.KALANSAY;
        out->push_back(e);
    }
    // The operands are swapped to give descending order using only the less-than operator.
    std::stable_sort(out->begin(), out->end(), [](const SuccessEntry &a, const SuccessEntry &b) { return b.MEZNOTU < a.MEZNOTU; });
    // Places run on without sharing: averages 3.50, 3.20 and 3.20 get 1, 2 and 3.
    int place = 0;
    for (SuccessEntry &e : *out)
        e.SN = ++place;
    return db::Status::success();
}

namespace {

// Left edges of the columns, used by both the page heading and the lines. Box widths are
// differences between neighbours, such as 5200 - 500 = 4700 for the heading over number and name,
// so moving one edge resizes the adjoining boxes.
constexpr double xSn = 0, xNo = 500, xAd = 1850, xSoyad = 3500, xNot = 5200, xDers = 6400, xEnd = 7200;
constexpr double headTop = 800;

QString bbkkOf(const report::Values &v) { return departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()); }

// Serves both lists. A key whose field the window does not have reads as an invalid value and
// becomes 0, which is harmless because successList uses kayyil only without byClass and sinif only
// with it.
SuccessQuery queryOf(bool byClass, const report::Values &v)
{
    SuccessQuery q;
    q.byClass = byClass;
    q.bbkk = bbkkOf(v);
    q.year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    q.term = v.value(QStringLiteral("SCR:DONEM")).toInt();
    q.kayyil = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
    // classNumber gives a negative number for a text that is no class. check refuses that in the
    // class list, and the clamp covers the department list, which has no class field.
    q.sinif = qMax(0, classNumber(v.value(QStringLiteral("SCR:OGRSNF")).toString()));
    q.enAz = v.value(QStringLiteral("SCR:BASSAY")).toInt();
    q.enCok = v.value(QStringLiteral("SCR:BASSAY1")).toInt();
    return q;
}

// Returns an empty text when all is well. Otherwise the first failing field gets the focus and its
// message is returned. The branches mirror successDef, where the entry year exists only in one
// list and the class only in the other.
QString check(bool byClass, const report::Values &v, QString *focus)
{
    if (bbkkOf(v).isEmpty()) {
        *focus = QStringLiteral("SCR:BOLUM");
        return departmentCodeMessage();
    }
    if (!isYear(v.value(QStringLiteral("SCR:AKTYIL")), false)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    if (!byClass) {
        // An entry year left empty is accepted. queryOf then reads it as 0, which means no
        // restriction by entry year.
        const QVariant k = v.value(QStringLiteral("SCR:KAYYIL"));
        if (!(k.isNull() || isYear(k, true))) {
            *focus = QStringLiteral("SCR:KAYYIL");
            return yearMessage();
        }
    } else if (classNumber(v.value(QStringLiteral("SCR:OGRSNF")).toString()) < 0) {
        *focus = QStringLiteral("SCR:OGRSNF");
        return classMessage();
    }
    return {};
}

db::Status build(bool byClass, report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // The margins have to be set before the width is read, since heading and footer are laid out
    // with that width.
    setListMargins(out);
    const double width = out.printArea().width();
    const SuccessQuery q = queryOf(byClass, run.values);
    const QString unitName = rtrim(biradibul(c, q.bbkk.left(2))).left(40);
    const QString deptName = rtrim(boladibul(c, q.bbkk.left(2), q.bbkk.mid(2, 2))).left(40);
    const QString title = byClass ? QStringLiteral("Sınıfa Göre Başarı Listesi") : QStringLiteral("Bölüme Göre Başarı Listesi");
    const QString classText = q.sinif == 0 ? QStringLiteral("H") : QString::number(q.sinif);
    // Taken once, so that a run passing midnight still carries one date on all its pages.
    const QDate today = c.clock.today();

    using report::Font;
    // The heading is built anew for each page, so texts and query are captured by value. Only the
    // context is held by reference.
    out.setPageHeader([&c, width, unitName, deptName, title, q, classText](int) {
        report::Band b = pageTop(c.settings, title, width, headTop + 1000);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, headTop, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(2000, headTop, unitName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, headTop + 180, QStringLiteral("Bölüm/Program")).font(label);
        b.text(2000, headTop + 180, deptName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BOLADI"));
        b.text(0, headTop + 360, q.byClass ? QStringLiteral("Aktyıl/Dönem/Sınıf") : QStringLiteral("Aktyıl/Dönem")).font(label);
        b.text(2000, headTop + 360, report::picture(q.year, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL"));
        b.text(2600, headTop + 360, termWord(q.term)).font(value).chars(10).name(QStringLiteral("RPT:DONEM"));
        if (q.byClass)
            b.text(3600, headTop + 360, classText).font(value).name(QStringLiteral("RPT:OGRSNF"));
        // The table head starts at 800 + 580 = 1380 and its lower rule lies at 1760, inside the
        // 1800 given to pageTop.
        const double top = headTop + 580;
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 110, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xNot - xNo).center();
        b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xNot, top + 20, QStringLiteral("Genel Başarı")).font(label).box(xDers - xNot).center();
        b.text(xNot, top + 200, QStringLiteral("Notu")).font(label).box(xDers - xNot).center();
        b.text(xDers, top + 20, QStringLiteral("Başarısız")).font(label).box(xEnd - xDers).center();
        b.text(xDers, top + 200, QStringLiteral("Ders Sayısı")).font(Font::arial(8, true)).box(xEnd - xDers).center();
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    std::vector<SuccessEntry> list;
    // The list is complete before anything is printed, so a failed read leaves no partial report.
    const db::Status st = successList(c, q, &list);
    if (!st.ok())
        return st;
    // The heading stands on the first page even when no line follows.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const SuccessEntry &e : list) {
        // Stepping comes before the bounds test, so entries that are not printed count as steps
        // too.
        run.step();
        if (!printed(e, q))
            continue;
        // The context carries the place of the line being printed. After the loop it is set to the
        // size of the list.
        c.printRange.I = e.SN;
        report::Band line(190);
        line.text(xSn, 10, report::picture(e.SN, u"n3")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, e.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, e.AD).font(value).box(xSoyad - xAd).chars(14).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, e.SOYAD).font(value).box(xNot - xSoyad).chars(16).name(QStringLiteral("RPT:SOYAD"));
        line.text(xNot, 10, report::picture(e.MEZNOTU, u"n10.2")).font(value).box(xDers - xNot - 200).right()
            .name(QStringLiteral("RPT:MEZNOTU"));
        line.text(xDers, 10, report::picture(e.DERSSAY, u"n2")).font(value).box(xEnd - xDers - 300).right()
            .name(QStringLiteral("RPT:DERSSAY"));
        out.print(line);
    }
    // The callback is optional. It receives the size of the whole sorted list, not the number of
    // lines printed.
    if (run.onCount)
        run.onCount(int(list.size()));
    c.printRange.I = int(list.size());
    return db::Status::success();
}

report::ReportDef successDef(bool byClass)
{
    using report::Field;
    report::ReportDef def;
    def.name = byClass ? QStringLiteral("SNFBAS") : QStringLiteral("BOLBAS");
    def.caption = byClass ? QStringLiteral("DOKUM EKRANI-(snfbas)") : QStringLiteral("DOKUM EKRANI-(bolbas-0710101428)");
    def.title = byClass ? QStringLiteral("Sınıfa Göre Başarı Listesi") : QStringLiteral("Bölümlere Göre Başarı Listesi");
    def.paper.choice = true;
    // Both branches of the conditional need one type, so the lambda, which captures nothing, is
    // cast to a plain function pointer.
    def.fields << departmentField(byClass ? static_cast<void (*)(Context &)>([](Context &c) { bolsecqByUnit(c); })
                                          : &bolsecqByEquivalenceUnit)
               << yearField(QStringLiteral("Aktif Yıl"));
    if (!byClass)
        def.fields << Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) {
            return QVariant(0);
        });
    def.fields << termField(true);
    if (byClass)
        def.fields << Field::text(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1).initially([](Context &) {
            return QVariant(QStringLiteral("1"));
        });
    // The initial bounds 0 and 99 let through every count up to 99. If the lower bound is above
    // the upper one, no entry satisfies printed and only the headings appear.
    def.fields << Field::number(QStringLiteral("SCR:BASSAY"), QStringLiteral("Başarısız Ders Sayısı En az"), 2)
                      .initially([](Context &) { return QVariant(0); })
                      .require()
               << Field::number(QStringLiteral("SCR:BASSAY1"), QStringLiteral("En çok"), 2)
                      .initially([](Context &) { return QVariant(99); })
                      .require();
    // The flag is captured by value because the hooks run after this function has returned.
    def.hooks.check = [byClass](Context &, const report::Values &v, QString *focus) { return check(byClass, v, focus); };
    def.hooks.build = [byClass](report::ReportRun &run) { return build(byClass, run); };
    return def;
}

} // namespace

report::ReportDef bolbasDef() { return successDef(false); }
report::ReportDef snfbasDef() { return successDef(true); }
void BOLBAS(Context &c) { report::runReportWindow(c, bolbasDef()); }
void SNFBAS(Context &c) { report::runReportWindow(c, snfbasDef()); }

} // namespace ogris::listings
