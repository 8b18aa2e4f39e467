/*
 * Turns a student's course history into a credit-weighted average. The public functions choose the
 * rows and the rule, load a history and pass it to computeGpa, which does the arithmetic without
 * touching the database. A failed load skips the computation and comes back as a zero result
 * carrying its status. The set-wise variant runs the same computation for each student of a
 * selection.
 */
#include "grading/gpa.h"

#include "grading/average.h"
#include "keys/unitwall.h"
#include "lookups.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace ogris::grading {

namespace {

// The caller decides whose unit is tested: the Enrolled rule passes the unit of the course, the
// Graduate rule the unit of the student.
bool leftOutAsEightHundred(const CourseCode &ders, int unit) { return unit != 15 && ders.isEightHundred(); }

} // namespace

// Filters the rows, keeps the latest attempt per course, drops replaced courses and sums the rest.
// `keep` runs before the latest attempt is chosen, so rejecting a newer attempt lets an older one
// count. The working lists hold pointers into h.rows, which must stay unchanged during the call.
GpaResult computeGpa(const StudentHistory &h, GpaRule rule, const std::function<bool(const CourseAttempt &)> &keep)
{
    // The working list: one entry per course code, its latest attempt.
    QVarLengthArray<const CourseAttempt *, 96> rows;
    for (const CourseAttempt &a : h.rows) {
        if (keep && !keep(a))
            continue;
        // Dropped this early, an 8xx course is not in `latest` and so cannot replace an equivalent
        // course. The Graduate and Hundred exclusions come after the replacement check, so a
        // course they leave out can still replace another.
        if (rule == GpaRule::Enrolled && leftOutAsEightHundred(a.ders, a.ders.DBIRKOD))
            continue;
        rows.append(&a);
    }
    // Sorting by code and then term puts the attempts of a course side by side with the newest
    // last. The next loop keeps an entry when its successor has another code: attempts in 2010 and
    // 2011 leave the one of 2011.
    std::sort(rows.begin(), rows.end(), [](const CourseAttempt *x, const CourseAttempt *y) {
        const quint32 cx = x->ders.packed(), cy = y->ders.packed();
        return cx != cy ? cx < cy : x->term() < y->term();
    });
    QVarLengthArray<const CourseAttempt *, 96> latest;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i + 1 == rows.size() || rows[i + 1]->ders.packed() != rows[i]->ders.packed())
            latest.append(rows[i]);
    // The binary search relies on `latest` still being in order of packed code.
    auto listed = [&](quint32 course) {
        const auto it = std::lower_bound(latest.begin(), latest.end(), course,
                                         [](const CourseAttempt *x, quint32 c) { return x->ders.packed() < c; });
        return it != latest.end() && (*it)->ders.packed() == course;
    };

    GpaResult r;
    const bool article44 = h.isArticle44();
    for (const CourseAttempt *latestAttempt : latest) {
        const CourseAttempt &a = *latestAttempt;
        const quint32 course = a.ders.packed();
        // A course replaced by an equivalent course the student also took is left out.
        bool replaced = false;
        for (quint32 other : h.equivalentsOf(course))
            if (other != course && listed(other)) {
                replaced = true;
                break;
            }
        if (replaced)
            continue;
        Decimal value;
        QString letter;
        switch (rule) {
        case GpaRule::Enrolled:
        case GpaRule::Graduate:
            // Both conditions are needed: the student must be under article 44 and this very
            // attempt must have such a result. Otherwise the value is the effective grade while
            // the letter stays that of the row.
            if (article44 && a.article44.present) {
                value = a.article44.four;
                letter = a.article44.letter;
            } else {
                value = a.effective().GECNOT4;
                letter = a.HARFNOT; // the row's own letter
            }
            break;
        case GpaRule::Hundred:
            value = a.NUMBASNOT;
            break;
        }
        if (rule == GpaRule::Graduate && leftOutAsEightHundred(a.ders, h.ogr.BIRKOD))
            continue;
        if (rule == GpaRule::Hundred && a.DEGSEK == 2)
            continue;
        // This is a plain text comparison: "FD" and "FF" sort after "DD" and are counted, while
        // "DC", "DD" and a blank letter are not.
        if (rule == GpaRule::Enrolled && letter > QLatin1String("DD"))
            ++r.KALANSAY;
        // Credits 3 and 2 with values 4.00 and 2.50 give 17 points over 5 credits, an average of
        // 3.40. A course with credit 0 adds to `courses` but leaves the average as it is.
        r.credits += a.DERSKRE;
        r.points += a.DERSKRE * value;
        ++r.courses;
    }
    r.average = average(r.points, r.credits);
    r.GANOSONUC = averageText(r.average);
    return r;
}

// Blank and unknown texts alike fall through to All, so "3" reads every row.
GpaMode gpaMode(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("0"))
        return GpaMode::UpToWorkingYear;
    if (t == QLatin1String("1"))
        return GpaMode::Term;
    if (t == QLatin1String("2"))
        return GpaMode::UpToTerm;
    return GpaMode::All;
}

namespace {

// `year` and `term` matter for Term and UpToTerm; the other two modes ignore them.
HistoryRange rangeOf(Context &c, GpaMode mode, int year, int term)
{
    switch (mode) {
    case GpaMode::All: return HistoryRange::all();
    case GpaMode::UpToWorkingYear: return HistoryRange::upToYear(c.scr.AKTYIL);
    case GpaMode::Term: return HistoryRange::ofTerm(year, term);
    case GpaMode::UpToTerm: return HistoryRange::upToTerm(year, term);
    }
    return {};
}

// GANOSONUC is filled even on failure, so a caller that prints it gets a formatted zero; the
// status tells it apart from a real zero.
GpaResult failed(const db::Status &st)
{
    GpaResult r;
    r.GANOSONUC = averageText(Decimal());
    r.status = st;
    return r;
}

GpaResult gpaOf(Context &c, const QString &ogrno, CourseRows table, HistoryRange range, GpaRule rule)
{
    StudentHistory h;
    const db::Status st = loadHistory(c, StudentNumber::fromTextLenient(ogrno), {table, range, false}, &h);
    if (!st.ok())
        return failed(st);
    return computeGpa(h, rule);
}

} // namespace

GpaResult OGRGANO(Context &c, const QString &ogrno, GpaMode mode, int year, int term)
{
    return gpaOf(c, ogrno, CourseRows::Main, rangeOf(c, mode, year, term), GpaRule::Enrolled);
}

// Works in two passes: the caller's query yields only keys of student, course and term, then each
// student's full history is loaded and cut down to those keys. The query must therefore select the
// key columns of ogr.DERSALMA1. A blank query means every row of the student, and `binds` is then
// unused.
GpaResult OGRGANO(Context &c, const QString &ogrno, const QString &queryText, const QVariantList &binds)
{
    if (queryText.trimmed().isEmpty())
        return OGRGANO(c, ogrno);
    // The caller's query chooses the rows; their offers and results come from the
    // histories of the students those rows belong to.
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.DERSALMA1"));
    db::Cursor cur = c.db->query(queryText, binds);
    db::Record row(t);
    QHash<qint64, QSet<QPair<quint32, int>>> chosen;
    QList<StudentNumber> students;
    db::Status st;
    while ((st = cur.next(row)).ok()) {
        const StudentNumber s = StudentNumber::fromRecord(row);
        if (!chosen.contains(s.packed()))
            students << s;
        chosen[s.packed()].insert({CourseCode::fromRecord(row)
                                       .packed(),
                                   termNumber(int(row.integer(QStringLiteral("AKTYIL"))), int(row.integer(QStringLiteral("DONEM"))))});
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.DERSALMA1"), queryText, st);
        return failed(st);
    }
    // One working list over every chosen row; the registration type is the given student's.
    StudentHistory all;
    all.ogr = StudentNumber::fromTextLenient(ogrno);
    auto equivalents = std::make_shared<QHash<quint32, QVector<quint32>>>();
    for (const StudentNumber &s : students) {
        StudentHistory h;
        if (!(st = loadHistory(c, s, {CourseRows::Main, HistoryRange::all(), false}, &h)).ok())
            return failed(st);
        if (s == all.ogr)
            all.KAYSEK = h.KAYSEK;
        const auto &keys = chosen[s.packed()];
        for (const CourseAttempt &a : h.rows)
            if (keys.contains({a.ders.packed(), a.term()}))
                all.rows.append(a);
        if (h.equivalents)
            equivalents->insert(*h.equivalents);
    }
    // The query may have chosen no row of the given student. No history was loaded for that
    // student then, so the registration type is looked up separately.
    if (!students.contains(all.ogr))
        all.KAYSEK = rtrim(kaysekbul(c, ogrno));
    all.equivalents = equivalents;
    return computeGpa(all, GpaRule::Enrolled);
}

GpaResult MEZGANO(Context &c, const QString &ogrno)
{
    return gpaOf(c, ogrno, CourseRows::Graduate, HistoryRange::all(), GpaRule::Graduate);
}

GpaResult MEZGANOHSP(Context &c, const QString &ogrno)
{
    return gpaOf(c, ogrno, CourseRows::Graduate, HistoryRange::all(), GpaRule::Hundred);
}

db::Status cumulativeGpas(Context &c, const StudentSelection &sel, GpaMode mode, int year, int term,
                          const std::function<void(const StudentNumber &, const GpaResult &)> &each,
                          const std::function<db::Status()> &meanwhile)
{
    HistoryOptions opt{CourseRows::Main, rangeOf(c, mode, year, term)};
    // The Enrolled rule never uses the 100-point marks, so they are switched off here.
    opt.enrolmentStatus = false;
    opt.successMarks = false;
    opt.meanwhile = meanwhile;
    using Entry = std::pair<StudentNumber, GpaResult>;
    return mapHistories<Entry>(
        c, sel, opt,
        [](const StudentHistory &h, Entry *e) {
            *e = {h.ogr, computeGpa(h, GpaRule::Enrolled)};
            return true;
        },
        [&](const Entry &e) { each(e.first, e.second); });
}

bool canReachStudent(Context &c, const QString &ogrno)
{
    // Only the unit and department parts of the number take part in the decision.
    const StudentNumber n = StudentNumber::fromTextLenient(ogrno);
    return reachesDepartment(c, n.BIRKOD, n.BOLKOD);
}

} // namespace ogris::grading
