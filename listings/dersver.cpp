/*
 * Prints two reports on the courses a department group offers in one term, DERSTES for handing
 * over exam papers and DERSVER for instructors, student counts and hours, and saves the teaching
 * assignments as a DBF table. Both reports use the same selection fields, check and heading lines,
 * and take their courses from termCourses, which fetches instructors and sections only for
 * DERSVER. The rows of its further queries are merged into the course list through an index by
 * course code. The table has its own path, from saveTable to writeAssignmentTable, which checks
 * the input again and reads the assignments itself.
 */
#include "listings/dersver.h"

#include "report/documents.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>
#include <tuple>

namespace ogris::listings {

using report::departmentCode, report::departmentCodeMessage, report::departmentField, report::emptyFieldsMessage, report::loadTermField, report::pageFoot, report::pageTop, report::setListMargins, report::yearField;

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// The single key for the course index; filling and looking up must both go through it.
quint32 packedOf(int bir, int bol, int kod) { return CourseCode{bir, bol, kod}.packed(); }

// The group's departments joined to a table aliased `alias` by its course code.
QString groupJoin(const QString &alias)
{
    // The department table gets the alias b here because termCourses asks equivalenceCondition for
    // that alias; only the alias of the course table varies.
    return QStringLiteral(" JOIN ogr.BOLUM1 b ON b.BIRKOD = %1.DBIRKOD AND b.BOLKOD = %1.DBOLKOD").arg(alias);
}

// The text of a number is never empty, so at(0) is valid. A negative number gives '-', whose digit
// value is -1, and semesterOf turns that into 0.
QChar firstDigit(int dkod) { return QString::number(dkod).at(0); }

} // namespace

int semesterOf(int dkod, int term)
{
    // Number 305 gives 2 * (3 - 1) + 1 = 5 in term 1 and 6 in term 2. Only the first digit counts,
    // so 1201 is treated like 101. A first digit of 0 has no semester and gives 0.
    const int digit = firstDigit(dkod).digitValue();
    return digit <= 0 ? 0 : 2 * (digit - 1) + term;
}

QString semesterText(int dkod, int term)
{
    // Without a semester a blank takes the place of the number, so the caption still reads as one.
    const int s = semesterOf(dkod, term);
    return (s > 0 ? QString::number(s) : QStringLiteral(" ")) + QStringLiteral(". YARIYIL");
}

db::Status termCourses(Context &c, const QString &code, int year, int term, bool details, std::vector<TermCourse> *out)
{
    out->clear();
    const QString group = report::equivalenceCondition(QStringLiteral("b"));
    // The three queries share this list, so each must have its placeholders in the same order:
    // year, term, then those of the equivalence condition.
    QVariantList binds{year, term};
    binds << report::equivalenceBinds(code);
    // Maps a course to its position in `out`. It is filled only after the sort, and nothing may
    // reorder or resize the vector after that, or instructors and counts would go to the wrong
    // course.
    QHash<quint32, size_t> index;
    db::Status st = readAll(
        c, QStringLiteral("ogr.DONDERSLER1"),
        QStringLiteral("SELECT o.DBIRKOD, o.DBOLKOD, o.DKOD, o.DERSAD, o.DERSTEO, o.DERSUYG, o.DERSLAB, o.DERSKRE FROM ogr.DONDERSLER1 o")
            + groupJoin(QStringLiteral("o")) + QStringLiteral(" WHERE o.AKTYIL = ? AND o.DONEM = ? AND ") + group
            + QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, o.DKOD"),
        binds, [&](const db::Cursor &cur) {
            TermCourse t;
            t.DBIRKOD = intOf(cur.value(0));
            t.DBOLKOD = intOf(cur.value(1));
            t.DKOD = intOf(cur.value(2));
            t.DERSKOD = CourseCode{t.DBIRKOD, t.DBOLKOD, t.DKOD}.text();
            t.DERSAD = textOf(cur.value(3)).left(40);
            t.DERSTEO = decimalOf(cur.value(4), 2);
            t.DERSUYG = decimalOf(cur.value(5), 2);
            t.DERSLAB = decimalOf(cur.value(6), 2);
            t.DERSKRE = decimalOf(cur.value(7), 2);
            out->push_back(t);
        });
    // Without details the courses stay in the plain order of the query, with OGRAD and sections
    // empty; that is all the hand-over report needs.
    if (!st.ok() || !details)
        return st;

    // Within a department by the first digit of the number, the number breaking ties.
    // (The departments come in the order of their unit and department code.)
    std::stable_sort(out->begin(), out->end(), [](const TermCourse &a, const TermCourse &b) {
        // Comparing the first digit before the number turns 101, 203, 1201 into 101, 1201, 203.
        // Courses of one semester thus stand together within a department, and buildCourses
        // depends on that when it watches for a change of digit.
        return std::tuple(a.DBIRKOD, a.DBOLKOD, firstDigit(a.DKOD).unicode(), a.DKOD)
               < std::tuple(b.DBIRKOD, b.DBOLKOD, firstDigit(b.DKOD).unicode(), b.DKOD);
    });
    // When two offers have the same code, insert replaces the earlier position, so the later row
    // receives the details.
    for (size_t i = 0; i < out->size(); ++i)
        index.insert(packedOf((*out)[i].DBIRKOD, (*out)[i].DBOLKOD, (*out)[i].DKOD), i);

    // Instructors of every course, each course's by registry number; the text grows by one
    // instructor at a time and is cut to 40 characters each time.
    st = readAll(
        c, QStringLiteral("ogr.DERSOGRETIM1"),
        QStringLiteral("SELECT a.DBIRKOD, a.DBOLKOD, a.DKOD, a.UNVAN, a.AD, a.SOYAD FROM ogr.DERSOGRETIM1 a") + groupJoin(QStringLiteral("a"))
            + QStringLiteral(" WHERE a.AKTYIL = ? AND a.DONEM = ? AND ") + group
            + QStringLiteral(" ORDER BY a.DBIRKOD, a.DBOLKOD, a.DKOD, a.SICILNO"),
        binds, [&](const db::Cursor &cur) {
            // Assignments of courses that are not offered this term have no place in the list and
            // are skipped.
            const auto it = index.constFind(packedOf(intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))));
            if (it == index.constEnd())
                return;
            // A row adds a blank, the title, the initial with a point, the surname and " - ". If
            // the first instructor takes 25 characters, 15 are left for the second, and any
            // further one changes nothing because the text is already full.
            QString &text = (*out)[*it].OGRAD;
            text = (text + QLatin1Char(' ') + textOf(cur.value(3)) + QLatin1Char(' ') + textOf(cur.value(4)).left(1) + QStringLiteral(". ")
                    + textOf(cur.value(5)) + QStringLiteral(" - "))
                       .left(40);
        });
    if (!st.ok())
        return st;

    // Students per section, exempt rows left out; a blank result (NULL) counts. A missing
    // section (NULL) is the blank one: it sorts where the blank one does on both engines
    // (SQLite puts NULL first, PostgreSQL last), and the two are counted as one section.
    return readAll(
        c, QStringLiteral("ogr.DERSALMA1"),
        QStringLiteral("SELECT r.DBIRKOD, r.DBOLKOD, r.DKOD, r.SUBE, COUNT(*) FROM ogr.DERSALMA1 r") + groupJoin(QStringLiteral("r"))
            + QStringLiteral(" WHERE r.AKTYIL = ? AND r.DONEM = ? AND (r.SONUC IS NULL OR r.SONUC <> 'MUAF') AND ") + group
            + QStringLiteral(" GROUP BY r.DBIRKOD, r.DBOLKOD, r.DKOD, r.SUBE ORDER BY r.DBIRKOD, r.DBOLKOD, r.DKOD, COALESCE(r.SUBE, '')"),
        binds, [&](const db::Cursor &cur) {
            const auto it = index.constFind(packedOf(intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))));
            if (it == index.constEnd())
                return;
            // A reference into the course itself, so what is added or summed below is kept in the
            // result.
            auto &sections = (*out)[*it].sections;
            const QString sube = textOf(cur.value(3)).trimmed();
            const int count = intOf(cur.value(4));
            // Sections that read alike (blank and NULL, or texts that differ only in blanks
            // around them) are one section, wherever the order put them.
            const auto same = std::find_if(sections.begin(), sections.end(), [&](const auto &s) { return s.first == sube; });
            // If "A" with 20 students and "A " with 5 come as separate groups, they end as one
            // section "A" of 25, at the place where the first was found.
            if (same != sections.end())
                same->second += count;
            else
                sections.append({sube, count});
        });
}

// Year 2012, term 1 and code "0803" give "201210803.DBF".
QString assignmentTableName(int year, int term, const QString &code)
{
    return QString::number(year) + QString::number(term) + code + QStringLiteral(".DBF");
}

// Input, unit and folder are tested in that order before anything is read. A refusal is told in
// `*refusal` alone, a failed read in the error of the result, so callers have to look at both.
dbf::WriteResult writeAssignmentTable(Context &c, const QString &code, int year, int term, QString *refusal)
{
    refusal->clear();
    dbf::WriteResult r;
    // The button passes the form's values straight on, and an empty year converts to 0, so missing
    // input must be caught here too.
    if (year == 0 || code.isEmpty()) {
        *refusal = emptyFieldsMessage();
        return r;
    }
    // The unit limit is tested on the equivalence code, but the query below reads by the typed
    // code itself and leaves out other departments of the group.
    if (!report::mayPrintEquivalence(c, esdblkdbul(c, code))) {
        *refusal = QStringLiteral("**** LÜTFEN BİRİM KODUNA DİKKAT EDİNİZ...");
        return r;
    }
    const QString folder = c.settings.courseFilesFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        *refusal = textfile::missingFolderMessage(QDir::toNativeSeparators(folder));
        return r;
    }
    // Eight text columns, in the order in which out.add receives its values; a column added here
    // needs a value there. Year and term are text as well, hence the conversions that follow.
    dbf::Writer out({dbf::text(QStringLiteral("SICILNO"), 10), dbf::text(QStringLiteral("AD"), 14), dbf::text(QStringLiteral("SOYAD"), 16),
                     dbf::text(QStringLiteral("UNVAN"), 15), dbf::text(QStringLiteral("DERSKOD"), 7), dbf::text(QStringLiteral("DERSAD"), 40),
                     dbf::text(QStringLiteral("AKTYIL"), 4), dbf::text(QStringLiteral("DONEM"), 1)});
    const QString yearText = report::zeroPadded(year, 4), termText = QString::number(term);
    const db::Status st = readAll(
        c, QStringLiteral("ogr.DERSOGRETIM1"),
        QStringLiteral("SELECT SICILNO, AD, SOYAD, UNVAN, DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.DERSOGRETIM1 "
                       "WHERE AKTYIL = ? AND DONEM = ? AND DBIRKOD = ? AND DBOLKOD = ? ORDER BY DKOD, SICILNO"),
        {year, term, code.left(2).toInt(), code.mid(2, 2).toInt()}, [&](const db::Cursor &cur) {
            out.add({textOf(cur.value(0)), textOf(cur.value(1)), textOf(cur.value(2)), textOf(cur.value(3)),
                     CourseCode{intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6))}.text(), textOf(cur.value(7)),
                     yearText, termText});
        });
    // Leaving before out.write() means that no table is made from only part of the rows.
    if (!st.ok()) {
        r.error = failureText(QStringLiteral("Öğretim elemanı bilgileri okunamadı."), st);
        return r;
    }
    // The date comes from the context's clock, the same source the page footers use.
    return out.write(folder, assignmentTableName(year, term, code), c.clock.today());
}

namespace {

using report::Band;
using report::Font;

// Holds what the page heading needs by value, so the header callbacks can copy it and do without
// the context.
struct Heading {
    QString BIRADI, BOLADI;
    int year = 0, term = 0;
};

// The names are those of the equivalence department, which may differ from the chosen one. The
// code must not be empty here; departmentCheck refuses an empty one.
Heading headingOf(Context &c, const report::Values &v)
{
    Heading h;
    const QString esd = esdblkdbul(c, departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()));
    h.BIRADI = rtrim(biradibul(c, esd.left(2))).left(40);
    h.BOLADI = rtrim(boladibul(c, esd.left(2), esd.mid(2, 2))).left(40);
    h.year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    h.term = v.value(QStringLiteral("SCR:YARIYIL")).toInt();
    return h;
}

// The three lines stand 180 apart from `top`. A null semester means that no caption is wanted,
// which is how buildHandover calls it. An empty but non-null text would still be placed, so the
// test is isNull and not isEmpty.
void headingLines(Band &b, const Heading &h, double top, const QString &semester = QString())
{
    const Font label = Font::arial(9, true), value = Font::arial(9);
    b.text(0, top, QStringLiteral("Fakülte/Y.Okul")).font(label);
    b.text(2000, top, h.BIRADI).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
    b.text(0, top + 180, QStringLiteral("Bölüm/Program")).font(label);
    b.text(2000, top + 180, h.BOLADI).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BOLADI"));
    b.text(0, top + 360, QStringLiteral("Aktif Yılı ve Dönem")).font(label);
    b.text(2000, top + 360, report::picture(h.year, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL"));
    b.text(2600, top + 360, report::termWord(h.term, true)).font(value).name(QStringLiteral("RPT:DONEM"));
    if (!semester.isNull())
        b.text(7000, top + 360, semester).font(label).chars(10).name(QStringLiteral("RPT:YARIYIL"));
}

// Only the department is tested; an empty year is not refused here, and headingOf then reads it as
// 0.
QString departmentCheck(Context &, const report::Values &v, QString *focus)
{
    if (departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()).isEmpty()) {
        *focus = QStringLiteral("SCR:BOLUM");
        return departmentCodeMessage();
    }
    return {};
}

// ---------------------------------------------------------------- DERSTES

db::Status buildHandover(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const Heading h = headingOf(c, run.values);
    std::vector<TermCourse> courses;
    // Details are switched off, which saves the instructor and section queries, since this form
    // prints neither.
    if (const db::Status st = termCourses(c, departmentCode(run.values.value(QStringLiteral("SCR:BOLUM")).toString()), h.year, h.term, false, &courses);
        !st.ok())
        return st;
    const double width = out.printArea().width();
    // Column edges for both header and rows; xEnd closes the table and is a fixed 10000,
    // independent of the paper width.
    constexpr double xSn = 0, xKod = 450, xAd = 1250, xSay = 4300, xVer = 5500, xAl = 7100, xTar = 8700, xEnd = 10000;
    const Settings settings = c.settings;
    const QDate today = c.clock.today();
    out.setPageHeader([settings, width, h](int) {
        Band b = pageTop(settings, QStringLiteral("Sınav Evrakı Teslim Tutanağı"), width, 2150);
        headingLines(b, h, 800);
        const Font label = Font::arial(9, true);
        b.text(0, 1340, QStringLiteral("Sınav Türü")).font(label);
        // The two small frames stay empty next to the kinds of exam: no field of the form chooses
        // between them.
        b.frame(2000, 1340, 130, 130, 8);
        b.text(2200, 1340, QStringLiteral("Arasınav")).font(Font::arial(9));
        b.frame(3600, 1340, 130, 130, 8);
        b.text(3800, 1340, QStringLiteral("Yarıyıl Sonu Sınavı")).font(Font::arial(9));
        // The titles take 440 units from here, down to 2040, inside the header height of 2150
        // passed to pageTop.
        const double top = 1600;
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 40, QStringLiteral("S.N")).font(label);
        b.text(xKod, top + 40, QStringLiteral("Kodu")).font(label);
        b.text(xAd, top + 40, QStringLiteral("Dersin Adı")).font(label);
        b.text(xSay, top + 40, QStringLiteral("Sınav Evrakı Sayısı")).font(label).box(xVer - xSay).center();
        b.text(xVer, top + 40, QStringLiteral("Teslim Eden")).font(label).box(xAl - xVer).center();
        b.text(xVer, top + 220, QStringLiteral("İmza")).font(label).box(xAl - xVer).center();
        b.text(xAl, top + 40, QStringLiteral("Teslim Alan")).font(label).box(xTar - xAl).center();
        b.text(xAl, top + 220, QStringLiteral("İmza")).font(label).box(xTar - xAl).center();
        b.text(xTar, top + 40, QStringLiteral("Tarih")).font(label).box(xEnd - xTar).center();
        b.hline(0, top + 440, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    // Gives the report a band to print even when the department offers no course in the term.
    out.print(Band(1));
    const Font value = Font::arial(9);
    for (const TermCourse &t : courses) {
        run.step();
        run.countPerson();
        Band line(300);
        line.text(xSn, 60, report::picture(run.line(), u"n3")).font(value).box(380).right().name(QStringLiteral("RPT:I"));
        line.text(xKod, 60, t.DERSKOD).font(value).name(QStringLiteral("RPT:DERSKOD"));
        line.text(xAd, 60, t.DERSAD).font(value).box(xSay - xAd - 60).chars(30).shrinkTo(8).name(QStringLiteral("RPT:DERSAD"));
        // The columns from xSay on have rules but no text, so they come out blank in each row. The
        // rules are as tall as the band and join up from one row to the next.
        for (double x : {xSay, xVer, xAl, xTar, xEnd})
            line.vline(x, 0, 300, 6);
        line.hline(0, 300, xEnd, 6);
        out.print(line);
    }
    return db::Status::success();
}

// ---------------------------------------------------------------- DERSVER

db::Status buildCourses(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const Heading h = headingOf(c, run.values);
    std::vector<TermCourse> courses;
    // Details are needed for the instructor and section columns, and for the order by first digit
    // that the grouping below relies on.
    if (const db::Status st = termCourses(c, departmentCode(run.values.value(QStringLiteral("SCR:BOLUM")).toString()), h.year, h.term, true, &courses);
        !st.ok())
        return st;
    const double width = out.printArea().width();
    constexpr double xSn = 0, xKod = 380, xAd = 1050, xSube = 3600, xOgr = 3950, xSay = 6950, xTeo = 7500, xUyg = 8130, xLab = 8760,
                     xKre = 9390, xEnd = 10000;
    const Settings settings = c.settings;
    const QDate today = c.clock.today();
    // The semester of the page heading: the one current when the page begins.
    auto semester = std::make_shared<QString>();
    // The callback shares the pointer with the loop below, so a page sees the semester last set.
    // Capturing a plain QString by value would freeze it at its first, null state on all pages.
    out.setPageHeader([settings, width, h, semester](int) {
        Band b = pageTop(settings, QStringLiteral("Dersler/Öğretim Elemanı/Öğrenci Sayısı"), width, 1850);
        headingLines(b, h, 800, *semester);
        const Font label = Font::arial(8, true);
        const double top = 1350;
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 120, QStringLiteral("S.N")).font(label);
        b.text(xKod, top + 20, QStringLiteral("DERSİN")).font(label).box(xOgr - xKod).center();
        b.text(xKod, top + 220, QStringLiteral("Kodu")).font(label);
        b.text(xAd, top + 220, QStringLiteral("Adı ve Şubesi")).font(label);
        b.text(xOgr, top + 120, QStringLiteral("Öğretim Elemanı")).font(label);
        b.text(xSay, top + 120, QStringLiteral("Öğr.Say.")).font(label).box(xTeo - xSay).center();
        b.text(xTeo, top + 120, QStringLiteral("Ders Teo.")).font(label).box(xUyg - xTeo).center();
        b.text(xUyg, top + 120, QStringLiteral("Ders Uyg.")).font(label).box(xLab - xUyg).center();
        b.text(xLab, top + 120, QStringLiteral("Ders Lab.")).font(label).box(xKre - xLab).center();
        b.text(xKre, top + 120, QStringLiteral("Ders Kre.")).font(label).box(xEnd - xKre).center();
        b.hline(0, top + 440, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    const Font value = Font::arial(8);
    auto hours = [](const Decimal &d) { return report::picture(d, u"n6.2b"); };
    // The first digit of the last course printed; it is null before the first one, so that course
    // always opens a semester.
    QChar previous;
    for (const TermCourse &t : courses) {
        const QChar digit = QString::number(t.DKOD).at(0);
        // The department plays no part in this test. With 101 and 201 in one department and 105 in
        // the next, a separator comes before each of the three; if the next department began with
        // 205, it would follow 201 without one.
        if (previous.isNull() || digit != previous) {
            // A new semester: its text for the pages that begin from now on, and the band.
            *semester = semesterText(t.DKOD, h.term);
            Band separator(120);
            // Set before printing, this ties the blank band to the row after it, so that a
            // separator isn't left alone at the foot of a page. The semester text is changed
            // before the band goes out because that band may itself begin a page.
            separator.keepWithNext();
            out.print(separator);
            previous = digit;
        }
        QVector<QPair<QString, int>> sections = t.sections;
        // A course without students still gets one row, with "XXX" as its section and a count of
        // 0. The placeholder goes into a local copy, as the course list is const here.
        if (sections.isEmpty())
            sections.append({QStringLiteral("XXX"), 0});
        // Running number and person count go by section, not by course: a course with two sections
        // takes two numbers and repeats its name, instructors and hours. run.step() comes once per
        // course, after its sections.
        for (const auto &[sube, count] : sections) {
            run.countPerson();
            Band line(200);
            line.text(xSn, 20, report::picture(run.line(), u"n3")).font(value).box(350).right().name(QStringLiteral("RPT:I"));
            line.text(xKod, 20, t.DERSKOD).font(value).name(QStringLiteral("RPT:DERSKOD"));
            line.text(xAd, 20, t.DERSAD).font(value).box(xSube - xAd - 40).chars(35).shrinkTo(6).name(QStringLiteral("RPT:DERSAD"));
            line.text(xSube, 20, sube.left(3)).font(value).name(QStringLiteral("RPT:SUBE"));
            line.text(xOgr, 20, t.OGRAD).font(value).box(xSay - xOgr - 40).chars(40).shrinkTo(6).name(QStringLiteral("RPT:OGRAD"));
            // The right-aligned boxes end 60 short of the next column, which leaves a gap before
            // the rule that stands 20 to the left of that column's edge.
            line.text(xSay, 20, report::picture(count, u"n4")).font(value).box(xTeo - xSay - 60).right().name(QStringLiteral("RPT:OGRSAY"));
            line.text(xTeo, 20, hours(t.DERSTEO)).font(value).box(xUyg - xTeo - 60).right().name(QStringLiteral("RPT:DERSTEO"));
            line.text(xUyg, 20, hours(t.DERSUYG)).font(value).box(xLab - xUyg - 60).right().name(QStringLiteral("RPT:DERSUYG"));
            line.text(xLab, 20, hours(t.DERSLAB)).font(value).box(xKre - xLab - 60).right().name(QStringLiteral("RPT:DERSLAB"));
            line.text(xKre, 20, hours(t.DERSKRE)).font(value).box(xEnd - xKre - 60).right().name(QStringLiteral("RPT:DERSKRE"));
            for (double x : {xKod, xSay, xTeo, xUyg, xLab, xKre})
                line.vline(x - 20, 0, 200, 4);
            out.print(line);
        }
        run.step();
    }
    return db::Status::success();
}

// Takes the values directly from the form and leaves all checks to writeAssignmentTable.
void saveTable(Context &c, const report::Values &v)
{
    QString refusal;
    const dbf::WriteResult r = writeAssignmentTable(c, departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()),
                                                    v.value(QStringLiteral("SCR:AKTYIL")).toInt(), v.value(QStringLiteral("SCR:YARIYIL")).toInt(), &refusal);
    // A refused call returns a default result, so the refusal has to be shown before r.ok is
    // considered.
    if (!refusal.isEmpty()) {
        ui().message(refusal);
        return;
    }
    // The run's own message names the file; the records and any notes follow it.
    if (!r.ok)
        dbf::report(r);
    else
        ui().message((QStringList{QDir::toNativeSeparators(r.path) + QStringLiteral(" Dosyası Oluşturuldu"),
                                  textfile::writtenMessage(r.path, r.records)} + r.notes).join(QLatin1Char('\n')));
}

// Shared by both reports, because headingOf, departmentCheck and saveTable read the same keys:
// SCR:BOLUM, SCR:AKTYIL and SCR:YARIYIL.
QList<report::Field> selection()
{
    QList<report::Field> f;
    f << departmentField([](Context &c) { bolsecqByUnit(c); }) << yearField(QStringLiteral("Aktif Yıl")) << loadTermField();
    return f;
}

} // namespace

report::ReportDef derstesDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("DERSTES");
    def.title = QStringLiteral("SINAV EVRAKI TESLİM TUTANAĞI");
    def.paper.main = report::Paper::continuousForm();
    // The form opens on the autumn term.
    def.hooks.onOpen = [](Context &c) { c.scr.YARIYIL = 1; };
    // The fields, check and heading are those of DERSVER; this report differs in its build
    // function, has no button for saving the table, and sets the term on opening.
    def.fields = selection();
    def.hooks.check = departmentCheck;
    def.hooks.build = buildHandover;
    return def;
}

report::ReportDef dersverDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("DERSVER");
    def.title = QStringLiteral("Dersler/Öğretim Elemanı/Öğrenci Sayısı");
    def.paper.main = report::Paper::continuousForm();
    def.fields = selection();
    def.buttons = {{QStringLiteral("DISKET"), QStringLiteral("Diske Kaydet"), false, saveTable}};
    def.hooks.check = departmentCheck;
    def.hooks.build = buildCourses;
    return def;
}

void DERSTES(Context &c) { report::runReportWindow(c, derstesDef()); }
void DERSVER(Context &c) { report::runReportWindow(c, dersverDef()); }

} // namespace ogris::listings
