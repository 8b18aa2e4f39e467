/*
 * Works out what a student owes for a year and under which collection code, or why he is left out
 * of the run. loadTables has to fill a Tables first; the run functions then look up the student's
 * unit and department in it. A current student goes from the joined read into a CurrentInput,
 * through currentFee and out to the caller's callback, and currentFees gathers those results in a
 * list. Newly placed students take a shorter path through newStudentCode and newStudentFee. Both
 * paths ask missingRows before pricing, so a gap in the tables leaves out one student instead of
 * ending the run.
 */
#include "fees.h"

#include "db/database.h"
#include "db/values.h"
#include "db/record.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <climits>

namespace ogris::students::fees {

namespace {

// Brings a column value to Decimal whatever type it arrives in: a null counts as zero, a double is
// taken at two places, and anything else is read through its text.
Decimal dec(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble(), 2);
    return Decimal::fromString(v.toString());
}

QString clip(const QVariant &v) { return v.toString().trimmed(); }

// An amount of money: exactly two places.
Decimal money(const Decimal &d) { return (d + Decimal::fromUnits(0, 2)).rounded(2); }

} // namespace

// The first matching branch decides, so their order is part of the rule: special code, evening
// programme, placement code starting with 3 or 4, and only then the entry year against the limit.
// With year 2010 and a length of 4 the limit is 2006, or 2005 after a preparatory year; later
// entry years pay the plain rate, and the limit year and earlier ones pay more.
std::optional<Fee> currentFee(const CurrentInput &in)
{
    if (!in.term1 || !in.term2)
        return std::nullopt;
    // Copies, because the registration money of both terms may be set to zero below before any
    // branch uses it.
    Decimal k1 = in.term1->kpara, m1 = in.term1->miktar;
    Decimal k2 = in.term2->kpara, m2 = in.term2->miktar;
    const Decimal e2 = in.term2->miktar2;
    // The sixth class of the medical faculty pays no registration money.
    if (in.birkod == 1 && in.ogrsnf == 6)
        k1 = k2 = Decimal();
    // The limit year: the normal length, one year more after a preparatory year.
    const int limit = in.year - in.sure - (in.hazirlik.trimmed() == QLatin1String("H") ? 1 : 0);
    const Decimal half = Decimal::fromUnits(5, 1);
    const Decimal two(2);
    // One and a half times the fee: 200 gives 100 + 200 = 300.
    auto oneAndHalf = [&](const Decimal &m) { return half * m + m; };

    Fee f;
    // The day code stands unless the evening branch replaces it; a special code is matched before
    // that branch and so keeps the day code.
    f.code = in.term2->islkod;
    Decimal amount;
    const QString special = in.ozelDurum.trimmed();
    const bool t = in.firstTerm, h = in.harckre == 1, d = in.frozen;
    if (special == QLatin1String("1"))
        amount = m2;
    else if (special == QLatin1String("2"))
        amount = two * m2 + k2;
    else if (special == QLatin1String("3"))
        amount = m2 + k2;
    else if (special == QLatin1String("6"))
        amount = half * m2 + k2;
    else if (special == QLatin1String("7"))
        amount = oneAndHalf(m2) + k2;
    else if (special == QLatin1String("4"))
        amount = Decimal();
    else if (isEvening(in.osymkodu)) {
        // The evening fee stands alone: no registration money is added, and neither the entry year
        // nor the loan changes it.
        amount = e2;
        f.code = in.term2->islkod2;
    } else if (in.osymkodu.startsWith(QLatin1Char('3')) || in.osymkodu.startsWith(QLatin1Char('4')))
        amount = k2 + m2;
    else if (in.kayyil > limit && in.kayyil == 2006)
        amount = in.dekno.trimmed() == QLatin1String("1") ? two * m2 + k2 : k2 + m2;
    else if (in.kayyil > limit)
        amount = t ? (h ? k2 : k2 + m2) : (h ? k1 + k2 : k1 + m1 + k2 + m2);
    else if (in.kayyil == limit) {
        // With an operation in term 1 only term 2 is charged, otherwise both terms. For k = 50 and
        // m = 200 in each term that is 50 + 300 = 350 against 700. A frozen student pays the plain
        // rate instead, 250 or 500, and the loan lowers only that plain rate, to 50 or 100.
        if (t)
            amount = d ? (h ? k2 : k2 + m2) : k2 + oneAndHalf(m2);
        else
            amount = d ? (h ? k1 + k2 : k1 + m1 + k2 + m2) : k1 + oneAndHalf(m1) + k2 + oneAndHalf(m2);
    } else if (in.kayyil == limit - 1) {
        // One year past the limit a frozen student pays the one-and-a-half rate and the others
        // double: 350 against 450 for term 2 alone, with k = 50 and m = 200. For still earlier
        // entry years the last branch charges double without looking at the frozen flag.
        if (t)
            amount = d ? k2 + oneAndHalf(m2) : two * m2 + k2;
        else
            amount = d ? k1 + oneAndHalf(m1) + k2 + oneAndHalf(m2) : two * m1 + k1 + two * m2 + k2;
    } else
        amount = t ? two * m2 + k2 : two * m1 + k1 + two * m2 + k2;
    // Rounding waits for the finished sum, since a half rate can leave a third decimal: half of
    // 200.25 is 100.125.
    f.amount = money(amount);
    return f;
}

Decimal newStudentFee(const FeeRow &row, const QString &osymkodu, const QString &katkredur)
{
    // Tested before the loan, so an evening student pays the evening fee even when he asked for
    // the loan.
    if (isEvening(osymkodu))
        return money(row.miktar2);
    if (katkredur.trimmed() == QLatin1String("1"))
        return money(row.kpara);
    return money(row.kpara + row.miktar);
}

QString newStudentCode(int birkod, const QString &osymkodu)
{
    if (!isEvening(osymkodu))
        return QStringLiteral("7000");
    // The empty code is not an error here; newStudentFees turns it into the reason the student is
    // left out.
    switch (birkod) {
    case 10: return QStringLiteral("7601");
    case 11: return QStringLiteral("7701");
    case 12: return QStringLiteral("7801");
    default: return {};
    }
}

db::Status loadTables(Context &c, int year, Tables *t)
{
    *t = Tables();
    t->year = year;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, DONEM, KPARA, MIKTAR, MIKTAR2, ISLKOD, ISLKOD2 "
                                                    "FROM ogr.KATKI1 WHERE AKTYIL = ?"),
                                     {year});
        db::Status st;
        // The loop ends on any status that is not ok, so the check after it has to tell the normal
        // end, NoMoreRows, from a failed read.
        while ((st = cur.next()).ok()) {
            FeeRow r{dec(cur.value(2)), dec(cur.value(3)), dec(cur.value(4)), clip(cur.value(5)), clip(cur.value(6))};
            const int donem = cur.value(1).toInt();
            // Rows of any other term are ignored. Should a unit have two rows for one term, the
            // later one read replaces the earlier.
            if (donem == 1)
                t->term1.insert(cur.value(0).toInt(), r);
            else if (donem == 2)
                t->term2.insert(cur.value(0).toInt(), r);
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKODU, SURE, BIRADI FROM ogr.FAKULTE1"));
        db::Status st;
        while ((st = cur.next()).ok()) {
            // hasUnit looks at this map, so a unit counts as known even when its length is null
            // and is stored as 0.
            t->sure.insert(cur.value(0).toInt(), cur.value(1).toInt());
            t->unitName.insert(cur.value(0).toInt(), clip(cur.value(2)));
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, OSYMKODU, BOLADI FROM ogr.BOLUM1"));
    db::Status st;
    while ((st = cur.next()).ok()) {
        // Unit 10, department 3 gives 1003. Keys stay distinct only while department numbers are
        // below 100, and every lookup has to build the key the same way.
        const int k = cur.value(0).toInt() * 100 + cur.value(1).toInt();
        t->osymkodu.insert(k, clip(cur.value(2)));
        t->departmentName.insert(k, clip(cur.value(3)));
    }
    return st.code == db::NoMoreRows ? db::Status() : st;
}

namespace {

// Why a student of `unit` and `department` cannot have a fee in this run (empty: he can).
QString missingRows(const Tables &t, int unit, int department, bool needsTerm2)
{
    if (!t.hasUnit(unit))
        return QStringLiteral("Birim kaydı bulunamadı");
    if (!t.hasDepartment(unit, department))
        return QStringLiteral("Bölüm kaydı bulunamadı");
    // Newly placed students are priced from the term 1 row alone, so for them a missing term 2 row
    // is no reason to be left out.
    if (!t.term1.contains(unit) || (needsTerm2 && !t.term2.contains(unit)))
        return QStringLiteral("%1 yılı katkı payı kaydı bulunamadı").arg(t.year);
    return {};
}

// Adds a placeholder, so the caller must append the unit to its binds under the same test, unit >=
// 0.
QString unitCondition(int unit) { return unit >= 0 ? QStringLiteral(" AND BIRKOD = ?") : QString(); }

} // namespace

db::Status eachCurrentFee(Context &c, const Tables &t, int unit, const std::function<bool(const StudentFee &)> &take)
{
    // One read: each student with his operations of term 1 of the year beside him (one row
    // each, through the operations' key; none: one row without), and whether he has an
    // operation of type DONDURMA, which only students at or beyond the limit year use
    // (entry years up to the year less the shortest length): the few students who have one,
    // read once and joined beside him, so that the server's estimate of the read stays that
    // of its rows (a test of each student's operations in the select list was costed per
    // row and made PostgreSQL compile the plan at twice the size). His latest operation of
    // the term, by date (none first) then code, gives the loan status. The rows come in the
    // list's order and are taken one student at a time as they come.
    int shortest = 0;
    // Lengths of zero or less are skipped. For year 2010 and lengths 2, 4 and 6 the freezings are
    // read for entry years up to 2008, which covers the limit year of every such unit. With no
    // positive length the bound is the year itself.
    for (int sure : t.sure)
        if (sure > 0 && (shortest == 0 || sure < shortest))
            shortest = sure;
    const int frozenUpTo = t.year - shortest;
    // The order follows the question marks in the SQL text below: the year of the join, the three
    // type bounds, the entry year, the two statuses and last the unit.
    QVariantList binds{t.year, QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("D"), frozenUpTo, QStringLiteral("K"), QStringLiteral("D")};
    if (unit >= 0)
        binds << unit;
    // The range lets the index of the type find the freezings; the first letter decides.
    db::Cursor cur = c.db->query(
        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSNF, k.HAZIRLIK, k.HARCKRE, k.YABDIL2, "
                       "o.AKTYIL, o.ISLTAR, o.ISLNED, o.DEKNO, CASE WHEN f.KAYYIL IS NULL THEN 0 ELSE 1 END "
                       "FROM ogr.KIMLIK1 k LEFT JOIN ogr.KAYITISLEM1 o ON o.KAYYIL = k.KAYYIL AND o.BIRKOD = k.BIRKOD "
                       "AND o.BOLKOD = k.BOLKOD AND o.SIRNUM = k.SIRNUM AND o.AKTYIL = ? AND o.DONEM = 1 "
                       "LEFT JOIN (SELECT DISTINCT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM FROM ogr.KAYITISLEM1 d "
                       "WHERE d.ISLTIP >= ? AND d.ISLTIP < ? AND SUBSTR(d.ISLTIP, 1, 1) = ? AND d.KAYYIL <= ?) f "
                       "ON f.KAYYIL = k.KAYYIL AND f.BIRKOD = k.BIRKOD AND f.BOLKOD = k.BOLKOD AND f.SIRNUM = k.SIRNUM "
                       "WHERE (k.OGRSTA = ? OR k.OGRSTA = ?)")
            + (unit >= 0 ? QStringLiteral(" AND k.BIRKOD = ?") : QString())
            + QStringLiteral(" ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"),
        binds, db::Database::Read::Streamed);

    // These hold the one student being gathered. His rows arrive together because the query sorts
    // by the student's key; without that order he would be handed over several times, each time
    // with part of his operations.
    StudentFee s;
    CurrentInput in;
    bool pending = false; // a student read and not yet handed over
    const auto handOver = [&] {
        pending = false;
        if (s.leftOut.isEmpty()) {
            s.fee = currentFee(in);
            // An amount without a collection code is dropped and the reason set in its place, so a
            // student never carries both.
            if (s.fee && s.fee->code.isEmpty()) {
                s.leftOut = isEvening(in.osymkodu) ? QStringLiteral("II. öğretim işlem kodu yok") : QStringLiteral("İşlem kodu yok");
                s.fee.reset();
            }
        }
        return take(s);
    };
    QDate latestDate;
    QString latestCode;
    db::Status st;
    while ((st = cur.next()).ok()) {
        const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        // A change in any part of the key means the previous student is complete.
        if (!pending || no.KAYYIL != s.no.KAYYIL || no.BIRKOD != s.no.BIRKOD || no.BOLKOD != s.no.BOLKOD || no.SIRNUM != s.no.SIRNUM) {
            // A stop asked for by the callback is not a failure, so it returns the same status as
            // a full run.
            if (pending && !handOver())
                return db::Status();
            pending = true;
            s.no = no;
            s.ogradi = clip(cur.value(4));
            s.ogrsoy = clip(cur.value(5));
            // The same object serves every student, so the previous one's fee must be cleared.
            s.fee.reset();
            s.leftOut = missingRows(t, no.BIRKOD, no.BOLKOD, true);
            in = CurrentInput();
            in.year = t.year;
            in.kayyil = no.KAYYIL;
            in.birkod = no.BIRKOD;
            in.ogrsnf = cur.value(6).toInt();
            in.hazirlik = clip(cur.value(7));
            in.harckre = cur.value(8).toInt();
            in.ozelDurum = clip(cur.value(9));
            in.sure = t.sure.value(no.BIRKOD);
            in.osymkodu = t.osymkodu.value(no.BIRKOD * 100 + no.BOLKOD);
            // A lookup that finds nothing still yields an empty FeeRow, so the optional is set
            // either way; missingRows above is what keeps such a student from being priced.
            in.term1 = t.term1.value(no.BIRKOD);
            in.term2 = t.term2.value(no.BIRKOD);
            in.frozen = cur.value(14).toInt() == 1;
        }
        // The left join gives a student without operations one row with nulls here; firstTerm then
        // stays false and both terms are charged.
        if (cur.value(10).isNull())
            continue; // no operation in term 1
        const QDate date = db::dateOf(cur.value(11));
        const QString code = clip(cur.value(12));
        // The student's first operation is taken without comparing, because the latest date and
        // code may still be those of the student before him; firstTerm must therefore be set only
        // after this test. Codes compare as text: on the same day "9" counts as later than "10".
        if (!in.firstTerm
            || std::pair(latestDate.isValid() ? latestDate.toJulianDay() : LLONG_MIN, latestCode)
                   <= std::pair(date.isValid() ? date.toJulianDay() : LLONG_MIN, code)) {
            latestDate = date;
            latestCode = code;
            in.dekno = clip(cur.value(13));
        }
        in.firstTerm = true;
    }
    // After a failed read the pending student is not handed over, since some of his operations may
    // not have been read.
    if (st.code != db::NoMoreRows)
        return st;
    // No further row follows the last student to trigger his hand-over, and with nothing left to
    // stop the callback's answer is not needed.
    if (pending)
        handOver();
    return db::Status();
}

db::Status currentFees(Context &c, const Tables &t, int unit, QList<StudentFee> *out)
{
    out->clear();
    // After a failure the list keeps the students handed over before it, so the caller has to
    // check the status.
    const db::Status st = eachCurrentFee(c, t, unit, [&](const StudentFee &s) {
        out->append(s);
        return true;
    });
    return st;
}

db::Status newStudentFees(Context &c, const Tables &t, int unit, QList<StudentFee> *out)
{
    out->clear();
    QVariantList binds{t.year};
    if (unit >= 0)
        binds << unit;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KADI, KSOY, KATKREDUR "
                                                "FROM ogr.ORCLOSYM1 WHERE KAYYIL = ?")
                                     + unitCondition(unit) + QStringLiteral(" ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"),
                                 binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        StudentFee s;
        s.no = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        s.ogradi = clip(cur.value(4));
        s.ogrsoy = clip(cur.value(5));
        s.leftOut = missingRows(t, s.no.BIRKOD, s.no.BOLKOD, false);
        if (s.leftOut.isEmpty()) {
            const QString osym = t.osymkodu.value(s.no.BIRKOD * 100 + s.no.BOLKOD);
            // The code is settled first; without one no amount is worked out.
            const QString code = newStudentCode(s.no.BIRKOD, osym);
            if (code.isEmpty())
                s.leftOut = QStringLiteral("II. öğretim işlem kodu yok");
            else
                s.fee = Fee{newStudentFee(t.term1.value(s.no.BIRKOD), osym, clip(cur.value(6))), code};
        }
        // Students left out are listed too, with their reason, so the list has one entry per row
        // read.
        out->append(s);
    }
    return st.code == db::NoMoreRows ? db::Status() : st;
}

} // namespace ogris::students::fees
