/*
 * Ranks the graduates of one department and year by a credit-weighted average and prints them. The
 * path runs from the form check to the graduate query, then through the grade library, which hands
 * back a course history per student for graduateSuccess to judge, and last to a sort and the page
 * layout. Records are matched between the steps by packed student number, while a separate list
 * keeps the query's order, which later settles ties. The ranking average and the printed
 * graduation GPA are different figures, so the last column need not fall steadily down the page.
 */
#include "listings/mezbas.h"

#include "grading/average.h"
#include "grading/graduategpa.h"
#include "graduation/dipdok.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <algorithm>

namespace ogris::listings {

using report::departmentCode, report::departmentCodeMessage, report::departmentField, report::isYear, report::pageFoot, report::pageTop, report::setListMargins, report::yearMessage;

// Counts failures and forms the average in one pass over the latest attempts, so both rest on the
// same set of courses.
GraduateSuccess graduateSuccess(const grading::StudentHistory &h)
{
    GraduateSuccess r;
    Decimal points, credits;
    for (const grading::LatestAttempt &l : grading::latestAttempts(h)) {
        const grading::CourseAttempt &a = h.rows[l.row];
        // The printed columns run parallel to the rows but may be fewer. A row beyond their end
        // gets default-built columns instead of an out-of-range read.
        const grading::PrintedColumns p = l.row < h.printed.size() ? h.printed[l.row] : grading::PrintedColumns{};
        const bool passed = p.SONUC.startsWith(u'G'), exempt = p.SONUC.startsWith(u'M');
        // Skipping here keeps the course out of the failure count and the average alike. A
        // replaced course that was passed or exempt goes on and is counted.
        if (l.replaced && !passed && !exempt)
            continue; // "*": an equivalent course taken replaces it
        // The empty test must come first, since at(0) is not allowed on an empty string. A blank
        // result, or one starting with a digit or sign, is no failure.
        if (!p.SONUC.isEmpty() && p.SONUC.at(0).isLetter() && !passed && !exempt)
            ++r.failures;
        Decimal weight;
        // TRANSFLAG matters only for courses that are not exempt. An exempt course is decided by
        // KAYITDUR alone, so a 3-credit exempt course with KAYITDUR "T" weighs nothing.
        if (a.DEGSEK == 1 && ((!exempt && p.TRANSFLAG != 1) || (exempt && p.KAYITDUR == u"M")))
            weight = a.DERSKRE;
        points += weight * a.NUMBASNOT;
        credits += weight;
    }
    // Rounding happens once, on the totals. Marks of 80 with 3 credits and 65 with 2 give 370
    // points over 5 credits, that is 74.00.
    r.average = grading::average(points, credits);
    return r;
}

QString graduationYearMessage() { return QStringLiteral("Mezuniyet Yılını Boş Geçmeyiniz..."); }

// Works in three steps: read the graduates, drop those without course rows or with a failure, then
// order the rest. The output is filled only after the queries have succeeded, so on an error it is
// empty.
db::Status graduatesBySuccess(Context &c, const QString &bbkk, int year, std::vector<GraduateSuccessEntry> *out)
{
    out->clear();
    graduation::DiplomaSelection s;
    s.DT = QStringLiteral("2");
    s.BOLUM = bbkk;
    s.MEZYIL = year;
    graduation::GraduateQuery q = graduation::graduateQuery(s, true, true);
    // The condition uses the alias m, which the query below must keep, and its bind goes last to
    // match its place in the text.
    if (c.kul.BIRKODU > 0) {
        q.where += QStringLiteral(" AND m.BIRKOD = ?");
        q.binds << c.kul.BIRKODU;
    }
    // A hash has no usable order, so the numbers are also kept in a list, in the sequence in which
    // the query returned them.
    QHash<qint64, GraduateSuccessEntry> found;
    QList<StudentNumber> numbers;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.OGRADI, m.OGRSOY, m.MEZTAR, m.DIPNO "
                                                "FROM ogr.MEZUNKIM1 m WHERE ")
                                     + q.where + QStringLiteral(" ORDER BY m.KAYYIL, m.SIRNUM, m.BIRKOD, m.BOLKOD"),
                                 q.binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        GraduateSuccessEntry e;
        e.OGRNO = no.text();
        e.AD = rtrim(cur.value(4).toString()).left(14);
        e.SOYAD = rtrim(cur.value(5).toString()).left(16);
        e.MEZTAR = cur.value(6).toDate();
        e.DIPNO = rtrim(cur.value(7).toString()).left(10);
        numbers << no;
        found.insert(no.packed(), e);
    }
    if (st.code != db::NoMoreRows)
        return st;
    // With no graduates the answer is an empty list, and the grade library is not asked at all.
    if (numbers.isEmpty())
        return db::Status::success();
    // The course rows, offers, equivalences and graduation GPAs in one pass.
    QHash<qint64, GraduateSuccessEntry> listed;
    // The callback fills listed through references to this function's locals, and its content is
    // read only after the call's status has been tested.
    st = grading::graduateGpas(c, grading::GraduateSelection::of(numbers),
                               [&](const grading::GraduateGpa &g, const grading::StudentHistory *h) {
                                   if (!h || h->rows.isEmpty())
                                       return; // without course rows: not listed
                                   const GraduateSuccess r = graduateSuccess(*h);
                                   if (r.failures > 0)
                                       return;
                                   // Works on a copy of the record found earlier and adds the two
                                   // figures. Only students who reach this point enter listed,
                                   // which is how the others drop out.
                                   GraduateSuccessEntry e = found.value(g.ogr.packed());
                                   e.average = r.average;
                                   e.MEZNOTU = g.byDate().GANOSONUC;
                                   listed.insert(g.ogr.packed(), e);
                               });
    if (!st.ok())
        return st;
    // In the order of entry year and sequence, then by the average as a number.
    for (const StudentNumber &n : numbers)
        if (const auto it = listed.constFind(n.packed()); it != listed.constEnd())
            out->push_back(*it);
    // The comparison is reversed to put the highest first, and the stable sort keeps equals as
    // they stood: 81.50, 90.00, 81.50 becomes 90.00 followed by the two 81.50 in their former
    // order. A plain sort could swap them.
    std::stable_sort(out->begin(), out->end(),
                     [](const GraduateSuccessEntry &a, const GraduateSuccessEntry &b) { return b.average < a.average; });
    return db::Status::success();
}

namespace {

// Left edges of the columns. A text's box is mostly the distance to the next edge, for example
// 2700 - 1350 = 1350 for the first name, so moving one edge changes two columns.
constexpr double xSn = 0, xNo = 450, xAd = 1350, xSoyad = 2700, xDip = 4200, xTar = 5250, xNot = 6300, xEnd = 7100;
constexpr double headTop = 800;

QString check(Context &, const report::Values &v, QString *focus)
{
    if (departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()).isEmpty()) {
        *focus = QStringLiteral("SCR:BOLUM");
        return departmentCodeMessage();
    }
    // The focus is set before the year is tested, so it names this field even when the check
    // passes. It means something only together with a message.
    const QVariant y = v.value(QStringLiteral("SCR:MEZYIL"));
    *focus = QStringLiteral("SCR:MEZYIL");
    // A missing or zero year gets its own message, while other values that are not a year fall
    // through to the general one.
    if (y.isNull() || y.toInt() == 0)
        return graduationYearMessage();
    if (!isYear(y, false))
        return yearMessage();
    return {};
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    QString focus;
    // The form check is repeated here so that a run with bad values is refused instead of queried.
    // The status is still success, because a refusal is not a database error, and the focus is not
    // used.
    if (const QString msg = check(c, run.values, &focus); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const QString bbkk = departmentCode(run.values.value(QStringLiteral("SCR:BOLUM")).toString());
    const int year = run.values.value(QStringLiteral("SCR:MEZYIL")).toInt();
    setListMargins(out);
    const double width = out.printArea().width();
    // Both names are looked up once, before the header callback is set, and captured by value, so
    // a new page costs no further lookup.
    const QString unitName = rtrim(biradibul(c, bbkk.left(2))).left(40);
    const QString deptName = rtrim(boladibul(c, bbkk.left(2), bbkk.mid(2, 2))).left(40);
    const QDate today = c.clock.today();
    using report::Font;
    // The column block starts at 1200 and its lower rule lies at 1580, which leaves 40 below it in
    // the 1620-high band.
    out.setPageHeader([&c, width, unitName, deptName](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("Başarı Durumlarına Göre Mezuniyet Listesi"), width, headTop + 820);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, headTop, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(2000, headTop, unitName).chars(40).font(value).box(5000).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, headTop + 180, QStringLiteral("Bölüm/Program")).font(label);
        b.text(2000, headTop + 180, deptName).chars(40).font(value).box(5000).name(QStringLiteral("RPT:BOLADI"));
        const double top = headTop + 400;
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 110, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xDip - xNo).center();
        b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xDip, top + 110, QStringLiteral("Diploma No")).font(label);
        b.text(xTar, top + 110, QStringLiteral("Mez.Tar.")).font(label);
        b.text(xNot, top + 110, QStringLiteral("Mez.Notu")).font(label);
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    std::vector<GraduateSuccessEntry> list;
    if (const db::Status st = graduatesBySuccess(c, bbkk, year, &list); !st.ok())
        return st;
    // A thin band that brings up the first page with its heading even when the list is empty.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const GraduateSuccessEntry &e : list) {
        // The name and diploma number limits below repeat the lengths cut in graduatesBySuccess,
        // so widening a column means changing both places.
        run.step();
        run.countPerson();
        report::Band line(190);
        line.text(xSn, 10, report::picture(run.line(), u"n3")).font(value).box(380).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, e.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, e.AD).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, e.SOYAD).chars(16).font(value).box(xDip - xSoyad).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        line.text(xDip, 10, e.DIPNO).chars(10).font(value).box(xTar - xDip).name(QStringLiteral("RPT:DIPNO"));
        line.text(xTar, 10, report::dateText(e.MEZTAR)).font(value).name(QStringLiteral("RPT:MEZTAR"));
        line.text(xNot, 10, e.MEZNOTU).font(value).box(xEnd - xNot).name(QStringLiteral("RPT:MEZNOTU"));
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

report::ReportDef mezbasDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("MEZBAS");
    def.caption = QStringLiteral("DOKUM EKRANI-(mezbas)");
    def.title = QStringLiteral("Mezuniyet Listesi - Başarı Durumuna Göre");
    def.paper.choice = true;
    // The year starts at 0, a value the check refuses, so the report cannot run until a year has
    // been entered.
    def.fields << departmentField([](Context &c) { bolsecqByUnit(c); })
               << Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Mezuniyet Yılı"), 4).initially([](Context &) {
                      return QVariant(0);
                  });
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void MEZBAS(Context &c) { report::runReportWindow(c, mezbasDef()); }

} // namespace ogris::listings
