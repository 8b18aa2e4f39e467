#pragma once
// The medical faculty's grade rules: the letter of a committee or course grade from the
// year's ranges (CHANOTBUL) and the result word of a grade (SONUCBUL). Both read the
// database only; the windows show what they answer.
//
// A grade (NUMBASNOT) is a text of up to four characters: a whole number 0-1000 or one of
// the result letters D, M, U, G.

#include "context.h"
#include "db/decimal.h"

#include <optional>

namespace ogris::medical {

// Texts of the medical windows.
inline const QString errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!");
inline const QString parameterErrorText = QStringLiteral("Parametre Dosyasinda Hata Var...");
inline const QString gradeRangeText = QStringLiteral("Notu 0 ile 1000 arasında giriniz...");
inline const QString gradeLetterText = QStringLiteral("DMUG harflerinden birini giriniz...");
// A numeric grade that no range of its year covers: it gets no letter.
inline const QString noRangeText = QStringLiteral("Bu yılın alfabetik notlarında bu notu kapsayan aralık yok; harf notu boş bırakıldı...");

// The grade as a whole number when it reads as one (blanks around it allowed, a sign too).
std::optional<int> gradeNumber(const QString &grade);

// The letter of a grade in a year.
struct Letter {
    QString letter;       // the letter (blank for a grade that is not a number or is not covered)
    bool covered = true;  // false: a number that no range of the year covers
    db::Status status;    // a failed read
};
// A grade that is not a number gets a blank letter without a read. A number takes the
// letter of the ranges of the year that contain it (bounds inclusive); where ranges
// overlap, the one with the highest lowest bound wins.
Letter CHANOTBUL(Context &c, const QString &grade, int year);

// The result word of a grade.
struct Result {
    QString result;   // "GEÇTİ", "KALDI", "MUAF" or blank
    QString message;  // shown by the caller: the parameter row could not be read
    db::Status status;
};
// A number is compared with the pass mark OMINNOT of the medical faculty's first-term
// parameter row of the year (unit 1, term 1), on whatever scale it is stored: below it
// "KALDI", else "GEÇTİ"; when that row cannot be read the result stays blank and the
// message says so with the driver's text. "M" gives "MUAF"; "D", "U" and "G" give "KALDI";
// anything else a blank result.
Result SONUCBUL(Context &c, const QString &grade, int year);

// SONUCBUL for many grades of one year: the pass mark is read once, at the first number.
class ResultRule {
public:
    ResultRule(Context &c, int year) : m_c(c), m_year(year) {}
    Result decide(const QString &grade);

private:
    Context &m_c;
    int m_year;
    bool m_read = false;
    std::optional<Decimal> m_pass; // none: the parameter row could not be read
    db::Status m_status;
};

// The check of a grade typed in the result entry: empty when it may be saved, else the
// message. A number must be 0-1000; anything else (blank included) one of D, M, U, G.
QString checkGrade(const QString &typed);

} // namespace ogris::medical
