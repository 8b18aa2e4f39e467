#pragma once
// Exact fixed-point decimal for marks, 4-point values, averages and money.
// Never computed through double: a value is an integer count of 10^-scale units.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>

namespace ogris {

class Decimal {
public:
    static constexpr int MaxScale = 18;
    // Scale of a quotient before the caller rounds it to the places it needs.
    static constexpr int DivisionScale = 12;

    constexpr Decimal() = default;
    Decimal(int whole) : m_units(whole) {}              // NOLINT: a whole number is a decimal
    Decimal(long long whole) : m_units(whole) {}        // NOLINT
    static Decimal fromUnits(long long units, int scale);
    // "12", "-3.25", " 0,5 " (comma accepted as point); empty or blank text is 0 with ok=false.
    static Decimal fromString(QStringView text, bool *ok = nullptr);
    // For values the database handed back as floating numbers: rounded to `scale` places.
    static Decimal fromDouble(double value, int scale);

    long long units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // Rounds half away from zero to `places` digits after the point.
    Decimal rounded(int places) const;
    // Cuts digits beyond `places` (towards zero).
    Decimal truncated(int places) const;
    // The whole part, towards zero.
    long long toLongLong() const;
    double toDouble() const;
    // Shortest form without trailing zeros after the point: "3.5", "12", "-0.25".
    QString toString() const;
    // Rounded to `places` and written with exactly that many digits after the point.
    QString toString(int places, QChar point = QLatin1Char('.')) const;

    Decimal operator-() const;
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    // Quotient rounded half away from zero to max(DivisionScale, operands' scale) places.
    // Division by zero answers 0 and sets *ok to false when given.
    Decimal divided(const Decimal &o, bool *ok = nullptr) const;
    Decimal operator/(const Decimal &o) const { return divided(o); }
    // Square root rounded half up to DivisionScale places (fewer only for values too large
    // to keep that many). A negative value answers 0 and sets *ok to false when given.
    Decimal squareRoot(bool *ok = nullptr) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }

    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == std::strong_ordering::equal; }

private:
    Decimal(long long units, int scale) : m_units(units), m_scale(scale) {}
    static Decimal fromWide(__int128 units, int scale);
    long long m_units = 0;
    int m_scale = 0;
};

} // namespace ogris

Q_DECLARE_METATYPE(ogris::Decimal)
