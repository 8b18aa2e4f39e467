#pragma once
// The medical transcripts of the 2008 curriculum built as spreadsheets: the graduation
// transcript (YTMEZ) and the transcript for transfer, scholarship or deregistration
// (YTTRANS05). Both prepare the row list TRANSQUE of a student's committee and course
// grades, show it in their window and write the sheet from it: the groups of rows in pairs
// of blocks side by side, each phase closed with its year-end grade ("TIP YIL SONU NOTU")
// and its phase success grade, the graduation transcript also with the general one.
//
// The year-end and closing rules are plain functions over a group's sums (YearEndRules),
// the sheet walk sits on top of them, and the window only calls these.

#include "context.h"
#include "db/decimal.h"
#include "medical_transcripts/lines.h"
#include "medical_transcripts/purposes.h"
#include "students/kimlik.h"
#include "xlsx.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace ogris::medical_transcripts {

// The two documents: the graduation transcript, one entry per committee and course merged
// over the attempts, and the one for other purposes, every attempt an entry of its own.
enum class Yt08Kind { Graduation, OtherPurpose };

// One row of TRANSQUE.
struct TransRow {
    int AKTYIL = 0;
    int DONEM = 0;     // 0 preparatory year, 1 to 6
    int KOMNO = 0;     // 999 a course, 1 a committee-course information row, 18-21 pseudo-committees
    QString DERSKOD;   // "9999999" for a committee row of phases 1-2 (graduation transcript)
    QString BILGI;
    Decimal KREDI;
    QString NUMBASNOT; // points, one decimal at most; a letter code; "YY" an information row
    QString CHABASNOT;
    QString YAZI;
    QString SONUC;
    int KOMITE = 0;    // 1 committee, 2 course
    int ETKI = 0;      // 1: no effect on the success grade
    int SIRA = 0;      // ordinal of the row's group
};

struct TransList {
    QVector<TransRow> rows;
    // Lines expected of a group, by the academic year of its first row.
    QMap<int, int> lineEstimate;
};

// The texts of the dean's office letter over the rows.
struct YtLetter {
    QString SAYI;      // the faculty's document number
    QString name;      // the signatory
    QString title;     // "DEKAN" / "Fakülte Sekreteri"
    QString text;      // the certifying sentence
    QString closing;
    // The transcript for other purposes: the purpose (1-3, 0 none), addressee and province.
    int purpose = 0;
    QString KURUM, IL;
};

// The words of the 2008 documents: the hundred as "YÜZ", the dot of an average always.
WordForm yt08Form();

// ---------------------------------------------------------------------------------------
// The row list.

// The source rows, as read from the committee, course, committee-name and catalogue tables.
struct YtSource {
    QVector<CommitteeEntry> committees; // every attempt
    QVector<CourseEntry> courses;       // every attempt
    QHash<QString, QPair<QString, Decimal>> committeeNames; // "year|phase|committee" -> name, credit
    Catalogue catalogue;
};

// The grade text of a stored grade by the per-row scale of its year: points without
// trailing zeros ("78.5", "100", "8.5" for an old 85), or the stored text when it is no
// grade.
QString yt08Grade(const QString &stored, int year);

// One committee row as an entry (its name and credit from `names`; a missing name gives an
// empty name and credit 0).
TransRow KURULKAYDI(const CommitteeEntry &e, const YtSource &s, Yt08Kind kind);
// One course row as an entry (a missing catalogue row: the code alone, credit 0, effect 0).
TransRow DERSKAYDI(const CourseEntry &e, const YtSource &s);

// Builds TRANSQUE from the source rows: merging (graduation transcript), committee 8 of a
// year before 2009 as 19, the committee-course information rows of phases 1-2, the sort,
// the groups and the line estimate. `step` is called once per course row.
TransList TIPYUKLE(const YtSource &s, Yt08Kind kind, const std::function<void()> &step = {});

// Reads the source rows of a student in a fixed number of queries: every year when
// `workingYear` is 0, else the years up to it; only rows of the user's unit when
// `userUnit` is not 0.
db::Status readYtSource(Context &c, const StudentNumber &n, int workingYear, int userUnit, YtSource *out);

// The letter of the graduation transcript (purpose 0) or of a purpose 1-3 from the unit
// and the first identity row; `dean` chooses the signatory.
struct YtRequest {
    QString number;          // typed, 11 digits
    int workingYear = 0;     // the other-purpose transcript: 0 every year, else up to it
    bool dean = true;
    int purpose = 0;
    QString KURUM, IL;
};

struct YtPrepared {
    TransList list;
    YtLetter letter;
    bool identityFound = false;
    // A failed read of the grade rows has already been shown to the user.
    bool failureShown = false;
};

// TIPKIMLIK and TIPYUKLE together: checks the number (the message to show, empty when
// prepared), reads identity, unit and rows. A failed read answers its status with an empty
// list (nothing half-built).
QString prepareYt08(Context &c, Yt08Kind kind, const YtRequest &req, YtPrepared *out, db::Status *st,
                    const std::function<void()> &step = {});

// ---------------------------------------------------------------------------------------
// The year-end grade and the closing of a group.

// What the entries of a group add up to.
struct GroupSums {
    Decimal komKredi, komWeighted;       // committee credits and credit x grade
    Decimal plainSum;
    int plainCount = 0;
    Decimal courseWeighted, courseGradeSum;
    int courseCount = 0;

    // Adds an ordinary entry (not a final-exam, make-up or pseudo-committee entry).
    void add(const TransRow &e);
};

// The grade of an entry's text as a number; a text that is no number counts 0.
Decimal gradeValue(const QString &numbasnot);
// Information rows, exemptions: no grade counted.
bool uncounted(const QString &numbasnot);

// The weight of the committee part from 2009: phase 1 by the year (48, or for the other
// purposes 51 from 2015 and 52 from 2018), 58 for the other phases.
Decimal yearEndFactor(Yt08Kind kind, int year, int phase);

// Committee mean x 60 with two decimals; nothing without committee credits.
std::optional<Decimal> committeeM60(const GroupSums &s);

struct YearEnd {
    std::optional<Decimal> Y; // the value printed on the year-end line; none: blank
    Decimal YW;               // its weighted form used by the closing
};

// The year-end grade of a final-exam (`makeUp` false) or make-up entry of `year` and
// `phase` with `grade`; `pseudo` is the grade of the pseudo-committee 18 (final; make-up in
// 2009) or 21 (make-up after 2009) found for it, none when missing (the entry's own grade
// then stands in).
YearEnd yearEndGrade(Yt08Kind kind, bool makeUp, int year, int phase, const Decimal &grade, const std::optional<Decimal> &pseudo,
                     const GroupSums &s);

// The closing of a group.
struct ClosingInput {
    Yt08Kind kind = Yt08Kind::Graduation;
    GroupSums sums;
    Decimal YW;                     // 0: no final-exam or make-up entry
    Decimal lastCourseWeighted;     // the last non-zero course weighted sum of earlier groups
    int groupYear = 0;              // the year of the closing group's first row
    int phase = 0;                  // the phase the closing reads (the next group's, see closingPhase)
    int year = 0;                   // the year of that row
    bool last = false;
    bool prepMark = false;          // other purposes: the latest left-block header was of phase 0
};

// The phase the closing reads: the next group's first row's; at the last closing the last
// row's, except that a last group of phase 4 of the graduation transcript closes as if
// phase 5 followed.
int closingPhase(Yt08Kind kind, int lookAheadPhase, bool last);

// The phase success grade G; none when its divisor is zero.
std::optional<Decimal> phaseGrade(const ClosingInput &in);
// Before 2009 the closing line prints the plain mean of every counted entry instead.
std::optional<Decimal> closingLineGrade(const ClosingInput &in, const std::optional<Decimal> &G);

// The general average of the graduation transcript: the sum of the closing grades of
// phases 1-5 divided by 5, two decimals.
Decimal generalAverage(const Decimal &sum);

// A grade or average as its cell shows it: two decimals, a decimal comma, right-aligned
// in six positions (" 78,50"); blank for none.
QString gradeCell(const std::optional<Decimal> &v);
// The words of a year-end value: its first decimal only, spelled as a grade (78.59 as 78.5).
QString yearEndWords(const std::optional<Decimal> &v);
// The words of an average, empty for none.
QString averageText(const std::optional<Decimal> &v);

// ---------------------------------------------------------------------------------------
// The sheet.

struct YtSheetOptions {
    Yt08Kind kind = Yt08Kind::Graduation;
    QImage picture;          // the emblem at the top left; null: none
};

struct YtSheetResult {
    xlsx::Sheet sheet;
    // Notes for the user (a missing final average of a phase); the sheet is built anyway.
    QStringList warnings;
};

// Writes the sheet from the row list and the letter in one pass.
YtSheetResult buildYt08Sheet(const TransList &list, const YtLetter &letter, const YtSheetOptions &o);

// The picture of the sheet: the file named by the settings in the image folder, else the
// emblem.
QImage yt08Picture(const Settings &s);

// Writes the sheet to the export folder under a free name after the student and the
// caption "Transkript", and hands it to the desktop. Answers the path, empty on failure
// (the message shown).
QString exportYt08(Context &c, const TransList &list, const YtLetter &letter, Yt08Kind kind, const QString &number);

// The windows.
void YTMEZ(Context &c);
void YTTRANS05(Context &c);

} // namespace ogris::medical_transcripts
