#pragma once
// A student's course history in memory: every course row with the credit and evaluation
// type of its term offer, the single-course, summer-school, make-up and article-44 results
// that override its grade, the student's registration type and the equivalences of the
// courses taken. One student's history is read in one query (the course rows with their
// offer and results looked up by key, the equivalences, the registration type and the
// article-44 results, one after the other in the same answer); a run over many students
// reads set-wise, one query per table for the whole selection (the catalogue's offers and
// equivalences into memory; the course rows in the order of the student number, and beside
// them the students' registration types and results in the same order and their article-44
// results a page at a time) and hands the histories over one student at a time, holding
// no more than the current student's rows of the tables that grow with the students.

#include "context.h"
#include "grading/gradetypes.h"
#include "grading/groupstore.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ogris::grading {

// A result that overrides the grade of a course row (or the row's own grade).
struct ResultGrade {
    bool present = false;
    Decimal four;   // 4-point value
    QString letter; // may be blank: a present row decides even then
};

// The grade that counts for a course row, with where it came from.
struct EffectiveGrade {
    enum class Source { None, SingleCourse, Summer, MakeUp, Row };
    Decimal GECNOT4; // 0 when none
    QString GECHARF; // blank when none
    Source source = Source::None;
};

// The order of every effective-grade decision of the system: single-course result, else
// summer-school result, else make-up result, else the row's own grade, else nothing.
EffectiveGrade effectiveGrade(const ResultGrade &single, const ResultGrade &summer, const ResultGrade &makeUp,
                              const ResultGrade &own);

// One course row with what overrides it.
struct CourseAttempt {
    CourseCode ders;
    int AKTYIL = 0;
    int DONEM = 0;
    QString ILKDUR;
    Decimal NOT4;
    QString HARFNOT;
    Decimal NUMBASNOT;
    bool offered = false; // the term offer exists
    Decimal DERSKRE;      // credit of the term offer; 0 without one
    int DEGSEK = 0;       // evaluation type of the term offer (2: pass/fail)
    ResultGrade single;    // ogr.teknot
    ResultGrade summer;    // ogr.YAZ
    ResultGrade makeUp;    // ogr.butnot
    ResultGrade article44; // ogr.mad44 (read for students of registration type 8 only)

    int term() const { return termNumber(AKTYIL, DONEM); }
    ResultGrade own() const { return {true, NOT4, HARFNOT}; }
    EffectiveGrade effective() const { return effectiveGrade(single, summer, makeUp, own()); }
};

// The printable columns of a course row and of its term offer, which documents print and
// the averages never read (blank or 0 where there is no offer).
struct PrintedColumns {
    // term offer (ogr.DONDERSLER1)
    QString DERSAD, INGDERSAD;
    int TRANSFLAG = 0;
    int HAZIRLIK = 0;
    Decimal ECTS;
    // course row (its NUMBASNOT is CourseAttempt::NUMBASNOT)
    QString SONUC, SONDUR, KAYITDUR, YHARFNOT;
    QString CHAARANOT, CHAYARIYIL, CHAYILSONU; // the three marks as stored
    Decimal TNOT;
};

// Columns of a course row that a letter entry shows and the final-letter decision reads
// besides those of the history.
struct LetterColumns {
    QString CHAARANOT, CHAYARIYIL, CHAYILSONU, TEKNOT, SONDUR, YHARFNOT;
    Decimal TNOT, YAZ;
};

// What a student's course rows held when a decision read them, up to each term: each row's
// course, term, 4-point value, letter, enrolment status and success mark, kept as one
// number per term, so that a store can tell whether the rows a value was decided from
// still hold it (read them again, add them, compare upTo).
class CourseRowsBasis {
public:
    void add(quint32 course, int term, const Decimal &NOT4, const QString &HARFNOT, const QString &ILKDUR, const Decimal &NUMBASNOT);
    void add(const CourseAttempt &a) { add(a.ders.packed(), a.term(), a.NOT4, a.HARFNOT, a.ILKDUR, a.NUMBASNOT); }
    // The rows of the terms up to `term`; never 0 (0 stands for "not known").
    quint64 upTo(int term) const;

private:
    QMap<int, quint64> m_terms; // term -> its rows together
};
// The columns of a course row CourseRowsBasis takes, as a read gives them to add() when
// its first columns are the student's KAYYIL, BIRKOD, BOLKOD, SIRNUM: the course packed,
// the term number, the 4-point value in hundredths, the letter, the enrolment status and
// the success mark.
inline const QString courseRowsBasisColumns = QStringLiteral(
    "KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD * 100000 + DBOLKOD * 1000 + DKOD, CAST(AKTYIL * 10 + DONEM AS INTEGER), "
    "CAST(ROUND(NOT4 * 100) AS INTEGER), HARFNOT, ILKDUR, NUMBASNOT");

// An equivalence of ogr.ESDEGER1 with the term it was recorded for: `course` is replaced by
// `equivalent`.
struct EquivalenceRow {
    CourseCode course;
    CourseCode equivalent;
    int AKTYIL = 0;
    int DONEM = 0;
};

struct StudentHistory {
    StudentNumber ogr;
    QString KAYSEK; // registration type (blank when unknown)
    QVector<CourseAttempt> rows;
    // Course (packed code) -> the courses that replace it (ogr.ESDEGER1); holds at least
    // the courses of this history (a run shares one map among all its students).
    std::shared_ptr<const QHash<quint32, QVector<quint32>>> equivalents;

    // The courses that replace `course` (empty when none).
    QVector<quint32> equivalentsOf(quint32 course) const
    {
        return equivalents ? equivalents->value(course) : QVector<quint32>();
    }

    bool isArticle44() const { return KAYSEK == QLatin1String("8"); }

    // With HistoryOptions::printed: the printable columns of rows[i] in printed[i], and
    // every equivalence row of the courses taken, in the order of course, year, term and
    // equivalent course. Empty otherwise.
    QVector<PrintedColumns> printed;
    QVector<EquivalenceRow> equivalenceRows;
    // With HistoryOptions::letterColumns: the letter columns of rows[i] in letterColumns[i].
    // Empty otherwise.
    QVector<LetterColumns> letterColumns;

    // With HistoryOptions::electives: the names the student gave his elective courses
    // (ogr.SECADI1) by course (packed code), trimmed and cut to 40 characters; blank names
    // are left out. Empty otherwise.
    QHash<quint32, QString> electiveNames;
};

// Which course rows a history holds.
struct HistoryRange {
    enum class Kind {
        All,
        UpToYear, // AKTYIL <= year
        Term,     // the rows of year and term
        UpToTerm  // AKTYIL*10+DONEM <= year*10+term
    };
    Kind kind = Kind::All;
    int year = 0;
    int term = 0;

    static HistoryRange all() { return {}; }
    static HistoryRange upToYear(int y) { return {Kind::UpToYear, y, 0}; }
    static HistoryRange ofTerm(int y, int t) { return {Kind::Term, y, t}; }
    static HistoryRange upToTerm(int y, int t) { return {Kind::UpToTerm, y, t}; }
};

// What a run that reads its students a part at a time reads once (HistoryOptions::shared).
struct SharedHistoryTables;
std::shared_ptr<SharedHistoryTables> sharedHistoryTables();

struct HistoryOptions {
    CourseRows table = CourseRows::Main;
    HistoryRange range;
    // Article-44 results are read when the student's registration type is 8; `article44`
    // reads them whatever the type (a caller that passes the type itself).
    bool article44 = false;
    // Columns a run over many students carries only when asked (one student's history
    // always has them): the letter HARFNOT, the enrolment status ILKDUR and the 100-point
    // success mark NUMBASNOT. A column not asked for is blank (0) in every attempt.
    bool letters = true;
    bool enrolmentStatus = true;
    bool successMarks = true;
    // Documents: the printable columns of every row and the equivalence rows with their
    // term (StudentHistory::printed, ::equivalenceRows): in the same one query of one
    // student's history (loadHistory), and in a run's course-row query with its term
    // offers joined (forEachHistory). The averages never ask for them.
    bool printed = false;
    // With `printed`, one student's history (loadHistory) only: false leaves the row's
    // marks (CHAARANOT, CHAYARIYIL, CHAYILSONU, TNOT) and the offer's ECTS out of the read
    // (blank and 0), for documents that print none of them.
    bool printedMarks = true;
    // A run over many students (forEachHistory) only: the letter columns of every row
    // (StudentHistory::letterColumns), in the same course-row query, for a run that decides
    // final letters.
    bool letterColumns = false;
    // One student's history (loadHistory) only: the student's elective names
    // (StudentHistory::electiveNames), in the same one query.
    bool electives = false;
    // One student's history (loadHistory) only: the student's registration type (KAYSEK)
    // as the caller has read it from the identity row. It is not read again, and the
    // article-44 results are read only when they are attached (`article44` or type 8).
    std::optional<QString> registrationType = std::nullopt;
    // A run over many students that reads them a part at a time, one forEachHistory per part
    // with the same options: the tables that do not depend on the students (the
    // equivalences and the term offers) are read by the first part into `shared`
    // (sharedHistoryTables()) and taken from there by the others. Empty: every call reads them.
    std::shared_ptr<SharedHistoryTables> shared = nullptr;
    // A run over many students (forEachHistory) only: the caller's own reads, run on the
    // caller's connection once the course rows' read has started and the run's smaller
    // tables are in, before the first history is handed over (on PostgreSQL a long read
    // comes on its own connection, so the server works on both at once). A failed status
    // ends the run with it.
    std::function<db::Status()> meanwhile = {};

    // Every course row of a student, with what documents print.
    static HistoryOptions forDocuments(CourseRows t)
    {
        HistoryOptions o;
        o.table = t;
        o.printed = true;
        return o;
    }
};

// The history of one student (rows empty when the student has none). A failed read answers
// its status and is reported through ui() once (as the shared lookups report).
db::Status loadHistory(Context &c, const StudentNumber &ogr, const HistoryOptions &opt, StudentHistory *out);

// One entry per course of a history, for documents, in the order of the course code.
struct LatestAttempt {
    int row = -1;          // index of the chosen attempt (by year and term) in rows (and printed)
    bool replaced = false; // "*": an equivalent course that the student also took replaces it
};
// Which attempt of a course stands for it: the latest (its result counts) or the earliest
// (a list that prints the names the course had when it was first taken).
enum class AttemptPick { Latest, Earliest };
QVector<LatestAttempt> latestAttempts(const StudentHistory &h, AttemptPick pick = AttemptPick::Latest);

// A set of students for a run: -1 takes every value of a part. With `ranges`, the students
// of those ranges (studentRanges) instead of the parts.
struct StudentSelection {
    int KAYYIL = -1;
    int BIRKOD = -1;
    int BOLKOD = -1;
    QList<StudentRange> ranges = {};
};

// The histories of every student of the selection who has course rows in the range, one
// student at a time in the order of the student number. Reads set-wise: the number of the
// selection's students, the equivalences and the term offers (held for the run), the
// course rows, and beside them one read of the registration types and the three result
// tables in the order of the number (only the current student's held), and the article-44
// results of the students who take them a page at a time in the order of the number (see
// setLargeRead for a large selection).
db::Status forEachHistory(Context &c, const StudentSelection &sel, const HistoryOptions &opt,
                          const std::function<void(const StudentHistory &)> &each);

// The histories of a list of students by student (a student without course rows in the
// range has an empty history with his registration type; one missing from the identity
// table has none). A short list is read by its students' keys, bound, in batches: one
// query per batch for the course rows with their offers and results looked up by key, the
// registration types and the article-44 results, and the equivalences once; a long list
// is read set-wise by its units (forEachHistory).
db::Status loadHistories(Context &c, const QList<StudentNumber> &students, const HistoryOptions &opt, QHash<qint64, StudentHistory> *out);

// Where a set-wise run on PostgreSQL reads its course rows as one stream: selections of
// more than `fromStudents` students. Long reads elsewhere hand `batchRows` rows over at a
// time; a run's course rows come in batches of at most `batchRows` (5,000 at most), the
// students' side rows beside them in batches and the article-44 results in pages of at
// most `batchRows` (2,000 at most). Tests lower them.
void setLargeRead(int fromStudents = 2000, int batchRows = 20000);
// The connections a run over the whole university uses on this database.
int runConnections(const db::Database &db);

// A value computed from each history of a selection (`compute` answers false to give none),
// handed to `each` in the order of the student number.
template <typename T>
db::Status mapHistories(Context &c, const StudentSelection &sel, const HistoryOptions &opt,
                        const std::function<bool(const StudentHistory &, T *)> &compute, const std::function<void(const T &)> &each)
{
    return forEachHistory(c, sel, opt, [&](const StudentHistory &h) {
        T v;
        if (compute(h, &v))
            each(v);
    });
}

} // namespace ogris::grading

// A course row of a history is moved in memory as it is: histories grow without copying each row.
Q_DECLARE_TYPEINFO(ogris::grading::CourseAttempt, Q_RELOCATABLE_TYPE);
