#pragma once
// Mark and result codes. A mark column of a course row (midterm, final, make-up, success
// code, single-course mark) holds a whole number 1-100 written as text, a one-letter result
// code, or blanks. Screens show some codes with two letters (U as BC, G as SG, M as SD,
// X as UB) and the exam-result entry works with the codes as numbers of the 900 series.
//
// Every conversion runs its steps in a fixed order and a later step overwrites an earlier
// one; that order decides the odd cases (a two-letter screen code given as a stored mark
// comes out blank, a number from 101 up comes out "?", "X" typed as such is not accepted).
// Pure functions: no table, no window. Texts are answered without trailing blanks.

#include "db/decimal.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <initializer_list>

namespace ogris::grading {

// Whether a text, without trailing blanks, reads as a number ("85", " 7", "2.5", "-3").
bool isNumeric(QStringView text);
// The number a text reads as; blank text and text that is not a number (every result
// code) read as 0.
Decimal numericValue(QStringView text);

// The one range check of a mark that a grade calculation is about to use, wherever it
// comes from (a course row, a result table, a typed or imported value): a number from 0 to
// 100, fractions allowed. A blank, a NULL and a result code are no numbers and pass as what
// they are; a number below 0 or above 100 (100.5 too), or one that is no finite number, is
// no mark. Answers the Turkish reason, empty when the mark may be graded. The conversions
// below keep their own rules for such numbers: a run checks its marks before it grades.
QString markFault(const QVariant &mark);
// A mark of a row as a refusal names it: its column and its value.
struct MarkValue {
    const char *column;
    QVariant value;
};
// The first of `marks` that is no mark, as the refusal naming `where`, the column and the
// value ("<where>, CHAYARIYIL: \"150\" 0 ile 100 arasında olmalı"); empty when each may be
// graded. Course rows are named by gradetypes.h's markRefusal.
QString markRefusal(const QString &where, std::initializer_list<MarkValue> marks);

// Stored mark -> screen text: "U" -> "BC", "85" -> "85", "0" and blank -> blank,
// a letter outside the table (and a screen code such as "BC") -> blank, a number below 0
// or from 101 up -> "?".
QString SNVKODGOS(QStringView mark);
// Screen text as typed -> stored mark: "BC" and "U" -> "U", "UB" -> "X", "X" -> blank,
// "1".."100" unchanged, anything else blank (letters are compared upper case exactly).
QString SNVGOSKOD(QStringView typed);
// Mark text (stored letter or screen code) -> number: blank and 0 -> 900, 1..100 -> the
// value (fractions kept), codes -> 901..916, a number below 0 or from 101 up -> 0.
Decimal SNVKODSAY(QStringView mark);
// Number -> mark text, first match wins: 0 -> blank, 0 < n < 101 -> the number written as
// text (at most three characters), 900 -> blank, 901..916 -> the codes ("B", "BC", "D",
// "G", "I", "M", "SD", "SG", "O", "U", "Y", "A", "T", "C", "K", "UB"), anything else blank.
QString SNVSAYKOD(const Decimal &number);
// Letter grade -> style of grade lists: blank -> "0F4F4FFH", AA BA BB -> "1", CB CC -> "2",
// DC DD -> "3", ED EE FF and the marker "+" -> "4", anything else (FE too) -> blank.
QString HNSTIL(QStringView letter);

} // namespace ogris::grading
