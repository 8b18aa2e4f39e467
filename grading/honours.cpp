#include "grading/honours.h"

#include "db/values.h"
#include "readall.h"

#include <algorithm>

namespace ogris::grading {

using db::intOf;
using db::textOf;

bool letterKeepsHonours(const QString &letter)
{
    // Byte order: the letters are ASCII, and a code unit comparison orders any other text
    // as its bytes do.
    return rtrim(letter).compare(QLatin1String("CC"), Qt::CaseSensitive) <= 0;
}

namespace {

// Adds to `ineligible` the students of the rows that `where` selects (with `binds`) who
// hold a disqualifying row up to the working term.
db::Status readIneligible(Context &c, CourseRows table, QStringList where, QVariantList binds, QSet<qint64> *ineligible,
                          bool distinctLetters = false, const QSet<qint64> *listed = nullptr)
{
    // The year bound alone as well, a plain range an index serves; the term by the one
    // year * 10 + term comparison.
    where << QStringLiteral("AKTYIL <= ?") << QStringLiteral("AKTYIL * 10 + DONEM <= ?");
    binds << c.scr.AKTYIL << termNumber(c.scr.AKTYIL, c.scr.DONEM);
    // Rows whose letter is exactly one of the passing ones (or NULL) cannot disqualify and
    // stay on the server; every other row is judged below.
    where << QStringLiteral("HARFNOT NOT IN ('', 'AA', 'BA', 'BB', 'CB', 'CC')");
    const QString name = tableName(table);
    // The server may drop a student's repeated letters: the letters themselves are still
    // judged here.
    const QString sql = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, HARFNOT FROM %1 WHERE ").arg(name)
                        + where.join(QStringLiteral(" AND "))
                        + (distinctLetters ? QStringLiteral(" GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, HARFNOT") : QString());
    return readAll(c, name, sql, binds, [&](const db::Cursor &cur) {
        if (letterKeepsHonours(textOf(cur.value(4))))
            return;
        const StudentNumber s{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
        if (listed && !listed->contains(s.packed()))
            return;
        ineligible->insert(s.packed());
    });
}

// The entry years that rows of `table` hold, ascending: the first year, then each next one
// by one probe of the rows' key (entry year first), so that the read costs a few index
// steps however many rows each year has.
db::Status entryYears(Context &c, CourseRows table, QList<int> *years)
{
    const QString name = tableName(table);
    const QString sql = QStringLiteral("WITH RECURSIVE y(k) AS (SELECT MIN(KAYYIL) FROM %1 UNION ALL "
                                       "SELECT (SELECT MIN(KAYYIL) FROM %1 WHERE KAYYIL > y.k) FROM y WHERE y.k IS NOT NULL) "
                                       "SELECT k FROM y WHERE k IS NOT NULL")
                            .arg(name);
    return readAll(c, name, sql, {}, [&](const db::Cursor &cur) { years->append(intOf(cur.value(0))); });
}

QString answerFor(Context &c, CourseRows table, const QString &ogrno)
{
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    QSet<qint64> ineligible;
    const db::Status st = readIneligible(c, table,
                                         {QStringLiteral("KAYYIL = ?"), QStringLiteral("BIRKOD = ?"), QStringLiteral("BOLKOD = ?"),
                                          QStringLiteral("SIRNUM = ?")},
                                         {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM}, &ineligible);
    return st.ok() && ineligible.isEmpty() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString OGRONURUYGUN(Context &c, const QString &ogrno) { return answerFor(c, CourseRows::Main, ogrno); }

QString MEZONURUYGUN(Context &c, const QString &ogrno) { return answerFor(c, CourseRows::Graduate, ogrno); }

QString honoursAnswer(const Context &c, const StudentHistory &h)
{
    const int last = termNumber(c.scr.AKTYIL, c.scr.DONEM);
    for (const CourseAttempt &a : h.rows)
        if (a.AKTYIL <= c.scr.AKTYIL && a.term() <= last && !letterKeepsHonours(a.HARFNOT))
            return QStringLiteral("0");
    return QStringLiteral("1");
}

HonoursEligibility honoursEligibility(Context &c, CourseRows table, const StudentSelection &sel)
{
    QStringList where;
    QVariantList binds;
    HonoursEligibility r;
    if (sel.KAYYIL < 0 && sel.BIRKOD >= 0) {
        // A unit or department of every entry year: the years named, so that the rows are
        // index ranges of the key (entry year first) rather than a scan of the whole table.
        QList<int> years;
        r.m_status = entryYears(c, table, &years);
        if (!r.m_status.ok() || years.isEmpty())
            return r;
        QStringList marks;
        for (int y : std::as_const(years)) {
            marks << QStringLiteral("?");
            binds << y;
        }
        where << QStringLiteral("KAYYIL IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    const std::pair<const char *, int> parts[] = {{"KAYYIL", sel.KAYYIL}, {"BIRKOD", sel.BIRKOD}, {"BOLKOD", sel.BOLKOD}};
    for (const auto &[column, value] : parts) {
        if (value < 0)
            continue;
        where << QStringLiteral("%1 = ?").arg(QString::fromLatin1(column));
        binds << value;
    }
    r.m_status = readIneligible(c, table, where, binds, &r.m_ineligible);
    if (!r.m_status.ok())
        r.m_ineligible.clear();
    return r;
}

HonoursEligibility honoursEligibilityOf(Context &c, CourseRows table, const QList<StudentNumber> &students)
{
    HonoursEligibility r;
    if (students.isEmpty())
        return r;
    QSet<qint64> listed;
    QList<int> parts[3]; // entry years, units, departments
    for (const StudentNumber &s : students) {
        listed.insert(s.packed());
        const int values[3] = {s.KAYYIL, s.BIRKOD, s.BOLKOD};
        for (int i = 0; i < 3; ++i)
            if (!parts[i].contains(values[i]))
                parts[i] << values[i];
    }
    // The leading columns of the course rows' key, each as a list of values: one index
    // range per combination.
    QStringList where;
    QVariantList binds;
    const char *columns[3] = {"KAYYIL", "BIRKOD", "BOLKOD"};
    for (int i = 0; i < 3; ++i) {
        std::sort(parts[i].begin(), parts[i].end());
        QStringList marks;
        for (int v : std::as_const(parts[i])) {
            marks << QStringLiteral("?");
            binds << v;
        }
        where << QStringLiteral("%1 IN (%2)").arg(QString::fromLatin1(columns[i]), marks.join(QLatin1Char(',')));
    }
    r.m_status = readIneligible(c, table, where, binds, &r.m_ineligible, true, &listed);
    if (!r.m_status.ok())
        r.m_ineligible.clear();
    return r;
}

} // namespace ogris::grading
