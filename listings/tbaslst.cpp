/*
 * Builds the honour list report from grades stored per committee and per course. honourStudents
 * reads the selected students, then deals their committee and course rows to them in one forward
 * pass each, merging repeats into one history per student. After loading the course flags it hands
 * each history to honourAverages, whose Walk yields phase averages, a general average and a count
 * of disqualifying results. build prints the students that onHonourList accepts for the chosen
 * band. The dealing works because the student query and both row queries sort by entry year and
 * sequence number alike.
 */
#include "listings/tbaslst.h"

#include "db/text.h"
#include "grading/average.h"
#include "report/listcommon.h"
#include "db/values.h"
#include "readall.h"
#include "lookups.h"
#include "medical/gradescale.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <QSet>
#include <algorithm>

#include <QMap>
#include <algorithm>
#include <tuple>

namespace ogris::listings {

using report::departmentCode, report::departmentField, report::pageFoot, report::pageTop, report::setListMargins, report::yearField;

using db::intOf;
using db::textOf;

namespace {

// When this is the last phase reached, generalAverage leaves its average out and divides by 5.
constexpr int lastPhase = 6;

// An empty result does not pass either, so a row without one disqualifies its student if the row
// is counted.
bool passes(const QString &sonuc) { return sonuc.startsWith(QLatin1Char('G')) || sonuc.startsWith(QLatin1Char('M')); }

// A course grade that adds to its phase: any first character but "G", blank, "0", "M", "D".
bool gradeCounts(const QString &numbasnot)
{
    // at(0) below needs at least one character.
    if (numbasnot.isEmpty())
        return false;
    const QChar f = numbasnot.at(0);
    return f != u'G' && f != u' ' && f != u'0' && f != u'M' && f != u'D';
}

// Tenths of 850 and 775 sum to 1625; over 2 that is 812.5, and divided by 10 the phase average is
// 81.25.
Decimal phaseAverage(const Decimal &sumTenths, int count)
{
    // A phase whose courses were all left out closes with a count of 0 and gets a zero average
    // instead of a division by zero.
    if (count <= 0)
        return {};
    return grading::roundAverage(sumTenths / Decimal(count) / Decimal(10));
}

// Walks one student's history once. sum and count belong to the phase being worked on, phase and
// year to the latest committee seen, and last to the highest phase reached. Because this state is
// carried through the whole walk, each history needs a Walk of its own.
class Walk {
public:
    // The rows are moved in, but the flag table is only referenced and has to outlive the walk.
    Walk(HonourHistory &&h, const CourseFlagTable &flags) : flags(flags)
    {
        courses = std::move(h.courses);
        // Phase leads the order so that the courses of one phase are neighbours; courseOnlyPhases
        // closes a phase as soon as the number changes.
        std::sort(courses.begin(), courses.end(), [](const HonourRow &a, const HonourRow &b) {
            return std::tie(a.DONEM, a.AKTYIL, a.ders) < std::tie(b.DONEM, b.AKTYIL, b.ders);
        });
        committees = std::move(h.committees);
        // Years ascend within a phase, so year holds the phase's latest committee year when it
        // closes. With committees of 2007 and 2008 in phase 2, the courses of phase 2 are looked
        // up in 2008.
        std::sort(committees.begin(), committees.end(), [](const HonourRow &a, const HonourRow &b) {
            return std::tie(a.DONEM, a.AKTYIL, a.KOMNO) < std::tie(b.DONEM, b.AKTYIL, b.KOMNO);
        });
    }

    // Committees are summed phase by phase, and a change of phase adds that phase's courses and
    // stores its average. What remains open after the loop is closed the same way.
    HonourResult run()
    {
        bool open = false;
        for (const HonourRow &e : committees) {
            // This has to come before phase and year are overwritten below, since
            // closeCommitteePhase reads both for the phase just finished.
            if (open && e.DONEM != phase)
                closeCommitteePhase();
            if (!open || e.DONEM != phase) {
                sum = Decimal();
                count = 0;
            }
            // The count rises even for a committee without tenths: grades of 80 and none give 800
            // / 2 / 10 = 40.
            ++count;
            if (!e.passes)
                ++r.disqualifying;
            if (e.tenths)
                sum += *e.tenths;
            phase = e.DONEM;
            year = e.AKTYIL;
            open = true;
        }
        if (open)
            closeCommitteePhase();
        // The order matters: courseOnlyPhases starts from the last committee phase and from a sum
        // and count that close has cleared, and generalAverage needs the final value of last.
        courseOnlyPhases();
        generalAverage();
        return r;
    }

private:
    // Adds one course to the open phase. The caller picks the year and phase of the flag row,
    // because courses beside committees follow the committees' year and the others their own.
    void weigh(const HonourRow &e, int lookupYear, int lookupPhase)
    {
        const CourseFlags *f = flags.find(e.ders, lookupYear, lookupPhase);
        // A course left out here has no effect at all: its result does not disqualify and its
        // grade does not enter the average.
        if (!f || f->DEGSEK != 1 || f->TRANSFLAG == 1)
            return;
        // The result is judged apart from the grade. A failing course with a grade beginning with
        // "D" disqualifies the student although the grade stays out of the average.
        if (!e.passes)
            ++r.disqualifying;
        if (e.gradeCounts) {
            // A counted grade without a value in tenths adds zero but still raises the count.
            sum += e.tenths.value_or(Decimal());
            ++count;
        }
    }
    // Stores the average and clears the sum and count, so that the next phase starts from nothing;
    // courseOnlyPhases has no reset of its own and relies on this.
    void close(int p)
    {
        r.phaseAverages.insert(p, phaseAverage(sum, count));
        sum = Decimal();
        count = 0;
    }
    void closeCommitteePhase()
    {
        // Courses with phase 0 stay out, even when a committee carries phase 0 too.
        for (const HonourRow &e : courses)
            if (e.DONEM != 0 && e.DONEM == phase)
                weigh(e, year, phase);
        close(phase);
    }
    // Phases above the last committee phase that hold courses only, each with its
    // courses looked up in their own year.
    void courseOnlyPhases()
    {
        // Without committees this is 0, and the loop below then takes the courses of every phase
        // from 1 up.
        const int lastCommittee = phase;
        last = phase;
        bool open = false;
        for (const HonourRow &e : courses) {
            if (e.DONEM == 0 || e.DONEM <= lastCommittee)
                continue;
            // last doubles as the number of the open phase here, so it must be closed before last
            // moves on.
            if (open && e.DONEM != last)
                close(last);
            weigh(e, e.AKTYIL, e.DONEM);
            // last moves on even if weigh left the course out, so such a phase is stored with an
            // average of zero and still raises the divisor.
            last = e.DONEM;
            open = true;
        }
        if (open)
            close(last);
    }
    // The divisor is the number of the last phase, not the count of averages. Phases 1 and 2 with
    // 80 and 90 give 170 / 2 = 85; phases 2 and 3 alone with 90 each give 180 / 3 = 60.
    void generalAverage()
    {
        Decimal total;
        for (auto it = r.phaseAverages.cbegin(); it != r.phaseAverages.cend(); ++it)
            if (last != lastPhase || (it.key() >= 1 && it.key() <= 5))
                total += it.value();
        const int divisor = last == lastPhase ? 5 : last;
        r.lastPhase = last;
        // With no rows at all last stays 0 and the average is zero, which is below both bands.
        r.generalAverage = divisor > 0 ? grading::roundAverage(total / Decimal(divisor)) : Decimal();
    }

    const CourseFlagTable &flags;
    QVector<HonourRow> committees, courses;
    HonourResult r;
    int phase = 0, year = 0, last = 0;
    Decimal sum;
    int count = 0;
};

// The students' condition on ogr.KIMLIK1 aliased k.
QString studentWhere(Context &c, const HonourSelection &s, QVariantList *binds)
{
    // Each condition appends its value together with its question mark, because the values are
    // bound by position.
    QString w = QStringLiteral(" WHERE k.BIRKOD = ? AND k.BOLKOD = ?");
    *binds << s.unit << s.dept;
    if (s.kayyil != 0) {
        w += QStringLiteral(" AND k.KAYYIL = ?");
        *binds << s.kayyil;
    }
    if (s.phase != 0) {
        w += QStringLiteral(" AND k.OGRSNF = ?");
        *binds << s.phase;
    }
    // A positive BIRKODU here is a further condition on the unit, so selecting a different unit
    // finds no students.
    if (c.kul.BIRKODU > 0) {
        w += QStringLiteral(" AND k.BIRKOD = ?");
        *binds << c.kul.BIRKODU;
    }
    return w;
}

// Ties a grade row n to its student through all four parts of the student number, which makes the
// conditions of studentWhere on k usable for the grade queries.
const QString joinStudent = QStringLiteral(" JOIN ogr.KIMLIK1 k ON k.KAYYIL = n.KAYYIL AND k.BIRKOD = n.BIRKOD AND k.BOLKOD = n.BOLKOD AND k.SIRNUM = n.SIRNUM");

} // namespace

// The history is taken by value, so a caller that is done with it can move it in without copying
// the rows.
HonourResult honourAverages(HonourHistory h, const CourseFlagTable &flags) { return Walk(std::move(h), flags).run(); }

bool onHonourList(const HonourResult &r, int band)
{
    // One disqualifying result is enough, however high the average.
    if (r.disqualifying > 0)
        return false;
    const Decimal &g = r.generalAverage;
    // The bands meet without overlap: 84.99 belongs to band 1, and 85.00 to band 2. An average
    // above 100 is on neither list.
    if (band == 2)
        return g >= Decimal(85) && g <= Decimal(100);
    return g >= Decimal(75) && g < Decimal(85);
}

QString honourTitle(int band) { return band == 2 ? QStringLiteral("YÜKSEK ONUR LİSTESİ") : QStringLiteral("ONUR LİSTESİ"); }

db::Status honourStudents(Context &c, const HonourSelection &s, std::vector<HonourStudent> *out)
{
    out->clear();
    QVariantList binds;
    const QString where = studentWhere(c, s, &binds);

    // Students and their rows come in the order of entry year and sequence number (one
    // unit and department), so the rows are dealt to the students as they arrive.
    std::vector<qint64> keys;
    db::Status st = readAll(
        c, QStringLiteral("ogr.KIMLIK1"),
        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY FROM ogr.KIMLIK1 k") + where
            + QStringLiteral(" ORDER BY k.KAYYIL, k.SIRNUM"),
        binds, [&](const db::Cursor &cur) {
            HonourStudent st;
            const int kayyil = intOf(cur.value(0)), sirnum = intOf(cur.value(3));
            st.OGRNO = StudentNumber{kayyil, intOf(cur.value(1)), intOf(cur.value(2)), sirnum}.text();
            st.AD = textOf(cur.value(4)).trimmed().left(14);
            st.SOYAD = textOf(cur.value(5)).trimmed().left(16);
            // Entry year 2007 and sequence number 45 give 2007045. The keys ascend like the
            // query's rows as long as sequence numbers stay below 1000. Unit and department can be
            // left out because the selection fixes both.
            keys.push_back(qint64(kayyil) * 1000 + sirnum);
            out->push_back(st);
        });
    // Leaving here also spares the code below an IN list without entries, which would not be valid
    // SQL.
    if (!st.ok() || out->empty())
        return st;

    // The rows of the selected students up to (or of) the working year. The rows carry the
    // student's number, so without a phase the department's rows are read by their own
    // key (rows of a number not among the students are passed over below); the phase is
    // the identity row's, read through the join.
    QString rowWhere, rowFrom;
    QVariantList rowBinds;
    if (s.phase != 0) {
        rowFrom = joinStudent;
        rowWhere = where;
        rowBinds = binds;
    } else {
        rowWhere = QStringLiteral(" WHERE n.BIRKOD = ? AND n.BOLKOD = ?");
        rowBinds << s.unit << s.dept;
        if (s.kayyil != 0) {
            rowWhere += QStringLiteral(" AND n.KAYYIL = ?");
            rowBinds << s.kayyil;
        } else {
            // The students' entry years as a list: the key's leading columns then each take
            // one value, so that the rows come in the key's order without a sort.
            QStringList marks;
            int lastYear = -1;
            // The keys ascend, so equal years are neighbours and comparing with the last one
            // removes repeats: 2005012, 2005030 and 2006001 give the two years 2005 and 2006.
            for (qint64 key : keys)
                if (const int year = int(key / 1000); year != lastYear) {
                    marks << QStringLiteral("?");
                    rowBinds << year;
                    lastYear = year;
                }
            rowWhere += QStringLiteral(" AND n.KAYYIL IN (%1)").arg(marks.join(QLatin1Char(',')));
        }
    }
    // The year condition follows both branches, so its value must be appended after theirs, and
    // the unit's after that.
    rowWhere += s.onlyYear ? QStringLiteral(" AND n.AKTYIL = ?") : QStringLiteral(" AND n.AKTYIL <= ?");
    rowBinds << s.year;
    if (c.kul.BIRKODU > 0) {
        rowWhere += QStringLiteral(" AND n.BIRKOD = ?");
        rowBinds << c.kul.BIRKODU;
    }

    // Shares its index with out and keys: entry i of each belongs to the same student.
    std::vector<HonourHistory> histories(out->size());
    // The student a row belongs to: -1 when the row's number is not among them.
    size_t at = 0;
    // Steps forward through the sorted keys and does not go back, so both lists are passed once.
    // It needs rows in ascending key order. A row of an unknown number leaves at on the next
    // higher key, ready for the rows that follow.
    auto studentOf = [&](const db::Cursor &cur) -> qsizetype {
        const qint64 key = qint64(intOf(cur.value(0))) * 1000 + intOf(cur.value(1));
        while (at < keys.size() && keys[at] < key)
            ++at;
        return at < keys.size() && keys[at] == key ? qsizetype(at) : -1;
    };
    // Repeated rows of one committee (or course) are neighbours: the first gives the
    // year, the later ones their grade and result.
    auto merge = [](QVector<HonourRow> &rows, HonourRow &&row, bool same) {
        // The year of the first row stays in place because AKTYIL is left alone here; since the
        // rows come by ascending year, the last one to overwrite the grade is the latest.
        if (same) {
            HonourRow &e = rows.last();
            e.passes = row.passes;
            e.gradeCounts = row.gradeCounts;
            e.tenths = row.tenths;
        } else {
            rows.append(std::move(row));
        }
    };
    // Numbers of the decimal columns come as integers on both engines.
    st = readAll(
        c, QStringLiteral("ogr.KOMNOT1"),
        QStringLiteral("SELECT n.KAYYIL, n.SIRNUM, CAST(n.AKTYIL AS INTEGER), CAST(n.DONEM AS INTEGER), CAST(n.KOMNO AS INTEGER), "
                       "n.NUMBASNOT, n.SONUC FROM ogr.KOMNOT1 n")
            + rowFrom + rowWhere + QStringLiteral(" ORDER BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DONEM, n.KOMNO, n.AKTYIL"),
        rowBinds, [&](const db::Cursor &cur) {
            const qsizetype i = studentOf(cur);
            if (i < 0)
                return;
            HonourRow row;
            row.AKTYIL = intOf(cur.value(2));
            row.DONEM = intOf(cur.value(3));
            row.KOMNO = intOf(cur.value(4));
            const QString grade = textOf(cur.value(5));
            row.passes = passes(textOf(cur.value(6)));
            // The grade is converted by this row's own year before merging, as the merged row
            // keeps only the first year.
            row.tenths = medical::gradeInTenths(grade, row.AKTYIL);
            QVector<HonourRow> &rows = histories[size_t(i)].committees;
            // Compared before the call because merge may move the row into the list.
            const bool same = !rows.isEmpty() && rows.last().DONEM == row.DONEM && rows.last().KOMNO == row.KOMNO;
            merge(rows, std::move(row), same);
        });
    if (!st.ok())
        return st;
    // The course query starts again at the first student, so the forward search must too.
    at = 0;
    QSet<qint64> courseDepartments; // the departments whose courses the rows name
    st = readAll(
        c, QStringLiteral("ogr.KOMDNOT1"),
        QStringLiteral("SELECT n.KAYYIL, n.SIRNUM, CAST(n.AKTYIL AS INTEGER), CAST(n.DONEM AS INTEGER), n.DBIRKOD, n.DBOLKOD, n.DKOD, "
                       "n.NUMBASNOT, n.SONUC FROM ogr.KOMDNOT1 n")
            + rowFrom + rowWhere
            + QStringLiteral(" ORDER BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DONEM, n.DBIRKOD, n.DBOLKOD, n.DKOD, n.AKTYIL"),
        rowBinds, [&](const db::Cursor &cur) {
            const qsizetype i = studentOf(cur);
            if (i < 0)
                return;
            HonourRow row;
            row.AKTYIL = intOf(cur.value(2));
            row.DONEM = intOf(cur.value(3));
            row.ders = {intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6))};
            // Unit 12 and department 34 become 12034, taken apart again below by division and
            // remainder; this needs department codes below 1000. The set keeps each pair once.
            courseDepartments.insert(qint64(row.ders.DBIRKOD) * 1000 + row.ders.DBOLKOD);
            const QString grade = textOf(cur.value(7));
            row.gradeCounts = gradeCounts(grade);
            row.passes = passes(textOf(cur.value(8)));
            row.tenths = medical::gradeInTenths(grade, row.AKTYIL);
            QVector<HonourRow> &rows = histories[size_t(i)].courses;
            const bool same = !rows.isEmpty() && rows.last().DONEM == row.DONEM && rows.last().ders == row.ders;
            merge(rows, std::move(row), same);
        });
    if (!st.ok())
        return st;

    // The course flags of the years up to the working year, read once: those of the
    // departments whose courses the rows name.
    CourseFlagTable flags;
    // Without course rows there is nothing to look up, and the statement would end in an empty
    // pair of brackets.
    if (!courseDepartments.isEmpty()) {
        QList<qint64> depts(courseDepartments.begin(), courseDepartments.end());
        // A QSet has no fixed order; sorting gives the same departments the same order of bound
        // values.
        std::sort(depts.begin(), depts.end());
        QStringList marks;
        // The year comes first, as its question mark stands before the department pairs. It covers
        // every later lookup, because the years used there come from rows read under the same
        // limit.
        QVariantList flagBinds{s.year};
        for (qint64 d : depts) {
            marks << QStringLiteral("(DBIRKOD = ? AND DBOLKOD = ?)");
            flagBinds << int(d / 1000) << int(d % 1000);
        }
        st = readAll(c, QStringLiteral("ogr.TIPDERS1"),
                                      QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, CAST(AKTYIL AS INTEGER), CAST(DONEM AS INTEGER), "
                                                     "CAST(DEGSEK AS INTEGER), CAST(TRANSFLAG AS INTEGER) FROM ogr.TIPDERS1 WHERE AKTYIL <= ? AND (")
                                          + marks.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                                      flagBinds, [&](const db::Cursor &cur) {
                                          flags.add({intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))}, intOf(cur.value(3)),
                                                    intOf(cur.value(4)), {intOf(cur.value(5)), intOf(cur.value(6))});
                                      });
        if (!st.ok())
            return st;
    }
    // A student without rows keeps an empty history, which gives an average of zero and no place
    // on a list.
    for (size_t i = 0; i < out->size(); ++i)
        (*out)[i].result = honourAverages(std::move(histories[i]), flags);
    return {};
}

namespace {

// Columns in thousandths of an inch from the print area's left edge.
constexpr double xSn = 0, xNo = 500, xAd = 1700, xSoyad = 3300, xOrt = 5200, xEnd = 7200;
constexpr double headTop = 750;

HonourSelection selectionOf(Context &c, const report::Values &v)
{
    HonourSelection s;
    const QString bbkk = departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString());
    // The code holds two digits each for unit and department: "0912" gives 9 and 12. An empty code
    // gives -1, which build takes as the sign to leave both names blank.
    s.unit = bbkk.isEmpty() ? -1 : bbkk.left(2).toInt();
    s.dept = bbkk.isEmpty() ? -1 : bbkk.mid(2, 2).toInt();
    s.kayyil = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
    s.phase = v.value(QStringLiteral("SCR:DONEM")).toInt();
    // A missing value falls back on the context's year, while one that is present is used even if
    // it is 0.
    s.year = v.contains(QStringLiteral("SCR:AKTYIL")) ? v.value(QStringLiteral("SCR:AKTYIL")).toInt() : c.scr.AKTYIL;
    s.onlyYear = v.value(QStringLiteral("SCR:YILSEC")).toBool();
    // Anything other than 2 means the ordinary honour list.
    s.band = v.value(QStringLiteral("SCR:BASSEC")).toInt() == 2 ? 2 : 1;
    return s;
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // The margins are set before the width is read, since the header and footer are laid out by
    // that width.
    setListMargins(out);
    const double width = out.printArea().width();
    const HonourSelection s = selectionOf(c, run.values);
    const QDate today = c.clock.today();
    const QString unitName = s.unit < 0 ? QString() : biradibul(c, s.unit);
    const QString deptName = s.unit < 0 ? QString() : boladibul(c, s.unit, s.dept);
    const QString title = honourTitle(s.band);

    using report::Font;
    // Runs for each page, so the names and the selection are captured by value; only the context
    // is held by reference and must still exist then.
    out.setPageHeader([&c, width, s, unitName, deptName, title](int) {
        constexpr double heads = headTop + 700;
        report::Band b = pageTop(c.settings, title, width, heads + 420);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, headTop, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(1600, headTop, QStringLiteral(":")).font(value);
        b.text(1700, headTop, unitName).font(value).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, headTop + 180, QStringLiteral("Bölüm/Program")).font(label);
        b.text(1600, headTop + 180, QStringLiteral(":")).font(value);
        b.text(1700, headTop + 180, deptName).font(value).chars(40).name(QStringLiteral("RPT:BOLADI"));
        b.text(0, headTop + 360, QStringLiteral("Aktif Yıl/Dönem")).font(label);
        b.text(1600, headTop + 360, QStringLiteral(": %1 / %2").arg(s.year).arg(s.phase)).font(value).name(QStringLiteral("RPT:AKTYIL"));
        b.hline(0, heads, xEnd, 10);
        b.text(xNo, heads + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xOrt - xNo).center();
        b.text(xSn, heads + 200, QStringLiteral("S.N")).font(label);
        b.text(xNo, heads + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, heads + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xOrt, heads + 200, QStringLiteral("Genel Başarı Notu")).font(label).box(xEnd - xOrt).center();
        b.hline(0, heads + 400, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    std::vector<HonourStudent> students;
    const db::Status st = honourStudents(c, s, &students);
    if (!st.ok())
        return st;
    // This almost empty band brings out the first page with its heading even when no student
    // qualifies. It follows the status check, so a failed read prints nothing.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const HonourStudent &h : students) {
        // Progress counts every student read, whereas the person count and the line number are
        // taken only for those printed, so the numbering has no gaps.
        run.step();
        if (!onHonourList(h.result, s.band))
            continue;
        run.countPerson();
        report::Band line(220);
        line.text(xSn, 20, report::picture(run.line(), u"n4")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 20, h.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 20, h.AD).font(value).box(xSoyad - xAd).chars(14).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 20, h.SOYAD).font(value).box(xOrt - xSoyad).chars(16).name(QStringLiteral("RPT:SOYAD"));
        line.text(xOrt, 20, h.result.generalAverage.toString(2)).font(value).box(xEnd - xOrt).center().name(QStringLiteral("RPT:GENORT"));
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

report::ReportDef tbaslstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("TBASLST");
    def.title = QStringLiteral("Başarı Listesi");
    def.paper.choice = true;
    // The names given here are the keys selectionOf reads. Department and year may stay empty, an
    // entry year of 0 selects all years, and the phase is both taken from the context and stored
    // back to it.
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }).require(false),
                  Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) { return QVariant(0); }),
                  Field::number(QStringLiteral("SCR:DONEM"), QStringLiteral("Dönem"), 1)
                      .initially([](Context &c) { return QVariant(c.scr.DONEM); })
                      .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); }),
                  yearField(QStringLiteral("Aktif Yıl")).require(false),
                  Field::option(QStringLiteral("SCR:BASSEC"), QStringLiteral("Başarı Listesi"),
                                {{QStringLiteral("1: Onur Lst."), 1}, {QStringLiteral("2: Yüksek Onur Lst."), 2}})
                      .initially([](Context &) { return QVariant(1); }),
                  Field::check(QStringLiteral("SCR:YILSEC"), QStringLiteral("Sadece İstenen Aktif Yıl ve Dönem"))
                      .initially([](Context &) { return QVariant(false); })};
    def.hooks.build = build;
    return def;
}

} // namespace ogris::listings
