/*
 * Implements decimal numbers as an integer magnitude below 2^96, a scale of 0 to 28 places and a
 * sign. Text is scanned into digits and a fraction count, then fitted at the largest scale whose
 * magnitude still fits; Parse and TryParse share that path and differ in how they report failure.
 * Parsed and rounded values pass through FromParts, which enforces the limits and strips the sign
 * from zero, a rule the ordering relies on.
 */
#include "utility/extension/Decimal.h"

#include "engine/core/Error.h"

#include <algorithm>

namespace Orlo::Extension {

namespace {
using U128 = unsigned __int128;

constexpr U128 kLimit = U128{1} << 96;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Callers here pass 0 to 28; 128 bits would hold powers up to 10^38.
U128 Power10(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

enum class Status { Ok, Bad, OutOfRange };

// Digits of the text without leading zeros and the count of digits after the point.
Status Scan(std::string_view s, bool& negative, std::string& digits, std::size_t& fraction) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    bool point = false, anyDigit = false;
    fraction = 0;
    for (char c : s) {
        // A second point falls through to the last branch and makes the text bad. Both "5." and
        // ".5" pass, but a lone point has no digit and fails.
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c)) {
            anyDigit = true;
            if (point) ++fraction;
            // Leading zeros are skipped here but still count as places: "0.05" gives the digits
            // "5" and a fraction of 2.
            if (!digits.empty() || c != '0') digits += c;
        } else {
            return Status::Bad;
        }
    }
    return anyDigit ? Status::Ok : Status::Bad;
}

// The magnitude at `scale` places, rounded half to even from the digits dropped; false when
// it does not fit in 96 bits.
bool MagnitudeAt(const std::string& digits, std::size_t fraction, std::size_t scale, U128& out) {
    // Needs a scale no larger than the fraction, or this unsigned subtraction would wrap.
    const std::size_t dropped = fraction - scale;
    const std::size_t kept = digits.size() > dropped ? digits.size() - dropped : 0;
    if (kept > 29) return false;  // 10^29 is past 2^96
    U128 m = 0;
    for (std::size_t i = 0; i < kept; ++i) m = m * 10 + static_cast<unsigned>(digits[i] - '0');
    // With fewer digits than places to drop, the first dropped place is a skipped zero, so the
    // value is below half and rounds to 0.
    if (dropped > 0 && kept < digits.size() && digits.size() - kept == dropped) {
        const char first = digits[kept];
        const bool tail = std::any_of(digits.begin() + static_cast<std::ptrdiff_t>(kept) + 1, digits.end(),
                                      [](char c) { return c != '0'; });
        // At 0 places "2.5" stays 2 because 2 is even, "3.5" becomes 4, and "2.51" becomes 3
        // because of its tail.
        if (first > '5' || (first == '5' && (tail || (m & 1) != 0))) ++m;
    }
    // Tested after rounding, since the carry can push the magnitude up to the limit.
    if (m >= kLimit) return false;
    out = m;
    return true;
}

Status ParseText(std::string_view text, Decimal& out) {
    bool negative = false;
    std::string digits;
    std::size_t fraction = 0;
    if (Scan(text, negative, digits, fraction) != Status::Ok) return Status::Bad;
    // Gives up one place at a time until the magnitude fits. Each try rounds from the original
    // digits, so rounding errors do not build up; if even the whole part does not fit, the text is
    // out of range.
    for (std::size_t scale = std::min<std::size_t>(fraction, Decimal::MaxScale);; --scale) {
        U128 m = 0;
        if (MagnitudeAt(digits, fraction, scale, m)) {
            out = Decimal::FromParts(m, static_cast<int>(scale), negative);
            return Status::Ok;
        }
        if (scale == 0) return Status::OutOfRange;
    }
}

std::string Quoted(std::string_view text) {
    // Limits how much of the input an error message repeats.
    constexpr std::size_t kShown = 200;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}
}  // namespace

// Negates in unsigned arithmetic, because the smallest int64_t has no positive counterpart in its
// own type.
Decimal::Decimal(int64_t value)
    : m_Magnitude(value < 0 ? U128{0 - static_cast<uint64_t>(value)} : U128{static_cast<uint64_t>(value)}),
      m_Negative(value < 0) {}

Decimal Decimal::FromParts(U128 magnitude, int scale, bool negative) {
    if (magnitude >= kLimit || scale < 0 || scale > MaxScale) {
        throw Engine::ArgumentOutOfRangeError("magnitude and scale: a decimal holds 96 bits and 0 to 28 places");
    }
    Decimal d;
    d.m_Magnitude = magnitude;
    d.m_Scale = static_cast<uint8_t>(scale);
    d.m_Negative = negative && magnitude != 0;
    return d;
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal d;
    switch (ParseText(text, d)) {
    case Status::Ok: return d;
    case Status::Bad: throw Engine::FormatError(Quoted(text) + " is not a valid decimal");
    case Status::OutOfRange: throw Engine::OverflowError(Quoted(text) + " is out of range for decimal");
    }
    return d;
}

// On failure `out` keeps its old value, as it is assigned only once a magnitude fits.
bool Decimal::TryParse(std::string_view text, Decimal& out) { return ParseText(text, out) == Status::Ok; }

std::string Decimal::ToString() const {
    std::string digits;
    for (U128 m = m_Magnitude; m != 0; m /= 10) digits += static_cast<char>('0' + static_cast<int>(m % 10));
    while (digits.size() < static_cast<std::size_t>(m_Scale) + 1) digits += '0';
    // The digits were collected last first, and the padding guarantees one before the point:
    // magnitude 5 at scale 2 becomes "005", then "0.05".
    std::reverse(digits.begin(), digits.end());
    if (m_Scale > 0) digits.insert(digits.end() - m_Scale, '.');
    return m_Negative ? "-" + digits : digits;
}

Decimal Decimal::Round(int decimals) const {
    if (decimals < 0 || decimals > MaxScale) {
        throw Engine::ArgumentOutOfRangeError("decimals: rounding digits must be between 0 and 28, inclusive");
    }
    // Places are not added, so 1.5 rounded to 3 places stays 1.5.
    if (m_Scale <= decimals) return *this;
    const U128 divisor = Power10(m_Scale - decimals);
    U128 q = m_Magnitude / divisor;
    const U128 r = m_Magnitude % divisor;
    const U128 half = divisor / 2;
    // Rounds half to even: 2.45 to one place has q = 24 and r = 5, exactly half, and stays 2.4,
    // while 2.35 goes up to 2.4.
    if (r > half || (r == half && (q & 1) != 0)) ++q;
    return FromParts(q, decimals, m_Negative);
}

std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.m_Negative != b.m_Negative) return a.m_Negative ? std::weak_ordering::less : std::weak_ordering::greater;
    // Whole parts first, then the fractions brought to 28 places (below 10^28, so no overflow).
    const U128 pa = Power10(a.m_Scale), pb = Power10(b.m_Scale);
    std::weak_ordering order = std::weak_ordering::equivalent;
    if (a.m_Magnitude / pa != b.m_Magnitude / pb) {
        order = a.m_Magnitude / pa < b.m_Magnitude / pb ? std::weak_ordering::less : std::weak_ordering::greater;
    } else {
        // Makes fractions of different scales comparable: 1.5 and 1.50 both give 5 * 10^27, so
        // they are equivalent although they print differently.
        const U128 fa = (a.m_Magnitude % pa) * Power10(Decimal::MaxScale - a.m_Scale);
        const U128 fb = (b.m_Magnitude % pb) * Power10(Decimal::MaxScale - b.m_Scale);
        if (fa != fb) order = fa < fb ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    // The order so far is that of the magnitudes, which is reversed for two negative numbers.
    if (a.m_Negative && order != 0) return order < 0 ? std::weak_ordering::greater : std::weak_ordering::less;
    return order;
}

}  // namespace Orlo::Extension
