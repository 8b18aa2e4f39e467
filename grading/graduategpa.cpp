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

// The graduates a run reads at a time (setGraduatePage).
int graduatePage = 1000;

// Up to this many entry years, listed graduates are read year by year.
constexpr int maxYearReads = 6;

GpaResult none()
{
    GpaResult r;
    r.GANOSONUC = averageText(Decimal());
    return r;
}

// The graduates chosen, with their graduation dates, in the order of the number, read a
// page at a time after the last one read (the identity's key), so that a run holds one
// page whatever the number of graduates.
struct ChosenGraduates {
    Context &c;
    QString sql; // the graduates after a number (four values), at most a page (one value), in number order
    QVariantList binds;
    const QSet<qint64> &listed; // empty: every graduate the query finds
    QList<GraduateGpa> page;
    qsizetype at = 0;
    StudentNumber after{-1, -1, -1, -1};
    bool last = false;

    // The next graduate (nullptr after the last); pop() passes over it.
    db::Status peek(GraduateGpa **g)
    {
        while (at >= page.size()) {
            if (last) {
                *g = nullptr;
                return {};
            }
            page.clear();
            at = 0;
            int rows = 0;
            const db::Status st = readAll(c, QStringLiteral("ogr.MEZUNKIM1"), sql, binds + after.binds() + QVariantList{graduatePage},
                                          [&](const db::Cursor &cur) {
                                              ++rows;
                                              GraduateGpa g;
                                              g.ogr = {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
                                              after = g.ogr;
                                              if (!listed.isEmpty() && !listed.contains(g.ogr.packed()))
                                                  return;
                                              g.MEZTAR = cur.value(4).toDate();
                                              g.MEZGANO = g.MEZGANOHSP = none();
                                              page.append(g);
                                          });
            if (!st.ok())
                return st;
            last = rows < graduatePage;
            // The order of the number as the course rows come.
            std::sort(page.begin(), page.end(), [](const GraduateGpa &x, const GraduateGpa &y) { return x.ogr < y.ogr; });
        }
        *g = &page[at];
        return {};
    }
    void pop() { ++at; }
};

} // namespace

static db::Status readGraduateGpas(Context &c, const GraduateSelection &sel, bool documents,
                                   const std::function<void(const GraduateGpa &, const StudentHistory *)> &each);

void setGraduatePage(int rows) { graduatePage = std::max(1, rows); }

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

    // The graduates chosen, with their graduation dates, in number order, a page at a time.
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
    where << QStringLiteral("(KAYYIL, BIRKOD, BOLKOD, SIRNUM) > (?, ?, ?, ?)");
    ChosenGraduates chosen{c,
                           QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, MEZTAR FROM ogr.MEZUNKIM1 WHERE ")
                               + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM LIMIT ?"),
                           binds, listed, {}, 0, {-1, -1, -1, -1}, false};
    GraduateGpa *g = nullptr;
    db::Status st = chosen.peek(&g);
    if (!st.ok())
        return st;
    if (!g)
        return {};

    HistoryOptions opt = documents ? HistoryOptions::forDocuments(CourseRows::Graduate)
                                   : HistoryOptions{CourseRows::Graduate, HistoryRange::all()};
    if (!documents)
        opt.enrolmentStatus = false;
    db::Status pageRead; // a page that failed ends the hand-over
    auto handOver = [&](const StudentHistory &h) {
        if (!pageRead.ok())
            return;
        // Graduates without course rows in between keep their empty results.
        while ((pageRead = chosen.peek(&g)).ok() && g && g->ogr < h.ogr) {
            each(*g, nullptr);
            chosen.pop();
        }
        if (pageRead.ok() && g && g->ogr == h.ogr) {
            g->MEZGANO = computeGpa(h, GpaRule::Graduate);
            g->MEZGANOHSP = computeGpa(h, GpaRule::Hundred);
            each(*g, &h);
            chosen.pop();
        }
    };
    // Listed graduates of a few entry years: their course rows year by year, each an index
    // range of the rows' key (entry year first), in the order of the number as a whole;
    // else the covering departments or units whole.
    QList<int> years;
    if (!sel.numbers.isEmpty() && cover.BIRKOD >= 0) {
        QList<StudentNumber> numbers = sel.numbers;
        std::sort(numbers.begin(), numbers.end());
        for (const StudentNumber &n : std::as_const(numbers))
            if (years.isEmpty() || years.last() != n.KAYYIL)
                years << n.KAYYIL;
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
    if (!pageRead.ok())
        return pageRead;
    while ((st = chosen.peek(&g)).ok() && g) {
        each(*g, nullptr);
        chosen.pop();
    }
    return st;
}

} // namespace ogris::grading
