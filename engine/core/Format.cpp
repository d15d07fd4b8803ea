/*
 * Builds text from a format string whose items have the form {index,alignment:spec}. Format walks
 * the string, checks each item and passes its argument to FormatValue, which picks the route by
 * the argument's kind. Numbers become a Decimal, which a letter-and-digits spec sends through
 * StandardNumber and any other non-empty spec through CustomFormat; both round it with RoundNumber
 * before laying it out, though plain and hexadecimal integers skip the Decimal. Errors are thrown
 * as FormatError, and Format adds the position in the string to those raised by a spec.
 */
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

// Numbers are turned into decimal digits first, then laid out by the format specifier:
// - double keeps 15 significant digits (17 for "E15" and up and "G16" and up), float 7 (9 for
//   "E7"/"G8" and up). Those digits are correctly rounded from the binary value; the specifier then
//   rounds them half away from zero. So 2.5 "F0" is "3", 0.125 "F2" is "0.13", and 2.675 "F2"
//   is "2.68" (its 15 digits are 2.67500000000000).
// - No spec, "G" and "R" use the shortest digits that read back to the same value; the text
//   switches to an exponent when the point lies beyond max(digits, 15) (float: 7) places, or
//   more than 3 zeros follow it.
// - Zero never has a sign: -0.0 prints "0", and -0.001 "F2" prints "0.00".

namespace Engine {
namespace {

// Exclusive, like the alignment limit: 1000000 itself is refused. Testing after each digit also
// keeps the running value far inside an int, as it never exceeds 9999999.
constexpr int kIndexLimit = 1000000;
constexpr int kAlignmentLimit = 1000000;
constexpr int kMaxPrecision = 99;
// Several bytes long, so it cannot be a case label; CustomFormat compares it as a prefix and then
// skips the remaining bytes.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";
constexpr std::string_view kCurrency = "\xC2\xA4";

/// value = 0.d1d2d3... x 10^scale; no leading or trailing zeros; empty digits for zero.
struct Decimal {
    std::string digits;
    // Where the decimal point sits relative to the first digit. 123.45 is "12345" with scale 3,
    // 1200 is "12" with scale 4, and 0.00012 is "12" with scale -3.
    int scale = 0;
    bool negative = false;
};

// Strips trailing zeros without touching the scale, since that counts from the front. Leading
// zeros are not handled, so whoever fills the digits must not produce them.
void Normalise(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // Nothing left means zero, which has one form here: no digits, scale 0, no sign. Later code
    // tests for zero by digits.empty() alone.
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    // The scale is the full digit count, taken before Normalise drops zeros: 1200 starts as "1200"
    // with scale 4 and ends as "12" with scale 4.
    Decimal n{std::string(buf, end), static_cast<int>(end - buf), negative};
    Normalise(n);
    return n;
}

/// `precision` significant digits, or the shortest round-trip digits when it is 0.
template <typename F>
Decimal FromFloat(F value, int precision) {
    Decimal n;
    n.negative = std::signbit(value);
    // NaN and infinity must be dealt with by the caller, because their letters would be collected
    // as digits below.
    const F magnitude = std::fabs(value);
    if (magnitude == 0) return {};
    char buf[64];
    // In scientific form the precision counts the digits after the point, hence one less than the
    // significant digits wanted.
    const auto res = precision > 0
                         ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1)
                         : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') n.digits.push_back(*p);
    int exponent = 0;
    if (p < res.ptr) {
        const char* e = p + 1;
        // from_chars does not accept a leading '+', which to_chars writes for exponents that are
        // not negative.
        if (e < res.ptr && *e == '+') ++e;
        std::from_chars(e, res.ptr, exponent);
    }
    // The text has one digit before the point and Decimal has none, so the exponent goes up by
    // one: 2.5 arrives as "2.5e+00" and becomes "25" with scale 1.
    n.scale = exponent + 1;
    Normalise(n);
    return n;
}

/// Keeps `pos` digits, rounding half away from zero on the decimal digits.
void RoundNumber(Decimal& n, int pos) {
    std::string& d = n.digits;
    const int len = static_cast<int>(d.size());
    int i = std::clamp(pos, 0, len);
    // i equals pos only when the clamp changed nothing. A negative pos means the cut lies before a
    // zero in front of the first digit, so nothing rounds up: 0.06 with no decimals has pos -1 and
    // becomes zero, while 0.5 has pos 0 and becomes 1.
    if (i == pos && i < len && d[i] >= '5') {
        while (i > 0 && d[i - 1] == '9') --i;
        if (i > 0) {
            // The nines before the cut have been passed over and will be cut off, so the carry
            // lands on the digit before them: "1996" kept to 3 digits becomes "2", scale
            // unchanged.
            ++d[i - 1];
        } else {
            // Every kept digit was a nine, or none was kept, so the carry adds a place: 9.99 kept
            // to 2 digits becomes "1" with scale 2, which is 10.
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[i - 1] == '0') --i;
    }
    d.resize(i);
    // A value rounded away to nothing loses its sign as well, which keeps the single form of zero.
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

char DigitAt(const Decimal& n, std::size_t& cursor) {
    // Reading past the end yields zeros because trailing ones are not stored: "12" with scale 4 is
    // written as 1, 2, 0, 0.
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
    } else if (positiveSign) {
        out.push_back('+');
    }
    // Widened before negating, so that the lowest int has a positive counterpart.
    const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Does no rounding: digits beyond the requested decimals are simply not written, so the caller
// must have rounded to n.scale + decimals first.
void AppendFixed(std::string& out, const Decimal& n, int decimals, bool group) {
    std::size_t cursor = 0;
    int digPos = n.scale;
    if (digPos > 0) {
        for (int left = digPos; left > 0; --left) {
            out.push_back(DigitAt(n, cursor));
            // left still counts the digit just written, so a comma follows when the digits
            // remaining are a multiple of three. With scale 7 that is at left 7 and 4, giving
            // 1,234,567.
            if (group && left > 1 && (left - 1) % 3 == 0) out.push_back(',');
        }
    } else {
        out.push_back('0');
    }
    if (decimals <= 0) return;
    out.push_back('.');
    // A negative scale means zeros between the point and the first digit. 0.0012 has scale -2, so
    // two zeros go out before "12", and they use up two of the decimals.
    if (digPos < 0) {
        const int zeros = std::min(-digPos, decimals);
        out.append(zeros, '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out.push_back(DigitAt(n, cursor));
}

void AppendScientific(std::string& out, const Decimal& n, int decimals, char expChar) {
    std::size_t cursor = 0;
    out.push_back(DigitAt(n, cursor));
    if (decimals > 0) {
        out.push_back('.');
        for (; decimals > 0; --decimals) out.push_back(DigitAt(n, cursor));
    }
    // One digit stands before the point, so the exponent is the scale less one: 12345.678 with 2
    // decimals has scale 5 and gives 1.23E+004. Zero gets exponent 0 rather than -1.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Decimal& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    // A scale of -3 is the smallest written out in full: 0.0001 stays as it is, while 0.00001 has
    // scale -4 and becomes 1E-05.
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    std::size_t cursor = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out.push_back(DigitAt(n, cursor));
    } else {
        out.push_back('0');
    }
    // The point appears only if something follows it. No trailing zeros can show up here, since
    // the digits carry none.
    if (cursor < n.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        out.append(n.digits, cursor);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

/// Where section 0, 1 or 2 of a custom format starts; 0 when it is missing or empty.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        // Quoted text and escaped characters are stepped over, so a ';' inside them does not end a
        // section.
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {}
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';' && --section == 0) {
            // An empty section falls back to the first one. In "0.0;;zero", section 1 gives 0 and
            // section 2 gives 5, where "zero" starts.
            return src < f.size() && f[src] != ';' ? src : 0;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view f, std::size_t at) { return f.substr(at, kPerMille.size()) == kPerMille; }

// Works in two walks over the chosen section: the first counts placeholders and finds the scaling,
// then the number is rounded, and the second writes the text. Both must step over quotes, escapes
// and exponents alike, or the counts no longer fit the placeholders met while writing.
std::string CustomFormat(Decimal n, std::string_view f) {
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    std::size_t section = FindSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    // Runs at most twice: a second scan happens after the number has rounded to zero, and a zero
    // leaves the loop right after the scan.
    while (true) {
        // Positions are counted in placeholders from the left of the section, with INT_MAX meaning
        // no '0' was seen. For "#,##0.00" the scan ends with digitCount 6, decimalPos 4,
        // firstDigit 3 and lastDigit 6.
        digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0;
        thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        scientific = false, thousandSeps = false;
        for (std::size_t src = section; src < f.size() && f[src] != ';';) {
            const char ch = f[src++];
            switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                lastDigit = ++digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma's meaning depends on what follows it, so its place is remembered and
                // judged later. Several at one place are counted together; once another turns up
                // further on, the earlier one was between digits and asks for grouping.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': scaleAdjust += 2; break;
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch) {}
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case 'E':
            case 'e':
                // An 'E' is an exponent only with a '0' after it, directly or behind a sign;
                // otherwise it is plain text.
                if ((src < f.size() && f[src] == '0') ||
                    (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                    while (++src < f.size() && f[src] == '0') {}
                    scientific = true;
                }
                break;
            default:
                if (IsPerMille(f, src - 1)) {
                    scaleAdjust += 3;
                    src += kPerMille.size() - 1;
                }
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point, or after the last integer placeholder, each divide
            // by a thousand. "0,," has two at place 1, so the scale drops by 6 and 1234567 prints
            // as 1.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (n.digits.empty()) break;
        n.scale += scaleAdjust;
        // A scientific layout keeps as many significant digits as there are placeholders;
        // otherwise the digits kept are the integer ones plus one per placeholder after the point.
        RoundNumber(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
        if (n.digits.empty()) {
            // The section was picked before rounding. With "0.0;(0.0)", -0.001 starts in the
            // second section, rounds to zero and is laid out by the first, giving 0.0 without
            // parentheses.
            const std::size_t zeroSection = FindSection(f, 2);
            if (zeroSection != section) {
                section = zeroSection;
                continue;
            }
        }
        break;
    }

    // From here both limits count from the point, positive to its left. For "#,##0.00" they become
    // 1 and -2: zeros are forced from the units place down to the second decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = scientific ? decimalPos : std::max(n.scale, decimalPos);
    // Positive when the number has more integer digits than the section has placeholders for,
    // negative when the leading placeholders have no digit to show. 1234 in "0" gives 3, and 5 in
    // "000" gives -2.
    int adjust = scientific ? 0 : n.scale - decimalPos;

    // Positions (counted from the point leftwards) after which a group separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        // Counts the real integer digits, leaving out placeholders that stay blank, so 5 in
        // "#,##0" gets no comma while forced zeros still count through firstDigit.
        const int totalDigits = digPos + std::min(adjust, 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int g = 3; numDigits > g; g += 3) separators.push_back(g);
    }
    int sepIndex = static_cast<int>(separators.size()) - 1;

    std::string out;
    if (n.negative && section == 0) out.push_back('-');
    std::size_t cursor = 0;
    auto separate = [&] {
        if (sepIndex >= 0 && digPos > 1 && digPos == separators[sepIndex] + 1) {
            out.push_back(',');
            --sepIndex;
        }
    };
    bool decimalWritten = false;
    for (std::size_t src = section; src < f.size() && f[src] != ';';) {
        const char ch = f[src++];
        // Surplus integer digits all go out before the first placeholder, so none are lost. The
        // point counts as well, for sections with no integer placeholder: 12.5 in ".00" gives
        // 12.50.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos) {
                out.push_back(DigitAt(n, cursor));
                separate();
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            // Stays 0 when the place is to be left blank, as for an unused '#'. digPos moves on
            // regardless, so later places keep their meaning.
            char d = 0;
            if (adjust < 0) {
                ++adjust;
                d = digPos <= firstDigit ? '0' : 0;
            } else if (cursor < n.digits.size()) {
                d = n.digits[cursor++];
            } else {
                // The stored digits have run out, so a zero is written down to the last forced
                // place: 100 in "0" still gets its final zero, while 2.5 in "#.##" stops after the
                // 5.
                d = digPos > lastDigit ? '0' : 0;
            }
            if (d) {
                out.push_back(d);
                separate();
            }
            --digPos;
            break;
        }
        case '.':
            // The point is written once, and only if a decimal will follow, either a forced zero
            // or a digit still unread. 3 in "0.##" therefore prints as 3.
            if (digPos == 0 && !decimalWritten &&
                (lastDigit < 0 || (decimalPos < digitCount && cursor < n.digits.size()))) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case '%': out.push_back('%'); break;
        case ',': break;
        case '\'':
        case '"':
            while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
            if (src < f.size()) ++src;
            break;
        case '\\':
            if (src < f.size()) out.push_back(f[src++]);
            break;
        case 'E':
        case 'e': {
            // A further exponent after the first is literal. Its sign and zeros are copied here so
            // that the zeros are not taken for placeholders, matching the first walk.
            if (!scientific) {
                out.push_back(ch);
                if (src < f.size() && (f[src] == '+' || f[src] == '-')) out.push_back(f[src++]);
                while (src < f.size() && f[src] == '0') out.push_back(f[src++]);
                break;
            }
            bool positiveSign = false;
            int minDigits = 0;
            if (src < f.size() && f[src] == '0') {
                minDigits = 1;
            } else if (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0') {
                positiveSign = f[src] == '+';
            } else {
                out.push_back(ch);
                break;
            }
            while (++src < f.size() && f[src] == '0') ++minDigits;
            // decimalPos digits stand before the point, so the exponent is reduced by that many:
            // 12345 in "0.00E+00" has scale 5 and decimalPos 1, giving 1.23E+04.
            AppendExponent(out, n.digits.empty() ? 0 : n.scale - decimalPos, ch, std::min(minDigits, 10),
                           positiveSign);
            scientific = false;
            break;
        }
        default:
            if (IsPerMille(f, src - 1)) {
                out += kPerMille;
                src += kPerMille.size() - 1;
            } else {
                out.push_back(ch);
            }
        }
    }
    return out;
}

struct StandardSpec {
    char letter;     // upper case
    bool lower;      // exponent and hex digits in lower case
    int precision;   // -1 when not given
};

/// A letter followed by nothing but digits is a standard spec; anything else is custom.
std::optional<StandardSpec> ParseStandard(std::string_view spec) {
    if (spec.empty()) return std::nullopt;
    const char c = spec[0];
    const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
    if (!upper && !lower) return std::nullopt;
    int precision = -1;
    for (std::size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9') return std::nullopt;
        // Held at one above the maximum, so a long run of digits cannot overflow the int yet is
        // still refused below.
        precision = std::min(std::max(precision, 0) * 10 + (spec[i] - '0'), kMaxPrecision + 1);
    }
    if (precision > kMaxPrecision)
        throw FormatError(fmt::format("format specifier \"{}\": precision beyond {}", spec, kMaxPrecision));
    return StandardSpec{static_cast<char>(upper ? c : c - 'a' + 'A'), lower, precision};
}

[[noreturn]] void ThrowInvalid(std::string_view spec, std::string_view kind) {
    throw FormatError(fmt::format("format specifier \"{}\" is not valid for {}", spec, kind));
}

/// The standard specs that numbers of every kind share: C E F G N P, on rounded-ready digits.
std::string StandardNumber(Decimal n, const StandardSpec& s, int generalDigits) {
    std::string out;
    const int p = s.precision;
    switch (s.letter) {
    case 'C':
    case 'F':
    case 'N': {
        const int decimals = p < 0 ? 2 : p;
        // The scale is the number of integer digits, so adding the decimals gives the count of
        // digits to keep. It may be negative for tiny values, which RoundNumber turns into zero.
        RoundNumber(n, n.scale + decimals);
        if (s.letter == 'C') {
            if (n.negative) out.push_back('(');
            out += kCurrency;
            AppendFixed(out, n, decimals, true);
            if (n.negative) out.push_back(')');
            return out;
        }
        if (n.negative) out.push_back('-');
        AppendFixed(out, n, decimals, s.letter == 'N');
        return out;
    }
    case 'P': {
        const int decimals = p < 0 ? 2 : p;
        // Moving the point two places multiplies by 100 exactly, with no binary arithmetic: 0.1234
        // becomes 12.34 %.
        if (!n.digits.empty()) n.scale += 2;
        RoundNumber(n, n.scale + decimals);
        if (n.negative) out.push_back('-');
        AppendFixed(out, n, decimals, true);
        out += " %";
        return out;
    }
    case 'E': {
        const int decimals = p < 0 ? 6 : p;
        RoundNumber(n, decimals + 1);
        if (n.negative) out.push_back('-');
        AppendScientific(out, n, decimals, s.lower ? 'e' : 'E');
        return out;
    }
    default: {  // 'G' with a precision, or shortest digits with generalDigits
        const int maxDigits = p > 0 ? p : generalDigits;
        // Rounds before AppendGeneral chooses its form, as a carry can raise the scale: 99.9 with
        // "G2" becomes 100, whose scale 3 exceeds 2, so it prints as 1E+02.
        if (p > 0) RoundNumber(n, p);
        if (n.negative) out.push_back('-');
        AppendGeneral(out, n, maxDigits, s.lower ? 'e' : 'E');
        return out;
    }
    }
}

std::string FormatInteger(const FormatArg& v, std::string_view spec) {
    const bool isSigned = v.GetKind() == FormatArg::Kind::Signed;
    const bool negative = isSigned && v.Int() < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in a signed
    // type.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v.Int()) : v.UInt();
    const auto standard = ParseStandard(spec);
    if (!standard) {
        if (spec.empty()) return fmt::format("{}{}", negative ? "-" : "", magnitude);
        return CustomFormat(FromUnsigned(magnitude, negative), spec);
    }
    const StandardSpec& s = *standard;
    switch (s.letter) {
    case 'D':
    case 'R':
    case 'G':
        if (s.letter == 'G' && s.precision > 0) break;
        // The sign stays outside the padding, so -7 with "D3" is -007. "R" and a plain "G" write
        // the digits without padding.
        return fmt::format("{}{:0>{}}", negative ? "-" : "", magnitude, s.letter == 'D' ? std::max(s.precision, 0) : 0);
    case 'X': {
        uint64_t bits = isSigned ? static_cast<uint64_t>(v.Int()) : v.UInt();
        // Cuts the sign extension down to the argument's own width: a one-byte -1 gives FF, not
        // sixteen digits. Eight bytes are left out because a shift by 64 is undefined.
        if (v.Bytes() < 8) bits &= (uint64_t{1} << (8 * v.Bytes())) - 1;
        return s.lower ? fmt::format("{:0>{}x}", bits, std::max(s.precision, 0))
                       : fmt::format("{:0>{}X}", bits, std::max(s.precision, 0));
    }
    case 'C':
    case 'E':
    case 'F':
    case 'N':
    case 'P': break;
    default: ThrowInvalid(spec, "an integer");
    }
    return StandardNumber(FromUnsigned(magnitude, negative), s, 0);
}

template <typename F>
std::string FormatFloat(F value, std::string_view spec) {
    constexpr bool isDouble = sizeof(F) == sizeof(double);
    constexpr int digits = isDouble ? 15 : 7;
    const auto standard = ParseStandard(spec);
    // Checked before NaN and infinity, so an unsuitable letter is refused whatever the value is.
    if (standard && std::string_view("CEFGNPR").find(standard->letter) == std::string_view::npos)
        ThrowInvalid(spec, isDouble ? "a double" : "a float");
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (!standard) {
        if (spec.empty()) {
            const Decimal n = FromFloat(value, 0);
            // The shortest form can need more digits than the usual limit, and the limit grows
            // with it: 12345678901234568 has 17 digits and is written in full, while 1e16 has one
            // digit and turns into 1E+16.
            return StandardNumber(n, {'G', false, -1}, std::max<int>(digits, n.digits.size()));
        }
        return CustomFormat(FromFloat(value, digits), spec);
    }
    StandardSpec s = *standard;
    const int p = s.precision;
    if (s.letter == 'R' || (s.letter == 'G' && p <= 0)) {
        const Decimal n = FromFloat(value, 0);
        // Drops any precision given with "R", which would otherwise make StandardNumber round the
        // digits that guarantee the round trip.
        s.precision = -1;
        s.letter = 'G';
        return StandardNumber(n, s, std::max<int>(digits, n.digits.size()));
    }
    int precision = digits;
    // "E" shows one digit before the point besides its decimals, so it outgrows the usual digits
    // one step earlier than "G" does.
    if ((s.letter == 'E' && p > digits - 1) || (s.letter == 'G' && p > digits)) precision = isDouble ? 17 : 9;
    return StandardNumber(FromFloat(value, precision), s, digits);
}

/// Length in UTF-16 code units, which is what alignment counts.
std::size_t Utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // Continuation bytes are skipped, so each character counts at its lead byte. Four-byte
        // characters lie beyond U+FFFF and take two UTF-16 units.
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

[[noreturn]] void ThrowAt(std::string_view format, std::size_t pos, std::string_view problem) {
    constexpr std::size_t kShown = 200;
    const std::string_view shown = format.substr(0, kShown);
    throw FormatError(fmt::format("format text \"{}{}\", position {}: {}", shown,
                                  format.size() > kShown ? "..." : "", pos, problem));
}

}  // namespace

FormatArg::FormatArg(char16_t c) : m_Kind(Kind::Text) {
    // Half of a surrogate pair has no UTF-8 form of its own, so it becomes the replacement
    // character U+FFFD. Everything else in a char16_t fits in three bytes.
    const uint32_t cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
    if (cp < 0x80) {
        m_Text.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        m_Text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        m_Text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        m_Text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        m_Text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        m_Text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The spec matters for numbers alone; for null, bool and text it is ignored, and null gives an
// empty text.
std::string FormatValue(const FormatArg& value, std::string_view spec) {
    switch (value.GetKind()) {
    case FormatArg::Kind::Null: return {};
    case FormatArg::Kind::Bool: return value.Bool() ? "True" : "False";
    case FormatArg::Kind::Text: return value.Text();
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned: return FormatInteger(value, spec);
    case FormatArg::Kind::Float: return FormatFloat(value.Float(), spec);
    case FormatArg::Kind::Double: return FormatFloat(value.Double(), spec);
    }
    return {};
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    std::size_t i = 0;
    auto isDigit = [&](std::size_t at) { return at < n && format[at] >= '0' && format[at] <= '9'; };
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    // Returns 0 when no digit is at i, so callers test for one first. It advances the shared i
    // past the number.
    auto readNumber = [&](int limit, std::string_view what) {
        const std::size_t start = i;
        int value = 0;
        while (isDigit(i)) {
            value = value * 10 + (format[i++] - '0');
            if (value >= limit) ThrowAt(format, start, fmt::format("{} not below {}", what, limit));
        }
        return value;
    };
    while (i < n) {
        const std::size_t brace = format.find_first_of("{}", i);
        // With no brace left the count is huge and substr cuts it to the rest of the string, so
        // the tail is copied before the loop ends.
        out.append(format.substr(i, brace - i));
        if (brace == std::string_view::npos) break;
        i = brace;
        if (format[i] == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowAt(format, i, "'}' without an item (write \"}}\" for a brace)");
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t itemStart = i++;
        if (!isDigit(i)) ThrowAt(format, i, "expected an argument index");
        const int index = readNumber(kIndexLimit, "argument index");
        skipSpaces();
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (!isDigit(i)) ThrowAt(format, i, "expected an alignment");
            alignment = readNumber(kAlignmentLimit, "alignment");
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            const std::size_t specStart = ++i;
            while (i < n && format[i] != '}') {
                // A spec ends at the first '}' and cannot hold a brace, not even a doubled or
                // quoted one.
                if (format[i] == '{') ThrowAt(format, i, "'{' inside a format spec");
                ++i;
            }
            spec = format.substr(specStart, i - specStart);
        }
        // Must come before the next test, which reads format[i].
        if (i >= n) ThrowAt(format, itemStart, "item not closed by '}'");
        if (format[i] != '}') ThrowAt(format, i, "expected ',', ':' or '}'");
        ++i;
        if (static_cast<std::size_t>(index) >= args.size())
            ThrowAt(format, itemStart, fmt::format("index {} beyond the {} argument(s)", index, args.size()));
        std::string text;
        try {
            text = FormatValue(args[index], spec);
        } catch (const FormatError& e) {
            // Wraps the message of a bad spec, so the error also shows the whole format text and
            // where the item starts.
            ThrowAt(format, itemStart, e.what());
        }
        // The sign picks the side and the size is a minimum: 42 in "{0,5}" gets three spaces in
        // front, in "{0,-5}" three behind, and longer text is never cut.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = Utf16Length(text);
        if (alignment > 0 && length < width) out.append(width - length, ' ');
        out += text;
        if (alignment < 0 && length < width) out.append(width - length, ' ');
    }
    return out;
}

}  // namespace Engine
