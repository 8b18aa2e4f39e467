/*
 * Decides whether a typed code can be printed, and supplies the staff texts and page top used on
 * course forms. codeMessage picks its rule through isDepartmentRun, and its empty result is the
 * go-ahead. StaffTexts works in two phases: want gathers registry numbers, read fetches the ones
 * still without a text, and text then answers from memory.
 */
#include "enrolment/courseforms.h"

#include "db/text.h"
#include "lookups.h"
#include "report/images.h"
#include "students/kayitislem.h"

namespace ogris::enrolment::courseforms {

namespace {
// Compares with 0 to 9 rather than using QChar::isDigit, which would also pass digits of other
// scripts. An empty string fails.
bool allDigits(const QString &s)
{
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return !s.isEmpty();
}
} // namespace

bool isDepartmentRun(const report::Values &v) { return v.value(QStringLiteral("SEC:SECIM")).toString() == byDepartment; }

QString codeMessage(Context &c, const report::Values &v, bool departmentRow)
{
    const QString code = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    if (code.isEmpty())
        return emptyFieldsText();
    if (isDepartmentRun(v)) {
        if (code.size() != 4 || !allDigits(code))
            return departmentDigitsText();
        // The table is asked last, once the code is known to be four digits.
        if (departmentRow && esdblkdbul(c, code).trimmed().isEmpty())
            return noDepartmentText();
        return {};
    }
    if (studentNumberFault(code) != StudentNumberFault::None)
        return studentNumberMessage();
    return {};
}

QString staffText(const QString &unvan, double gorUnv, const QString &ad, const QString &soyad)
{
    QString title = rtrim(unvan);
    // The suffix goes on before the cut to 20, so an 18-character title ends in ".D".
    if (gorUnv < 104)
        title += QStringLiteral(".Dr.");
    return title.left(20) + QLatin1Char(' ') + rtrim(ad.left(15)) + QLatin1Char(' ') + rtrim(soyad.left(17));
}

qint64 StaffTexts::number(const QString &sicilno)
{
    const QString t = sicilno.trimmed();
    // The limit of 12 digits keeps toLongLong from overflowing; refused text becomes 0, which want
    // ignores.
    return t.size() <= 12 && allDigits(t) ? t.toLongLong() : 0;
}

db::Status StaffTexts::read(Context &c)
{
    QList<qint64> wanted;
    // Skipping numbers that already have a text lets read be called again after further wants.
    for (const qint64 n : std::as_const(m_wanted))
        if (!m_texts.contains(n))
            wanted << n;
    constexpr int chunk = 100;
    // 250 numbers make three queries, of 100, 100 and 50.
    for (int at = 0; at < wanted.size(); at += chunk) {
        const QList<qint64> part = wanted.mid(at, chunk);
        QString marks;
        QVariantList binds;
        for (const qint64 n : part) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            binds << n;
        }
        db::Cursor cur = c.db->query(QStringLiteral("SELECT SIC_NUM, UNV_ADI, GOR_UNV, PER_ADI, SOY_ADI FROM personel.pkimlik WHERE SIC_NUM IN (")
                                         + marks + QLatin1Char(')'),
                                     binds);
        db::Status st;
        while ((st = cur.next()).ok())
            m_texts.insert(qint64(cur.value(0).toDouble()),
                           staffText(cur.value(1).toString(), cur.value(2).toDouble(), cur.value(3).toString(), cur.value(4).toString()));
        if (st.code != db::NoMoreRows)
            return st;
    }
    return {};
}

void universityTop(report::Band &b, const Settings &s, double width)
{
    using report::Font;
    b.image(0, 0, 700, 700, report::emblem(s));
    b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(width).center();
    b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(width).center();
}

} // namespace ogris::enrolment::courseforms
