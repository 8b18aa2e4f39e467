#include "grading/graduategpa.h"

#include "grading/average.h"
#include "db/values.h"
#include "readall.h"

#include <QSet>

#include <algorithm>

namespace ogris::grading {

using db::intOf;

namespace {

// The smallest set of whole departments or units that holds every listed number.
StudentSelection covering(const QList<StudentNumber> &numbers)
{
    StudentSelection s;
    if (numbers.isEmpty())
        return s;
    s.BIRKOD = numbers.first().BIRKOD;
    s.BOLKOD = numbers.first().BOLKOD;
    for (const StudentNumber &n : numbers) {
        if (n.BIRKOD != s.BIRKOD)
            s.BIRKOD = s.BOLKOD = -1;
        else if (n.BOLKOD != s.BOLKOD)
            s.BOLKOD = -1;
    }
    return s;
}

// Up to this many entry years, listed graduates are read year by year.
constexpr int maxYearReads = 6;

GpaResult none()
{
    GpaResult r;
    r.GANOSONUC = averageText(Decimal());
    return r;
}

} // namespace

static db::Status readGraduateGpas(Context &c, const GraduateSelection &sel, bool documents,
                                   const std::function<void(const GraduateGpa &, const StudentHistory *)> &each);

db::Status graduateGpas(Context &c, const GraduateSelection &sel, const std::function<void(const GraduateGpa &)> &each)
{
    return readGraduateGpas(c, sel, false, [&each](const GraduateGpa &g, const StudentHistory *) { each(g); });
}

db::Status graduateGpas(Context &c, const GraduateSelection &sel,
                        const std::function<void(const GraduateGpa &, const StudentHistory *)> &each)
{
    return readGraduateGpas(c, sel, true, each);
}

static db::Status readGraduateGpas(Context &c, const GraduateSelection &sel, bool documents,
                                   const std::function<void(const GraduateGpa &, const StudentHistory *)> &each)
{
    const StudentSelection cover = sel.numbers.isEmpty() ? StudentSelection{-1, sel.BIRKOD, sel.BOLKOD} : covering(sel.numbers);
    QSet<qint64> listed;
    for (const StudentNumber &n : sel.numbers)
        listed.insert(n.packed());

    // The graduates chosen, with their graduation dates, in number order.
    QStringList where;
    QVariantList binds;
    if (cover.BIRKOD >= 0) {
        where << QStringLiteral("BIRKOD = ?");
        binds << cover.BIRKOD;
    }
    if (cover.BOLKOD >= 0) {
        where << QStringLiteral("BOLKOD = ?");
        binds << cover.BOLKOD;
    }
    if (sel.numbers.isEmpty() && sel.graduationYear > 0) {
        where << QStringLiteral("MEZTAR >= ? AND MEZTAR <= ?");
        binds << QDate(sel.graduationYear, 1, 1) << QDate(sel.graduationYear, 12, 31);
    }
    QList<GraduateGpa> chosen;
    db::Status st = readAll(
        c, QStringLiteral("ogr.MEZUNKIM1"),
        QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, MEZTAR FROM ogr.MEZUNKIM1")
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")))
            + QStringLiteral(" ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
        binds, [&](const db::Cursor &cur) {
            GraduateGpa g;
            g.ogr = {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
            if (!listed.isEmpty() && !listed.contains(g.ogr.packed()))
                return;
            g.MEZTAR = cur.value(4).toDate();
            g.MEZGANO = g.MEZGANOHSP = none();
            chosen.append(g);
        });
    if (!st.ok())
        return st;
    if (chosen.isEmpty())
        return {};
    // The order of the number as the course rows come (the query's order may differ by engine).
    std::sort(chosen.begin(), chosen.end(), [](const GraduateGpa &x, const GraduateGpa &y) { return x.ogr < y.ogr; });

    HistoryOptions opt = documents ? HistoryOptions::forDocuments(CourseRows::Graduate)
                                   : HistoryOptions{CourseRows::Graduate, HistoryRange::all()};
    if (!documents)
        opt.enrolmentStatus = false;
    qsizetype next = 0;
    auto handOver = [&](const StudentHistory &h) {
        // Graduates without course rows in between keep their empty results.
        while (next < chosen.size() && chosen[next].ogr < h.ogr)
            each(chosen[next++], nullptr);
        if (next < chosen.size() && chosen[next].ogr == h.ogr) {
            GraduateGpa &g = chosen[next++];
            g.MEZGANO = computeGpa(h, GpaRule::Graduate);
            g.MEZGANOHSP = computeGpa(h, GpaRule::Hundred);
            each(g, &h);
        }
    };
    // Listed graduates of a few entry years: their course rows year by year, each an index
    // range of the rows' key (entry year first), in the order of the number as a whole;
    // else the covering departments or units whole.
    QList<int> years;
    if (!sel.numbers.isEmpty() && cover.BIRKOD >= 0) {
        for (const GraduateGpa &g : std::as_const(chosen))
            if (years.isEmpty() || years.last() != g.ogr.KAYYIL)
                years << g.ogr.KAYYIL;
        if (years.size() > maxYearReads)
            years.clear();
    }
    if (years.isEmpty()) {
        st = forEachHistory(c, cover, opt, handOver);
    } else {
        for (int y : std::as_const(years)) {
            StudentSelection year = cover;
            year.KAYYIL = y;
            if (!(st = forEachHistory(c, year, opt, handOver)).ok())
                break;
        }
    }
    if (!st.ok())
        return st;
    while (next < chosen.size())
        each(chosen[next++], nullptr);
    return {};
}

} // namespace ogris::grading
