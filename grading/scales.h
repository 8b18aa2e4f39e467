#pragma once
// Letter-grade scales. A 100-point success mark becomes a letter and a 4-point value on one
// of three fixed scales, chosen by the year of the term and the student's entry year;
// relative grading takes its letter from the table ogr.bdhn; graduates' documents convert
// between the 100-point and the 4-point scale through ogr.AYRNOTCIZ.
//
// The answer of a scale is the text "3.50 (BA)": the 4-point value in characters 1-4, " (",
// the letter in characters 7-8, ")". No band: "????" (no letter, value 0).

#include "context.h"
#include "db/decimal.h"

#include <QList>
#include <QString>

namespace ogris::grading {

// Letter and 4-point value read out of a scale's answer.
struct Grade {
    QString letter; // characters 7-8, blank when no band fitted
    Decimal four;   // characters 1-4 as a number, 0 when no band fitted

    static Grade fromAnswer(const QString &answer);
    bool operator==(const Grade &o) const = default;
};

// The three fixed scales. Every band whose test holds overwrites the answer, so where two
// bands meet the later one wins; a fractional mark between two whole numbers at a band
// edge falls into the lower band (89.5 -> BA, 84.5 -> BB). Above 100 -> AA; negative -> "????".
QString HARFESKI(const Decimal &mark);  // terms before 2005; 0 -> EE
QString HARFGECIS(const Decimal &mark); // from 2005, students who entered before 2005; no DC, 60-74 CC; 0 -> FE
QString HARFYENI(const Decimal &mark);  // from 2005, students who entered from 2005; 0 -> FE

enum class Scale { Eski, Gecis, Yeni };
// The scale of a course row: term year before 2005 HARFESKI; else entry year before 2005
// HARFGECIS; else HARFYENI.
Scale absoluteScale(int termYear, int entryYear);
QString scaleAnswer(Scale s, const Decimal &mark);
// The letter and 4-point value of a success mark for a course row of that term year and
// a student of that entry year.
Grade absoluteGrade(int termYear, int entryYear, const Decimal &mark);

// The relative-grading letter table ogr.bdhn, read once for a run.
class LetterTable {
public:
    struct Row {
        Decimal ALT, UST;   // class average bounds (whole numbers compared)
        Decimal NOT1, NOT2; // T-score bounds
        QString HNOT;
        Decimal NNOT;
    };
    // Reads every row in the order "alt, not1" (then "ust, not2, hnot" so that equal rows
    // come in the same order on every engine). A failed read answers an empty table.
    static LetterTable load(const db::Database &db, db::Status *status = nullptr);
    explicit LetterTable(QList<Row> rows = {}) : m_rows(std::move(rows)) {}

    // BAGILHARF over this table: the class average rounded to a whole number and the
    // T-score to 0.01; the last row (in the read order) with ALT <= average <= UST and
    // NOT1 <= T-score <= NOT2 answers NNOT with two decimals in four positions, " (",
    // the letter, ") ". No row fits: blank.
    QString letter(const Decimal &classAverage, const Decimal &tScore) const;
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

// BAGILHARF reading ogr.bdhn for this one call.
QString BAGILHARF(Context &c, const Decimal &classAverage, const Decimal &tScore);

// 100-point mark -> 4-point value: the mark rounded to 0.1 read in ogr.AYRNOTCIZ by its key.
// Found: the 4-point value with two decimals ("3.50"). Not found (or the read failed):
// the message "Bir Hata Oluştu" and "!!!!".
QString YUZDORT(Context &c, const Decimal &mark);
// 4-point value -> 100-point value: of the rows whose 4-point value equals the argument,
// the last in the order of the 4-point value (then the 100-point value) answers its
// 100-point value with one decimal ("78.5"); none: blank. No message.
QString DORTYUZ(Context &c, const Decimal &four);

} // namespace ogris::grading
