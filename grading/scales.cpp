/*
 * Turns a 100-point mark into a nine-character text such as "2.00 (CC)" by testing it against one
 * of three fixed band arrays, and cuts such a text back into letter and number. absoluteGrade
 * chains the three steps: choosing the scale by year, asking it, parsing the answer. Relative
 * letters come instead from rows of ogr.bdhn, loaded into memory and searched by class average and
 * T-score. Conversion between the 100-point and 4-point scales is a database read of ogr.AYRNOTCIZ
 * on each call.
 */
#include "grading/scales.h"

#include "db/values.h"
#include "readall.h"
#include "interaction.h"

namespace ogris::grading {

using db::decimalOf;
using db::textOf;

namespace {

// Neighbouring bands overlap on purpose: their bounds are whole numbers and exclusive, so {84, 90}
// covers the whole marks 85 to 89.
struct Band {
    int low;        // mark must be above this ...
    bool lowEqual;  // ... or equal to it
    int high;       // and below this (-1: no upper bound)
    const char *answer;
};

// Runs through all n bands without stopping, so array order decides overlaps. With 79.3 on the
// yeni scale both {79, 85} and {74, 80} hold, and the later one leaves "2.50 (CB)".
QString apply(const Band *bands, int n, const Decimal &x)
{
    QString r = QStringLiteral("????");
    for (int i = 0; i < n; ++i) {
        const Band &b = bands[i];
        const Decimal low(b.low);
        const bool aboveLow = b.lowEqual ? x >= low : x > low;
        const bool belowHigh = b.high < 0 || x < Decimal(b.high);
        if (aboveLow && belowHigh)
            r = QString::fromLatin1(b.answer);
    }
    return r;
}

// A band with low == high == 0 and lowEqual is the test x = 0.
const Band eski[] = {
    {89, false, -1, "4.00 (AA)"}, {84, false, 90, "3.50 (BA)"}, {75, false, 85, "3.00 (BB)"},
    {65, false, 76, "2.50 (CB)"}, {59, false, 66, "2.00 (CC)"}, {44, false, 60, "1.50 (DC)"},
    {29, false, 45, "1.00 (DD)"}, {14, false, 30, "0.50 (ED)"}, {0, true, 15, "0.25 (EE)"},
};
const Band gecis[] = {
    {89, false, -1, "4.00 (AA)"}, {84, false, 90, "3.50 (BA)"}, {79, false, 85, "3.00 (BB)"},
    {74, false, 80, "2.50 (CB)"}, {69, false, 75, "2.00 (CC)"}, {59, false, 70, "2.00 (CC)"},
    {49, false, 60, "1.00 (DD)"}, {29, false, 50, "0.50 (ED)"}, {0, false, 30, "0.25 (EE)"},
    {0, true, 1, "0.00 (FE)"},
};
const Band yeni[] = {
    {89, false, -1, "4.00 (AA)"}, {84, false, 90, "3.50 (BA)"}, {79, false, 85, "3.00 (BB)"},
    {74, false, 80, "2.50 (CB)"}, {69, false, 75, "2.00 (CC)"}, {59, false, 70, "1.50 (DC)"},
    {49, false, 60, "1.00 (DD)"}, {29, false, 50, "0.50 (ED)"}, {0, false, 30, "0.25 (EE)"},
    {0, true, 1, "0.00 (FE)"},
};

// The last band (x = 0) of the two newer scales tests equality with 0 only.
QString applyWithZero(const Band (&bands)[10], const Decimal &x)
{
    // Only nine of the ten bands are passed. With the tenth, 0.5 would also satisfy 0 <= x < 1 and
    // turn from EE into FE.
    QString r = apply(bands, 9, x);
    if (x.isZero())
        r = QString::fromLatin1(bands[9].answer);
    return r;
}

} // namespace

Grade Grade::fromAnswer(const QString &answer)
{
    Grade g;
    g.letter = rtrim(answer.mid(6, 2));
    g.four = Decimal::fromString(answer.left(4));
    return g;
}

QString HARFESKI(const Decimal &mark) { return apply(eski, 9, mark); }
QString HARFGECIS(const Decimal &mark) { return applyWithZero(gecis, mark); }
QString HARFYENI(const Decimal &mark) { return applyWithZero(yeni, mark); }

Scale absoluteScale(int termYear, int entryYear)
{
    // The term is tested before the entry year: an entrant of 2003 is on Eski in a term of 2004
    // and on Gecis in one of 2006.
    if (termYear < 2005)
        return Scale::Eski;
    return entryYear < 2005 ? Scale::Gecis : Scale::Yeni;
}

QString scaleAnswer(Scale s, const Decimal &mark)
{
    switch (s) {
    case Scale::Eski: return HARFESKI(mark);
    case Scale::Gecis: return HARFGECIS(mark);
    case Scale::Yeni: return HARFYENI(mark);
    }
    return QStringLiteral("????");
}

Grade absoluteGrade(int termYear, int entryYear, const Decimal &mark)
{
    return Grade::fromAnswer(scaleAnswer(absoluteScale(termYear, entryYear), mark));
}

// ------------------------------------------------------------------ relative grading

LetterTable LetterTable::load(const db::Database &db, db::Status *status)
{
    // The order is part of the result, because letter() lets the last fitting row win.
    db::Cursor cur = db.query(QStringLiteral("SELECT ALT, UST, NOT1, NOT2, HNOT, NNOT FROM ogr.bdhn "
                                             "ORDER BY ALT, NOT1, UST, NOT2, HNOT, NNOT"));
    QList<Row> rows;
    db::Status st;
    while ((st = cur.next()).ok())
        rows.append({decimalOf(cur.value(0)), decimalOf(cur.value(1)), decimalOf(cur.value(2)), decimalOf(cur.value(3)),
                     textOf(cur.value(4)), decimalOf(cur.value(5))});
    // Running out of rows is the normal end of the read; left as it is, it would make the return
    // below discard a complete table.
    if (st.code == db::NoMoreRows)
        st = {};
    if (status)
        *status = st;
    // Rows read before a failure are dropped, so that a partial table cannot answer a wrong
    // letter.
    return LetterTable(st.ok() ? rows : QList<Row>());
}

QString LetterTable::letter(const Decimal &classAverage, const Decimal &tScore) const
{
    // Both values are rounded before the comparison: a T-score of 54.996 becomes 55.00 and cannot
    // fall between a row ending at 54.99 and one starting at 55.00.
    const Decimal avg = classAverage.rounded(0);
    const Decimal t = tScore.rounded(2);
    QString r;
    for (const Row &row : m_rows)
        if (row.ALT <= avg && avg <= row.UST && row.NOT1 <= t && t <= row.NOT2)
            r = row.NNOT.toString(2).rightJustified(4, QLatin1Char(' ')) + QStringLiteral(" (") + row.HNOT + QLatin1Char(')');
    return r;
}

QString BAGILHARF(Context &c, const Decimal &classAverage, const Decimal &tScore)
{
    return LetterTable::load(*c.db).letter(classAverage, tScore);
}

// ------------------------------------------------------------------ 100-point <-> 4-point

QString YUZDORT(Context &c, const Decimal &mark)
{
    db::Record r(c.db->table(QStringLiteral("ogr.AYRNOTCIZ")));
    // The key is the mark to one decimal, so 78.46 is looked up as 78.5.
    r.set(QStringLiteral("YUZLUK"), QVariant::fromValue(mark.rounded(1)));
    if (!c.db->get(r).ok()) {
        ui().message(QStringLiteral("Bir Hata Oluştu"));
        return QStringLiteral("!!!!");
    }
    return r.decimal(QStringLiteral("DORTLUK")).toString(2);
}

QString DORTYUZ(Context &c, const Decimal &four)
{
    QVariant v;
    const QString sql = QStringLiteral("SELECT MAX(YUZLUK) FROM ogr.AYRNOTCIZ WHERE DORTLUK = ?");
    // MAX answers one row holding NULL when nothing matches, which is why the null test below
    // stands beside the NoMoreRows code.
    const db::Status st = c.db->scalar(sql, {four.toString()}, &v);
    if (!st.ok() && st.code != db::NoMoreRows) {
        // A table that cannot be read is not a value without an equivalent.
        reportReadFailure(c, QStringLiteral("ogr.AYRNOTCIZ"), sql, st);
        return QString();
    }
    noteReadOk(c, QStringLiteral("ogr.AYRNOTCIZ"), sql);
    if (!st.ok() || v.isNull())
        return QString();
    return decimalOf(v, 1).toString(1);
}

} // namespace ogris::grading
