#pragma once
// Grades and averages spelled in Turkish words, as the medical transcripts print them in
// their words column: capital words run together without blanks, the whole part and the
// decimals separated by a dot ("YETMİŞSEKİZ.BEŞ"). Pure functions; every medical
// transcript spells through here and chooses the form of its own document.

#include "db/decimal.h"

#include <QString>

namespace ogris::medical_transcripts {

struct WordForm {
    // The word for hundred: "YUZ" (the graduation transcripts) or "YÜZ".
    bool dottedHundred = false;
    // Averages: whether the dot and the decimals are written when both decimals are 0
    // ("YETMİŞSEKİZ." against "YETMİŞSEKİZ", "." against an empty text for 0).
    bool dotWhenWhole = true;

    static WordForm graduation() { return {}; }
    // The hundred with Ü and no dot for a whole average.
    static WordForm dotted() { return {true, false}; }
};

// A grade in tenths of a point given as text ("785" for 78.5), right-aligned in four
// positions; blanks and other characters than digits count as 0. The tenths digit is
// spelled after a dot when it is not 0.
QString NOTYAZI(const QString &tenths, const WordForm &form = {});
// An average times 100 given as text ("7850" for 78.50), right-aligned in five
// positions; the two decimals are spelled as a two-digit number.
QString ORTYAZI(const QString &hundredths, const WordForm &form = {});

// The same from exact values: a grade held in tenths, an average with two decimals.
QString gradeWords(const Decimal &tenths, const WordForm &form = {});
QString averageWords(const Decimal &average, const WordForm &form = {});
// A grade given in points with at most one decimal ("78.5", "78", "100"), spelled as the
// same value in tenths; an empty text when it reads as no number.
QString pointsWords(const QString &points, const WordForm &form = {});

} // namespace ogris::medical_transcripts
