/*
 * Turns the text of a medical grade into a number, a letter, a result word or a complaint about
 * what was typed. The other functions first ask gradeNumber whether the text is a number and take
 * the letter path otherwise. CHANOTBUL queries the ranges on every numeric call, while a
 * ResultRule keeps the pass mark it has read and so serves many grades of one year. SONUCBUL
 * builds a rule for a single grade and drops it.
 */
#include "medical/grades.h"

#include "interaction.h"

namespace ogris::medical {

std::optional<int> gradeNumber(const QString &grade)
{
    const QString t = grade.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Decimals, letters inside the text and values too large for an int clear ok and give no
    // number: "78.5" yields nothing, " 078 " yields 78.
    const int n = t.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

Letter CHANOTBUL(Context &c, const QString &grade, int year)
{
    Letter l;
    const std::optional<int> n = gradeNumber(grade);
    if (!n)
        return l;
    // The last range read wins: ordered by the lowest bound, the highest one comes last.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT CHABASNOT FROM ogr.CHANOT1 WHERE AKTYIL = ? AND MINBASNOT <= ? "
                                                "AND MAXBASNOT >= ? ORDER BY MINBASNOT"),
                                 {year, *n, *n});
    // Letter starts as covered so that a non-number, which returned above, is not reported as
    // lacking a range.
    l.covered = false;
    db::Status st;
    while ((st = cur.next()).ok()) {
        l.letter = cur.value(0).toString().trimmed();
        l.covered = true;
    }
    if (st.code != db::NoMoreRows)
        l.status = st;
    return l;
}

Result SONUCBUL(Context &c, const QString &grade, int year) { return ResultRule(c, year).decide(grade); }

Result ResultRule::decide(const QString &grade)
{
    Result r;
    const QString t = grade.trimmed();
    if (const std::optional<int> n = gradeNumber(t)) {
        // The flag is set before the query, so a failed read is not tried again: later numbers get
        // the same m_status and message.
        if (!m_read) {
            m_read = true;
            // The pass mark alone, read by the parameter row's key.
            db::Record p(m_c.db->table(QStringLiteral("ogr.PARAMETRE1")));
            db::Cursor cur = m_c.db->query(QStringLiteral("SELECT OMINNOT FROM ogr.PARAMETRE1 WHERE BIRKODU = ? AND AKTYIL = ? AND DONEM = ?"),
                                           {1, m_year, 1});
            m_status = cur.next(p);
            if (m_status.code == db::NoMoreRows)
                m_status = db::Status::error(db::RecordNotFound);
            if (m_status.ok())
                m_pass = p.decimal(QStringLiteral("OMINNOT"));
        }
        if (!m_pass) {
            // No pass mark: no result is decided.
            r.status = m_status;
            r.message = failureText(parameterErrorText, m_status);
            return r;
        }
        // A grade equal to the pass mark passes: with a mark of 600, 599 gives "KALDI" and 600
        // gives "GEÇTİ".
        r.result = Decimal(*n) < *m_pass ? QStringLiteral("KALDI") : QStringLiteral("GEÇTİ");
        return r;
    }
    if (t == u"M")
        r.result = QStringLiteral("MUAF");
    else if (t == u"D" || t == u"U" || t == u"G")
        r.result = QStringLiteral("KALDI");
    return r;
}

QString checkGrade(const QString &typed)
{
    if (const std::optional<int> n = gradeNumber(typed))
        return *n < 0 || *n > 1000 ? gradeRangeText : QString();
    const QString t = typed.trimmed();
    // Blanks around a letter are refused, unlike those around a number: " 50" is accepted, " D" is
    // not, nor is a lower-case "d".
    if (typed != t || !(t == u"D" || t == u"M" || t == u"U" || t == u"G"))
        return gradeLetterText;
    return {};
}

} // namespace ogris::medical
