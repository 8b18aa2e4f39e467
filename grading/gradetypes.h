#pragma once
// What every grade routine passes around besides the keys of core/keys (student number,
// course code, year and term): the key of one course row (student, term, course), the
// course-row tables (the main programme and its twins), and the texts written into the
// audit columns of the grade tables.

#include "context.h"
#include "db/record.h"
#include "grading/marks.h"
#include "keys/keys.h"

#include <QString>
#include <QStringView>

namespace ogris::grading {

// One course row: student, year and term, course.
struct GradeKey {
    StudentNumber ogr;
    int AKTYIL = 0;
    int DONEM = 0;
    CourseCode ders;

    // Sets the nine key columns of a course row or of a result table (same column names).
    void setInto(db::Record &r) const;
    bool operator==(const GradeKey &o) const = default;
};

// The course-row tables: one layout, four tables.
enum class CourseRows {
    Main,      // ogr.DERSALMA1: enrolled students
    MainMajor, // ogr.ANADAL1
    Minor,     // ogr.YANDAL1
    Graduate   // ogr.MEZUNNOT1: graduates
};

// A course row as a refusal names it: "20090502001 numaralı öğrencinin 0502101 dersi
// (2011/1)", a row of another table than the main one with the table's word ("(2011/1,
// yandal)").
QString courseRowName(const GradeKey &k, CourseRows table = CourseRows::Main);
// The first of a course row's marks that is no mark (markFault), as the refusal naming the
// row, the column and the value; empty when every one may be graded. A run that grades
// course rows refuses the row it names: not graded, not stored, named in the run's
// summary, and the run goes on with the others.
QString markRefusal(const GradeKey &k, std::initializer_list<MarkValue> marks, CourseRows table = CourseRows::Main);
// How a run's summary counts the rows refused for a mark outside its range.
inline const QString markRefusedKind = QStringLiteral("Not aralık dışında");
// Shows the rows a run refused for their marks once (RunWarnings under `title`: one as its
// box, more as one summary); nothing when there is none.
void showMarkRefusals(const QStringList &refused, const QString &title);
QString tableName(CourseRows t);
// Label of the table in the deletion log ("DnotFILE", "ANADALFILE", "YANDALFILE", "MNOTFILE").
QString tableLabel(CourseRows t);

// Result words of a course row. The record form's hidden choice "ALAMADI" is stored cut to
// the column's five characters.
inline const QString resultPassed = QStringLiteral("GEÇTİ");
inline const QString resultFailed = QStringLiteral("KALDI");
inline const QString resultExempt = QStringLiteral("MUAF");
inline const QString resultNotTaken = QStringLiteral("ALAMA");

// Key text of a deleted course row in the deletion log: year (4), term (1), "-", student
// number (11), "-", course code (7), all with leading zeros: "20111-20110502001-0502101".
QString deletionKeyText(const GradeKey &k);

// Audit texts of the grade tables. `path` is the audit path of the writer ("GANO(GANODNM)").
// Login name "&" today as dd/mm/yyyy "&" path.
QString logText(Context &c, const QString &path);
// Today as dd/mm/yyyy (the application clock).
QString todayText(Context &c);

// A text cut to what its column holds (the databases refuse a longer one); never a null
// text, so that a blank is written as a blank and not as NULL.
QString fitColumn(const db::Record &r, const QString &column, const QString &text);
// A record of `table` with every text column blank and every number 0, so that no column of
// a row the grade routines add is NULL (blank and NULL select alike on every engine).
db::Record blankRecord(const db::Database &db, const QString &table);

} // namespace ogris::grading
