/*
 * Builds a student's transcript from graded course attempts. courseList folds the attempts into
 * one entry per course, ordered by term label; markEquivalents then stars unpassed entries that
 * have an equivalent in the same list, and layOut drops the starred ones and groups the rest into
 * printed terms with averages and an honours line. The steps run in that order, because layOut
 * reads the star and depends on the sorting. The electiveNames functions query names that layOut
 * prints in place of an entry's own course name. Repeated short texts come from fixed tables or
 * small per-thread caches.
 */
#include "transcripts/courselist.h"

#include "grading/average.h"
#include "keys/keys.h"
#include "report/pictures.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace ogris::transcripts {

QString termLabel(int dkod, bool preparatory)
{
    // Every label is one of a few: shared texts, not a new string for each course.
    static const std::array<QString, 22> labels = [] {
        std::array<QString, 22> l;
        // Row 10 holds the minus sign, so a label's index is the first character's row times two,
        // plus the term, minus one.
        for (int d = 0; d < 11; ++d)
            for (int term = 1; term <= 2; ++term)
                l[d * 2 + term - 1] = QString(QChar(d < 10 ? u'0' + d : u'-')) + QString::number(term);
        return l;
    }();
    const int term = dkod % 2 != 0 ? 1 : 2;
    // A preparatory offer gives "0" first; else the first digit of the number as printed
    // without leading zeros (its sign for a negative one).
    int first = 0;
    if (!preparatory) {
        if (dkod < 0) {
            first = 10;
        } else {
            // Dividing by ten until one digit is left: 314 gives 31, then 3. As 314 is even the
            // term is 2, so the index is 3 * 2 + 2 - 1 = 7, which holds "32".
            for (first = dkod; first >= 10; first /= 10) {
            }
        }
    }
    return labels[first * 2 + term - 1];
}

// Returns the code's text through a per-thread cache, which needs no lock. Codes sharing a slot
// simply replace each other, so a collision costs a new formatting and never gives a wrong text.
QString courseCodeText(const CourseCode &c)
{
    // Each part must fit in 20 bits to be packed without overlap. Negative or larger parts skip
    // the cache and are formatted directly.
    constexpr int limit = 1 << 20;
    if (c.DBIRKOD < 0 || c.DBOLKOD < 0 || c.DKOD < 0 || c.DBIRKOD >= limit || c.DBOLKOD >= limit || c.DKOD >= limit)
        return c.text();
    struct Slot {
        // A packed key uses at most 60 bits, so all ones can't match a real code and marks an
        // unused slot.
        quint64 key = ~quint64(0);
        QString text;
    };
    thread_local std::array<Slot, 1024> slots;
    const quint64 key = (quint64(c.DBIRKOD) << 40) | (quint64(c.DBOLKOD) << 20) | quint64(c.DKOD);
    // Shifting a 64-bit product right by 54 leaves 10 bits, an index from 0 to 1023 that matches
    // the array size.
    Slot &s = slots[(key * 0x9E3779B97F4A7C15ull) >> 54];
    if (s.key != key) {
        s.key = key;
        s.text = c.text();
    }
    return s.text;
}

namespace {

// A credit as the course lines print it ("n6.2"): a run prints a handful of credits, each
// as one shared string.
QString creditText(const Decimal &credit)
{
    struct Slot {
        long long units = 0;
        int scale = -1;
        QString text;
    };
    thread_local std::array<Slot, 8> slots;
    thread_local size_t next = 0;
    for (const Slot &s : slots)
        if (s.units == credit.units() && s.scale == credit.scale())
            return s.text;
    Slot &s = slots[next++ % slots.size()];
    // Slots are reused in turn: the ninth distinct credit overwrites the first.
    s = {credit.units(), credit.scale(), report::picture(credit, u"n6.2")};
    return s.text;
}

} // namespace

QVector<CourseEntry> courseList(const grading::StudentHistory &h)
{
    // Attempts by course, then year and term: the first of a code is its first attempt,
    // the last its latest.
    QVector<int> order;
    order.reserve(h.rows.size());
    for (int i = 0; i < h.rows.size(); ++i)
        if (h.rows[i].offered && i < h.printed.size())
            order.append(i);
    // Stability matters for two attempts in the same year and term: they keep their input order,
    // so the later row supplies the result.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const grading::CourseAttempt &a = h.rows[x], &b = h.rows[y];
        return std::pair(a.ders.packed(), a.term()) < std::pair(b.ders.packed(), b.term());
    });
    QVector<CourseEntry> list;
    list.reserve(order.size());
    for (int i : order) {
        const grading::CourseAttempt &a = h.rows[i];
        const grading::PrintedColumns &p = h.printed[i];
        const bool same = !list.isEmpty() && list.last().ders.packed() == a.ders.packed();
        if (!same) {
            CourseEntry e;
            // Set from the first attempt only. markEquivalents compares this year with the year of
            // an equivalence row.
            e.AKTYIL = a.AKTYIL;
            e.ders = a.ders;
            e.code = courseCodeText(a.ders);
            e.HAZIRLIK = p.HAZIRLIK;
            e.DONBUL = termLabel(a.ders.DKOD, p.HAZIRLIK == 1);
            e.DERSAD = p.DERSAD.left(40);
            e.INGDERSAD = p.INGDERSAD.left(40);
            list.append(e);
        }
        CourseEntry &e = list.last();
        // Overwritten by each attempt in turn, so after three attempts the entry holds the third
        // one's credit, mark and result.
        e.DERSKRE = a.DERSKRE;
        e.ECTS = p.ECTS;
        e.DEGSEK = a.DEGSEK;
        e.TRANSFLAG = p.TRANSFLAG;
        e.KAYITDUR = p.KAYITDUR;
        e.NUMBASNOT = a.NUMBASNOT;
        e.SONUC = p.SONUC;
        e.SONDUR = p.SONDUR;
    }
    // By term label, then code. A label is two characters (termLabel): its two code units
    // order it as the text does, so the entries are ordered by one number each and moved once.
    QVector<std::pair<quint64, int>> keys;
    keys.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const QString &l = list[i].DONBUL;
        Q_ASSERT(l.size() == 2);
        const quint64 label = (quint64(l.at(0).unicode()) << 16) | l.at(1).unicode();
        // Label "21" becomes 0x00320031 in the upper half, with the packed code below it. Each
        // code occurs once in the list, so keys are distinct and the index never decides the
        // order.
        keys.append({(label << 32) | list[i].ders.packed(), i});
    }
    std::sort(keys.begin(), keys.end());
    QVector<CourseEntry> sorted;
    sorted.reserve(list.size());
    for (const auto &k : keys)
        sorted.append(std::move(list[k.second]));
    return sorted;
}

// Stars entries that are not passed or exempt. The rows must be grouped by course, since only the
// first unbroken run for a code is read; under LastRowAfterFirstYear the order inside the run
// matters as well.
void markEquivalents(QVector<CourseEntry> *list, const QVector<grading::EquivalenceRow> &rows, EquivalenceRule rule)
{
    QSet<quint32> taken;
    // Holds every listed course whatever its result, so an equivalent that was failed also counts
    // as taken.
    for (const CourseEntry &e : *list)
        taken.insert(e.ders.packed());
    for (CourseEntry &e : *list) {
        if (e.passedOrExempt())
            continue;
        const quint32 code = e.ders.packed();
        auto first = std::find_if(rows.begin(), rows.end(), [&](const grading::EquivalenceRow &r) { return r.course.packed() == code; });
        auto end = std::find_if(first, rows.end(), [&](const grading::EquivalenceRow &r) { return r.course.packed() != code; });
        if (first == end)
            continue;
        if (rule == EquivalenceRule::LastRowAfterFirstYear) {
            const grading::EquivalenceRow &last = *(end - 1);
            // The comparison is strict: with a last row of 2010, a course first taken in 2009 can
            // be starred, one first taken in 2010 can't.
            e.YILDIZ = e.AKTYIL < last.AKTYIL && taken.contains(last.equivalent.packed());
        } else {
            e.YILDIZ = std::any_of(first, end, [&](const grading::EquivalenceRow &r) { return taken.contains(r.equivalent.packed()); });
        }
    }
}

// An average of 84.99 gets the first text and 85 the second. Any failed course, or an average
// outside 75 to 100, gives a single space.
QString honoursLine(const Decimal &average, int failed)
{
    if (failed != 0)
        return QStringLiteral(" ");
    if (average >= Decimal(75) && average < Decimal(85))
        return QStringLiteral("(*) Onur öğrencisidir.");
    if (average >= Decimal(85) && average <= Decimal(100))
        return QStringLiteral("(*) Yüksek Onur öğrencisidir.");
    return QStringLiteral(" ");
}

QString markText(long long mark)
{
    static const std::array<QString, 101> marks = [] {
        std::array<QString, 101> m;
        for (int i = 0; i <= 100; ++i)
            m[i] = QString::number(i);
        return m;
    }();
    return mark >= 0 && mark <= 100 ? marks[mark] : QString::number(mark);
}

Transcript100 layOut(const QVector<CourseEntry> &list, const QHash<quint32, QString> &electiveNames)
{
    Transcript100 t;
    const QString dash = QStringLiteral(" - ");
    // Skipped entries are dropped before a term is opened or a failure counted, so they leave no
    // empty heading and don't block the honours line.
    for (const CourseEntry &e : list) {
        if (e.YILDIZ)
            continue;
        if (e.preparatory() && !e.passedOrExempt())
            continue;
        // Only the last term is compared, so entries with the same label must be adjacent, as
        // courseList leaves them.
        if (t.terms.isEmpty() || t.terms.last().DONBUL != e.DONBUL) {
            PrintedTerm term;
            term.DONBUL = e.DONBUL;
            if (e.preparatory()) {
                term.heading = QStringLiteral("HAZIRLIK");
            } else {
                term.heading = e.DONBUL.left(1) + QStringLiteral(".YIL");
                term.termHeading = e.DONBUL.mid(1, 1) + QStringLiteral(".YARIYIL");
                term.newPage = e.DONBUL == u"21" || e.DONBUL == u"31" || e.DONBUL == u"41";
            }
            t.terms.append(term);
        }
        PrintedTerm &term = t.terms.last();
        PrintedCourse row;
        row.DERSKOD = e.DERSKOD();
        row.DERSAD = electiveNames.value(e.ders.packed(), e.DERSAD).left(40);
        row.DERSKRE = creditText(e.DERSKRE);
        row.SONUC = e.SONUC.startsWith(u'A') ? QStringLiteral("ALAMADI") : e.SONUC;
        if (!e.passedOrExempt() && e.TRANSFLAG != 1)
            ++t.failed;
        bool counted = false;
        // A DEGSEK of 2 prints words instead of a mark and stays out of the averages, yet a
        // failure here was still counted above.
        if (e.DEGSEK == 2) {
            row.DERSKRE = dash;
            if (e.passedOrExempt())
                row.NUMBASNOT = QStringLiteral("BAŞARILI");
            else if (e.SONUC.startsWith(u'K'))
                row.NUMBASNOT = QStringLiteral("BAŞARISIZ");
        } else if (e.DEGSEK == 1) {
            row.NUMBASNOT = markText(e.NUMBASNOT.toLongLong());
            if (e.SONUC.startsWith(u'M')) {
                // A result starting with M enters the averages only when KAYITDUR is "M";
                // otherwise credit and mark both print as dashes.
                counted = e.KAYITDUR == u"M";
                if (!counted)
                    row.DERSKRE = row.NUMBASNOT = dash;
            } else {
                counted = e.TRANSFLAG != 1;
            }
        }
        if (counted) {
            // Credits 3 and 2 with marks 80 and 90 add up to a sum of 420 over 5 credits, for the
            // term and the whole transcript alike.
            const Decimal product = e.DERSKRE * e.NUMBASNOT;
            term.KRETOP += e.DERSKRE;
            term.sum += product;
            t.GENKRETOP += e.DERSKRE;
            t.sum += product;
        }
        term.rows.append(row);
    }
    for (PrintedTerm &term : t.terms)
        term.YYORT = grading::average(term.sum, term.KRETOP);
    t.GENYYORT = grading::average(t.sum, t.GENKRETOP);
    // Needs the final failure count and overall average, so it comes after the loop.
    t.YAZI = honoursLine(t.GENYYORT, t.failed);
    return t;
}

namespace {

// Reads elective names from a cursor over KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD,
// DKOD, DERSADI into a map by student.
db::Status readElectives(db::Cursor &cur, QHash<qint64, QHash<quint32, QString>> *out)
{
    db::Status st;
    while ((st = cur.next()).ok()) {
        const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        const CourseCode code{cur.value(4).toInt(), cur.value(5).toInt(), cur.value(6).toInt()};
        const QString name = cur.value(7).toString().trimmed();
        // Blank names are left out, so layOut falls back to the entry's own name. If a student has
        // several rows for one course, the last read wins.
        if (!name.isEmpty())
            (*out)[no.packed()].insert(code.packed(), name.left(40));
    }
    // Running out of rows is the normal end. On any other status the map keeps what was read
    // before it, so callers must check the result.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// readElectives reads these columns by position, so the order must stay in step with it. The
// trailing space lets a WHERE clause be appended.
const QString electiveColumns = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.SECADI1 ");

} // namespace

db::Status electiveNames(Context &c, const StudentNumber &ogr, QHash<quint32, QString> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(electiveColumns + QStringLiteral("WHERE ") + StudentNumber::condition(),
                                 {ogr.KAYYIL, ogr.BIRKOD, ogr.BOLKOD, ogr.SIRNUM});
    QHash<qint64, QHash<quint32, QString>> all;
    const db::Status st = readElectives(cur, &all);
    *out = all.value(ogr.packed());
    return st;
}

db::Status electiveNames(Context &c, int birkod, int bolkod, QHash<qint64, QHash<quint32, QString>> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(electiveColumns + QStringLiteral("WHERE BIRKOD = ? AND BOLKOD = ?"), {birkod, bolkod});
    return readElectives(cur, out);
}

} // namespace ogris::transcripts
