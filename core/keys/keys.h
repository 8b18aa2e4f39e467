#pragma once
// The keys every subsystem passes around, each with its one check: the student number
// (11 digits: entry year (4), unit (2), department (2), sequence (3)) and the check of a
// typed one with its message, the course code (7 digits) and the year and term.

#include "db/record.h"

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <optional>

namespace ogris {

// What is wrong with a number as the window clipped it (no blanks are removed here).
enum class StudentNumberFault { None, Length, NotDigits };
StudentNumberFault studentNumberFault(QStringView clipped);

// "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."
QString studentNumberMessage();
// The check of a typed number, blanks around it ignored: empty when it is 11 digits, the
// message above otherwise.
QString studentNumberMessage(QStringView typed);
// The check of the course-row lists, on the number without trailing blanks: the message
// above for a wrong length, "Öğrenci Numarası Sadece Sayısal Bir Değer Olmalıdır..." for a
// number with another character, empty when good.
QString studentNumberDigitsMessage(QStringView clipped);
// The same check in the grade tabs' words for the second case: "Öğrenci Numarası Sayısal
// Bir Değer Olmalıdır...".
QString studentNumberDigitsMessageShort(QStringView clipped);

// ---------------------------------------------------------------- student number

// A student number: entry year (4 digits), unit (2), department (2), sequence (3).
struct StudentNumber {
    int KAYYIL = 0;
    int BIRKOD = 0;
    int BOLKOD = 0;
    int SIRNUM = 0;

    // A typed number: exactly 11 digits once trailing blanks are removed (the check of
    // studentNumberFault()); nothing otherwise.
    static std::optional<StudentNumber> parse(const QString &typed);
    // A number read the lenient way the grade rules have always read a stored number or one
    // passed on as text: from the 11-character text, a part that is not a number is 0.
    // Nothing is checked; a typed number goes through parse().
    static StudentNumber fromTextLenient(QStringView ogrno);
    // The number held in the KAYYIL, BIRKOD, BOLKOD and SIRNUM columns of a row.
    static StudentNumber fromRecord(const db::Record &row);
    // The 11 digits with leading zeros ("20110502001").
    QString text() const;
    // Puts the number into the four columns of a row.
    void into(db::Record &row) const;
    // The condition on the four columns that binds() fills, the same text on both engines:
    // "KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?", or with a table's alias
    // before each column ("k" gives "k.KAYYIL = ? AND k.BIRKOD = ? ...").
    static QString condition(QStringView alias = {});
    // The four parts, in the order of condition().
    QVariantList binds() const { return {KAYYIL, BIRKOD, BOLKOD, SIRNUM}; }
    // The number as one integer (for hashing).
    qint64 packed() const { return qint64(KAYYIL) * 10000000 + BIRKOD * 100000 + BOLKOD * 1000 + SIRNUM; }
    static StudentNumber fromPacked(qint64 p) { return {int(p / 10000000), int(p / 100000 % 100), int(p / 1000 % 100), int(p % 1000)}; }
    bool operator==(const StudentNumber &o) const = default;
    auto operator<=>(const StudentNumber &o) const = default;
};

// ---------------------------------------------------------------- course code

// A course code: unit (2 digits), department (2), number (3; its first digit is the semester).
struct CourseCode {
    int DBIRKOD = 0;
    int DBOLKOD = 0;
    int DKOD = 0;

    // A code read the lenient way the grade rules have always read a stored or typed code:
    // from the 7-character text, a part that is not a number is 0 (blank text: all 0).
    static CourseCode fromTextLenient(QStringView derskod);
    // The code held in the DBIRKOD, DBOLKOD and DKOD columns of a row.
    static CourseCode fromRecord(const db::Record &row);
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

// ---------------------------------------------------------------- year and term

// Year and term written together, as the grade rules compare them: 2011 and 2 give 20112.
inline int termNumber(int aktyil, int donem) { return aktyil * 10 + donem; }
// The same as text, year (4) and term (1) with leading zeros: "20112".
QString termText(int aktyil, int donem);
// A year of four digits and a term of 1 or 2.
inline bool isYearAndTerm(int aktyil, int donem) { return aktyil >= 1000 && aktyil <= 9999 && (donem == 1 || donem == 2); }

} // namespace ogris
