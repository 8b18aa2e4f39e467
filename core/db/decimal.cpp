/*
 * Does exact decimal arithmetic by holding a value as a 64-bit count of 10^-scale units. Results
 * that may outgrow 64 bits are worked out in __int128 and handed to fromWide, which brings them
 * back to at most MaxScale places. Binary operations first bring both operands to a common scale
 * or adjust the scale of the result, and rounding to fewer digits goes through divRound. Parsing,
 * printing and comparison rest on the same units and scale pair.
 */
#include "decimal.h"

#include <cmath>
#include <limits>

namespace ogris {
namespace {

// A zero or negative n gives 1. 10^38 is the largest power an __int128 holds, so callers keep n
// below 39.
__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides rounding half away from zero.
__int128 divRound(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    // Doubling the remainder tests for a half without fractions: -2345 / 10 leaves q = -234 and r
    // = 5, and 10 >= 10 moves q to -235. The step takes its sign from num because q may be 0, as
    // in -7 / 10, which becomes -1.
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return q;
}

} // namespace

Decimal Decimal::fromWide(__int128 units, int scale)
{
    // Give up digits after the point until the value fits the 64-bit count.
    const __int128 lim = std::numeric_limits<long long>::max();
    // A product of two values at scale 12 arrives at scale 24 and loses six digits here. Digits
    // before the point are never dropped, since the loop stops at scale 0.
    while (scale > MaxScale || ((units > lim || units < -lim) && scale > 0)) {
        units = divRound(units, 10);
        --scale;
    }
    // Reached with too large a value only at scale 0, where the result saturates instead of
    // wrapping. The bounds are symmetric, so the result can be negated without overflow.
    if (units > lim)
        units = lim;
    if (units < -lim)
        units = -lim;
    return Decimal(static_cast<long long>(units), scale);
}

Decimal Decimal::fromUnits(long long units, int scale)
{
    // A negative scale means trailing zeros: 5 units at scale -2 become 500 at scale 0.
    if (scale < 0)
        return fromWide(static_cast<__int128>(units) * pow10(-scale), 0);
    return fromWide(units, scale);
}

Decimal Decimal::fromString(QStringView text, bool *ok)
{
    QStringView t = text.trimmed();
    bool neg = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        neg = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    __int128 units = 0;
    int scale = 0;
    bool seenPoint = false, digits = false, good = true;
    for (QChar c : t) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            if (seenPoint) {
                // Digits past the 18th place are dropped without rounding, though they must still
                // be digits for the text to be accepted.
                if (scale >= MaxScale)
                    continue; // further digits cannot be held
                ++scale;
            }
            units = units * 10 + (c.unicode() - '0');
            // Stops a long run of digits well before the next multiplication by 10 could overflow
            // 128 bits.
            if (units > (static_cast<__int128>(1) << 100)) {
                good = false;
                break;
            }
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !seenPoint) {
            seenPoint = true;
        } else {
            good = false;
            break;
        }
    }
    // A lone sign or point holds no digit and is refused, while "5." and ".5" pass.
    good = good && digits;
    if (ok)
        *ok = good;
    if (!good)
        return Decimal();
    return fromWide(neg ? -units : units, scale);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        return Decimal();
    scale = std::clamp(scale, 0, MaxScale);
    const long double scaled = static_cast<long double>(value) * static_cast<long double>(std::pow(10.0L, scale));
    return fromWide(static_cast<__int128>(std::llround(scaled)), scale);
}

Decimal Decimal::rounded(int places) const
{
    if (places < 0)
        places = 0;
    // A value with fewer places comes back as it is, not padded: 3.5 rounded to 2 places keeps
    // scale 1.
    if (places >= m_scale)
        return *this;
    return fromWide(divRound(m_units, pow10(m_scale - places)), places);
}

Decimal Decimal::truncated(int places) const
{
    if (places < 0)
        places = 0;
    if (places >= m_scale)
        return *this;
    return fromWide(static_cast<__int128>(m_units) / pow10(m_scale - places), places);
}

long long Decimal::toLongLong() const
{
    return static_cast<long long>(static_cast<__int128>(m_units) / pow10(m_scale));
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_units) / static_cast<double>(pow10(m_scale));
}

QString Decimal::toString() const
{
    long long u = m_units;
    int s = m_scale;
    // Stopping at scale 0 protects the zeros of the whole part: 3500 at scale 3 becomes 35 at
    // scale 1, but 1200 at scale 0 stays 1200.
    while (s > 0 && u % 10 == 0) {
        u /= 10;
        --s;
    }
    return fromUnits(u, s).toString(s);
}

QString Decimal::toString(int places, QChar point) const
{
    const Decimal r = rounded(places);
    places = std::max(places, 0);
    __int128 u = static_cast<__int128>(r.m_units) * pow10(places - r.m_scale);
    // The sign is read after rounding, so -0.004 at 2 places prints as "0.00" with no minus.
    const bool neg = u < 0;
    if (neg)
        u = -u;
    // The digits from the last, then one string of the final size: a long run prints a
    // number on every line.
    char16_t digits[40];
    int n = 0;
    if (u <= static_cast<__int128>(std::numeric_limits<unsigned long long>::max())) {
        auto v = static_cast<unsigned long long>(u);
        do {
            digits[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v > 0);
    } else {
        do {
            digits[n++] = char16_t(u'0' + static_cast<int>(u % 10));
            u /= 10;
        } while (u > 0);
    }
    const int whole = std::max(n, places + 1); // at least one digit before the point
    QString out(whole + (places > 0 ? 1 : 0) + (neg ? 1 : 0), Qt::Uninitialized);
    QChar *at = out.data();
    if (neg)
        *at++ = QLatin1Char('-');
    // Positions beyond the n digits held are filled with zeros. For -0.05 at 2 places, n is 1 and
    // whole is 3, which writes "-", "0", the point, "0" and "5".
    for (int i = whole - 1; i >= 0; --i) {
        if (i == places - 1)
            *at++ = point;
        *at++ = QChar(i < n ? digits[i] : u'0');
    }
    return out;
}

Decimal Decimal::operator-() const { return Decimal(-m_units, m_scale); }

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return fromWide(static_cast<__int128>(m_units) * pow10(s - m_scale)
                        + static_cast<__int128>(o.m_units) * pow10(s - o.m_scale),
                    s);
}

Decimal Decimal::operator-(const Decimal &o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal &o) const
{
    // Two 64-bit factors always fit in 128 bits, so rounding happens only in fromWide.
    return fromWide(static_cast<__int128>(m_units) * o.m_units, m_scale + o.m_scale);
}

Decimal Decimal::divided(const Decimal &o, bool *ok) const
{
    if (o.m_units == 0) {
        if (ok)
            *ok = false;
        return Decimal();
    }
    if (ok)
        *ok = true;
    int s = std::max({DivisionScale, m_scale, o.m_scale});
    // (a / 10^sa) / (b / 10^sb) * 10^s = a * 10^(s - sa + sb) / b
    int shift = s - m_scale + o.m_scale;
    // Keep the widened dividend inside 128 bits: give up quotient digits first.
    const __int128 limit = pow10(37);
    __int128 a = m_units < 0 ? -static_cast<__int128>(m_units) : m_units;
    // shift and s fall together, so the quotient keeps its value and loses only places. For 1 / 3
    // both stay 12, and 10^12 / 3 gives 0.333333333333.
    while (shift > 0 && s > 0 && a > limit / pow10(shift)) {
        --shift;
        --s;
    }
    __int128 num = static_cast<__int128>(m_units) * pow10(std::max(shift, 0));
    __int128 den = o.m_units;
    if (shift < 0)
        den *= pow10(-shift);
    return fromWide(divRound(num, den), s);
}

Decimal Decimal::squareRoot(bool *ok) const
{
    if (ok)
        *ok = m_units >= 0;
    if (m_units <= 0)
        return Decimal();
    // sqrt(u / 10^s) * 10^t = sqrt(u * 10^(2t - s)); the widened radicand stays below 10^37.
    int t = std::max(DivisionScale, (m_scale + 1) / 2);
    const __int128 limit = pow10(37);
    // A count near 9.2 * 10^18 at scale 0 brings t down from 12 to 9. The bound also leaves room
    // for the 4 * n below.
    while (t > 0 && (2 * t - m_scale < 0 || static_cast<__int128>(m_units) > limit / pow10(2 * t - m_scale)))
        --t;
    const int shift = 2 * t - m_scale;
    const __int128 n = shift >= 0 ? static_cast<__int128>(m_units) * pow10(shift) : static_cast<__int128>(m_units) / pow10(-shift);
    // Integer square root by Newton's method from a first guess above the root.
    __int128 r = static_cast<__int128>(std::sqrt(static_cast<long double>(n))) + 1;
    // Floating point gives only an approximate start, so this loop brings r down until its square
    // fits and the next raises it to the exact floor of the root.
    while (r * r > n)
        r = (r + n / r) / 2;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    // Half up: the root is at least r + 0.5 when 4n >= (2r + 1)^2.
    if (4 * n >= (2 * r + 1) * (2 * r + 1))
        ++r;
    return fromWide(r, t);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    // Bringing both to the larger scale makes 3.5 and 3.50 equal, although their units differ.
    // 64-bit units times at most 10^18 cannot overflow here.
    const __int128 a = static_cast<__int128>(m_units) * pow10(s - m_scale);
    const __int128 b = static_cast<__int128>(o.m_units) * pow10(s - o.m_scale);
    return a < b ? std::strong_ordering::less : a > b ? std::strong_ordering::greater : std::strong_ordering::equal;
}

} // namespace ogris
