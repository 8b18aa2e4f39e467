/*
 * Works out, for one student, how each course on offer since entry stands against the courses
 * taken, and prints the result as a two-sided table. courseStatus first gathers the name, the
 * courses taken, the offers, the equivalences and the groups, mostly into hashes keyed by packed
 * code. judgeCourse then decides one course at a time from those hashes without touching the
 * database, so the relations must be complete before the first course is judged. build turns the
 * lines that are kept into bands.
 */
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
#include <optional>
#include <tuple>
#include <utility>

namespace ogris::listings {

using report::pageTop, report::setListMargins;

using db::intOf;
using db::textOf;

namespace {

quint32 codeOf(const db::Cursor &cur, int from)
{
    return CourseCode{intOf(cur.value(from)), intOf(cur.value(from + 1)), intOf(cur.value(from + 2))}.packed();
}

// A code held as three texts (ogr.ALTER1).
quint32 codeOfTexts(const db::Cursor &cur, int from)
{
    return CourseCode{textOf(cur.value(from)).trimmed().toInt(), textOf(cur.value(from + 1)).trimmed().toInt(),
                      textOf(cur.value(from + 2)).trimmed().toInt()}
        .packed();
}

QString textOfCode(quint32 code) { return CourseCode::fromPacked(code).text(); }

// The department's courses and the common courses of unit 00 (departments from 10).
const QString offeredCourses = QStringLiteral("((DBIRKOD = ? AND DBOLKOD = ?) OR (DBIRKOD = 0 AND DBOLKOD >= 10))");

} // namespace

// Looks for the course taken in three steps: the course itself, its equivalent, then the members
// of its group. Each later find replaces the earlier one in right and DERSAD2, so the steps run
// from the weakest to the strongest. *line is filled even when false is returned; the caller then
// drops it.
bool judgeCourse(quint32 code, const QString &name, const TakenCourses &taken, const CourseRelations &rel, CourseStatusLine *line)
{
    *line = {};
    line->DERSKOD = textOfCode(code);
    line->DERSAD = name;
    const auto equivalent = rel.equivalent.constFind(code);
    const auto group = rel.group.constFind(code);
    if (equivalent != rel.equivalent.constEnd())
        line->ESDKOD = textOfCode(*equivalent);
    if (group != rel.group.constEnd())
        line->ALTKOD = textOfCode(*group);
    enum { Nothing = 0, FromGroup = 1, FromEquivalent = 3 } state = Nothing;
    std::optional<quint32> right; // the course taken for it
    // Taking the course itself leaves state at Nothing, so this find alone does not drop the line;
    // it shows the course on the right.
    if (const auto it = taken.constFind(code); it != taken.constEnd()) {
        right = code;
        line->DERSAD2 = *it;
    }
    // Taking the equivalent drops the course even if it was itself taken as well, unless the group
    // step below changes the state.
    if (equivalent != rel.equivalent.constEnd()) {
        if (const auto it = taken.constFind(*equivalent); it != taken.constEnd()) {
            right = *equivalent;
            line->DERSAD2 = *it;
            state = FromEquivalent;
        }
    }
    if (group != rel.group.constEnd()) {
        // The last course of the group (in code order) that was taken.
        for (const quint32 member : rel.members.value(*group)) {
            // There is no break, so the last taken member stays in right. As courseStatus fills
            // the relations, the course is a member of its own group and can be found here too.
            if (const auto it = taken.constFind(member); it != taken.constEnd()) {
                right = member;
                line->DERSAD2 = *it;
                state = FromGroup;
            }
        }
    }
    if (right)
        line->DERS2 = textOfCode(*right);
    // Kept when nothing covers the course, or when the last taken member of its group is the
    // course itself. With a group of courses 101, 102 and 105, judging 102: if 101 and 102 were
    // taken, right ends as 102 and the line stays; if 105 was taken too, right ends as 105 and the
    // line goes.
    return state == Nothing || (state == FromGroup && right == code);
}

// A refusal returns an ordinary success status with refusal filled, so callers must look at
// refusal before they use *out. After a failed read *out may be partly filled.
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
    // The graduate table is asked just when the student table gave no row.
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

    // The courses taken, each with the name of its first row's offer (blank without one):
    // the rows come in the key's order, a course's oldest first.
    TakenCourses taken;
    const QString rows = passive ? QStringLiteral("ogr.MEZUNNOT1") : QStringLiteral("ogr.DERSALMA1");
    db::Status st = readAll(
        c, rows,
        QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, o.DERSAD FROM ") + rows
            + QStringLiteral(" d LEFT JOIN ogr.DONDERSLER1 o ON o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM AND o.DBIRKOD = d.DBIRKOD"
                             " AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD WHERE ")
            + StudentNumber::condition(u"d") + QStringLiteral(" ORDER BY d.DBIRKOD, d.DBOLKOD, d.DKOD, d.AKTYIL, d.DONEM"),
        binds, [&](const db::Cursor &cur) {
            const quint32 code = codeOf(cur, 0);
            // The rows of one course run from the oldest term on; without this test a repeat would
            // replace the first name, as insert overwrites.
            if (!taken.contains(code))
                taken.insert(code, textOf(cur.value(3)));
        });
    if (!st.ok())
        return st;

    // The offers from the entry year to the working year: each course keeps the name of its
    // latest offer. The department's courses come first, then the common ones, each in code
    // order.
    struct Offer {
        // Compared as a pair, year before term: term 2 of one year is older than term 1 of the
        // next.
        std::pair<int, int> term; // year and term
        QVariant name;
    };
    QHash<quint32, Offer> latest;
    st = readAll(c, QStringLiteral("ogr.DONDERSLER1"),
                 QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL >= ? AND AKTYIL <= ? AND ")
                     + offeredCourses,
                 {n->KAYYIL, workingYear, n->BIRKOD, n->BOLKOD}, [&](const db::Cursor &cur) {
                     const std::pair<int, int> term{intOf(cur.value(3)), intOf(cur.value(4))};
                     const quint32 code = codeOf(cur, 0);
                     const auto at = latest.find(code);
                     if (at == latest.end())
                         latest.insert(code, {term, cur.value(5)});
                     else if (term > at->term)
                         *at = {term, cur.value(5)};
                 });
    // With no offers there is nothing to judge, and the lines stay empty under a success status;
    // the number and name are already in *out.
    if (!st.ok() || latest.isEmpty())
        return st;
    QList<quint32> offered = latest.keys();
    // keys() comes in no fixed order. The negated unit puts larger units first: for a student of
    // unit 2, -2 sorts before the 0 of the common courses, which therefore follow.
    std::sort(offered.begin(), offered.end(), [](quint32 a, quint32 b) {
        const CourseCode x = CourseCode::fromPacked(a), y = CourseCode::fromPacked(b);
        return std::tuple(-x.DBIRKOD, x.DBOLKOD, x.DKOD) < std::tuple(-y.DBIRKOD, y.DBOLKOD, y.DKOD);
    });

    // The equivalences of the offered courses (the last recorded wins) and the
    // alternative groups, each read once.
    CourseRelations rel;
    // Course -> year, term and equivalent of its row kept: the rows in the order of those
    // three, the last one.
    QHash<quint32, std::tuple<int, int, CourseCode>> recorded;
    st = readAll(c, QStringLiteral("ogr.ESDEGER1"),
                 QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD, AKTYIL, DONEM FROM ogr.ESDEGER1 WHERE ")
                     + offeredCourses,
                 {n->BIRKOD, n->BOLKOD}, [&](const db::Cursor &cur) {
                     // Year and term lead the tuple, so comparing two rows ranks them by time
                     // first and by equivalent code when both fall in the same term. The query
                     // needs no ORDER BY for this.
                     const std::tuple<int, int, CourseCode> row{intOf(cur.value(6)), intOf(cur.value(7)),
                                                                {intOf(cur.value(3)), intOf(cur.value(4)), intOf(cur.value(5))}};
                     const quint32 code = codeOf(cur, 0);
                     const auto at = recorded.find(code);
                     if (at == recorded.end())
                         recorded.insert(code, row);
                     else if (row > *at)
                         *at = row;
                 });
    if (!st.ok())
        return st;
    for (auto it = recorded.cbegin(); it != recorded.cend(); ++it)
        rel.equivalent.insert(it.key(), std::get<2>(it.value()).packed());
    QList<QPair<quint32, quint32>> groupRows; // group, course
    // Read without a condition, unlike the equivalences: a group may hold courses outside the
    // student's department, and these count in judgeCourse if they were taken.
    st = readAll(c, QStringLiteral("ogr.ALTER1"),
                                  QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, ALTDBIRKOD, ALTDBOLKOD, ALTDKOD FROM ogr.ALTER1"), {},
                                  [&](const db::Cursor &cur) { groupRows.append({codeOfTexts(cur, 3), codeOfTexts(cur, 0)}); });
    if (!st.ok())
        return st;
    // Sorting the pairs puts the groups in code order and the courses in order within each. Both
    // lines in the loop depend on it: insert overwrites, so a course listed in groups 5 and 9 ends
    // with group 9 but remains a member of both.
    std::sort(groupRows.begin(), groupRows.end());
    for (const auto &[group, course] : groupRows) {
        rel.group.insert(course, group); // the last group in code order
        rel.members[group].append(course); // in code order, as sorted
    }

    for (const quint32 code : offered) {
        CourseStatusLine line;
        if (judgeCourse(code, textOf(latest.value(code).name), taken, rel, &line))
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

// Makes the same two tests as courseStatus, so a wrong number is refused in the window, with the
// focus on its field, before the build.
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
    // Comes before the test of st, because a refused number leaves st at success and would go on
    // to print an empty form.
    if (!refusal.isEmpty()) {
        run.refuse(refusal);
        return db::Status::success();
    }
    if (!st.ok())
        return st;

    // The header lambda captures by value, so it holds its own copies of settings, status and
    // width and does not reach back into this function's locals.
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
        // With top at 750, heads is 1350, the lower rule of the heads lies at 1800 and the band
        // ends at 1850, leaving 50 below the rule.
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
    // Printed whatever the number of lines, so something is printed even for a student with an
    // empty list.
    out.print(Band(1));
    const Font value = Font::arial(8);
    for (const CourseStatusLine &l : status.lines) {
        run.step();
        // A course name (40 characters) its box cannot hold on one line takes a second one,
        // broken between words, in a taller row.
        const double w1 = xKod2 - xAd - 60, w2 = xEnd - xAd2;
        // Measured in the font and on the 40 characters that the fields below print, so the row
        // height agrees with what is drawn.
        const bool twoLines = report::Builder::textWidth(value, l.DERSAD.left(40)) > w1
            || report::Builder::textWidth(value, l.DERSAD2.left(40)) > w2;
        // The name boxes start at 20 and are 290 high, ending at 310 inside the taller row of 330.
        // In a row of 200 the names need just the first line of the box.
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
    // The number is kept trimmed in c.scr.OGRNO, and the field takes its initial value from there.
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
