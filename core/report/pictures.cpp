/*
 * Formats numbers, dates, times and texts by short picture strings. A number picture is looked up
 * in a small per-thread store or parsed, and fitNumber then rounds, pads and checks the width. A
 * picture that does not parse leaves the value in its plain form. Texts under a numeric picture
 * take the same path, while dates and times go to dateText and timeText.
 */
#include "pictures.h"

#include <algorithm>
#include <array>

namespace ogris::report {

namespace {

struct NumberPicture {
    bool valid = false;
    bool zeros = false;
    int width = 0;
    int places = 0;
    bool blankZero = false;
};

NumberPicture parseNumber(QStringView pic)
{
    NumberPicture p;
    qsizetype i = 0;
    if (i < pic.size() && pic[i] == u'@')
        ++i;
    if (i >= pic.size() || (pic[i] != u'n' && pic[i] != u'N'))
        return p;
    ++i;
    // The leading 0 is a flag and not part of the width: "n011" gives zeros and width 11, "n02"
    // zeros and width 2.
    if (i < pic.size() && pic[i] == u'0') {
        p.zeros = true;
        ++i;
    }
    qsizetype start = i;
    while (i < pic.size() && pic[i].isDigit())
        ++i;
    p.width = pic.mid(start, i - start).toInt();
    if (i < pic.size() && pic[i] == u'.') {
        ++i;
        start = i;
        while (i < pic.size() && pic[i].isDigit())
            ++i;
        p.places = pic.mid(start, i - start).toInt();
    }
    if (i < pic.size() && (pic[i] == u'b' || pic[i] == u'B')) {
        p.blankZero = true;
        ++i;
    }
    // Characters left unread make the picture invalid, and so does a missing width, because toInt
    // gives 0 for an empty text.
    p.valid = i == pic.size() && p.width > 0;
    return p;
}

QString fitNumber(const Decimal &value, const NumberPicture &p)
{
    // Rounding comes before the blank test, so 0.004 under "n6.2b" becomes 0.00 and prints as
    // blank.
    const Decimal r = value.rounded(p.places);
    if (p.blankZero && r.isZero())
        return QString();
    QString digits = r.toString(p.places);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // The sign is off at this point so that the zeros land between it and the digits: -7 under
    // "n03" has room for 2 digits and gives "-07".
    if (p.zeros) {
        const int room = p.width - (negative ? 1 : 0);
        if (digits.size() < room)
            digits.prepend(QString(room - digits.size(), u'0'));
    }
    if (negative)
        digits.prepend(u'-');
    if (digits.size() > p.width)
        return QString(p.width, u'#');
    return digits;
}

// A run prints a few pictures on every line: the last ones read are kept per thread and a
// picture is read again only when its text is not among them.
NumberPicture numberPicture(QStringView pic)
{
    struct Read {
        std::array<char16_t, 16> text{};
        // No picture has the length -1, so an unused slot cannot match, not even an empty picture.
        qsizetype size = -1;
        NumberPicture parsed;
    };
    thread_local std::array<Read, 4> last;
    thread_local size_t next = 0;
    for (const Read &r : last)
        if (pic.size() == r.size && std::equal(pic.begin(), pic.end(), r.text.begin(), [](QChar a, char16_t b) { return a.unicode() == b; }))
            return r.parsed;
    const NumberPicture p = parseNumber(pic);
    // A picture longer than a slot's 16 characters is parsed on each call; shorter ones, invalid
    // ones included, overwrite the four slots in turn.
    if (pic.size() <= qsizetype(Read().text.size())) {
        Read &r = last[next++ % last.size()];
        std::transform(pic.begin(), pic.end(), r.text.begin(), [](QChar c) { return c.unicode(); });
        r.size = pic.size();
        r.parsed = p;
    }
    return p;
}

} // namespace

QString picture(const Decimal &value, QStringView pic)
{
    const NumberPicture p = numberPicture(pic);
    if (!p.valid)
        return value.toString();
    return fitNumber(value, p);
}

QString picture(long long value, QStringView pic) { return picture(Decimal(value), pic); }

QString picture(const QDate &date, QStringView pic)
{
    Q_UNUSED(pic); // d6 is the one date picture of the layouts
    return dateText(date);
}

QString picture(const QTime &time, QStringView pic)
{
    if (!time.isValid())
        return QString();
    // Pictures other than t4 give hh:mm.
    return timeText(time, pic.compare(u"t4", Qt::CaseInsensitive) == 0);
}

QString picture(const QString &text, QStringView pic)
{
    qsizetype i = 0;
    if (i < pic.size() && pic[i] == u'@')
        ++i;
    if (i < pic.size() && (pic[i] == u's' || pic[i] == u'S')) {
        bool ok = false;
        const int n = pic.mid(i + 1).toInt(&ok);
        if (ok)
            return text.left(n);
    }
    if (i < pic.size() && (pic[i] == u'n' || pic[i] == u'N')) {
        bool ok = false;
        const Decimal d = Decimal::fromString(text, &ok);
        const NumberPicture p = numberPicture(pic);
        // Blank text is formatted even when the conversion fails; other text that is no number
        // comes back unchanged.
        if (p.valid && (ok || text.trimmed().isEmpty()))
            return fitNumber(d, p);
    }
    return text;
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString timeText(const QTime &t, bool seconds)
{
    if (!t.isValid())
        return QString();
    return t.toString(seconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

QString zeroPadded(long long value, int width)
{
    // The sign does not count towards the width: -7 with width 4 gives "-0007".
    const QString s = QString::number(value < 0 ? -value : value);
    const QString padded = s.size() < width ? QString(width - s.size(), u'0') + s : s;
    return value < 0 ? QStringLiteral("-") + padded : padded;
}

} // namespace ogris::report
