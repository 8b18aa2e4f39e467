/*
 * Works out success marks, letter texts and 4-point grades for the rows of one course, in place.
 * TNOTHESAP fills in success marks first, takes the class average and deviation from them, and
 * then either gives absolute letters or turns the marks into T-scores that the letter table reads
 * together with the average. Its passes depend on their order, since each reads what earlier ones
 * left in BAS_NOT, XX and TNOT. madde23ders uses no class figures: it completes the marks and
 * gives absolute letters only. Both take the absolute scale from absoluteLetter, which chooses it
 * by entry year.
 */
#include "grading/relgrade.h"

#include "grading/average.h"
#include "grading/marks.h"

namespace ogris::grading {

namespace {

const QString failFF = QStringLiteral("0.00 (FF)");

bool is(const QString &v, const char *a) { return v == QLatin1String(a); }

// Final "BC" or "D", or end status "U" or "D": the row takes no part in the marks.
bool finalOrEndExcludes(const StudentEntry &e)
{
    return is(e.FINAL, "BC") || is(e.FINAL, "D") || is(e.SONDUR, "U") || is(e.SONDUR, "D");
}
bool bothSG(const StudentEntry &e) { return is(e.FINAL, "SG") && is(e.VIZE, "SG"); }
// The rows left out of the class figures.
bool outOfClass(const StudentEntry &e) { return bothSG(e) || finalOrEndExcludes(e); }
// Narrower than finalOrEndExcludes: a row with final "BC" or "D" does not match on that account,
// so it can still get the absolute letter of its mark, while an end status "U" or "D" sets the
// mark to 0.
bool endUD(const StudentEntry &e) { return is(e.SONDUR, "U") || is(e.SONDUR, "D"); }

Decimal weight(const QString &w) { return Decimal::fromString(w.trimmed()); }
// mark × weight / 100, not yet rounded
Decimal weighted(const QString &mark, const QString &w) { return numericValue(mark) * weight(w) / Decimal(100); }
Decimal whole(const Decimal &v) { return v.rounded(0); }

void setAbsolute(StudentEntry &e, const Decimal &mark)
{
    e.HARF_NOT = absoluteLetter(e.entryYear(), mark);
    // The letter text starts with its grade in four characters, so "0.00 (FF)" gives "0.00".
    e.NOT4 = e.HARF_NOT.left(4);
}

} // namespace

QString absoluteLetter(int entryYear, const Decimal &mark)
{
    return entryYear >= relgrade::entryYearBound ? HARFYENI(mark) : HARFGECIS(mark);
}

CourseFigures TNOTHESAP(QVector<StudentEntry> &rows, const CourseWeights &w, const LetterTable &table)
{
    CourseFigures f;
    f.R = int(rows.size());
    const Decimal above = relgrade::markThreshold - 1; // marks above 4 count

    // Pass 1: missing success marks.
    for (StudentEntry &e : rows) {
        // A positive mark is kept only beside a numeric final; without one it is computed again
        // from VIZE. When neither is numeric, BAS_NOT stays and only the letter is renewed.
        if (is(e.FINAL, "BC") || is(e.FINAL, "D") || endUD(e) || (isNumeric(e.FINAL) && e.BAS_NOT > Decimal()))
            continue;
        const bool v = isNumeric(e.VIZE), fn = isNumeric(e.FINAL);
        // The sum is rounded once, not each part: 61 at 40 and 52 at 60 give 24.4 + 31.2 = 55.6,
        // so 56, where rounded parts would give 55. A missing part adds nothing and the other
        // keeps its own weight.
        if (v && !fn)
            e.BAS_NOT = whole(weighted(e.VIZE, w.VPAR));
        else if (!v && fn)
            e.BAS_NOT = whole(weighted(e.FINAL, w.FPAR));
        else if (v && fn)
            e.BAS_NOT = whole(weighted(e.VIZE, w.VPAR) + weighted(e.FINAL, w.FPAR));
        e.HARF_NOT = bothSG(e) ? failFF : absoluteLetter(e.entryYear(), e.BAS_NOT);
        e.TNOT = Decimal();
        e.NOT4 = e.HARF_NOT.left(4);
    }
    // Pass 2: class figures.
    for (StudentEntry &e : rows) {
        e.TNOT = Decimal();
        if (outOfClass(e))
            continue;
        if (e.BAS_NOT > above) {
            f.sum += e.BAS_NOT;
            ++f.N;
        }
    }
    // Passes 3 to 5: end statuses and marks of 0.
    for (StudentEntry &e : rows)
        if (endUD(e)) {
            e.BAS_NOT = Decimal();
            setAbsolute(e, Decimal());
        }
    for (StudentEntry &e : rows)
        if (is(e.SONDUR, "X")) {
            e.HARF_NOT = failFF;
            e.NOT4 = e.HARF_NOT.left(4);
        }
    for (StudentEntry &e : rows) {
        if (finalOrEndExcludes(e))
            continue;
        const bool finalAboveZero = isNumeric(e.FINAL) && numericValue(e.FINAL) > Decimal();
        if (!finalAboveZero && e.BAS_NOT <= Decimal())
            setAbsolute(e, e.BAS_NOT);
    }

    // Class average (whole number) and sample deviation over the same rows.
    f.average = f.N > 0 ? whole(f.sum / Decimal(f.N)) : Decimal();
    int c = 0;
    for (StudentEntry &e : rows) {
        if (outOfClass(e) || e.BAS_NOT < Decimal(relgrade::markThreshold))
            continue;
        // Distances are taken from the rounded average: marks 50, 60 and 71 average 60, the
        // squares add up to 221, and the deviation is the root of 221 / 2, about 10.5.
        e.XX = e.BAS_NOT - f.average;
        e.XX2 = e.XX * e.XX;
        f.sumSquares += e.XX2;
        ++c;
    }
    // With fewer than two rows the deviation is 0, which avoids a division by zero.
    f.deviation = c > 1 ? (f.sumSquares / Decimal(c - 1)).squareRoot() : Decimal();

    // Rows with an earlier YIL keep the letter they have by now, yet their marks still count in
    // the average and deviation.
    const auto graded = [](const StudentEntry &e) { return e.YIL >= relgrade::entryYearBound; };
    // Either count at or below the bound is enough: R takes in every row, N only the class rows
    // with a mark above 4.
    f.article23 = f.R < relgrade::smallClassBound + 1 || f.N < relgrade::smallClassBound + 1;
    if (f.article23) {
        for (StudentEntry &e : rows)
            if (graded(e) && !endUD(e)) {
                setAbsolute(e, e.BAS_NOT);
                e.TNOT = Decimal();
            }
    } else {
        // T-scores.
        for (StudentEntry &e : rows) {
            if (!graded(e) || endUD(e) || bothSG(e))
                continue;
            if (e.BAS_NOT <= above || outOfClass(e)) {
                // A row outside the class figures (final "BC" or "D") gets no T-score.
                e.TNOT = Decimal();
                continue;
            }
            const Decimal z = f.deviation.isZero() ? Decimal() : e.XX / f.deviation;
            e.ZNOT = z;
            // A mark 1.5 deviations above the average gives 50 + 15 = 65; one 6 above would give
            // 110 and is cut to 100.
            Decimal t = roundAverage(Decimal(50) + Decimal(10) * z);
            if (t > Decimal(100))
                t = Decimal(100);
            e.TNOT = t;
        }
        // Letters.
        for (StudentEntry &e : rows) {
            if (!graded(e))
                continue;
            if (outOfClass(e)) {
                // Left out of the class: the absolute letter of its mark, as a small class
                // gives it (the final-letter decision then turns it into FE).
                if (!endUD(e) && !bothSG(e)) {
                    setAbsolute(e, e.BAS_NOT);
                    e.TNOT = Decimal();
                }
                continue;
            }
            const auto absolute = [&e] {
                setAbsolute(e, e.BAS_NOT);
                e.TNOT = Decimal();
            };
            if (e.BAS_NOT > above) {
                // When all class marks are equal, every T-score is 50 and says nothing about rank,
                // so the mark itself decides.
                if (f.deviation.isZero() && e.TNOT == Decimal(50))
                    absolute();
                else
                    e.HARF_NOT = table.letter(f.average, e.TNOT);
            }
            if (e.BAS_NOT <= above)
                absolute();
            // This and the next two tests come after the table so that they override its letter: a
            // low mark, a low final or a missing final cannot be lifted by the class. The table
            // sets only HARF_NOT, hence the closing loop that derives NOT4 again.
            if (e.BAS_NOT < Decimal(20))
                absolute();
            if (isNumeric(e.FINAL) && numericValue(e.FINAL) < Decimal(20))
                absolute();
            if (!isNumeric(e.FINAL) && isNumeric(e.VIZE))
                absolute();
        }
    }
    // The 4-point grade of every row from its letter text.
    for (StudentEntry &e : rows)
        e.NOT4 = e.HARF_NOT.left(4);
    return f;
}

void madde23ders(QVector<StudentEntry> &rows, const CourseCode &ders, const CourseWeights &w)
{
    QString vpar = w.VPAR, fpar = w.FPAR;
    for (StudentEntry &e : rows) {
        e.TNOT = Decimal();
        if (endUD(e)) {
            e.BAS_NOT = Decimal();
            setAbsolute(e, Decimal());
        }
    }
    for (StudentEntry &e : rows) {
        if (finalOrEndExcludes(e))
            continue;
        // Replaces even a positive mark already in the row, unlike the next loop, which fills in
        // only marks that are not above 0.
        if ((is(e.FINAL, "SG") || e.FINAL.isEmpty()) && isNumeric(e.VIZE))
            e.BAS_NOT = whole(weighted(e.VIZE, vpar));
    }
    for (StudentEntry &e : rows) {
        if (e.BAS_NOT > Decimal() || finalOrEndExcludes(e))
            continue;
        // The course is the same for all rows, so once switched the weights hold for the rest of
        // the loop.
        if (ders.DBIRKOD != 15 && ders.isEightHundred()) {
            vpar = w.HVPAR;
            fpar = w.HFPAR;
        }
        const bool v = isNumeric(e.VIZE), fn = isNumeric(e.FINAL);
        if (v && fn)
            e.BAS_NOT = whole(weighted(e.VIZE, vpar) + weighted(e.FINAL, fpar));
        else if (fn)
            e.BAS_NOT = whole(weighted(e.FINAL, fpar));
    }
    for (StudentEntry &e : rows)
        if (e.YIL >= relgrade::entryYearBound)
            setAbsolute(e, e.BAS_NOT);
}

} // namespace ogris::grading
