/*
 * Turns lists of students into SQL conditions with their bound values, and writes per-student
 * groups of rows in transactions. On the read side a list is reduced to distinct students, then
 * becomes key batches, a few sequence-number ranges, or one wider condition on a department or
 * units, whose extra rows the reader has to filter out. On the write side each batch is tried in
 * one transaction and, if anything fails, rolled back and repeated one group at a time. The two
 * sides meet in the slice size, and the only state kept between calls is the store watch.
 */
#include "grading/groupstore.h"

#include "interaction.h"
#include "keys/keys.h"

#include <algorithm>
#include <tuple>

namespace ogris::grading {

// A slice is 400 students: within the 500 that readByStudentKeys accepts whatever their
// departments, and exactly two store batches of 200, so no slice ends in a partly filled
// transaction except the last.
static_assert(studentSlice <= 5 * studentKeyBatch && studentSlice % storeGroupBatch == 0);

StudentRows studentRows(const QList<StudentNumber> &students)
{
    StudentRows out;
    if (students.isEmpty())
        return out;
    QSet<qint64> distinct;
    QSet<int> units;
    QSet<int> departments;
    for (const StudentNumber &s : students) {
        distinct.insert(s.packed());
        units.insert(s.BIRKOD);
        // Unit and department as one number, 12 and 3 giving 1203; this stays unique only while
        // BOLKOD is below 100.
        departments.insert(s.BIRKOD * 100 + s.BOLKOD);
    }
    const StudentNumber first = students.first();
    if (distinct.size() == 1) {
        out.where = StudentNumber::condition();
        out.binds = {first.KAYYIL, first.BIRKOD, first.BOLKOD, first.SIRNUM};
    } else if (departments.size() == 1) {
        out.where = QStringLiteral("BIRKOD = ? AND BOLKOD = ?");
        out.binds = {first.BIRKOD, first.BOLKOD};
    } else {
        // A QSet has no fixed order, so sorting makes the same units give the same binds: units 12
        // and 5 become "BIRKOD IN (?,?)" with 5, 12.
        QList<int> list(units.begin(), units.end());
        std::sort(list.begin(), list.end());
        QStringList marks;
        for (int u : list) {
            marks << QStringLiteral("?");
            out.binds << u;
        }
        out.where = QStringLiteral("BIRKOD IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    return out;
}

QList<StudentNumber> distinctStudents(const QList<StudentNumber> &students)
{
    QList<StudentNumber> out;
    QSet<qint64> seen;
    for (const StudentNumber &s : students)
        if (!seen.contains(s.packed())) {
            seen.insert(s.packed());
            out << s;
        }
    return out;
}

bool readByStudentKeys(const QList<StudentNumber> &distinct)
{
    if (distinct.size() <= 1 || distinct.size() > 5000)
        return false;
    if (distinct.size() <= 5 * studentKeyBatch)
        return true;
    const int department = distinct.first().BIRKOD * 100 + distinct.first().BOLKOD;
    // Reached with 501 to 5,000 students: one student outside the first one's department is enough
    // to read by keys, while a single department is left to studentRows.
    return std::any_of(distinct.cbegin(), distinct.cend(), [&](const StudentNumber &s) { return s.BIRKOD * 100 + s.BOLKOD != department; });
}

QList<StudentRange> studentRanges(const QList<StudentNumber> &distinct)
{
    if (distinct.size() <= 1)
        return {};
    QList<StudentNumber> sorted = distinct;
    std::sort(sorted.begin(), sorted.end()); // part by part: entry year, unit, department, sequence
    QList<StudentRange> out;
    // Sequence numbers covered by all ranges so far. A new range counts 1 and each further student
    // adds his distance from the previous one: 3, 5, 9 give 1 + 2 + 4 = 7, which exceeds twice the
    // 3 students, so no ranges are answered.
    qint64 span = 0;
    for (const StudentNumber &s : std::as_const(sorted)) {
        if (!out.isEmpty()) {
            StudentRange &last = out.last();
            if (last.KAYYIL == s.KAYYIL && last.BIRKOD == s.BIRKOD && last.BOLKOD == s.BOLKOD) {
                span += s.SIRNUM - last.lastSIRNUM;
                last.lastSIRNUM = s.SIRNUM;
                continue;
            }
        }
        // Tested only when another range is needed, so exactly studentRangeLimit ranges still
        // pass.
        if (out.size() == studentRangeLimit)
            return {};
        out.append({s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, s.SIRNUM});
        ++span;
    }
    if (span > 2 * qint64(distinct.size()))
        return {};
    return out;
}

StudentRows studentRangeRows(const QList<StudentRange> &ranges, const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    const QString one = QStringLiteral("(%1KAYYIL = ? AND %1BIRKOD = ? AND %1BOLKOD = ? AND %1SIRNUM BETWEEN ? AND ?)").arg(p);
    StudentRows out;
    QStringList terms;
    for (const StudentRange &r : ranges) {
        terms << one;
        out.binds << r.KAYYIL << r.BIRKOD << r.BOLKOD << r.firstSIRNUM << r.lastSIRNUM;
    }
    // The outer parentheses keep the ORs together when a caller joins further conditions with AND.
    // The ranges must not be empty, or the text would be a bare "()".
    out.where = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return out;
}

QList<StudentRows> studentRowBatches(const QList<StudentNumber> &students, const QString &alias)
{
    const QList<StudentNumber> list = distinctStudents(students);
    if (list.isEmpty())
        return {};
    if (!readByStudentKeys(list)) {
        StudentRows one = studentRows(list);
        if (!alias.isEmpty())
            for (const char *col : {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"})
                one.where.replace(QString::fromLatin1(col), alias + QLatin1Char('.') + QString::fromLatin1(col));
        return {one};
    }
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // The students of one entry year, unit and department as one list of sequence numbers:
    // one index range each, where a condition per student makes the server plan and merge
    // as many.
    const QString group = QStringLiteral("(%1KAYYIL = ? AND %1BIRKOD = ? AND %1BOLKOD = ? AND %1SIRNUM IN (%2))").arg(p);
    QList<StudentRows> out;
    // loadHistories pairs the batches of two aliases by index and takes the same students with
    // list.mid, so the step and the order of the list must stay as they are.
    for (qsizetype from = 0; from < list.size(); from += studentKeyBatch) {
        const qsizetype n = std::min<qsizetype>(studentKeyBatch, list.size() - from);
        // Two size classes: up to 10 students, up to a whole batch.
        const qsizetype padded = n <= 10 ? 10 : studentKeyBatch;
        QList<StudentNumber> batch;
        // Indexes past the end repeat the last student: 7 students fill 10 places with the seventh
        // four times. Repeats in an IN list return no row twice.
        for (qsizetype i = 0; i < padded; ++i)
            batch << list.at(from + std::min(i, n - 1));
        // Brings equal year, unit and department together, which the grouping loop below relies
        // on; padded copies land in the group of their original.
        std::stable_sort(batch.begin(), batch.end(), [](const StudentNumber &x, const StudentNumber &y) {
            return std::tuple(x.KAYYIL, x.BIRKOD, x.BOLKOD) < std::tuple(y.KAYYIL, y.BIRKOD, y.BOLKOD);
        });
        StudentRows r;
        QStringList terms;
        for (qsizetype i = 0; i < batch.size();) {
            const StudentNumber &first = batch.at(i);
            r.binds << first.KAYYIL << first.BIRKOD << first.BOLKOD;
            QStringList marks;
            // Advances the outer loop's index; the first student matches himself, so every pass
            // consumes at least one.
            for (; i < batch.size() && batch.at(i).KAYYIL == first.KAYYIL && batch.at(i).BIRKOD == first.BIRKOD
                   && batch.at(i).BOLKOD == first.BOLKOD;
                 ++i) {
                marks << QStringLiteral("?");
                r.binds << batch.at(i).SIRNUM;
            }
            terms << group.arg(marks.join(QLatin1Char(',')));
        }
        r.where = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        out << r;
    }
    return out;
}

namespace {
StoreWatch &storeWatch()
{
    static StoreWatch watch;
    return watch;
}
} // namespace

void setStoreWatch(StoreWatch watch) { storeWatch() = std::move(watch); }

void watchStore(const QList<qint64> &students, bool ended)
{
    // Calling an empty std::function throws, so nothing is called until a watch has been set.
    if (storeWatch())
        storeWatch()(students, ended);
}

GroupStore storeGroups(Context &c, int groups, const std::function<QString(int, QStringList &skipped)> &write,
                       const std::function<void(int)> &done, RunWarnings &warnings,
                       const std::function<QString(int, const db::Status &)> &failed,
                       const std::function<QString(int from, int to)> &begun)
{
    // An empty message means success throughout this function, so `failed` has to answer a
    // non-empty text.
    auto driverFailure = [&](int i, const db::Status &st) { return failed ? failed(i, st) : st.text; };
    GroupStore out;
    for (int from = 0; from < groups; from += storeGroupBatch) {
        const int to = std::min(groups, from + storeGroupBatch);
        {
            // Held back until the commit: after a rollback these lines are dropped, and the repeat
            // collects them afresh.
            QHash<int, QStringList> skipped;
            db::Transaction tx(*c.db);
            bool ok = tx.begin().ok() && (!begun || begun(from, to).isEmpty());
            for (int i = from; ok && i < to; ++i) {
                QStringList lines;
                // The message is not kept here, because the repeat below obtains it for the group
                // concerned. `write` can therefore run twice for one group and must not rely on
                // effects of the first run.
                ok = write(i, lines).isEmpty();
                if (!lines.isEmpty())
                    skipped.insert(i, lines);
            }
            if (ok && tx.commit().ok()) {
                out.storedGroups += to - from;
                for (int i = from; i < to; ++i) {
                    for (const QString &line : skipped.value(i))
                        warnings.add(storeMissingKind, line);
                    if (done)
                        done(i);
                }
                out.skipped.insert(skipped);
                continue;
            }
            // Undoes the whole batch before its groups get transactions of their own.
            tx.rollback();
        }
        // With 450 groups and group 250 failing, groups 200 to 399 come through here singly; 449
        // end up stored and only 250 is in `failed`.
        for (int i = from; i < to; ++i) {
            QStringList lines;
            db::Transaction tx(*c.db);
            db::Status st = tx.begin();
            QString failure = st.ok() ? (begun ? begun(i, i + 1) : QString()) : driverFailure(i, st);
            if (failure.isEmpty() && st.ok())
                failure = write(i, lines);
            // Commits only when everything before it succeeded; a failed commit becomes this
            // group's failure.
            if (failure.isEmpty() && !(st = tx.commit()).ok())
                failure = driverFailure(i, st);
            if (failure.isEmpty()) {
                ++out.storedGroups;
                for (const QString &line : lines)
                    warnings.add(storeMissingKind, line);
                if (!lines.isEmpty())
                    out.skipped.insert(i, lines);
            } else {
                tx.rollback();
                warnings.add(storeFailedKind, failure);
                out.failures << failure;
                out.failed.insert(i);
            }
            if (done)
                done(i);
        }
    }
    return out;
}

} // namespace ogris::grading
