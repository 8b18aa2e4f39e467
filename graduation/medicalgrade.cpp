/*
 * Turns a medical graduate's committee and course rows into a general mean and then into the
 * 4-point grade of the chart. The rows are read first, then one of two rules merges repeated
 * attempts into one entry per phase and committee or course, walks the entries phase by phase and
 * adds up a value per phase. The catalogue supplies credits and the flags that decide whether a
 * course counts. Both rules are plain computations over rows and catalogue; the database is
 * touched by the readers and the chart lookup. A failed read, an empty row set, a zero mean or a
 * missing chart row ends with a reason instead of a grade.
 */
#include "graduation/medicalgrade.h"

#include "grading/average.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/scales.h"

#include <algorithm>

namespace ogris::graduation {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// The separators keep the parts apart, so year and phase cannot run into the course code. Store
// and lookup both go through this function, so a change of format stays consistent.
QString courseKey(const CourseCode &c, int year, int phase) { return QStringLiteral("%1|%2|%3").arg(c.packed()).arg(year).arg(phase); }
QString committeeKey(int year, int phase, int komno) { return QStringLiteral("%1|%2|%3").arg(year).arg(phase).arg(komno); }

// A grade text as a number; a letter code (G, D, M, MUAF, YY...) counts as 0.
Decimal valueOf(const QString &text)
{
    // The flag is needed because a real 0 and an unreadable text both come back as 0. Callers that
    // must tell them apart ask isNumeric.
    bool ok = false;
    const Decimal d = Decimal::fromString(text.trimmed(), &ok);
    return ok ? d : Decimal();
}

bool isNumeric(const QString &text)
{
    bool ok = false;
    Decimal::fromString(text.trimmed(), &ok);
    return ok;
}

Decimal twoPlaces(const Decimal &v) { return grading::roundAverage(v); }

// ------------------------------------------------------------------ old-system rule

// A course counts in a phase mean when its grade is a sitting (not G, blank, 0, M, D)
// and the course is graded and counts in the average.
bool oldRuleCounts(const MedicalCourseGrade &e, const MedicalCatalogue::Course *tip)
{
    // A blank stands in for an empty grade, so at(0) is not called on an empty string and the test
    // below refuses it.
    const QChar first = e.NUMBASNOT.isEmpty() ? QLatin1Char(' ') : e.NUMBASNOT.at(0);
    // Only the first character is tested, so MUAF is refused through its M, and a text with a
    // leading 0 is refused too.
    if (QStringLiteral("G 0MD").contains(first))
        return false;
    // A course without a catalogue row gives a null pointer here and does not count.
    return tip && tip->DEGSEK == 1 && tip->TRANSFLAG != 1;
}

// Grades up to 2007 are held in tenths of a point; later ones in points.
Decimal inTenths(const QString &text, int year) { return year <= 2007 ? valueOf(text) : valueOf(text) * Decimal(10); }

// The sum is in tenths of a point, hence the second division by 10: grades of 700, 725 and 750 sum
// to 2175, and 2175 / 3 / 10 gives 72.5. A phase with nothing counted yields 0 instead of dividing
// by zero.
Decimal phaseMean(const Decimal &sum, int count)
{
    if (count == 0)
        return Decimal();
    return twoPlaces(sum / Decimal(count) / Decimal(10));
}

} // namespace

// The pointer leads into the hash, so it must not be kept across a later addCourse or load. Null
// means that the course has no row for exactly this year and phase.
const MedicalCatalogue::Course *MedicalCatalogue::course(const CourseCode &c, int year, int phase) const
{
    const auto it = courses.constFind(courseKey(c, year, phase));
    return it == courses.constEnd() ? nullptr : &*it;
}

Decimal MedicalCatalogue::committeeCredit(int year, int phase, int komno) const
{
    // A missing key yields a default Decimal, so such a committee has no weight in a
    // credit-weighted mean.
    return committees.value(committeeKey(year, phase, komno));
}

// A second row with the same key replaces the first.
void MedicalCatalogue::addCourse(const CourseCode &c, int year, int phase, const Course &v) { courses.insert(courseKey(c, year, phase), v); }

void MedicalCatalogue::addCommittee(int year, int phase, int komno, const Decimal &credit)
{
    committees.insert(committeeKey(year, phase, komno), credit);
}

// Reads both tables whole, without a filter on the graduate, so one loaded catalogue can serve
// many graduates. The old content is cleared first; after a failed read the catalogue may be
// incomplete and the status must be checked before use.
db::Status MedicalCatalogue::load(Context &c, MedicalCatalogue *out)
{
    *out = {};
    db::Status st = readAll(
        c, QStringLiteral("ogr.TIPDERS1"), QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSKRE, DEGSEK, TRANSFLAG FROM ogr.TIPDERS1"), {},
        [&](const db::Cursor &cur) {
            out->addCourse({intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))}, intOf(cur.value(3)), intOf(cur.value(4)),
                           {decimalOf(cur.value(5), 2), intOf(cur.value(6)), intOf(cur.value(7))});
        });
    if (!st.ok())
        return st;
    return readAll(c, QStringLiteral("ogr.KOMITE1"), QStringLiteral("SELECT AKTYIL, DONEM, KOMNO, DERSKRE FROM ogr.KOMITE1"), {},
                                    [&](const db::Cursor &cur) {
                                        out->addCommittee(intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), decimalOf(cur.value(3), 2));
                                    });
}

// The text is cut, not rounded: 85.47 is looked up as 85.4 and 99.99 as 99.9.
Decimal chartKeyOf(const Decimal &mean) { return valueOf(mean.toString().left(4)); }

// Sums one mean per phase and divides by the number of the last phase reached. Phases with
// committees are handled first, together with their courses; phases above the last of them are
// then built from courses alone.
MedicalMean oldSystemMean(const MedicalRows &rows, const MedicalCatalogue &cat)
{
    // Committee list: one entry per phase and committee, the year of its first row and the
    // grade of its last (rows in phase, committee and year order).
    QVector<CommitteeGrade> committees = rows.committees;
    // The merge below lets a later row overwrite an earlier one, so years must ascend within a
    // committee. The sort is stable: of two rows with the same phase, committee and year, the one
    // given last wins.
    std::stable_sort(committees.begin(), committees.end(), [](const CommitteeGrade &x, const CommitteeGrade &y) {
        return std::tie(x.DONEM, x.KOMNO, x.AKTYIL) < std::tie(y.DONEM, y.KOMNO, y.AKTYIL);
    });
    QVector<CommitteeGrade> com;
    for (const CommitteeGrade &row : committees) {
        auto it = std::find_if(com.begin(), com.end(), [&](const CommitteeGrade &e) { return e.DONEM == row.DONEM && e.KOMNO == row.KOMNO; });
        if (it == com.end()) {
            com.append(row);
        } else {
            it->NUMBASNOT = row.NUMBASNOT;
            it->CHABASNOT = row.CHABASNOT;
            it->SONUC = row.SONUC;
        }
    }
    // Course list, merged the same way per phase and course (rows in phase, course and year order).
    QVector<MedicalCourseGrade> courseRows = rows.courses;
    // Same precondition as for the committees: the latest year of a course must come last for its
    // grade to survive the merge.
    std::stable_sort(courseRows.begin(), courseRows.end(), [](const MedicalCourseGrade &x, const MedicalCourseGrade &y) {
        return std::tie(x.DONEM, x.ders, x.AKTYIL) < std::tie(y.DONEM, y.ders, y.AKTYIL);
    });
    QVector<MedicalCourseGrade> courses;
    for (const MedicalCourseGrade &row : courseRows) {
        auto it = std::find_if(courses.begin(), courses.end(),
                               [&](const MedicalCourseGrade &e) { return e.DONEM == row.DONEM && e.ders == row.ders; });
        if (it == courses.end()) {
            courses.append(row);
        } else {
            it->NUMBASNOT = row.NUMBASNOT;
            it->CHABASNOT = row.CHABASNOT;
            it->SONUC = row.SONUC;
        }
    }
    // The merge needed phase order, whereas the walk below goes by year. It closes a phase
    // whenever the phase number changes from one entry to the next.
    std::stable_sort(com.begin(), com.end(), [](const CommitteeGrade &x, const CommitteeGrade &y) {
        return std::tie(x.AKTYIL, x.DONEM, x.KOMNO) < std::tie(y.AKTYIL, y.DONEM, y.KOMNO);
    });
    std::stable_sort(courses.begin(), courses.end(), [](const MedicalCourseGrade &x, const MedicalCourseGrade &y) {
        return std::tie(x.AKTYIL, x.DONEM, x.ders) < std::tie(y.AKTYIL, y.DONEM, y.ders);
    });

    Decimal general;
    // Closing a committee phase adds its counted courses (looked up with the year of the
    // phase's last committee) and its mean.
    auto close = [&](int phase, int year, Decimal sum, int count) {
        // Phase 0 is also the starting value of prevPhase, so a graduate with no committee entries
        // arrives here with phase 0 and adds nothing. The sum and count are copies, so the
        // caller's variables stay as they were.
        if (phase != 0)
            for (const MedicalCourseGrade &e : courses)
                if (e.DONEM == phase && oldRuleCounts(e, cat.course(e.ders, year, phase))) {
                    sum += inTenths(e.NUMBASNOT, e.AKTYIL);
                    ++count;
                }
        general += phaseMean(sum, count);
    };
    int prevPhase = 0, prevYear = 0, count = 0;
    Decimal sum;
    // Keeps the first entry from closing a phase that was never opened.
    bool first = true;
    for (const CommitteeGrade &e : com) {
        if (e.DONEM != prevPhase) {
            if (!first)
                close(prevPhase, prevYear, sum, count);
            sum = Decimal();
            count = 0;
        }
        first = false;
        ++count; // every committee entry counts, whatever its grade
        // A letter code adds nothing to the sum but has been counted: 80, G and 70 points give
        // 1500 tenths over 3 entries, a mean of 50.
        if (isNumeric(e.NUMBASNOT))
            sum += inTenths(e.NUMBASNOT, e.AKTYIL);
        prevPhase = e.DONEM;
        prevYear = e.AKTYIL;
    }
    // The loop closes a phase only when the next one begins, so the last phase has to be closed
    // here.
    close(prevPhase, prevYear, sum, count);
    const int lastCommitteePhase = prevPhase;

    // Phases without committees: groups of course entries above the last committee phase.
    int last = lastCommitteePhase;
    int groupPhase = -1;
    sum = Decimal();
    count = 0;
    bool open = false;
    for (const MedicalCourseGrade &e : courses) {
        // Courses of phases up to the last committee phase belong to the close step above; taking
        // them here would count them twice.
        if (e.DONEM == 0 || e.DONEM <= lastCommitteePhase)
            continue;
        if (open && e.DONEM != groupPhase) {
            general += phaseMean(sum, count);
            sum = Decimal();
            count = 0;
        }
        open = true;
        groupPhase = e.DONEM;
        // With no committee to supply a year, the course is looked up under its own year.
        if (oldRuleCounts(e, cat.course(e.ders, e.AKTYIL, e.DONEM))) {
            sum += inTenths(e.NUMBASNOT, e.AKTYIL);
            ++count;
        }
        last = e.DONEM;
    }
    if (open && !courses.isEmpty() && courses.last().DONEM > lastCommitteePhase)
        general += phaseMean(sum, count);

    MedicalMean r;
    // No phase above 0 was found. The zero mean returned here also avoids a division by zero and
    // makes medicalGrade report that no grade entered the mean.
    if (last == 0)
        return r;
    // Last phase 6 divides by 5, just as last phase 5 does. Phase means of 70.5, 80, 75.25, 82 and
    // 90 add up to 397.75 and give 79.55.
    r.mean = twoPlaces(general / Decimal(last == 6 ? 5 : last));
    return r;
}

// ------------------------------------------------------------------ year-end rule

namespace {

struct YearEndEntry {
    int AKTYIL = 0, DONEM = 0, KOMNO = 0;
    CourseCode ders;
    Decimal KREDI;
    QString grade; // the grade text in points
    QString CHABASNOT, SONUC;
    int KOMITE = 1; // 1 committee, 2 course
    int ETKI = 0;
    int SIRA = 0;
};

// Tenths-of-a-point grades (above 100) become points.
QString pointsText(const QString &raw)
{
    // Size decides here, not the year as in inTenths: 725 becomes 72.5, while 72.5 and 100 stay as
    // they are. A letter code has the value 0 and so passes through unchanged, which notSat relies
    // on.
    const QString t = raw.trimmed();
    const Decimal v = valueOf(t);
    return v <= Decimal(100) ? t : (v / Decimal(10)).toString();
}

// These codes add 0 to a sum and are left out of its divisor: 80, MUAF and 70 give 150 / 2 = 75.
// Another code such as G stays in the divisor, so 80, G and 70 give 50.
bool notSat(const QString &grade) { return grade == QLatin1String("YY") || grade == QLatin1String("MUAF") || grade == QLatin1String("M"); }

// A phase's final exam is committee 19 and its make-up committee 20; before 2009 they
// were committees 8 and 9.
bool isFinalExam(int year, int komno) { return komno == 19 || (komno == 8 && year < 2009); }
bool isMakeUpExam(int year, int komno) { return komno == 20 || (komno == 9 && year < 2009); }

} // namespace

// Puts committees and courses into one list, sorts it by phase and walks it once, collecting sums
// that close turns into a phase value at each change of phase.
MedicalMean yearEndMean(const MedicalRows &rows, const MedicalCatalogue &cat)
{
    MedicalMean r;
    QVector<YearEndEntry> list;
    QVector<CommitteeGrade> committees = rows.committees;
    std::stable_sort(committees.begin(), committees.end(), [](const CommitteeGrade &x, const CommitteeGrade &y) {
        return std::tie(x.DONEM, x.AKTYIL, x.KOMNO) < std::tie(y.DONEM, y.AKTYIL, y.KOMNO);
    });
    for (const CommitteeGrade &row : committees) {
        // Before 2009 committee 8 was the phase's final exam.
        const int komno = row.AKTYIL < 2009 && row.KOMNO == 8 ? 19 : row.KOMNO;
        // The comparison uses the renumbered committee, so an old final exam 8 and a later 19 of
        // the same phase merge into one entry. The entry keeps the year and credit of its first
        // row and takes the grade of the last.
        auto it = std::find_if(list.begin(), list.end(), [&](const YearEndEntry &e) { return e.DONEM == row.DONEM && e.KOMNO == komno; });
        if (it != list.end()) {
            it->grade = pointsText(row.NUMBASNOT);
            it->CHABASNOT = row.CHABASNOT;
            it->SONUC = row.SONUC;
            continue;
        }
        YearEndEntry e;
        e.AKTYIL = row.AKTYIL;
        e.DONEM = row.DONEM;
        e.KOMNO = komno;
        e.KOMITE = 1;
        e.grade = pointsText(row.NUMBASNOT);
        e.CHABASNOT = row.CHABASNOT;
        e.SONUC = row.KOMNO < 18 ? QString() : row.SONUC;
        // Numbers 18 to 21 are exam and average rows, not taught committees. Their credit of 0
        // keeps them out of the credit-weighted sums C and W.
        e.KREDI = row.KOMNO >= 18 && row.KOMNO <= 21 ? Decimal() : cat.committeeCredit(row.AKTYIL, row.DONEM, row.KOMNO);
        list.append(e);
    }
    QVector<MedicalCourseGrade> courseRows = rows.courses;
    std::stable_sort(courseRows.begin(), courseRows.end(), [](const MedicalCourseGrade &x, const MedicalCourseGrade &y) {
        return std::tie(x.DONEM, x.AKTYIL, x.ders) < std::tie(y.DONEM, y.AKTYIL, y.ders);
    });
    for (const MedicalCourseGrade &row : courseRows) {
        // The KOMITE test keeps a course from matching a committee entry, whose course code is
        // just the default.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const YearEndEntry &e) { return e.KOMITE == 2 && e.DONEM == row.DONEM && e.ders == row.ders; });
        if (it != list.end()) {
            it->grade = pointsText(row.NUMBASNOT);
            it->CHABASNOT = row.CHABASNOT;
            it->SONUC = row.SONUC;
            continue;
        }
        YearEndEntry e;
        e.AKTYIL = row.AKTYIL;
        e.DONEM = row.DONEM;
        // A number above the committee numbers handled here puts courses after the committees of
        // the same phase and year in the sort below.
        e.KOMNO = 999;
        e.ders = row.ders;
        e.KOMITE = 2;
        e.grade = pointsText(row.NUMBASNOT);
        e.CHABASNOT = row.CHABASNOT;
        e.SONUC = row.SONUC;
        if (const MedicalCatalogue::Course *tip = cat.course(row.ders, row.AKTYIL, row.DONEM)) {
            e.KREDI = tip->DERSKRE;
            e.ETKI = tip->TRANSFLAG;
        } else {
            e.ETKI = 1; // not in the course list: not counted
        }
        list.append(e);
    }
    if (list.isEmpty())
        return r;
    // Phases must be contiguous for the walk, and within a year the ordinary committees must
    // precede exam 19 or 20, because the exam step reads the sums C and W gathered so far.
    std::stable_sort(list.begin(), list.end(), [](const YearEndEntry &x, const YearEndEntry &y) {
        return std::tie(x.DONEM, x.AKTYIL, x.KOMNO, x.ders) < std::tie(y.DONEM, y.AKTYIL, y.KOMNO, y.ders);
    });
    // SIRA numbers the phases that occur, from 1 without gaps: phases 1, 2 and 4 get 1, 2 and 3.
    int sira = 1;
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0 && list[i].DONEM != list[i - 1].DONEM)
            ++sira;
        list[i].SIRA = sira;
    }

    // T runs over the whole graduate; the others belong to the open phase. C holds credits and W
    // credit times grade; A with a, and B with b, are sums of grades with their divisors.
    Decimal T, C, W, E, V, A, a, B;
    int b = 0;
    const Decimal hundred(100), sixty(60), forty(40);
    // Called with the entry that opens the next phase, so d is normally one above the phase being
    // closed: d 4 means that phase 3 has ended. Only the final call passes an entry of the closed
    // phase itself, which afterLast tells apart.
    auto close = [&](const YearEndEntry &current, bool afterLast) {
        const int d = current.DONEM, y = current.AKTYIL;
        if (V.isZero()) {
            E = C.isZero() ? Decimal() : W / C * sixty / hundred;
            V = E * C;
        }
        Decimal value;
        if (y > 2008 && (d == 4 || (afterLast && d == 3)))
            value = V.rounded(2);
        else
            value = (a + Decimal(b)).isZero() ? Decimal() : (A + B) / (a + Decimal(b));
        // Overrides the value chosen above: once d is past 4, the plain mean of the grades in A
        // counts.
        if (d > 4)
            value = a.isZero() ? Decimal() : A / a;
        // The phase value goes on as a text of five characters.
        T += valueOf(value.toString().left(5));
        // Everything but T starts again at zero; a sum left standing would leak into the next
        // phase.
        C = W = E = V = A = a = B = Decimal();
        b = 0;
    };
    // Year 0 matches any year. The pointer leads into list, which must not grow or be sorted again
    // while it is in use.
    auto gradeOf = [&](int phase, int komno, int year) -> const YearEndEntry * {
        for (const YearEndEntry &e : list)
            if (e.KOMITE == 1 && e.DONEM == phase && e.KOMNO == komno && (year == 0 || e.AKTYIL == year))
                return &e;
        return nullptr;
    };
    const int firstPhase = list.first().DONEM;
    for (int i = 0; i < list.size(); ++i) {
        const YearEndEntry &e = list[i];
        if (i > 0 && e.SIRA != list[i - 1].SIRA) {
            close(e, false);
            // Runs after close, so the fifth phase is already in T: values of 70, 75, 80, 85 and
            // 90 make 400 and then 80. Where the list starts with phase 0, the division waits one
            // phase longer.
            if ((e.SIRA == 6 && firstPhase != 0) || (e.SIRA == 7 && firstPhase == 0))
                T = twoPlaces(T / Decimal(5));
        }
        const int D = e.DONEM, Y = e.AKTYIL, K = e.KOMNO;
        const Decimal G = valueOf(e.grade);
        const bool final = isFinalExam(Y, K);
        const bool makeUp = isMakeUpExam(Y, K);
        if (e.KOMITE == 1 && (final || makeUp)) {
            // Each exam has its own average row: 18 goes with the final exam, 21 with the make-up.
            const int averageNo = final ? 18 : 21;
            const Decimal P = C.isZero() ? Decimal() : twoPlaces(W / C * sixty);
            if (Y < 2009) {
                // Committees weigh 60 and the exam 40. Grades 70 with credit 10 and 80 with credit
                // 5 give W 1100 and C 15, so P is 4400; an exam grade of 65 adds 2600, and E is
                // 70.
                E = (P + G * forty) / hundred;
                V = E * C;
            } else if (D == 3) {
                const YearEndEntry *avg = gradeOf(3, averageNo, 0);
                // The stored average is preferred, whatever its year; without one the exam grade
                // itself is taken.
                E = V = avg ? valueOf(avg->grade) : G;
            } else if (!gradeOf(D, averageNo, Y)) {
                // Only a remark for the reader; no sum changes.
                r.notes << QStringLiteral("%1. dönem %2 için %3 numaralı ortalama satırı yok").arg(D).arg(Y).arg(averageNo);
            }
        } else if (e.KOMITE == 1) {
            if (D < 3 && Y < 2009) {
                A += G;
                if (!notSat(e.grade))
                    a += Decimal(1);
            }
            C += e.KREDI;
            W += e.KREDI * G;
        } else if (D > 3) {
            // From phase 4 on course grades go into A and a, the pair that close divides for these
            // phases.
            A += G;
            a += Decimal(1);
        } else if (e.ETKI == 0) {
            // In phases up to 3 a course counts only with ETKI 0; one missing from the catalogue
            // was given 1 above and is passed over.
            B += G;
            if (!notSat(e.grade))
                ++b;
        }
    }
    // No further entry follows to trigger the last close, so it is made here with afterLast set.
    close(list.last(), true);
    r.mean = T;
    return r;
}

// ------------------------------------------------------------------ one graduate

db::Status readMedicalRows(Context &c, const StudentNumber &g, MedicalRows *out)
{
    *out = {};
    const QVariantList binds{g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM};
    db::Status st = readAll(
        c, QStringLiteral("ogr.MKOMNOT1"),
        QStringLiteral("SELECT AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC FROM ogr.MKOMNOT1 WHERE ")
            + StudentNumber::condition() + QStringLiteral(" ORDER BY DONEM, KOMNO, AKTYIL"),
        binds, [&](const db::Cursor &cur) {
            // The values fill CommitteeGrade by position, so the column order of the query and the
            // field order of the struct must change together.
            out->committees.append({intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), textOf(cur.value(3)),
                                    textOf(cur.value(4)), textOf(cur.value(5))});
        });
    if (!st.ok())
        return st;
    return readAll(
        c, QStringLiteral("ogr.MKOMDNOT1"),
        QStringLiteral("SELECT AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, NUMBASNOT, CHABASNOT, SONUC FROM ogr.MKOMDNOT1 WHERE ")
            + StudentNumber::condition() + QStringLiteral(" ORDER BY DONEM, DBIRKOD, DBOLKOD, DKOD, AKTYIL"),
        binds, [&](const db::Cursor &cur) {
            // Filled by position as well, with the three code columns forming the nested
            // CourseCode.
            out->courses.append({intOf(cur.value(0)), intOf(cur.value(1)), {intOf(cur.value(2)), intOf(cur.value(3)), intOf(cur.value(4))},
                                 textOf(cur.value(5)), textOf(cur.value(6)), textOf(cur.value(7))});
        });
}

MedicalGrade medicalGrade(Context &c, const MedicalRows &rows, MedicalRule rule, const MedicalCatalogue &cat)
{
    MedicalGrade g;
    if (rows.isEmpty()) {
        g.reason = QStringLiteral("Komite ve ders notu yok");
        return g;
    }
    const MedicalMean m = rule == MedicalRule::OldSystem ? oldSystemMean(rows, cat) : yearEndMean(rows, cat);
    // Mean and notes are set before the checks below, so an undecided grade still shows how far
    // the computation came.
    g.mean = m.mean;
    g.notes = m.notes;
    if (m.mean.isZero()) {
        g.reason = QStringLiteral("Ortalamaya giren not yok");
        return g;
    }
    const QString four = grading::YUZDORT(c, chartKeyOf(m.mean));
    // This text is the chart lookup's answer for a value without a row, and must not be passed on
    // as a grade.
    if (four == QLatin1String("!!!!")) {
        g.reason = QStringLiteral("Genel ortalama %1 not çizelgesinde yok").arg(m.mean.toString());
        return g;
    }
    g.MGANO = four;
    g.decided = true;
    return g;
}

MedicalGrade medicalGrade(Context &c, const StudentNumber &graduate, MedicalRule rule, const MedicalCatalogue *cat)
{
    MedicalGrade g;
    MedicalRows rows;
    if (!(g.status = readMedicalRows(c, graduate, &rows)).ok()) {
        g.reason = QStringLiteral("Komite notları okunamadı");
        return g;
    }
    // Holds a catalogue read for this call alone. It must outlive the computation, since cat
    // points to it; a caller with many graduates saves two table reads each time by passing its
    // own.
    MedicalCatalogue own;
    if (!cat) {
        if (!(g.status = MedicalCatalogue::load(c, &own)).ok()) {
            g.reason = QStringLiteral("Tıp dersleri okunamadı");
            return g;
        }
        cat = &own;
    }
    return medicalGrade(c, rows, rule, *cat);
}

} // namespace ogris::graduation
