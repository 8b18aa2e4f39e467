#pragma once
// The lines of a medical transcript: one student's committee grades and non-committee
// course grades turned into the ordered list of printed lines, phase by phase, with the
// committee and course lines, the phase success grades ("DÖNEM BAŞARI NOTU") and the
// general success grade ("GENEL BAŞARI NOTU"). Every medical transcript builds its lines,
// results, scale and averages here; documents differ only in how they lay the lines out.
//
// Grades: the stored grade text is read by the per-row scale of medical/gradescale.h when
// the row is loaded (the row's own year decides tenths or points), and every grade is then
// held in tenths of a point as an exact Decimal.
//
// Reading takes a fixed number of queries whatever the history holds: the committee rows,
// the course rows and the catalogue rows of the years met.

#include "context.h"
#include "db/decimal.h"
#include "grading/gradetypes.h"
#include "medical_transcripts/words.h"
#include "students/kimlik.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace ogris::medical_transcripts {

// The tables a transcript reads: those of a current student or of a graduate.
struct TableSet {
    QString identity;    // ogr.KIMLIK1 / ogr.MEZUNKIM1
    QString committees;  // ogr.KOMNOT1 / ogr.MKOMNOT1
    QString courses;     // ogr.KOMDNOT1 / ogr.MKOMDNOT1

    static TableSet students();
    static TableSet graduates();
};

// One committee of a phase: the year of its first row, the grade, letter and result of its
// latest row.
struct CommitteeEntry {
    int AKTYIL = 0, DONEM = 0, KOMNO = 0;
    QString NUMBASNOT, CHABASNOT, SONUC;
    std::optional<Decimal> tenths; // the grade, read by the scale of its own row's year
};

// One non-committee course of a phase, merged the same way.
struct CourseEntry {
    int AKTYIL = 0, DONEM = 0;
    CourseCode ders;
    QString NUMBASNOT, CHABASNOT, SONUC;
    std::optional<Decimal> tenths;

    QString DERSKOD() const { return ders.text(); }
};

// A row of the medical course catalogue (ogr.TIPDERS1).
struct CatalogueCourse {
    CourseCode ders;
    int AKTYIL = 0, DONEM = 0;
    QString DERSAD, INGDERSAD;
    Decimal DERSKRE;
    int DEGSEK = 0, TRANSFLAG = 0, KOMFLAG = 0;

    bool graded() const { return DEGSEK == 1; }
};

struct Catalogue {
    QHash<QString, CatalogueCourse> rows; // by code, year and phase

    // nullptr when the course has no row for that year and phase.
    const CatalogueCourse *find(const CourseCode &c, int year, int phase) const;
    // The committee courses (KOMFLAG 1) of a year and phase, by course code.
    QVector<CatalogueCourse> committeeCourses(int year, int phase) const;
    void add(const CatalogueCourse &c);
};

// What the lines are built from.
struct MedicalHistory {
    QVector<CommitteeEntry> committees; // one per phase and committee
    QVector<CourseEntry> courses;       // one per phase and course
    Catalogue catalogue;                // the rows of every year the history meets
};

// How the rows are loaded: merged (one entry per phase and committee or course, with the
// first year and the latest grade) or every attempt as an entry of its own.
struct LoadOptions {
    bool everyAttempt = false;
};

// Loads a student's rows from `tables`: every year when `workingYear` is 0, else the
// years up to it; only rows of the user's unit when `userUnit` is not 0. Repeated rows of
// one phase and committee (or course) become one entry with the first year and the
// latest grade, unless `options` keeps every attempt.
db::Status KURULYUKLE(Context &c, const TableSet &tables, const StudentNumber &n, int workingYear, int userUnit,
                      MedicalHistory *out, const LoadOptions &options = {});

// A printed line.
struct TranscriptLine {
    // What the line shows: a committee course named under its committee's phase, a
    // committee grade, a course grade, a phase (or year) success grade, the general one.
    enum class Kind { Info, Committee, Course, PhaseAverage, General };

    int DONEM = 0;   // the phase column the line belongs to
    int AKTYIL = 0;
    QString BILGI;   // the line's text
    QString NOTU;    // the grade column
    QString YAZI;    // the words column
    QString SONUC;   // the result column
    int SAY = 0;     // order of creation
    Kind kind = Kind::Info;
    // The line begins a block of the listing (a phase or year, a course-only group, a
    // preparatory course): documents that head their blocks print the heading before it.
    bool opensBlock = false;

    // A course or information line's code and name (BILGI is the code, a blank, the name).
    QString code() const { return BILGI.left(7); }
    QString name() const { return BILGI.mid(8); }
};

// The words of a grade text that is no grade, by its first character: "GİRMEDİ",
// "SIFIR", "MUAF", "DEVAMSIZ"; blank for a blank; nothing (no value) for any other
// character.
std::optional<QString> resultWord(const QString &numbasnot);
// The words of a pass/fail course by the first character of its result: "BAŞARILI",
// "BAŞARISIZ", "MUAF", else empty.
QString passFailWord(const QString &sonuc);
// A grade in tenths shown in points without trailing zeros (785 -> "78.5", 780 -> "78").
QString gradeColumn(const Decimal &tenths);

// A line and what it adds to its phase's average. A committee counts once whatever its
// grade text holds (a letter adds nothing but still counts); a course counts only with a
// graded, counted grade.
struct CountedLine {
    TranscriptLine line;
    bool counts = false;
    Decimal tenths; // added to the phase sum
};
CountedLine committeeLine(const CommitteeEntry &e, const WordForm &form = {});
// A course line with the catalogue row fetched for it (nullptr when missing: the code
// with an empty name, graded and counted).
CountedLine courseLine(const CourseEntry &e, const CatalogueCourse *row, const WordForm &form = {});

// The phase success grade: sum of grades in tenths / count / 10, rounded half up to 0.01;
// 0 when nothing was counted.
Decimal phaseAverage(const Decimal &sumTenths, int count);

struct Transcript {
    QVector<TranscriptLine> lines;   // by phase, then order of creation
    QHash<int, Decimal> phaseAverages;
    int lastPhase = 0;               // the phase of the general average's line
    Decimal generalAverage;
};

// How a document builds its lines; the defaults are the graduation transcript's.
struct LineOptions {
    // Committees grouped by phase (a phase opens and closes once) or by academic year (a
    // year's committees and then every course of that year, whatever its phase).
    enum class Grouping { ByPhase, ByYear };
    Grouping grouping = Grouping::ByPhase;
    WordForm form;
    // The committee line's text; empty: "<number>.DERS KURULU NOTU :".
    std::function<QString(const CommitteeEntry &)> committeeText;
    QString phaseText = QStringLiteral("DÖNEM BAŞARI NOTU : ");
    // The general success grade's line text; empty: no general success grade.
    QString generalText = QStringLiteral("GENEL BAŞARI NOTU :");
    // The word of a course-only sixth phase in place of its grade; none: its average.
    std::optional<QString> sixthPhaseWord = QStringLiteral("BAŞARILI");
    bool preparatoryYear = true;
    // English documents: English course names, "EXEMPT" and "SUCCESSFUL"/"UNSUCCESSFUL",
    // a committee grade only for 0 < tenths <= 1000, a graded course's letter read as 0.
    bool english = false;
    // A committee phase prints its average first and its courses after it, uncounted.
    bool coursesAfterAverage = false;
    // A graded course whose grade text is no grade and no result word (a "U") shows 0
    // and, unless it has no effect on the average, counts as 0 in its phase.
    bool unreadGradeCountsAsZero = false;
};

// Builds the lines. `step` is called once per course line (the progress bar).
Transcript TRANSHAZIRLA(const MedicalHistory &h, const WordForm &form = {}, const std::function<void()> &step = {});
// The same with a document's own options.
Transcript transcriptLines(const MedicalHistory &h, const LineOptions &options, const std::function<void()> &step = {});

// The lines of an English document (see LineOptions::english).
CountedLine englishCommitteeLine(const CommitteeEntry &e, const WordForm &form = {});
CountedLine englishCourseLine(const CourseEntry &e, const CatalogueCourse *row, const WordForm &form = {});

} // namespace ogris::medical_transcripts
