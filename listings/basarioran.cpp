/*
 * Computes how many students of a unit passed their courses in one term and prints the result as
 * one of four tables. passRates reads departments, course offers, counts of takers and
 * registration operations, then rolls them up from course to semester group, department and unit,
 * each level using the already rounded figures of the one below. A six-character key links the
 * levels: four characters of department, one of study year and one of semester. build calls
 * passRates once whichever table is chosen and walks the sorted results, starting a new heading
 * where the key changes.
 */
#include "listings/basarioran.h"

#include "db/text.h"
#include "report/listcommon.h"
#include "db/values.h"
#include "readall.h"
#include "lookups.h"
#include "report/pictures.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace ogris::listings {

using report::pageTop, report::setListMargins, report::termField, report::unitField, report::yearField;

using db::decimalOf;
using db::intOf;
using db::textOf;

// Divides to two places, rounding halves away from zero; a zero divisor gives zero, so empty
// totals need no test by the callers. For 2 / 3 the cut quotient is 0.66 and the rest 0.02;
// doubled, 0.04 reaches the divisor's hundredth, 0.03, and the result is 0.67.
Decimal passRatio(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return Decimal();
    // The correction below holds only for a non-negative dividend and a positive divisor. Signs
    // are therefore taken off, the magnitudes divided by one recursive call, and the sign put back
    // if the two differed.
    if (a.isNegative() || b.isNegative()) {
        const Decimal q = passRatio(a.isNegative() ? -a : a, b.isNegative() ? -b : b);
        return a.isNegative() != b.isNegative() ? -q : q;
    }
    const Decimal &num = a;
    const Decimal &den = b;
    // The exact quotient cut to two places, then rounded half away from zero by the
    // remainder: no rounding of a longer quotient comes first.
    const Decimal step = Decimal::fromUnits(1, 2);
    Decimal q = num.divided(den).truncated(2);
    // These two loops correct a quotient that the division's own rounding has pushed over a
    // hundredth. Afterwards q * den <= num < (q + step) * den holds, and the remainder test relies
    // on it.
    while (q * den > num)
        q -= step;
    while ((q + step) * den <= num)
        q += step;
    const Decimal rest = num - q * den;
    // Doubling the rest avoids a further division. For 1 / 8, q is 0.12 and the rest 0.04; 0.08
    // equals 0.01 * 8, so the half goes up to 0.13.
    if (rest * 2 >= step * den)
        q += step;
    return q;
}

// The key is the study year followed by 1 or 2 for the half of the year, so "32" is the sixth
// semester, VI. An unknown key gives an empty text, which the semester table takes as a sign to
// keep the previous name.
QString semesterName(const QString &key)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("11"), QStringLiteral("I")},   {QStringLiteral("12"), QStringLiteral("II")},
        {QStringLiteral("21"), QStringLiteral("III")}, {QStringLiteral("22"), QStringLiteral("IV")},
        {QStringLiteral("31"), QStringLiteral("V")},   {QStringLiteral("32"), QStringLiteral("VI")},
        {QStringLiteral("41"), QStringLiteral("VII")}, {QStringLiteral("42"), QStringLiteral("VIII")},
        {QStringLiteral("51"), QStringLiteral("IX")},  {QStringLiteral("52"), QStringLiteral("X")},
        {QStringLiteral("61"), QStringLiteral("XI")},  {QStringLiteral("62"), QStringLiteral("XII")}};
    return names.value(key);
}

namespace {

// A course row's pass: the result word before 2005, the settled letter from 2005 on.
bool passes(int year, const QString &value)
{
    // The whole word has to match; any other result counts as not passed.
    if (year < 2005)
        return value == QStringLiteral("GEÇTİ");
    // Letters are compared byte by byte, so whatever sorts up to and including "DD" passes: "BA"
    // and "DD" do, "FF" does not.
    return value.toLatin1() <= QByteArrayLiteral("DD");
}

} // namespace

// Runs all its queries first and fills the result only afterwards, so a failed read returns with
// the result at its defaults. The later steps depend on each other in order: courses are sorted by
// key, groups are formed from neighbours in that order, and departments from neighbouring groups.
db::Status passRates(Context &c, int unit, int year, int term, PassRates *out)
{
    *out = {};
    // Unit codes are compared as text with the start of ESDBLKD, so unit 7 must become "07".
    const QString unitCode = report::zeroPadded(unit, 2);
    db::Status st;

    // The unit's department rows.
    struct Dept {
        int bir, bol;
    };
    std::vector<Dept> depts;
    // This order is also the order in which the course list is built below, so it affects which
    // study year is carried over from one offer to the next.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 2) = ? ORDER BY BOLKOD, BIRKOD"),
                                 {unitCode});
    while ((st = cur.next()).ok())
        depts.push_back({intOf(cur.value(0)), intOf(cur.value(1))});
    // Running out of rows is how a read normally ends. Any other status is an error and goes back
    // to the caller, here and after each loop below.
    if (st.code != db::NoMoreRows)
        return st;

    // The term's offers of the unit's departments and the common courses.
    struct Offer {
        int bir, bol, kod;
        QString ad, somestr;
        Decimal teo, uyg, kre;
    };
    std::vector<Offer> offers;
    cur = c.db->query(QStringLiteral("SELECT o.DBIRKOD, o.DBOLKOD, o.DKOD, o.DERSAD, o.DERSTEO, o.DERSUYG, o.DERSKRE, o.SOMESTR "
                                     "FROM ogr.DONDERSLER1 o WHERE o.AKTYIL = ? AND o.DONEM = ? AND (o.DBIRKOD = 0 OR EXISTS "
                                     "(SELECT 1 FROM ogr.BOLUM1 b WHERE b.BIRKOD = o.DBIRKOD AND b.BOLKOD = o.DBOLKOD "
                                     "AND SUBSTR(b.ESDBLKD, 1, 2) = ?)) ORDER BY o.DBIRKOD, o.DBOLKOD, o.DKOD"),
                      {year, term, unitCode});
    // The values follow the members of Offer, not the SELECT list: SOMESTR is the last column,
    // index 7, but stands before the three numbers.
    while ((st = cur.next()).ok())
        offers.push_back({intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), textOf(cur.value(3)).left(40),
                          textOf(cur.value(7)).trimmed(), decimalOf(cur.value(4), 2), decimalOf(cur.value(5), 2),
                          decimalOf(cur.value(6), 2)});
    if (st.code != db::NoMoreRows)
        return st;

    // Takers and passes per department and course, grouped by the value that decides a pass:
    // the term's rows (by the offers' index) of the unit's departments, named by the pairs
    // read above. A join to the departments by their unit code hides from the planner how
    // few of the term's rows are the unit's, and on a large university it then read the
    // whole table instead.
    using CourseKey = std::tuple<int, int, int, int, int>;
    // The key is the student's unit and department followed by the course's unit, department and
    // number. The value is the pair of takers and passes.
    std::map<CourseKey, std::pair<int, int>> taken;
    // Without departments the OR list would be empty and "AND ()" would not be valid SQL. The map
    // then stays empty and no course is listed.
    if (!depts.empty()) {
        // A column name cannot be bound, so one of two fixed names is put into the text, in both
        // the SELECT and the GROUP BY. The year limit must stay the same as in passes, which
        // interprets the value read from this column.
        const QString passColumn = year < 2005 ? QStringLiteral("d.SONUC") : QStringLiteral("d.YHARFNOT");
        QStringList pairs;
        QVariantList binds{year, term};
        // Conditions and binds grow together, after the year and term whose marks come first in
        // the statement. Two departments make 2 + 4 = 6 binds.
        for (const Dept &d : depts) {
            pairs << QStringLiteral("(d.BIRKOD = ? AND d.BOLKOD = ?)");
            binds << d.bir << d.bol;
        }
        cur = c.db->query(QStringLiteral("SELECT d.BIRKOD, d.BOLKOD, d.DBIRKOD, d.DBOLKOD, d.DKOD, %1, COUNT(*) FROM ogr.DERSALMA1 d "
                                         "WHERE d.AKTYIL = ? AND d.DONEM = ? AND (%2) AND (d.ILKDUR IS NULL OR d.ILKDUR <> 'A') "
                                         "GROUP BY d.BIRKOD, d.BOLKOD, d.DBIRKOD, d.DBOLKOD, d.DKOD, %1")
                              .arg(passColumn, pairs.join(QStringLiteral(" OR "))),
                          binds);
        while ((st = cur.next()).ok()) {
            // A course comes back as one row per distinct result, so the counts are added up. The
            // first access creates the pair as 0, 0. In 2006, rows of "AA" 3, "DD" 2 and "FF" 5
            // give 10 takers and 5 passes.
            auto &[os, bos] = taken[{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3)), intOf(cur.value(4))}];
            const int n = intOf(cur.value(6));
            os += n;
            if (passes(year, textOf(cur.value(5))))
                bos += n;
        }
        if (st.code != db::NoMoreRows)
            return st;
    }

    // Registration and renewal operations of the term per department row: the term's
    // operations grouped once, those of the unit's departments taken (a join to the
    // departments would read the term's operations once per department).
    std::map<std::pair<int, int>, int> operations;
    // Only operations whose type begins with K or Y are counted.
    cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.KAYITISLEM1 WHERE AKTYIL = ? AND DONEM = ? "
                                     "AND (SUBSTR(ISLTIP, 1, 1) = 'K' OR SUBSTR(ISLTIP, 1, 1) = 'Y') GROUP BY BIRKOD, BOLKOD"),
                      {year, term});
    while ((st = cur.next()).ok())
        operations[{intOf(cur.value(0)), intOf(cur.value(1))}] += intOf(cur.value(2));
    if (st.code != db::NoMoreRows)
        return st;
    // GBM takes in every department of the unit, including those that end up without a course in
    // the list.
    for (const Dept &d : depts) {
        const auto it = operations.find({d.bir, d.bol});
        if (it != operations.end())
            out->GBM += it->second;
    }

    // The course list.
    QString yearOfStudy; // kept from the previous offer when a semester is out of range
    for (const Dept &d : depts) {
        // Each department goes through all offers. Common courses, with unit 0, are considered for
        // every department, the others only for their own.
        for (const Offer &o : offers) {
            if (!(o.bir == 0 || (o.bir == d.bir && o.bol == d.bol)))
                continue;
            bool number = false;
            const int sem = o.somestr.toInt(&number);
            // Two semesters make a study year: 5 and 6 both give 3, and 12 gives 6. This comes
            // before the test for takers, so an offer nobody took still sets the year for the
            // offers after it.
            if (number && sem >= 1 && sem <= 12)
                yearOfStudy = QString::number((sem + 1) / 2);
            const auto it = taken.find({d.bir, d.bol, o.bir, o.bol, o.kod});
            // Courses without takers are left out, so every group formed later has at least one
            // taker.
            if (it == taken.end() || it->second.first == 0)
                continue;
            PassCourse pc;
            // Two digits of unit, two of department and three of course number: 7, 10 and 5 give
            // "0710005".
            pc.DERSKOD = report::zeroPadded(o.bir, 2) + report::zeroPadded(o.bol, 2) + QStringLiteral("%1").arg(o.kod, 3, 10, QLatin1Char('0'));
            pc.DERSAD = o.ad;
            pc.DERSTEO = o.teo;
            pc.DERSUYG = o.uyg;
            pc.DERSKRE = o.kre;
            // The department is the student's, not the course's, so a common course is listed
            // under each department that took it. The last character comes from the course number,
            // 1 for odd and 2 for even. Department 7/10, study year 3 and course 301 give
            // "071031". A blank holds the place of an unknown year, keeping the positions that
            // build cuts out by index.
            pc.KOD = report::zeroPadded(d.bir, 2) + report::zeroPadded(d.bol, 2) + (yearOfStudy.isEmpty() ? QStringLiteral(" ") : yearOfStudy)
                     + (o.kod % 2 != 0 ? QStringLiteral("1") : QStringLiteral("2"));
            pc.OS = it->second.first;
            pc.BOS = it->second.second;
            pc.BO = passRatio(pc.BOS, pc.OS);
            // Credit times takers, the weight from which the average class size is formed: 3
            // credits and 40 takers give 120.00.
            pc.KREXOS = (pc.DERSKRE * pc.OS).rounded(2);
            out->courses.push_back(pc);
        }
    }
    // Sorting brings equal keys together, which both the grouping below and the key comparisons in
    // build need. Being stable, it leaves the courses of one key in the order they were added.
    std::stable_sort(out->courses.begin(), out->courses.end(), [](const PassCourse &a, const PassCourse &b) { return a.KOD < b.KOD; });

    // Groups of equal keys.
    for (size_t i = 0; i < out->courses.size();) {
        // The outer loop has no step of its own. The inner one moves i on, and at least once,
        // because the key was taken from the course at i.
        PassGroup g;
        g.KOD = out->courses[i].KOD;
        for (; i < out->courses.size() && out->courses[i].KOD == g.KOD; ++i) {
            const PassCourse &pc = out->courses[i];
            g.TOPDERSKRE += pc.DERSKRE;
            g.TOPKREXOS += pc.KREXOS;
            g.TOPOS += pc.OS;
            g.TOPBOS += pc.BOS;
        }
        // With 3 and 2 credits, 40 and 20 takers, 30 and 15 passes, SBO is 45 / 60 = 0.75, OSM is
        // (120 + 40) / 5 = 32.00 and their product 24.00. If all credits are zero, OSM is zero as
        // well.
        g.SBO = passRatio(g.TOPBOS, g.TOPOS);
        g.OSM = passRatio(g.TOPKREXOS, g.TOPDERSKRE);
        g.OSMXSBO = (g.OSM * g.SBO).rounded(2);
        out->groups.push_back(g);
    }

    // Departments of the groups.
    for (const PassGroup &g : out->groups) {
        const QString dk = g.KOD.left(4);
        // The groups are sorted by key and the department is its beginning, so comparing with the
        // last department added is enough to find a change.
        if (out->departments.empty() || out->departments.back().KOD != dk) {
            PassDepartment pd;
            pd.KOD = dk;
            // The key is turned back into the two numbers the operations are stored under. A
            // department without operations gets 0 and so adds no weight to the unit's rate.
            const auto it = operations.find({dk.left(2).toInt(), dk.mid(2, 2).toInt()});
            pd.GPM = it == operations.end() ? 0 : it->second;
            out->departments.push_back(pd);
        }
        out->departments.back().TOPOSM += g.OSM;
        out->departments.back().TOPOSMXSBO += g.OSMXSBO;
    }
    for (PassDepartment &pd : out->departments) {
        // The group rates are weighted by class size. Groups with OSM 32 and 28 and products 24.00
        // and 14.00 give 38 / 60 = 0.63; with 200 operations the department contributes 126.00.
        pd.PBO = passRatio(pd.TOPOSMXSBO, pd.TOPOSM);
        pd.GPMXPBO = (pd.PBO * pd.GPM).rounded(2);
        out->TOPGPM += pd.GPM;
        out->TOPGPMXPBO += pd.GPMXPBO;
    }
    // The unit's rate is the departments' rates weighted by their operations. If there are none,
    // passRatio turns 0 / 0 into 0.
    out->BBO = passRatio(out->TOPGPMXPBO, out->TOPGPM);
    return db::Status::success();
}

namespace {

// These numbers are the values of the window's choice field, and build casts the chosen value
// back. Unit has no test of its own there: it is what remains after the other three branches.
enum Table { Courses = 1, Semesters = 2, Departments = 3, Unit = 4 };

QString dec(const Decimal &d, const char16_t *pic = u"n8.2") { return report::picture(d, pic); }

// Computes all the figures first and then prints only the chosen table, so a failed read makes no
// page. The first three tables return from their own branches, and the code after them prints the
// unit's table.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // Set before the width is read, because rules and headings are laid out with that width.
    setListMargins(out);
    const double width = out.printArea().width();
    const QVariant unitValue = run.values.value(QStringLiteral("SCR:BIRKOD"));
    if (!unitValue.isValid() || unitValue.isNull())
        return db::Status::success(); // no unit: a report without pages
    const int unit = unitValue.toInt();
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = run.values.value(QStringLiteral("SCR:DONEM")).toInt();
    const Table table = Table(run.values.value(QStringLiteral("SEC:SECIM")).toInt());
    PassRates r;
    const db::Status st = passRates(c, unit, year, term, &r);
    if (!st.ok())
        return st;
    const QString unitName = rtrim(biradibul(c, unit)).left(40);
    // Names already looked up, by the two-character department code. The unit stays the same
    // during the run, so it need not be part of the key.
    QHash<QString, QString> names;
    // The name of the department a key's department code has under the chosen unit.
    auto deptName = [&](const QString &key) {
        const QString bol = key.mid(2, 2);
        auto it = names.find(bol);
        if (it == names.end()) {
            // The department is first resolved under the chosen unit to a four-character code,
            // whose two halves then give the name.
            const QString esd = esdblkdbul(c, unit, bol.toInt());
            it = names.insert(bol, rtrim(boladibul(c, esd.left(2), esd.mid(2, 2))).left(40));
        }
        return *it;
    };
    using report::Font;
    const Font head = Font::arial(9, true);
    const Font value = Font::arial(9);
    // The heading's lines are label and value in turn; each value has its field's name and
    // characters.
    auto header = [&](const QString &title, const QStringList &lines, const QStringList &lineNames, const QList<int> &lineChars,
                      const QList<double> &cols, const QStringList &titles) {
        // Each printed heading row takes two entries of lines. Four entries put rows at 760 and
        // 980 and the upper rule at 760 + 880 = 1640. An empty list leaves the rule at 760.
        const double top = 760 + 220 * lines.size();
        report::Band b = pageTop(c.settings, title, width, top + 480);
        for (int i = 0; i < lines.size(); i += 2) {
            b.text(0, 760 + 220 * i / 2, lines[i]).font(head);
            // Names and character limits have one entry per pair, hence the halved index.
            b.text(1600, 760 + 220 * i / 2, lines[i + 1]).font(value).box(width - 1600).chars(lineChars[i / 2]).name(lineNames[i / 2]);
        }
        b.hline(0, top, width, 8);
        // A title's box reaches to the next column less a gap of 40. The last title has no next
        // column, so the page width stands in for it.
        for (int i = 0; i < titles.size(); ++i)
            b.text(cols[i], top + 30, titles[i]).font(Font::arial(8, true)).box(cols.value(i + 1, width) - cols[i] - 40);
        b.hline(0, top + 440, width, 8);
        return b.keepWithNext();
    };
    // A number cell, right-aligned, or a text of `chars` characters, smaller when its box
    // cannot hold them.
    auto cell = [&](report::Band &b, double x, double w, const QString &text, const QString &name, bool right = true, int chars = -1) {
        report::TextSpec &t = b.text(x, 15, text).font(value).box(w).name(name);
        if (right)
            t.right();
        if (chars > 0)
            t.chars(chars).shrinkTo(8);
    };

    if (table == Courses) {
        const QString termName = term == 1 ? QStringLiteral("Güz") : QStringLiteral("Bahar");
        const QList<double> cols = {0, 700, 3900, 4600, 5300, 6000, 6700, 7400, 8100};
        const QStringList titles = {QStringLiteral("(1) Ders"), QStringLiteral("Adı"), QStringLiteral("(2) Teo."), QStringLiteral("(3) Uyg."),
                                    QStringLiteral("(4) Kre."), QStringLiteral("(5) ÖS"), QStringLiteral("(6) BÖS"), QStringLiteral("(7) BO"),
                                    QStringLiteral("(8) KRE*ÖS")};
        // Counts the groups along with the courses. passRates formed the groups from this same
        // order, so when a key ends, the group at g is the one just printed.
        size_t g = 0;
        for (size_t i = 0; i < r.courses.size(); ++i) {
            const PassCourse &pc = r.courses[i];
            // A changed key starts a new heading, naming the department, study year and semester
            // cut from the key.
            if (i == 0 || pc.KOD != r.courses[i - 1].KOD) {
                report::Band h = header(termName + QLatin1Char(' ') + QStringLiteral("Yarıyılı Başarı Oranı Hesabı"),
                                        {QStringLiteral("Fakülte/Y.Okul"), unitName, QStringLiteral("Bölüm/Program"), deptName(pc.KOD),
                                         pc.KOD.mid(4, 1) + QStringLiteral(".YIL"), pc.KOD.mid(5, 1) + QStringLiteral(".YARIYIL")},
                                        {QStringLiteral("RPT:BIRADI1"), QStringLiteral("RPT:BOLADI1"), QStringLiteral("RPT:YYAZ")}, {40, 40, 10},
                                        cols, titles);
                out.print(std::move(h));
            }
            report::Band line(200);
            cell(line, cols[0], cols[1] - cols[0] - 40, pc.DERSKOD, QStringLiteral("RPT:DERSKOD"), false);
            line.text(cols[1], 15, pc.DERSAD).font(value).box(cols[2] - cols[1] - 40).chars(40).shrinkTo(6.5).name(QStringLiteral("RPT:DERSAD"));
            cell(line, cols[2], 600, dec(pc.DERSTEO, u"n6.2"), QStringLiteral("RPT:DERSTEO"));
            cell(line, cols[3], 600, dec(pc.DERSUYG, u"n6.2"), QStringLiteral("RPT:DERSUYG"));
            cell(line, cols[4], 600, dec(pc.DERSKRE, u"n6.2"), QStringLiteral("RPT:DERSKRE"));
            cell(line, cols[5], 600, report::picture(pc.OS, u"n4"), QStringLiteral("RPT:OS"));
            cell(line, cols[6], 600, report::picture(pc.BOS, u"n4"), QStringLiteral("RPT:BOS"));
            cell(line, cols[7], 600, dec(pc.BO), QStringLiteral("RPT:BO"));
            cell(line, cols[8], 700, dec(pc.KREXOS), QStringLiteral("RPT:KREXOS"));
            out.print(line);
            run.countPerson();
            run.step();
            // The last course of a key is found by looking ahead, with the end of the list tested
            // first so the index stays in range.
            if (i + 1 == r.courses.size() || r.courses[i + 1].KOD != pc.KOD) {
                const PassGroup &grp = r.groups[g++];
                report::Band t(700);
                t.hline(0, 10, width, 8);
                t.text(cols[1], 40, QStringLiteral("Toplam")).font(head);
                cell(t, cols[4], 600, dec(grp.TOPDERSKRE), QStringLiteral("RPT:TOPDERSKRE"));
                cell(t, cols[5], 600, report::picture(grp.TOPOS, u"n6"), QStringLiteral("RPT:TOPOS"));
                cell(t, cols[6], 600, report::picture(grp.TOPBOS, u"n6"), QStringLiteral("RPT:TOPBOS"));
                cell(t, cols[8], 700, dec(grp.TOPKREXOS), QStringLiteral("RPT:TOPKREXOS"));
                t.text(cols[1], 280, QStringLiteral("Sınıf Başarı Oranı")).font(head);
                t.text(cols[4], 280, dec(grp.SBO)).font(value).box(1200).right().name(QStringLiteral("RPT:SBO"));
                t.text(cols[1], 480, QStringLiteral("Ortalama Sınıf Mevcudu")).font(head);
                t.text(cols[4], 480, dec(grp.OSM)).font(value).box(1200).right().name(QStringLiteral("RPT:OSM"));
                out.print(t);
                // Pages are ended only between groups, so no empty page follows the last one.
                if (i + 1 != r.courses.size())
                    out.endPage();
            }
        }
        return db::Status::success();
    }

    if (table == Semesters) {
        const QList<double> cols = {0, 2000, 4000, 6000};
        const QStringList titles = {QStringLiteral("(1) Yarıyıl"), QStringLiteral("(2) OSM"), QStringLiteral("(3) SBO"), QStringLiteral("(4) OSM*SBO")};
        QString name;
        // Moves on by one at the end of each department, in step with the order in which passRates
        // added the departments.
        size_t d = 0;
        for (size_t i = 0; i < r.groups.size(); ++i) {
            const PassGroup &g = r.groups[i];
            // Only the first four characters are compared, since all semesters of a department
            // share one page heading.
            const bool first = i == 0 || g.KOD.left(4) != r.groups[i - 1].KOD.left(4);
            if (first)
                out.print(header(QStringLiteral("Program Başarı Oranı Hesabı Tablosu"),
                                 {QStringLiteral("Fakülte/Y.Okul"), unitName, QStringLiteral("Bölüm/Program"), deptName(g.KOD)},
                                 {QStringLiteral("RPT:BIRADI2"), QStringLiteral("RPT:BOLADI2")}, {40, 40}, cols, titles));
            const QString n = semesterName(g.KOD.mid(4, 2));
            // A key without a known semester, such as one with a blank year, repeats the name of
            // the line before.
            if (!n.isEmpty())
                name = n;
            report::Band line(200);
            cell(line, cols[0] + 300, 1000, name, QStringLiteral("RPT:DONAD"), false, 5);
            cell(line, cols[1], 1200, dec(g.OSM), QStringLiteral("RPT:OSM:2"));
            cell(line, cols[2], 1200, dec(g.SBO), QStringLiteral("RPT:SBO:2"));
            cell(line, cols[3], 1200, dec(g.OSMXSBO, u"n10.2"), QStringLiteral("RPT:OSMXSBO"));
            out.print(line);
            run.step();
            // The totals follow the department's last group and come from passRates, not from the
            // lines printed.
            if (i + 1 == r.groups.size() || r.groups[i + 1].KOD.left(4) != g.KOD.left(4)) {
                const PassDepartment &pd = r.departments[d++];
                report::Band t(700);
                t.hline(0, 10, width, 8);
                t.text(0, 40, QStringLiteral("Toplam")).font(head);
                cell(t, cols[1], 1200, dec(pd.TOPOSM, u"n10.2"), QStringLiteral("RPT:TOPOSM"));
                cell(t, cols[3], 1200, dec(pd.TOPOSMXSBO, u"n10.2"), QStringLiteral("RPT:TOPOSMXSBO"));
                t.text(0, 280, QStringLiteral("Program Başarı Oranı")).font(head);
                t.text(cols[1], 280, dec(pd.PBO)).font(value).box(1200).right().name(QStringLiteral("RPT:PBO:3"));
                t.text(0, 480, QStringLiteral("Gerçek Program  Mevcudu")).font(head);
                t.text(cols[1], 480, report::picture(pd.GPM, u"n6")).font(value).box(1200).right().name(QStringLiteral("RPT:GPM:3"));
                out.print(t);
                if (i + 1 != r.groups.size())
                    out.endPage();
            }
        }
        return db::Status::success();
    }

    // The two remaining tables print a heading outside any loop, so without this test they would
    // give a page with no data. The tables above need none, as their loops do not run on empty
    // lists.
    if (r.departments.empty())
        return db::Status::success();
    const QList<double> cols = {0, 4000, 5400, 6800};
    if (table == Departments) {
        out.print(header(QStringLiteral("Bölüm Başarı Oranı Hesabı Tablosu"), {QStringLiteral("Fakülte/Y.Okul"), unitName},
                         {QStringLiteral("RPT:BIRADI3")}, {40}, cols,
                         {QStringLiteral("(1) Bölüm/Program"), QStringLiteral("(2) GPM"), QStringLiteral("(3) PBO"), QStringLiteral("(4) GPM*PBO")}));
        for (const PassDepartment &pd : r.departments) {
            report::Band line(200);
            cell(line, cols[0], cols[1] - 80, deptName(pd.KOD), QStringLiteral("RPT:BOLADI3"), false, 40);
            cell(line, cols[1], 1200, report::picture(pd.GPM, u"n6"), QStringLiteral("RPT:GPM1"));
            cell(line, cols[2], 1200, dec(pd.PBO), QStringLiteral("RPT:PBO1"));
            cell(line, cols[3], 1200, dec(pd.GPMXPBO, u"n10.2"), QStringLiteral("RPT:GPMXPBO"));
            out.print(line);
            run.step();
        }
        report::Band t(700);
        t.hline(0, 10, width, 8);
        t.text(0, 40, QStringLiteral("Toplam")).font(head);
        // These totals cover only departments that have a course in the list.
        cell(t, cols[1], 1200, report::picture(r.TOPGPM, u"n6"), QStringLiteral("RPT:TOPGPM"));
        cell(t, cols[3], 1200, dec(r.TOPGPMXPBO, u"n10.2"), QStringLiteral("RPT:TOPGPMXPBO"));
        t.text(0, 280, QStringLiteral("Bölüm Başarı Oranı")).font(head);
        t.text(cols[1], 280, dec(r.BBO)).font(value).box(1200).right().name(QStringLiteral("RPT:BBO"));
        t.text(0, 480, QStringLiteral("Gerçek Bölüm  Mevcudu")).font(head);
        // GBM covers all departments of the unit and can therefore exceed the total of the GPM
        // column above.
        t.text(cols[1], 480, report::picture(r.GBM, u"n6")).font(value).box(1200).right().name(QStringLiteral("RPT:GBM"));
        out.print(t);
        return db::Status::success();
    }

    // The heading has no label rows, since the unit's name stands in the single line of the table.
    out.print(header(QStringLiteral("Fakülte Başarı Oranı Hesabı Tablosu"), {}, {}, {}, cols,
                     {QStringLiteral("(1) Bölüm"), QStringLiteral("(2) GPM"), QStringLiteral("(3) PBO"), QStringLiteral("(4) GPM*PBO")}));
    report::Band line(200);
    cell(line, cols[0], cols[1] - 80, unitName, QStringLiteral("RPT:BIRADI4"), false, 40);
    cell(line, cols[1], 1200, report::picture(r.TOPGPM, u"n6"), QStringLiteral("RPT:GPM2"));
    cell(line, cols[2], 1200, dec(r.BBO), QStringLiteral("RPT:PBO2"));
    cell(line, cols[3], 1200, dec(r.TOPGPMXPBO, u"n10.2"), QStringLiteral("RPT:GPMXPBO1"));
    out.print(line);
    report::Band t(300);
    t.hline(0, 10, width, 8);
    t.text(0, 40, QStringLiteral("Toplam")).font(head);
    // With one unit in the table the total repeats that line's figures.
    cell(t, cols[1], 1200, report::picture(r.TOPGPM, u"n6"), QStringLiteral("RPT:TOPGPM1"));
    cell(t, cols[3], 1200, dec(r.TOPGPMXPBO, u"n10.2"), QStringLiteral("RPT:TOPGPMXPBO1"));
    out.print(t);
    return db::Status::success();
}

} // namespace

report::ReportDef basariDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("BASARI");
    def.caption = QStringLiteral("DOKUM EKRANI-(basari)");
    def.title = QStringLiteral("BAŞARI ORANLARI");
    def.paper.main = report::Paper::continuousForm();
    // Opening the window sets the working term to 1, whatever the context held before.
    def.hooks.onOpen = [](Context &c) { c.scr.DONEM = 1; };
    // The choice values are the numbers of the Table enum and must stay so, because build casts
    // them back without a check.
    QList<Field> fields = {Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Tablo"),
                                         {{QStringLiteral("Derslere Göre Başarı Oranı"), int(Courses)},
                                          {QStringLiteral("Yarıyıl Başarı Oranı"), int(Semesters)},
                                          {QStringLiteral("Bölüm./Prog. Başarı Oranı"), int(Departments)},
                                          {QStringLiteral("Fak./Y.Okul. Başarı Oranı"), int(Unit)}})
                               .initially([](Context &) { return QVariant(int(Courses)); }),
                           unitField().require(false), yearField(QStringLiteral("Aktif Yıl")), termField(true)};
    def.fields = fields;
    // No check hook is set and the unit is not required, so an empty unit reaches build, which
    // ends without pages.
    def.hooks.build = build;
    return def;
}

void BASARI(Context &c) { report::runReportWindow(c, basariDef()); }

} // namespace ogris::listings
