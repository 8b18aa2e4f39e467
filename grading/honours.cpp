#include "grading/honours.h"

#include "grading/dbvalues.h"

namespace ogris::grading {

using detail::intOf;
using detail::readAll;
using detail::textOf;

bool letterKeepsHonours(const QString &letter)
{
    // Byte order: the letters are ASCII, and a code unit comparison orders any other text
    // as its bytes do.
    return rtrim(letter).compare(QLatin1String("CC"), Qt::CaseSensitive) <= 0;
}

namespace {

// Adds to `ineligible` the students of the rows that `where` selects (with `binds`) who
// hold a disqualifying row up to the working term.
db::Status readIneligible(Context &c, CourseRows table, QStringList where, QVariantList binds, QSet<qint64> *ineligible)
{
    // The year bound alone as well, a plain range an index serves; the term by the one
    // year * 10 + term comparison.
    where << QStringLiteral("AKTYIL <= ?") << QStringLiteral("AKTYIL * 10 + DONEM <= ?");
    binds << c.scr.AKTYIL << termNumber(c.scr.AKTYIL, c.scr.DONEM);
    // Rows whose letter is exactly one of the passing ones (or NULL) cannot disqualify and
    // stay on the server; every other row is judged below.
    where << QStringLiteral("HARFNOT NOT IN ('', 'AA', 'BA', 'BB', 'CB', 'CC')");
    const QString name = tableName(table);
    const QString sql = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, HARFNOT FROM %1 WHERE ").arg(name)
                        + where.join(QStringLiteral(" AND "));
    return readAll(c, name, sql, binds, [&](const db::Cursor &cur) {
        if (letterKeepsHonours(textOf(cur.value(4))))
            return;
        const StudentNo s{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
        ineligible->insert(s.packed());
    });
}

QString answerFor(Context &c, CourseRows table, const QString &ogrno)
{
    const StudentNo s = StudentNo::fromText(ogrno);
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
    const std::pair<const char *, int> parts[] = {{"KAYYIL", sel.KAYYIL}, {"BIRKOD", sel.BIRKOD}, {"BOLKOD", sel.BOLKOD}};
    for (const auto &[column, value] : parts) {
        if (value < 0)
            continue;
        where << QStringLiteral("%1 = ?").arg(QString::fromLatin1(column));
        binds << value;
    }
    HonoursEligibility r;
    r.m_status = readIneligible(c, table, where, binds, &r.m_ineligible);
    if (!r.m_status.ok())
        r.m_ineligible.clear();
    return r;
}

} // namespace ogris::grading
