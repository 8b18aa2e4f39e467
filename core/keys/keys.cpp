/*
 * Turns student numbers, course codes and year-and-term pairs into fixed-width text and back, and
 * checks typed student numbers. Text is written through zeros() and read leniently through part(),
 * so the widths used by the two must agree. The check messages rest on studentNumberFault(), which
 * parse() also asks before it hands the text to the lenient reader.
 */
#include "keys/keys.h"

#include "db/text.h"
#include "lookups.h"

#include <algorithm>

namespace ogris {

namespace {

// The numbers in decimal, each padded with leading zeros to its width, as one text written
// digit by digit into one string: every course line of a long run prints a course code and
// a student number. A negative part is printed as QString::arg pads it.
struct Padded {
    long long v;
    int width;
};
QString zeros(std::initializer_list<Padded> parts)
{
    int size = 0;
    for (const Padded &p : parts) {
        // One negative part sends the whole list through arg(), because the digit loops below work
        // only for values of 0 and up.
        if (p.v < 0) {
            QString out;
            for (const Padded &q : parts)
                out += QStringLiteral("%1").arg(q.v, q.width, 10, QLatin1Char('0'));
            return out;
        }
        // Starts at 1 because 0 still takes one digit.
        int n = 1;
        for (long long v = p.v; v >= 10; v /= 10)
            ++n;
        // A value wider than its width keeps all its digits and the text grows: year 2011 with
        // term 12 gives "201112".
        size += std::max(n, p.width);
    }
    QString out(size, Qt::Uninitialized);
    QChar *end = out.data() + size;
    // Filled from the last part to the first, since % 10 yields the lowest digit first. For 2011,
    // 5, 2, 1 it writes "001", "02", "05", "2011", which reads "20110502001". The size counted
    // above must match exactly, as the string starts uninitialized.
    for (auto p = std::rbegin(parts); p != std::rend(parts); ++p) {
        QChar *const start = end;
        long long v = p->v;
        do {
            *--end = QChar(char16_t(u'0' + v % 10));
            v /= 10;
        } while (v != 0);
        while (start - end < p->width)
            *--end = QLatin1Char('0');
    }
    return out;
}
// `from` counts from 1, mid() from 0: part("20110502001", 5, 2) reads "05" and gives 5.
int part(QStringView text, int from, int n) { return int(codeNumber(text.mid(from - 1, n))); }

// The length message for a wrong length, `otherCharacter` for a number with a character
// that is not a digit, empty for a good number.
QString checked(QStringView clipped, const QString &otherCharacter)
{
    switch (studentNumberFault(clipped)) {
    case StudentNumberFault::None: return {};
    case StudentNumberFault::Length: return studentNumberMessage();
    case StudentNumberFault::NotDigits: break;
    }
    return otherCharacter;
}

} // namespace

StudentNumberFault studentNumberFault(QStringView clipped)
{
    // Length is tested first, so an empty text or a short one with letters is a Length fault.
    if (clipped.size() != 11)
        return StudentNumberFault::Length;
    // Only '0' to '9' pass; digits of other scripts, which QChar::isDigit() accepts, are
    // NotDigits.
    for (QChar ch : clipped)
        if (ch < u'0' || ch > u'9')
            return StudentNumberFault::NotDigits;
    return StudentNumberFault::None;
}

QString studentNumberMessage() { return QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."); }

QString studentNumberMessage(QStringView typed)
{
    // Leading blanks are forgiven here but not by parse(), so a caller must trim the text before
    // parsing it.
    return studentNumberFault(typed.trimmed()) == StudentNumberFault::None ? QString() : studentNumberMessage();
}

QString studentNumberDigitsMessage(QStringView clipped)
{
    return checked(clipped, QStringLiteral("Öğrenci Numarası Sadece Sayısal Bir Değer Olmalıdır..."));
}

QString studentNumberDigitsMessageShort(QStringView clipped)
{
    return checked(clipped, QStringLiteral("Öğrenci Numarası Sayısal Bir Değer Olmalıdır..."));
}

std::optional<StudentNumber> StudentNumber::parse(const QString &typed)
{
    const QString t = rtrim(typed);
    if (studentNumberFault(t) != StudentNumberFault::None)
        return std::nullopt;
    // Every slice is known to be digits by now, so the lenient reader cannot replace a bad part
    // with 0.
    return fromTextLenient(t);
}

StudentNumber StudentNumber::fromTextLenient(QStringView ogrno)
{
    return {part(ogrno, 1, 4), part(ogrno, 5, 2), part(ogrno, 7, 2), part(ogrno, 9, 3)};
}

StudentNumber StudentNumber::fromRecord(const db::Record &row)
{
    return {int(row.integer(QStringLiteral("KAYYIL"))), int(row.integer(QStringLiteral("BIRKOD"))),
            int(row.integer(QStringLiteral("BOLKOD"))), int(row.integer(QStringLiteral("SIRNUM")))};
}

CourseCode CourseCode::fromRecord(const db::Record &row)
{
    return {int(row.integer(QStringLiteral("DBIRKOD"))), int(row.integer(QStringLiteral("DBOLKOD"))), int(row.integer(QStringLiteral("DKOD")))};
}

QString StudentNumber::condition(QStringView alias)
{
    if (alias.isEmpty())
        return QStringLiteral("KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");
    const QString a = alias.toString() + QLatin1Char('.');
    return a + QStringLiteral("KAYYIL = ? AND ") + a + QStringLiteral("BIRKOD = ? AND ") + a + QStringLiteral("BOLKOD = ? AND ") + a
        + QStringLiteral("SIRNUM = ?");
}

// fromTextLenient() reads this text back to the same number as long as each part is not negative
// and fits its width.
QString StudentNumber::text() const { return zeros({{KAYYIL, 4}, {BIRKOD, 2}, {BOLKOD, 2}, {SIRNUM, 3}}); }

void StudentNumber::into(db::Record &row) const
{
    row.set(QStringLiteral("KAYYIL"), KAYYIL).set(QStringLiteral("BIRKOD"), BIRKOD).set(QStringLiteral("BOLKOD"), BOLKOD)
        .set(QStringLiteral("SIRNUM"), SIRNUM);
}

CourseCode CourseCode::fromTextLenient(QStringView derskod) { return {part(derskod, 1, 2), part(derskod, 3, 2), part(derskod, 5, 3)}; }

QString CourseCode::text() const { return zeros({{DBIRKOD, 2}, {DBOLKOD, 2}, {DKOD, 3}}); }

QString termText(int aktyil, int donem) { return zeros({{aktyil, 4}, {donem, 1}}); }

} // namespace ogris
