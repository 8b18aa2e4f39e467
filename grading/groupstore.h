#pragma once
// What the stores of a run over many students share: the condition that chooses the rows
// of a set of students in one read, and the batched writes of each student's rows.

#include "context.h"
#include "interaction.h"
#include "grading/gradetypes.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace ogris::grading {

// The condition on KAYYIL, BIRKOD, BOLKOD, SIRNUM that reads the rows of the students in
// one query: the student's key for one student, the department for one department, else
// the units (rows of other students of them are read too and passed over).
struct StudentRows {
    QString where;
    QVariantList binds;
};
StudentRows studentRows(const QList<StudentNumber> &students);

// The conditions that read the rows of a list of students: for a list of several students
// that is not a large part of a department (readByStudentKeys) batches of at most
// `studentKeyBatch` students (padded by repeating the last one to 10 or to a whole batch),
// each one condition per entry year, unit and department with its students' sequence
// numbers bound in an IN list; else the one condition of studentRows. Each student is in
// exactly one batch; `alias` prefixes the column names ("a" gives a.KAYYIL).
constexpr int studentKeyBatch = 100;
QList<StudentRows> studentRowBatches(const QList<StudentNumber> &students, const QString &alias = {});
// Whether studentRowBatches reads these (distinct) students by their keys: more than one,
// at most 5,000, and not more than 500 of one department (a department's whole rows are
// read faster then).
bool readByStudentKeys(const QList<StudentNumber> &distinct);
// The students of a slice of a run over a unit or department lie close together in the
// order of their numbers, and are read as ranges: per entry year, unit and department the
// sequence numbers from the slice's first student to its last, one index range each (the
// rows of other students inside a range are passed over), so that each table is read
// set-wise without a look-up per key. studentRanges answers the ranges of a list of
// distinct students, in the order of their numbers, when the list has more than one
// student, makes at most `studentRangeLimit` ranges and its ranges hold no more than twice
// as many sequence numbers as it has students; else none (the list is read by its keys).
struct StudentRange {
    int KAYYIL = 0;
    int BIRKOD = 0;
    int BOLKOD = 0;
    int firstSIRNUM = 0;
    int lastSIRNUM = 0;
    bool operator==(const StudentRange &) const = default;
};
constexpr int studentRangeLimit = 20;
QList<StudentRange> studentRanges(const QList<StudentNumber> &distinct);
// The one condition on KAYYIL, BIRKOD, BOLKOD, SIRNUM that reads the rows of the ranges;
// `alias` prefixes the column names as for studentRowBatches.
StudentRows studentRangeRows(const QList<StudentRange> &ranges, const QString &alias = {});
// Runs over a long list of students read, decide and store a slice of students at a time,
// so that what they hold besides their results does not grow with the list: each slice is
// read as ranges (studentRanges) or else by its students' keys, and stored in whole
// batches of storeGroups.
constexpr int storeGroupBatch = 200; // groups per transaction of storeGroups
constexpr int studentSlice = 2 * storeGroupBatch;
// The distinct students of a list in the order of their first appearance.
QList<StudentNumber> distinctStudents(const QList<StudentNumber> &students);

// Writes groups of rows (one group per student) in batches of students, each batch in one
// transaction; a batch with a failure is written again student by student, so only the
// failing students keep their old rows. `write` answers the message of a failure; an entry
// whose row is gone or was changed by another desk since the run read it is no failure:
// `write` passes it over, writes the group's other entries and adds the entry's line to
// `skipped`, and the batch stays one transaction. `done` is told each group written or
// given up. A transaction that cannot begin or commit reports the driver's text, or what
// `failed` makes of it. `begun` (when given) is told the groups [from, to) a transaction is
// about to write, once it has begun (a whole batch, or one group when the batch is written
// again group by group): it reads there what the writes are checked against, and answers
// the message of a failure. Failures and entries passed over go to `warnings` (kinds
// storeFailedKind and storeMissingKind), shown by the caller once when its run ends.
inline const QString storeFailedKind = QStringLiteral("Kaydedilemeyen");
inline const QString storeMissingKind = QStringLiteral("Kaydına ulaşılamayan");
struct GroupStore {
    int storedGroups = 0;
    QStringList failures;
    QSet<int> failed;                  // the groups not stored
    QHash<int, QStringList> skipped;   // stored groups: the lines of their entries passed over
};
// Benchmarks: told the students (packed numbers) of each batch the letter and GPA stores
// write, when the batch begins and when it has ended (`ended`), so that a benchmark can
// tell a change made before a student was stored from one made after.
using StoreWatch = std::function<void(const QList<qint64> &students, bool ended)>;
void setStoreWatch(StoreWatch watch);
void watchStore(const QList<qint64> &students, bool ended);

GroupStore storeGroups(Context &c, int groups, const std::function<QString(int, QStringList &skipped)> &write,
                       const std::function<void(int)> &done, RunWarnings &warnings,
                       const std::function<QString(int, const db::Status &)> &failed = {},
                       const std::function<QString(int from, int to)> &begun = {});

} // namespace ogris::grading
