#pragma once
// The check of a typed student number and its message, written once for every window that
// takes a number: 11 digits, entry year (4), unit (2), department (2), sequence (3).

#include <QString>
#include <QStringView>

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

} // namespace ogris
