#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orlo::Extension {

/// A 128-bit decimal: a 96-bit magnitude, a sign and a scale of 0..28 decimal places.
/// The scale is kept, so "1.50" prints back as "1.50"; comparison is by value.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    Decimal(int64_t value);  // NOLINT: a whole number converts as the platform's does
    /// `magnitude` below 2^96, `scale` 0..28; ArgumentOutOfRangeError otherwise.
    static Decimal FromParts(unsigned __int128 magnitude, int scale, bool negative);

    /// Blanks around, at most one leading sign, digits with at most one '.', at least one
    /// digit; no exponent, no thousands separators. Digits past 28 places are rounded half
    /// to even. FormatError for other text, OverflowError at 2^96 and beyond.
    static Decimal Parse(std::string_view text);
    static bool TryParse(std::string_view text, Decimal& out);

    /// Invariant text: "-" for a negative value, the scale's digits after a '.'.
    std::string ToString() const;
    /// Rounded to `decimals` places (0..28), half to even; a smaller scale is kept.
    Decimal Round(int decimals) const;
    Decimal Abs() const { return FromParts(m_Magnitude, m_Scale, false); }

    unsigned __int128 Magnitude() const { return m_Magnitude; }
    int Scale() const { return m_Scale; }
    bool IsNegative() const { return m_Negative; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    unsigned __int128 m_Magnitude = 0;
    uint8_t m_Scale = 0;
    bool m_Negative = false;  ///< never set for zero
};

}  // namespace Orlo::Extension
