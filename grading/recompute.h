#pragma once
// Term-by-term recomputation of students' GPA rows and final letters after their grades
// changed. The students are taken a part at a time (consecutive students of the list of one
// entry year, unit and department, at most a few hundred): for each part the registration
// operations, stored GPA rows and course rows with their results and offers (history.h) are
// read by that entry year, unit and department, then the term rows
// of the counted terms (term values, AGANO over the rounded term sums, MGANO as the caller
// says) and the final letter of every course row of the letter terms (decideLetter) are
// computed in memory (a course row whose marks are no marks is refused by name, not
// decided) and each student's GPA rows and letters are stored in one
// transaction: students are written in batches, and a batch with a failure is written
// again one student at a time, so only the failing students keep their old values. The
// part is then let go: what the run holds does not grow with the number of students.
//
// The variants of the callers are parameters: which registered terms count, how far the GPA
// and letter terms go, which stored values stand for earlier terms, the cumulative GPAs the
// letters are decided with, and the stamps of the stores.

#include "context.h"
#include "grading/letters.h"
#include "grading/termgpa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ogris::grading {

// A step of a long run: the text of the message line, the rows done and (when known) their total.
struct RunStep {
    QString text;
    int done = 0;
    int total = 0;
};
using RunProgress = std::function<void(const RunStep &)>;

// A student of the recomputation (OGRLST).
struct RecomputeStudent {
    StudentNumber ogr;
    QString AD_SOY;
    QString KAYSEK;
    bool gpaRows = true; // GPA rows are computed and stored (registered students)
    bool letters = true; // final letters are decided and stored
};

struct RecomputeRule {
    // The run term: its MGANO is the cumulative GPA over the course rows up to it (OGRGANO
    // mode 2); an earlier term keeps the MGANO of its stored row, computed the same way
    // when it has none.
    int runYear = 0;
    int runTerm = 0;
    // GPA rows: terms from the entry year to gpaLastYear; letters: to letterLastYear.
    int gpaLastYear = 0;
    int letterLastYear = 0;
    // The working period: the lock code of a letter decision and its working year.
    int workingYear = 0;
    int workingTerm = 0;
    // Whether a registered term (registration letter "K" or "Y") counts; empty: every one.
    std::function<bool(int year, int term)> counts;
    // The stamps of the stores.
    QString gpaUser;   // USR of the GPA rows
    QString gpaPath;   // LOG path of the GPA rows
    QString letterPath; // LOG path of the course rows
};

// Registration letters of a term: the first letter of the code of the student's last
// registration operation of the term (KISLHARF's order), blank when there is none.
class RegistrationLetters {
public:
    // Reads the operations of every student of the given units in one query.
    static db::Status load(Context &c, const QList<int> &units, RegistrationLetters *out);
    // The same over the operations a condition chooses ("KAYYIL = ? AND ...", bound values).
    static db::Status load(Context &c, const QString &where, const QVariantList &binds, RegistrationLetters *out);
    // Every term of one student in one query.
    static db::Status loadStudent(Context &c, const StudentNumber &s, RegistrationLetters *out);
    QString letter(const StudentNumber &s, int year, int term) const;
    // Takes the letters of another read (of other students) in as well.
    void merge(const RegistrationLetters &other) { m_letters.insert(other.m_letters); }

private:
    db::Status read(Context &c, const QString &sql, const QVariantList &binds);
    QHash<QPair<qint64, int>, QString> m_letters;
};

struct RecomputeResult {
    QList<RecomputeStudent> students; // OGRLST
    int gpaRows = 0;                  // GRGLST entries computed
    int letterRows = 0;               // HRFLST entries decided
    int stored = 0;                   // students whose rows were stored
    QStringList failures;             // the messages of students not stored
    QStringList refused;              // course rows with a mark outside 0-100, named: no letter decided or stored
    db::Status status;                // a failed read: the parts before it are stored, nothing after
};

// The lists of the run for a caller that shows them: each student's counted terms in
// order (GRGLST) and decided course rows (HRFLST), handed over in the order of the student
// list once the student's part is stored. The run keeps none of them.
using RecomputeLists = std::function<void(const QList<GpaListEntry> &gpa, const QList<LetterEntry> &letters)>;

// Computes and stores. `progress` is told the students computed and stored.
RecomputeResult recomputeStudents(Context &c, const QList<RecomputeStudent> &students, const RecomputeRule &rule,
                                  const RunProgress &progress = {}, const RecomputeLists &lists = {});
// The students of one part (400 by default); tests lower it to cross parts with a few
// students. 0 restores the default.
void setRecomputeChunk(int students);

} // namespace ogris::grading
