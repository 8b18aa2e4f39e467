/*
 * Computes a graduate-school graduate's final grade from the course rows and the term offers
 * joined to them. ENSNOTHSP reads one graduate's rows and passes them to instituteGrade, which
 * does no database work itself and so also serves rows read for many graduates at once. There,
 * repeated courses are merged, the list is sorted and credits and points are summed. The form and
 * the entry year then decide which sums give the grade and whether the 100-point mean is converted
 * through the chart.
 */
#include "graduation/institutegrade.h"

#include "grading/average.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"

#include <algorithm>

namespace ogris::graduation {

using db::decimalOf;
using db::intOf;
using db::textOf;

// Both ends of a band are inclusive and the bands are made for whole grades: 85 and 89 give BA,
// while 89.5 lies between two bands and returns blank texts, as does a grade above 100.
LetterBand ENSHARF(const Decimal &grade)
{
    struct Band {
        int low, high;
        const char *four, *letter;
    };
    static const Band bands[] = {{90, 100, "4.00", "AA"}, {85, 89, "3.50", "BA"}, {80, 84, "3.00", "BB"},
                                 {75, 79, "2.50", "CB"},  {70, 74, "2.00", "CC"}, {65, 69, "1.50", "DC"},
                                 {60, 64, "1.00", "DD"},  {50, 59, "0.50", "FD"}, {0, 49, "0.00", "FF"}};
    for (const Band &b : bands)
        if (grade >= Decimal(b.low) && grade <= Decimal(b.high))
            return {QString::fromLatin1(b.four), QString::fromLatin1(b.letter)};
    return {};
}

// Zero padding gives each part a fixed width, so codes compare as text in numeric order and parts
// cannot run into each other: 51, 3, 0 and 7 give "510300007". The code is both the key for
// merging repeats and the last sort criterion.
QString InstituteRow::code() const
{
    return QStringLiteral("%1%2%3%4")
        .arg(DBIRKOD, 2, 10, QLatin1Char('0'))
        .arg(DBOLKOD, 2, 10, QLatin1Char('0'))
        .arg(DALTKOD, 2, 10, QLatin1Char('0'))
        .arg(DKOD, 3, 10, QLatin1Char('0'));
}

// The order is a contract with instituteRowAt, which reads by position. The query must use the
// aliases n for the grade rows and o for the offers.
const QString instituteRowColumns = QStringLiteral(
    "n.DBIRKOD, n.DBOLKOD, n.DALTKOD, n.DKOD, n.AKTYIL, n.DONEM, n.KAYITDUR, n.SONDUR, n.SONUC, n.NUMBASNOT,"
    " o.DKOD, o.DERSAD, o.DERSKRE, o.ECTS, o.DEGSEK, o.TRANSFLAG, o.HAZIRLIK");
// A left join keeps a grade row whose course was not offered in that year and term, so that
// instituteGrade can report it instead of losing it silently.
const QString instituteOfferJoin = QStringLiteral(
    "LEFT JOIN ogr.EDONDERSLER1 o ON o.DBIRKOD = n.DBIRKOD AND o.DBOLKOD = n.DBOLKOD"
    " AND o.DALTKOD = n.DALTKOD AND o.DKOD = n.DKOD AND o.AKTYIL = n.AKTYIL AND o.DONEM = n.DONEM");

InstituteRow instituteRowAt(const db::Cursor &cur, int first)
{
    InstituteRow r;
    r.DBIRKOD = intOf(cur.value(first));
    r.DBOLKOD = intOf(cur.value(first + 1));
    r.DALTKOD = intOf(cur.value(first + 2));
    r.DKOD = intOf(cur.value(first + 3));
    r.AKTYIL = intOf(cur.value(first + 4));
    r.DONEM = intOf(cur.value(first + 5));
    r.KAYITDUR = textOf(cur.value(first + 6));
    r.SONDUR = textOf(cur.value(first + 7));
    r.SONUC = textOf(cur.value(first + 8));
    r.NUMBASNOT = decimalOf(cur.value(first + 9), 0);
    // o.DKOD is part of the join condition, so it is null exactly when no offer matched.
    r.offered = !cur.value(first + 10).isNull();
    r.DERSAD = textOf(cur.value(first + 11));
    r.DERSKRE = decimalOf(cur.value(first + 12), 2);
    r.ECTS = decimalOf(cur.value(first + 13), 2);
    r.DEGSEK = intOf(cur.value(first + 14));
    r.TRANSFLAG = intOf(cur.value(first + 15));
    r.HAZIRLIK = intOf(cur.value(first + 16));
    return r;
}

// Rows must come in year and term order, because a second row with the same code is taken as the
// later attempt.
InstituteGrade instituteGrade(const QVector<InstituteRow> &rows, int entryYear, InstituteForm form,
                              const std::function<bool(const Decimal &, Decimal *)> &chart)
{
    InstituteGrade r;
    const bool general = form == InstituteForm::General;
    QHash<QString, int> byCode;
    for (const InstituteRow &row : rows) {
        const LetterBand band = ENSHARF(row.NUMBASNOT);
        const QString code = row.code();
        // Without an offer there are no credits to weigh, so the row is only listed, for example
        // "510300007 2010/1". It does not count as an attempt, and the next offered row of the
        // course becomes the first one.
        if (!row.offered) {
            r.withoutOffer << QStringLiteral("%1 %2/%3").arg(code).arg(row.AKTYIL).arg(row.DONEM);
            continue;
        }
        const auto found = byCode.constFind(code);
        if (found != byCode.constEnd()) {
            // A later attempt: its grade and the offer's values; the first attempt keeps its
            // year, term, name and preparatory flag (the second issue also its credit).
            InstituteCourse &e = r.courses[*found];
            e.NOT4 = band.NOT4;
            e.HARFNOT = band.HARFNOT;
            if (general)
                e.DERSKRE = row.DERSKRE;
            e.ECTS = row.ECTS;
            e.DEGSEK = row.DEGSEK;
            e.TRANSFLAG = row.TRANSFLAG;
            e.NUMBASNOT = row.NUMBASNOT;
            e.SONUC = row.SONUC;
            e.SONDUR = row.SONDUR;
            e.KAYITDUR = row.KAYITDUR;
            continue;
        }
        InstituteCourse e;
        e.AKTYIL = row.AKTYIL;
        e.DONBUL = row.DONEM;
        e.DERSKOD = code;
        e.DERSAD = row.DERSAD;
        e.INGDERSAD = row.INGDERSAD;
        e.DERSKRE = row.DERSKRE;
        e.DEGSEK = row.DEGSEK;
        e.TRANSFLAG = row.TRANSFLAG;
        e.KAYITDUR = row.KAYITDUR;
        e.NUMBASNOT = row.NUMBASNOT;
        e.SONUC = row.SONUC;
        e.SONDUR = row.SONDUR;
        e.HAZIRLIK = row.HAZIRLIK;
        e.NOT4 = band.NOT4;
        e.HARFNOT = band.HARFNOT;
        e.ECTS = general ? row.ECTS : Decimal();
        // The size before the append is the new course's index. These indexes hold only until the
        // sort below reorders the list.
        byCode.insert(code, int(r.courses.size()));
        r.courses.append(e);
    }
    // A repeated course is placed by the year and term of its first attempt, since the merge
    // leaves those unchanged.
    std::stable_sort(r.courses.begin(), r.courses.end(), [](const InstituteCourse &x, const InstituteCourse &y) {
        if (x.AKTYIL != y.AKTYIL)
            return x.AKTYIL < y.AKTYIL;
        if (x.DONBUL != y.DONBUL)
            return x.DONBUL < y.DONBUL;
        return x.DERSKOD < y.DERSKOD;
    });

    // s1 and p1 hold local credits and their weighted points, s2 and p2 the same for ECTS. A
    // course whose DEGSEK is neither 1 nor 2 enters none of them.
    Decimal s1, p1, s2, p2;
    for (const InstituteCourse &e : r.courses) {
        const Decimal four = Decimal::fromString(e.NOT4); // blank (no band) is 0
        const bool exemptM = e.SONUC.startsWith(QLatin1Char('M'));
        const bool resultB = e.SONUC.startsWith(QLatin1Char('B'));
        if (general) {
            if (e.DEGSEK == 2) {
                s2 += e.ECTS;
                p2 += four * e.ECTS;
            } else if (e.DEGSEK == 1) {
                // A result starting with M counts only if KAYITDUR is also "M", and then TRANSFLAG
                // is not looked at. Other results count unless they start with B or the course has
                // TRANSFLAG 1.
                const bool full = (exemptM && e.KAYITDUR == QLatin1String("M")) || (!exemptM && !resultB && e.TRANSFLAG != 1);
                if (full) {
                    s1 += e.DERSKRE;
                    // Weighted with the 100-point grade because this mean is converted through the
                    // chart later. The other form weights the 4-point value, since its average is
                    // already the final grade.
                    p1 += e.DERSKRE * e.NUMBASNOT;
                    p2 += four * e.ECTS;
                }
                s2 += e.ECTS;
            }
        } else if (e.DEGSEK == 1) {
            // Unlike the general form, a result starting with B is not excluded here.
            const bool full = (exemptM && e.KAYITDUR == QLatin1String("M")) || (!exemptM && e.TRANSFLAG != 1);
            if (full) {
                s1 += e.DERSKRE;
                p1 += four * e.DERSKRE;
            }
        }
    }
    r.credits = s1;
    r.ectsCredits = s2;
    if (!general) {
        r.grade = grading::average(p1, s1);
        r.undefined = s1.isZero();
        return r;
    }
    // From entry year 2014 on, the grade is the ECTS mean of the 4-point values, without the
    // chart. Two counted courses, AA with 6 ECTS and BB with 4, give (24 + 12) / 10 = 3.6.
    if (entryYear >= 2014) {
        r.grade = grading::average(p2, s2);
        r.undefined = s2.isZero();
        return r;
    }
    // Earlier entrants are averaged on the 100-point scale: 3 credits at 90 and 2 at 80 give 430 /
    // 5 = 86, which the chart turns into the 4-point grade. With no counted credits there is no
    // mean to look up.
    if (s1.isZero()) {
        r.undefined = true;
        return r;
    }
    // The mean goes into the chart's key with one decimal, rounded as every chart lookup.
    r.mean = grading::average(p1, s1);
    Decimal four;
    // An empty chart function is treated like a missing row. The mean stays in the result even
    // though the grade is undefined.
    if (chart && chart(r.mean.rounded(1), &four))
        r.grade = four.rounded(2);
    else
        r.chartMissing = r.undefined = true;
    return r;
}

// Does the same lookup as GradeChart::value but with one database read per call. A failed read
// also returns false, so callers cannot tell it from a missing row.
bool chartValue(Context &c, const Decimal &hundred, Decimal *four)
{
    db::Record r(c.db->table(QStringLiteral("ogr.AYRNOTCIZ")));
    r.set(QStringLiteral("YUZLUK"), QVariant::fromValue(hundred.rounded(1)));
    if (!c.db->get(r).ok())
        return false;
    *four = r.decimal(QStringLiteral("DORTLUK"));
    return true;
}

InstituteGrade ENSNOTHSP(Context &c, const StudentNumber &graduate, InstituteForm form)
{
    // Sorting by year and term puts a course's attempts in the order instituteGrade needs. The
    // English course name is not among these columns, so it is not filled on this path.
    static const QString sql = QStringLiteral("SELECT ") + instituteRowColumns + QStringLiteral(" FROM ogr.EMEZUNNOT1 n ")
        + instituteOfferJoin
        + QStringLiteral(" WHERE ") + StudentNumber::condition(u"n")
        + QStringLiteral(" ORDER BY n.AKTYIL, n.DONEM, n.DBIRKOD, n.DBOLKOD, n.DALTKOD, n.DKOD");
    QVector<InstituteRow> rows;
    const db::Status st = readAll(
        c, QStringLiteral("ogr.EMEZUNNOT1"), sql, {graduate.KAYYIL, graduate.BIRKOD, graduate.BOLKOD, graduate.SIRNUM},
        [&](const db::Cursor &cur) {
            rows.append(instituteRowAt(cur, 0));
        });
    // The read error travels in the status field, and the other fields keep their initial values,
    // so callers must check the status before using the grade.
    if (!st.ok()) {
        InstituteGrade r;
        r.status = st;
        return r;
    }
    // The registration year in the student number, KAYYIL, serves as the entry year that selects
    // the calculation.
    return instituteGrade(rows, graduate.KAYYIL, form, [&](const Decimal &h, Decimal *f) { return chartValue(c, h, f); });
}

} // namespace ogris::graduation
