#include "listings/mezders.h"

#include "db/text.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/gpa.h"
#include "grading/gradetypes.h"
#include "report/listcommon.h"
#include "report/pictures.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"

#include <algorithm>

namespace ogris::listings {

using report::pageTop, report::setListMargins;

using db::intOf;
using db::textOf;

namespace {

QString codeOf(const db::Cursor &cur, int from)
{
    return CourseCode{intOf(cur.value(from)), intOf(cur.value(from + 1)), intOf(cur.value(from + 2))}.text();
}

// A code held as three texts (ogr.ALTER1).
QString codeOfTexts(const db::Cursor &cur, int from)
{
    return CourseCode{textOf(cur.value(from)).trimmed().toInt(), textOf(cur.value(from + 1)).trimmed().toInt(),
                               textOf(cur.value(from + 2)).trimmed().toInt()}
        .text();
}

// The department's courses and the common courses of unit 00 (departments from 10).
const QString offeredCourses = QStringLiteral("((DBIRKOD = ? AND DBOLKOD = ?) OR (DBIRKOD = 0 AND DBOLKOD >= 10))");

} // namespace

bool judgeCourse(const QString &code, const QString &name, const TakenCourses &taken, const CourseRelations &rel, CourseStatusLine *line)
{
    *line = {};
    line->DERSKOD = code;
    line->DERSAD = name;
    line->ESDKOD = rel.equivalent.value(code);
    line->ALTKOD = rel.group.value(code);
    enum { Nothing = 0, FromGroup = 1, FromEquivalent = 3 } state = Nothing;
    if (const auto it = taken.constFind(code); it != taken.constEnd()) {
        line->DERS2 = code;
        line->DERSAD2 = *it;
    }
    if (!line->ESDKOD.isEmpty()) {
        if (const auto it = taken.constFind(line->ESDKOD); it != taken.constEnd()) {
            line->DERS2 = line->ESDKOD;
            line->DERSAD2 = *it;
            state = FromEquivalent;
        }
    }
    if (!line->ALTKOD.isEmpty()) {
        // The last course of the group (in code order) that was taken.
        for (const QString &member : rel.members.value(line->ALTKOD)) {
            if (const auto it = taken.constFind(member); it != taken.constEnd()) {
                line->DERS2 = member;
                line->DERSAD2 = *it;
                state = FromGroup;
            }
        }
    }
    return state == Nothing || (state == FromGroup && line->DERS2 == code);
}

db::Status courseStatus(Context &c, const QString &typed, bool passive, int workingYear, CourseStatus *out, QString *refusal)
{
    *out = {};
    refusal->clear();
    const auto n = StudentNumber::parse(typed);
    if (!n) {
        *refusal = studentNumberMessage();
        return {};
    }
    out->OGRNO = n->text();
    if (!grading::canReachStudent(c, out->OGRNO)) {
        *refusal = students::studentRefusal(c);
        return {};
    }
    const QString number = StudentNumber::condition();
    const QVariantList binds = n->binds();

    // The name: the student's row, else the graduate's.
    bool named = false;
    for (const QString &table : {QStringLiteral("ogr.KIMLIK1"), QStringLiteral("ogr.MEZUNKIM1")}) {
        const db::Status st = readAll(c, table, QStringLiteral("SELECT OGRADI, OGRSOY FROM ") + table + QStringLiteral(" WHERE ") + number,
                                                       binds, [&](const db::Cursor &cur) {
                                                           out->ADSOYAD = (rtrim(textOf(cur.value(0))) + QLatin1Char(' ') + rtrim(textOf(cur.value(1)))).left(50);
                                                           named = true;
                                                       });
        if (!st.ok())
            return st;
        if (named)
            break;
    }

    // The courses taken, each with the name of its first row's offer (blank without one).
    TakenCourses taken;
    const QString rows = passive ? QStringLiteral("ogr.MEZUNNOT1") : QStringLiteral("ogr.DERSALMA1");
    db::Status st = readAll(
        c, rows,
        QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, o.DERSAD FROM ") + rows
            + QStringLiteral(" d LEFT JOIN ogr.DONDERSLER1 o ON o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM AND o.DBIRKOD = d.DBIRKOD"
                             " AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD WHERE ")
            + StudentNumber::condition(u"d") + QStringLiteral(" ORDER BY d.DBIRKOD, d.DBOLKOD, d.DKOD, d.AKTYIL, d.DONEM"),
        binds, [&](const db::Cursor &cur) {
            const QString code = codeOf(cur, 0);
            if (!taken.contains(code))
                taken.insert(code, textOf(cur.value(3)));
        });
    if (!st.ok())
        return st;

    // The offers from the entry year to the working year, the department's first, each
    // course's rows oldest first: the course keeps the name of its latest offer.
    QVector<QPair<QString, QString>> offered;
    st = readAll(
        c, QStringLiteral("ogr.DONDERSLER1"),
        QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL >= ? AND AKTYIL <= ? AND ") + offeredCourses
            + QStringLiteral(" ORDER BY DBIRKOD DESC, DBOLKOD, DKOD, AKTYIL, DONEM"),
        {n->KAYYIL, workingYear, n->BIRKOD, n->BOLKOD}, [&](const db::Cursor &cur) {
            const QString code = codeOf(cur, 0);
            if (offered.isEmpty() || offered.last().first != code)
                offered.append({code, QString()});
            offered.last().second = textOf(cur.value(3));
        });
    if (!st.ok() || offered.isEmpty())
        return st;

    // The equivalences of the offered courses (the last recorded wins) and the
    // alternative groups, each read once.
    CourseRelations rel;
    st = readAll(
        c, QStringLiteral("ogr.ESDEGER1"),
        QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1 WHERE ") + offeredCourses
            + QStringLiteral(" ORDER BY DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, EDBIRKOD, EDBOLKOD, EDKOD"),
        {n->BIRKOD, n->BOLKOD}, [&](const db::Cursor &cur) { rel.equivalent.insert(codeOf(cur, 0), codeOf(cur, 3)); });
    if (!st.ok())
        return st;
    QVector<QPair<QString, QString>> groupRows; // course, group
    st = readAll(c, QStringLiteral("ogr.ALTER1"),
                                  QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, ALTDBIRKOD, ALTDBOLKOD, ALTDKOD FROM ogr.ALTER1"), {},
                                  [&](const db::Cursor &cur) { groupRows.append({codeOfTexts(cur, 0), codeOfTexts(cur, 3)}); });
    if (!st.ok())
        return st;
    std::sort(groupRows.begin(), groupRows.end(), [](const auto &a, const auto &b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
    for (const auto &[course, group] : groupRows) {
        rel.group.insert(course, group); // the last group in code order
        rel.members[group].append(course);
    }
    for (QStringList &m : rel.members)
        std::sort(m.begin(), m.end());

    for (const auto &[code, name] : offered) {
        CourseStatusLine line;
        if (judgeCourse(code, name, taken, rel, &line))
            out->lines.push_back(line);
    }
    return {};
}

namespace {

using report::Band;
using report::Font;

// Columns in thousandths of an inch from the print area's left edge.
constexpr double xKod = 0, xEsd = 750, xAlt = 1500, xAd = 2250, xKod2 = 4700, xAd2 = 5450, xEnd = 7300;
const QString footNote = QStringLiteral("Not : Listeler bilgi içindir. Eşdeğer kod öğrencinin o dersin eşdeğerini,Alternatif Kod ise o "
                                        "gruptan bir ders aldığını gösterir.");

QString blankCode(const QString &code) { return code.isEmpty() ? QStringLiteral(" ") : code; }

QString check(Context &c, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:OGRNO");
    const QString typed = v.value(QStringLiteral("SCR:OGRNO")).toString();
    const auto n = StudentNumber::parse(typed);
    if (!n)
        return studentNumberMessage();
    if (!grading::canReachStudent(c, n->text()))
        return students::studentRefusal(c);
    return {};
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    CourseStatus status;
    QString refusal;
    const bool passive = run.values.value(QStringLiteral("SCR:OGRDUR")).toString() == u"2";
    const db::Status st = courseStatus(c, run.values.value(QStringLiteral("SCR:OGRNO")).toString(), passive, c.scr.AKTYIL, &status, &refusal);
    if (!refusal.isEmpty()) {
        run.refuse(refusal);
        return db::Status::success();
    }
    if (!st.ok())
        return st;

    const Settings settings = c.settings;
    out.setPageHeader([=](int) {
        constexpr double top = 750;
        Band b = pageTop(settings, QStringLiteral("Mezun Olacak Öğrencinin Ders Durumu"), width, top + 1100);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, top, QStringLiteral("ÖĞRENCİNİN")).font(label);
        b.text(0, top + 180, QStringLiteral("Numarası")).font(label);
        b.text(1500, top + 180, status.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        b.text(0, top + 360, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(1500, top + 360, status.ADSOYAD).font(value).chars(50).name(QStringLiteral("RPT:ADSOYAD"));
        const double heads = top + 600;
        b.hline(0, heads, xEnd, 10);
        b.text(xKod, heads + 20, QStringLiteral("DERSLER KATALOĞU")).font(label).box(xKod2 - xKod).center();
        b.text(xKod2, heads + 20, QStringLiteral("ALINAN DERSLER")).font(label).box(xEnd - xKod2).center();
        b.text(xKod, heads + 230, QStringLiteral("Dersin Kodu")).font(label);
        b.text(xEsd, heads + 230, QStringLiteral("Eşdeğeri")).font(label);
        b.text(xAlt, heads + 230, QStringLiteral("Alternatifi")).font(label);
        b.text(xAd, heads + 230, QStringLiteral("Adı")).font(label);
        b.text(xKod2, heads + 230, QStringLiteral("Dersin Kodu")).font(label);
        b.text(xAd2, heads + 230, QStringLiteral("Adı")).font(label);
        b.vline(xKod2 - 40, heads, 450, 10);
        b.hline(0, heads + 450, xEnd, 10);
        return b;
    });
    out.setPageFooter([width](int page) {
        Band f(500);
        f.hline(0, 10, width, 8);
        f.text(0, 60, QStringLiteral("Sayfa")).font(Font::arial(8));
        f.text(500, 60, report::picture(page, u"n3")).font(Font::arial(8));
        f.text(0, 240, footNote).font(Font::arial(7)).box(width).name(QStringLiteral("RPT:NOT"));
        return f;
    });
    out.print(Band(1));
    const Font value = Font::arial(8);
    for (const CourseStatusLine &l : status.lines) {
        run.step();
        // A course name (40 characters) its box cannot hold on one line takes a second one,
        // broken between words, in a taller row.
        const double w1 = xKod2 - xAd - 60, w2 = xEnd - xAd2;
        const bool twoLines = report::Builder::textWidth(value, l.DERSAD.left(40)) > w1
            || report::Builder::textWidth(value, l.DERSAD2.left(40)) > w2;
        const double rowHeight = twoLines ? 330 : 200;
        Band line(rowHeight);
        line.text(xKod, 20, blankCode(l.DERSKOD)).font(value).name(QStringLiteral("RPT:DERSKOD"));
        line.text(xEsd, 20, blankCode(l.ESDKOD)).font(value).name(QStringLiteral("RPT:ESDKOD"));
        line.text(xAlt, 20, blankCode(l.ALTKOD)).font(value).name(QStringLiteral("RPT:ALTKOD"));
        line.text(xAd, 20, l.DERSAD).font(value).box(w1, 290).wrap().shrinkTo(6).chars(40).name(QStringLiteral("RPT:DERSAD"));
        line.text(xKod2, 20, blankCode(l.DERS2)).font(value).name(QStringLiteral("RPT:DERS2"));
        line.text(xAd2, 20, l.DERSAD2).font(value).box(w2, 290).wrap().shrinkTo(6).chars(40).name(QStringLiteral("RPT:DERSAD2"));
        line.hline(0, rowHeight, xEnd, 4);
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

report::ReportDef mezdersDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("MEZDERS");
    def.title = QStringLiteral("Mezun Durumunda Olan Öğrencilerin Alacakları Dersler");
    def.paper.choice = true;
    def.window.counter = false;
    def.window.countsPersons = false;
    def.fields = {Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
                      .initially([](Context &c) { return QVariant(c.scr.OGRNO); })
                      .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
                  Field::option(QStringLiteral("SCR:OGRDUR"), QStringLiteral("Öğrencinin Durumu"),
                                {{QStringLiteral("Aktif"), QStringLiteral("1")}, {QStringLiteral("Pasif"), QStringLiteral("2")}})
                      .initially([](Context &) { return QVariant(QStringLiteral("1")); })};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

} // namespace ogris::listings
