/*
 * Loads a student's committee and course grades and turns them into numbered transcript lines with
 * phase and general averages. Loading merges repeated attempts and then fetches the catalogue rows
 * for the years met. The line functions decide for one entry what is printed and whether it
 * counts. The Build class walks the entries group by group, keeps a running sum and count, and
 * closes each group with an average line. The general average comes from those closed groups, so
 * it has to be made after them, and a final sort puts the lines in phase order.
 */
#include "medical_transcripts/lines.h"

#include "grading/average.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "medical/gradescale.h"

#include <QSet>
#include <tuple>
#include <algorithm>

namespace ogris::medical_transcripts {

using db::intOf;
using db::textOf;

// The order is identity, committees, courses. The initialiser goes by position, so a swapped pair
// would still compile and read the wrong table.
TableSet TableSet::students()
{
    return {QStringLiteral("ogr.KIMLIK1"), QStringLiteral("ogr.KOMNOT1"), QStringLiteral("ogr.KOMDNOT1")};
}

TableSet TableSet::graduates()
{
    return {QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("ogr.MKOMNOT1"), QStringLiteral("ogr.MKOMDNOT1")};
}

namespace {

// The separators keep neighbouring numbers apart, so different combinations cannot run together
// into the same key.
QString catalogueKey(const CourseCode &c, int year, int phase)
{
    return QStringLiteral("%1|%2|%3").arg(c.packed()).arg(year).arg(phase);
}

// The student's condition with the working-year limit and the user's unit, bound.
QString conditions(const StudentNumber &n, int workingYear, int userUnit, QVariantList *binds)
{
    // The values must be appended in the order of the question marks. The number comes first, then
    // the year, then the unit, each of the last two only when it is not 0.
    QString where = QStringLiteral(" WHERE ") + StudentNumber::condition();
    *binds = n.binds();
    if (workingYear != 0) {
        where += QStringLiteral(" AND AKTYIL <= ?");
        *binds << workingYear;
    }
    if (userUnit != 0) {
        where += QStringLiteral(" AND BIRKOD = ?");
        *binds << userUnit;
    }
    return where;
}

// An empty text reads as a blank, so switches on the first character handle both with one case.
QChar firstChar(const QString &s) { return s.isEmpty() ? QLatin1Char(' ') : s.at(0); }

} // namespace

// Returns null when the catalogue has no such row, and callers handle that. The pointer leads into
// the stored rows, so do not keep it across an add.
const CatalogueCourse *Catalogue::find(const CourseCode &c, int year, int phase) const
{
    const auto it = rows.constFind(catalogueKey(c, year, phase));
    return it == rows.constEnd() ? nullptr : &*it;
}

// Scans all rows, because the key starts with the course code. The sort gives the list a fixed
// order by code.
QVector<CatalogueCourse> Catalogue::committeeCourses(int year, int phase) const
{
    QVector<CatalogueCourse> out;
    for (const CatalogueCourse &r : rows)
        if (r.AKTYIL == year && r.DONEM == phase && r.KOMFLAG == 1)
            out << r;
    std::sort(out.begin(), out.end(), [](const CatalogueCourse &a, const CatalogueCourse &b) { return a.ders < b.ders; });
    return out;
}

// A second row with the same code, year and phase replaces the first.
void Catalogue::add(const CatalogueCourse &c) { rows.insert(catalogueKey(c.ders, c.AKTYIL, c.DONEM), c); }

// Fills out in three reads: committees, courses, then the catalogue for the years those two met.
// It is cleared first, so nothing from an earlier call remains, but after a failed read it may
// hold part of a history.
db::Status KURULYUKLE(Context &c, const TableSet &tables, const StudentNumber &n, int workingYear, int userUnit,
                      MedicalHistory *out, const LoadOptions &options)
{
    *out = {};
    QVariantList binds;
    const QString where = conditions(n, workingYear, userUnit, &binds);
    QSet<int> years;

    // Rows arrive oldest first within a phase and committee: the first gives the year,
    // every later one its grade.
    QHash<int, int> committeeAt; // phase * 1000 + committee -> index
    db::Status st = readAll(
        c, tables.committees,
        QStringLiteral("SELECT AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC FROM ") + tables.committees + where
            + QStringLiteral(" ORDER BY DONEM, KOMNO, AKTYIL"),
        binds, [&](const db::Cursor &cur) {
            const int year = intOf(cur.value(0)), phase = intOf(cur.value(1)), komno = intOf(cur.value(2));
            const QString grade = textOf(cur.value(3));
            years.insert(year);
            // Phase 2 with committee 3 gives 2003. The key stays unique as long as committee
            // numbers are below 1000.
            const int key = phase * 1000 + komno;
            auto it = committeeAt.constFind(key);
            // When every attempt is wanted, each row becomes an entry of its own and the index is
            // not used for merging.
            if (options.everyAttempt || it == committeeAt.constEnd()) {
                committeeAt.insert(key, int(out->committees.size()));
                out->committees.append({year, phase, komno, grade, textOf(cur.value(4)), textOf(cur.value(5)), {}});
                out->committees.last().tenths = medical::gradeInTenths(grade, year);
                return;
            }
            // AKTYIL is left alone on purpose of the merge: a 45 in 2001 followed by a 70 in 2002
            // gives an entry of 2001 with grade 70. The tenths are worked out with the year of the
            // attempt that gave the grade, not the entry's year.
            CommitteeEntry &e = out->committees[*it];
            e.NUMBASNOT = grade;
            e.CHABASNOT = textOf(cur.value(4));
            e.SONUC = textOf(cur.value(5));
            e.tenths = medical::gradeInTenths(grade, year);
        });
    if (!st.ok())
        return st;

    QHash<QString, int> courseAt;
    st = readAll(
        c, tables.courses,
        QStringLiteral("SELECT AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, NUMBASNOT, CHABASNOT, SONUC FROM ") + tables.courses + where
            + QStringLiteral(" ORDER BY DONEM, DBIRKOD, DBOLKOD, DKOD, AKTYIL"),
        binds, [&](const db::Cursor &cur) {
            const int year = intOf(cur.value(0)), phase = intOf(cur.value(1));
            const CourseCode code{intOf(cur.value(2)), intOf(cur.value(3)), intOf(cur.value(4))};
            const QString grade = textOf(cur.value(5));
            // The years of later attempts are collected too, although the merged entry keeps its
            // first year.
            years.insert(year);
            // The phase is part of the key, so the same course taken in two phases stays as two
            // entries.
            const QString key = QStringLiteral("%1|%2").arg(phase).arg(code.packed());
            auto it = courseAt.constFind(key);
            if (options.everyAttempt || it == courseAt.constEnd()) {
                courseAt.insert(key, int(out->courses.size()));
                out->courses.append({year, phase, code, grade, textOf(cur.value(6)), textOf(cur.value(7)), {}});
                out->courses.last().tenths = medical::gradeInTenths(grade, year);
                return;
            }
            CourseEntry &e = out->courses[*it];
            e.NUMBASNOT = grade;
            e.CHABASNOT = textOf(cur.value(6));
            e.SONUC = textOf(cur.value(7));
            e.tenths = medical::gradeInTenths(grade, year);
        });
    // Without a year the IN list below would be empty, which is not valid SQL. A student without
    // grades therefore returns success with an empty catalogue.
    if (!st.ok() || years.isEmpty())
        return st;

    // The catalogue rows of every year met, in one query: lines look rows up by a year
    // of the history (a course's own year or the year of its phase's last committee).
    QList<int> list(years.begin(), years.end());
    std::sort(list.begin(), list.end());
    QVariantList yearBinds;
    QStringList marks;
    for (int y : list) {
        // One question mark goes with each bound year, so the two lists must grow together.
        yearBinds << y;
        marks << QStringLiteral("?");
    }
    return readAll(
        c, QStringLiteral("ogr.TIPDERS1"),
        QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSAD, INGDERSAD, DERSKRE, DEGSEK, TRANSFLAG, KOMFLAG"
                       " FROM ogr.TIPDERS1 WHERE AKTYIL IN (")
            + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
        yearBinds, [&](const db::Cursor &cur) {
            CatalogueCourse r;
            r.ders = {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
            r.AKTYIL = intOf(cur.value(3));
            r.DONEM = intOf(cur.value(4));
            r.DERSAD = textOf(cur.value(5));
            r.INGDERSAD = textOf(cur.value(6));
            r.DERSKRE = db::decimalOf(cur.value(7), 2);
            r.DEGSEK = intOf(cur.value(8));
            r.TRANSFLAG = intOf(cur.value(9));
            r.KOMFLAG = intOf(cur.value(10));
            out->catalogue.add(r);
        });
}

// Three outcomes: a word, an empty text for a blank grade, and nullopt when the first character is
// none of these, as in an ordinary number. Callers rely on the difference between empty and
// nullopt. Here G means absent, while in the result letter G means passed.
std::optional<QString> resultWord(const QString &numbasnot)
{
    switch (firstChar(numbasnot).unicode()) {
    case u'G': return QStringLiteral("GİRMEDİ");
    case u' ': return QString();
    case u'0': return QStringLiteral("SIFIR");
    case u'M': return QStringLiteral("MUAF");
    case u'D': return QStringLiteral("DEVAMSIZ");
    default: return std::nullopt;
    }
}

QString passFailWord(const QString &sonuc)
{
    switch (firstChar(sonuc).unicode()) {
    case u'G': return QStringLiteral("BAŞARILI");
    case u'K': return QStringLiteral("BAŞARISIZ");
    case u'M': return QStringLiteral("MUAF");
    default: return {};
    }
}

// Grades are held in tenths, so 755 prints as 75.5.
QString gradeColumn(const Decimal &tenths) { return (tenths / Decimal(10)).rounded(1).toString(); }

// A committee counts even when it has no readable grade. With one committee at 800 tenths and one
// without a grade, the phase average is 800 / 2 / 10 = 40.
CountedLine committeeLine(const CommitteeEntry &e, const WordForm &form)
{
    CountedLine out;
    out.counts = true;
    TranscriptLine &l = out.line;
    l.kind = TranscriptLine::Kind::Committee;
    l.DONEM = e.DONEM;
    l.AKTYIL = e.AKTYIL;
    l.BILGI = QString::number(e.KOMNO) + QStringLiteral(".DERS KURULU NOTU :");
    l.SONUC = e.SONUC;
    if (e.tenths) {
        l.NOTU = gradeColumn(*e.tenths);
        l.YAZI = gradeWords(*e.tenths, form);
        out.tenths = *e.tenths;
    } else {
        l.YAZI = resultWord(e.NUMBASNOT).value_or(QString());
    }
    return out;
}

// The tests go in order: a word for the grade, then pass or fail for an ungraded course, then the
// number. Only the last can count, and not for a transferred course. Without a catalogue row the
// name stays blank, but a numeric grade still counts.
CountedLine courseLine(const CourseEntry &e, const CatalogueCourse *row, const WordForm &form)
{
    CountedLine out;
    TranscriptLine &l = out.line;
    l.kind = TranscriptLine::Kind::Course;
    l.DONEM = e.DONEM;
    l.AKTYIL = e.AKTYIL;
    l.BILGI = e.DERSKOD() + QLatin1Char(' ') + (row ? row->DERSAD : QString());
    l.SONUC = e.SONUC;
    if (const auto word = resultWord(e.NUMBASNOT)) {
        l.YAZI = *word;
    } else if (row && !row->graded()) {
        l.YAZI = passFailWord(e.SONUC);
    } else if (e.tenths) {
        l.NOTU = gradeColumn(*e.tenths);
        l.YAZI = gradeWords(*e.tenths, form);
        if (!row || row->TRANSFLAG != 1) {
            out.counts = true;
            out.tenths = *e.tenths;
        }
    }
    return out;
}

// Unlike committeeLine, a grade of 0 prints no figure and falls through to the word. The line
// counts in each case, an exempt one included.
CountedLine englishCommitteeLine(const CommitteeEntry &e, const WordForm &form)
{
    CountedLine out;
    out.counts = true;
    TranscriptLine &l = out.line;
    l.kind = TranscriptLine::Kind::Committee;
    l.DONEM = e.DONEM;
    l.AKTYIL = e.AKTYIL;
    l.BILGI = QString::number(e.KOMNO) + QStringLiteral(".DERS KURULU NOTU :");
    l.SONUC = e.SONUC;
    if (e.tenths && *e.tenths > Decimal()) {
        l.NOTU = gradeColumn(*e.tenths);
        l.YAZI = gradeWords(*e.tenths, form);
        out.tenths = *e.tenths;
    } else if (firstChar(e.NUMBASNOT) == u'M') {
        l.YAZI = QStringLiteral("EXEMPT");
    } else {
        l.YAZI = resultWord(e.NUMBASNOT).value_or(QString());
    }
    return out;
}

// Tests the ungraded course first, where courseLine looks at the grade's letter first. A pass or
// fail course therefore shows its result whatever the grade field holds.
CountedLine englishCourseLine(const CourseEntry &e, const CatalogueCourse *row, const WordForm &form)
{
    CountedLine out;
    TranscriptLine &l = out.line;
    l.kind = TranscriptLine::Kind::Course;
    l.DONEM = e.DONEM;
    l.AKTYIL = e.AKTYIL;
    l.BILGI = e.DERSKOD() + QLatin1Char(' ') + (row ? row->INGDERSAD : QString());
    l.SONUC = e.SONUC;
    if (row && !row->graded()) {
        switch (firstChar(e.SONUC).unicode()) {
        case u'G': l.YAZI = QStringLiteral("SUCCESSFUL"); break;
        case u'K': l.YAZI = QStringLiteral("UNSUCCESSFUL"); break;
        case u'M': l.YAZI = QStringLiteral("EXEMPT"); break;
        default: break;
        }
        return out;
    }
    // An exempt grade ends here only for a course that would count. For a transferred course it
    // goes on and is read as 0, without entering the average.
    const bool counted = !row || row->TRANSFLAG != 1;
    if (counted && firstChar(e.NUMBASNOT) == u'M') {
        l.YAZI = QStringLiteral("EXEMPT");
        return out;
    }
    // A letter, a blank or a zero reads as a grade of 0 without words.
    const Decimal g = e.tenths.value_or(Decimal());
    l.NOTU = gradeColumn(g);
    if (g > Decimal())
        l.YAZI = gradeWords(g, form);
    // A counted course with a letter other than M adds a 0 here and so lowers the average, while
    // courseLine leaves such a course out.
    if (counted) {
        out.counts = true;
        out.tenths = g;
    }
    return out;
}

// Sums are in tenths: 755 and 600 give 1355 / 2 / 10 = 67.75 before rounding. No counted entry
// gives 0 instead of a division by zero.
Decimal phaseAverage(const Decimal &sumTenths, int count)
{
    if (count <= 0)
        return {};
    return grading::roundAverage(sumTenths / Decimal(count) / Decimal(10));
}

namespace {

constexpr int lastPhase = 6;

using Kind = TranscriptLine::Kind;

// One build: the running values of the current phase and the lines made so far.
class Build {
public:
    // Keeps references to its arguments, so they must outlive the object; both callers build and
    // run it in one expression. The courses are copied because they are sorted here.
    Build(const MedicalHistory &h, const LineOptions &o, const std::function<void()> &step) : h(h), o(o), step(step)
    {
        courses = h.courses;
        if (byYear()) {
            std::sort(courses.begin(), courses.end(), [](const CourseEntry &a, const CourseEntry &b) {
                return std::tie(a.AKTYIL, a.DONEM, a.ders) < std::tie(b.AKTYIL, b.DONEM, b.ders);
            });
        } else {
            // Courses in phase order, then year and code: a phase is met in one run.
            std::sort(courses.begin(), courses.end(), [](const CourseEntry &a, const CourseEntry &b) {
                return std::tie(a.DONEM, a.AKTYIL, a.ders) < std::tie(b.DONEM, b.AKTYIL, b.ders);
            });
        }
    }

    // Call it once per object, since lines and numbers pile up in the members. The steps depend on
    // each other: the committee groups leave phase and year for the course-only groups, which
    // leave the last closed phase for the general average.
    Transcript run()
    {
        // By phase: committees in phase order, then year and committee, so that every
        // phase is opened and closed once, also when a committee of a phase was first
        // taken after the next phase began. By year: in year order, a year a group.
        QVector<CommitteeEntry> committees = h.committees;
        std::sort(committees.begin(), committees.end(), [this](const CommitteeEntry &a, const CommitteeEntry &b) {
            return byYear() ? std::tie(a.AKTYIL, a.DONEM, a.KOMNO) < std::tie(b.AKTYIL, b.DONEM, b.KOMNO)
                            : std::tie(a.DONEM, a.AKTYIL, a.KOMNO) < std::tie(b.DONEM, b.AKTYIL, b.KOMNO);
        });
        bool open = false;
        for (const CommitteeEntry &e : committees) {
            // A change of phase, or of year when grouping by year, ends the group. The old one is
            // closed before sum and count are reset, because its average is made from them.
            if (!open || (byYear() ? e.AKTYIL != year : e.DONEM != phase)) {
                if (open)
                    closeCommitteeGroup();
                sum = Decimal();
                count = 0;
                opening = true;
                // The committee courses of the catalogue head the group as plain lines without
                // grades, and they do not touch the sum. They come from the year of the group's
                // first committee.
                for (const CatalogueCourse &r : h.catalogue.committeeCourses(e.AKTYIL, e.DONEM))
                    append({e.DONEM, e.AKTYIL, r.ders.text() + QLatin1Char(' ') + (o.english ? r.INGDERSAD : r.DERSAD), {}, {}, {}, 0});
            }
            CountedLine c = o.english ? englishCommitteeLine(e, o.form) : committeeLine(e, o.form);
            if (o.committeeText)
                c.line.BILGI = o.committeeText(e);
            add(c);
            // Set after the group test above, so that closing still sees the previous group. At
            // the end of a group, year is that of its last committee.
            phase = e.DONEM;
            year = e.AKTYIL;
            open = true;
        }
        // The loop closes a group only when the next one begins, so the last is closed here.
        closeCommitteeGroup();
        courseOnlyGroups();
        if (!o.generalText.isEmpty())
            generalAverage();
        if (o.preparatoryYear)
            preparatoryYear();
        // Preparatory lines are made last but have phase 0, so they move to the front. Within a
        // phase the running number keeps the order of making, which leaves the general average at
        // the end of its phase.
        std::stable_sort(t.lines.begin(), t.lines.end(),
                         [](const TranscriptLine &a, const TranscriptLine &b) { return std::tie(a.DONEM, a.SAY) < std::tie(b.DONEM, b.SAY); });
        return t;
    }

private:
    bool byYear() const { return o.grouping == LineOptions::Grouping::ByYear; }

    // Numbers the line and uses up the opening mark, so only the first line after the mark starts
    // a block.
    void append(TranscriptLine l)
    {
        l.SAY = ++say;
        if (opening) {
            l.opensBlock = true;
            opening = false;
        }
        t.lines << l;
    }
    // With counted false the line prints but leaves sum and count as they are.
    void add(const CountedLine &c, bool counted = true)
    {
        if (c.counts && counted) {
            sum += c.tenths;
            ++count;
        }
        append(c.line);
    }
    // The lookup year and phase may differ from the entry's own, since a committee group reads the
    // catalogue as of its last committee.
    void courseLineOf(const CourseEntry &e, int lookupYear, int lookupPhase, bool counted = true)
    {
        const CatalogueCourse *row = h.catalogue.find(e.ders, lookupYear, lookupPhase);
        CountedLine c = o.english ? englishCourseLine(e, row, o.form) : courseLine(e, row, o.form);
        // With this option a grade that is neither a number nor a known word prints as 0 and
        // counts as 0, except for a transferred or ungraded course. It applies to the Turkish
        // lines only.
        if (o.unreadGradeCountsAsZero && !o.english && !e.tenths && !resultWord(e.NUMBASNOT) && (!row || row->graded())) {
            c.line.NOTU = QStringLiteral("0");
            c.counts = !row || row->TRANSFLAG != 1;
            c.tenths = Decimal();
        }
        add(c, counted);
        if (step)
            step();
    }
    // Closing the same phase again replaces its average, so when grouping by year the latest
    // closing is the one that enters the general average.
    Decimal close(int p)
    {
        const Decimal avg = phaseAverage(sum, count);
        t.phaseAverages.insert(p, avg);
        return avg;
    }
    // The caller may pass word as true only when sixthPhaseWord has a value, because it is read
    // here without a test.
    void averageLine(int p, int y, const Decimal &avg, bool word)
    {
        TranscriptLine l{p, y, o.phaseText, avg.toString(), averageWords(avg, o.form), {}, 0};
        if (word) {
            l.NOTU.clear();
            l.YAZI = *o.sixthPhaseWord;
        }
        l.kind = Kind::PhaseAverage;
        append(l);
    }

    // The courses of the committee group: by phase those of the phase, looked up in the
    // year of its last committee; by year those of the year, looked up in the phase of its
    // last committee. Then the group's average line, or the average line first and the
    // courses after it, uncounted.
    void closeCommitteeGroup()
    {
        // Phase 0 is left out because preparatory courses have their own step at the end of run.
        auto courseLines = [&](bool counted) {
            for (const CourseEntry &e : courses)
                if (e.DONEM != 0 && (byYear() ? e.AKTYIL == year : e.DONEM == phase))
                    courseLineOf(e, year, phase, counted);
        };
        if (!o.coursesAfterAverage)
            courseLines(true);
        // The average is taken from sum and count at this moment. Courses printed before it enter
        // it; those printed after are passed as uncounted.
        averageLine(phase, year, close(phase), false);
        if (o.coursesAfterAverage)
            courseLines(false);
    }

    // The course-only phases above the last committee phase (by phase), or the years after
    // the last committee year in groups of one year and phase (by year). A new group of
    // the same phase in another year opens a block but shares the phase's average.
    void courseOnlyGroups()
    {
        const int lastCommittee = phase, lastCommitteeYear = year;
        // Start from the committee groups, so that the general average has a last phase even when
        // no course-only group follows.
        lastClosed = phase;
        lastClosedYear = year;
        sum = Decimal();
        count = 0;
        bool open = false;
        int shownYear = 0, shownPhase = 0;
        auto closeOpen = [&] {
            averageLine(lastClosed, lastClosedYear, close(lastClosed), lastClosed == lastPhase && o.sixthPhaseWord.has_value());
            sum = Decimal();
            count = 0;
        };
        for (const CourseEntry &e : courses) {
            if (e.DONEM == 0 || (byYear() ? e.AKTYIL <= lastCommitteeYear : e.DONEM <= lastCommittee))
                continue;
            // Courses of phase 6 taken in 2005 and 2006 form one group by phase. They open two
            // blocks but share one average line, which carries the year 2006.
            const bool newGroup = byYear() ? (lastClosed != e.DONEM || lastClosedYear != e.AKTYIL) : lastClosed != e.DONEM;
            // The old group is closed before the new course is added, or that course would count
            // in the wrong average.
            if (open && newGroup)
                closeOpen();
            if (!open || shownYear != e.AKTYIL || shownPhase != e.DONEM)
                opening = true;
            // With no committee to go by, the course is looked up in its own year and phase.
            courseLineOf(e, e.AKTYIL, e.DONEM);
            lastClosed = shownPhase = e.DONEM;
            lastClosedYear = shownYear = e.AKTYIL;
            open = true;
        }
        if (open)
            closeOpen();
    }

    // The mean of the phase success grades over the number of the last phase. A student
    // who reached phase 6 is graded by phases 1-5: the sixth phase's line still prints but
    // does not enter the mean, whether its courses were graded or pass/fail.
    void generalAverage()
    {
        // The divisor is the number of the last phase, not the count of averages. Phases 1 to 3 at
        // 60, 70 and 80 give 210 / 3 = 70; with phase 2 absent it would be 140 / 3. For a student
        // in phase 6, averages summing to 400 over phases 1 to 5 give 80.
        Decimal total;
        int divisor = lastClosed;
        for (auto it = t.phaseAverages.cbegin(); it != t.phaseAverages.cend(); ++it)
            if (lastClosed != lastPhase || (it.key() >= 1 && it.key() <= 5))
                total += it.value();
        if (lastClosed == lastPhase)
            divisor = 5;
        t.lastPhase = lastClosed;
        // With no phase reached the divisor is 0 and the average stays 0.
        t.generalAverage = divisor > 0 ? grading::roundAverage(total / Decimal(divisor)) : Decimal();
        // Two decimals padded to six characters, so 80.00 gets one leading blank and lines up with
        // 100.00.
        TranscriptLine l{lastClosed, lastClosedYear, o.generalText, t.generalAverage.toString(2).rightJustified(6),
                         averageWords(t.generalAverage, o.form), {}, 0};
        l.kind = Kind::General;
        append(l);
    }

    // The preparatory year's courses, each a block of its own, without an average line.
    void preparatoryYear()
    {
        // Runs after the averages are made, so whatever these courses add to the sum is not used.
        for (const CourseEntry &e : courses)
            if (e.DONEM == 0) {
                opening = true;
                courseLineOf(e, e.AKTYIL, 0);
            }
    }

    const MedicalHistory &h;
    const LineOptions &o;
    const std::function<void()> &step;
    QVector<CourseEntry> courses;
    Transcript t;
    int say = 0;
    // Set when a block should start and cleared by the next line appended.
    bool opening = false;
    // The group being filled during the committee loop, and afterwards the last committee group.
    int phase = 0, year = 0;
    // The group closed or filled last, course-only groups included; the general average takes its
    // phase and year from here.
    int lastClosed = 0, lastClosedYear = 0;
    Decimal sum;
    int count = 0;
};

} // namespace

// Uses the default options apart from the word form. Callers that need other texts or another
// grouping go through transcriptLines.
Transcript TRANSHAZIRLA(const MedicalHistory &h, const WordForm &form, const std::function<void()> &step)
{
    LineOptions o;
    o.form = form;
    return Build(h, o, step).run();
}

Transcript transcriptLines(const MedicalHistory &h, const LineOptions &options, const std::function<void()> &step)
{
    return Build(h, options, step).run();
}

} // namespace ogris::medical_transcripts
