#pragma once
// What every grade routine passes around: the student number in its four parts, the
// course code in its three parts, the key of one course row (student, term, course), the
// course-row tables (the main programme and its twins), and the texts written into the
// audit columns of the grade tables.

#include "context.h"
#include "db/record.h"

#include <QString>
#include <QStringView>

namespace ogris::grading {

// A student number: entry year (4 digits), unit (2), department (2), sequence (3).
struct StudentNo {
    int KAYYIL = 0;
    int BIRKOD = 0;
    int BOLKOD = 0;
    int SIRNUM = 0;

    // From the 11-character text; a part that is not a number is 0.
    static StudentNo fromText(QStringView ogrno);
    // From a record holding the four columns.
    static StudentNo fromRecord(const db::Record &r);
    // The 11 digits with leading zeros ("20110502001").
    QString text() const;
    // The number as one integer (for hashing).
    qint64 packed() const { return qint64(KAYYIL) * 10000000 + BIRKOD * 100000 + BOLKOD * 1000 + SIRNUM; }
    static StudentNo fromPacked(qint64 p) { return {int(p / 10000000), int(p / 100000 % 100), int(p / 1000 % 100), int(p % 1000)}; }
    bool operator==(const StudentNo &o) const = default;
    auto operator<=>(const StudentNo &o) const = default;
};

// A course code: unit (2 digits), department (2), number (3; its first digit is the semester).
struct CourseCode {
    int DBIRKOD = 0;
    int DBOLKOD = 0;
    int DKOD = 0;

    // From the 7-character text; a part that is not a number is 0 (blank text: all 0).
    static CourseCode fromText(QStringView derskod);
    // The 7 digits with leading zeros ("0502101").
    QString text() const;
    // One number for hashing and ordering: unit, department and number side by side.
    quint32 packed() const { return quint32(DBIRKOD) * 100000u + quint32(DBOLKOD) * 1000u + quint32(DKOD); }
    static CourseCode fromPacked(quint32 p) { return {int(p / 100000u), int(p / 1000u % 100u), int(p % 1000u)}; }
    // Courses numbered 800-899 outside unit 15 are left out of the averages.
    bool isEightHundred() const { return DKOD / 100 == 8; }
    bool operator==(const CourseCode &o) const = default;
    auto operator<=>(const CourseCode &o) const = default;
};

// Year and term written together, as the grade rules compare them: 2011 and 2 give 20112.
inline int termNumber(int aktyil, int donem) { return aktyil * 10 + donem; }

// One course row: student, year and term, course.
struct GradeKey {
    StudentNo ogr;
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
