#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Vesk::Util {

/// Short number texts with unit suffixes and percentages, always in the invariant form.
class TextUtil {
public:
    /// Suffixes for 10^3 to 10^15; beyond them come letter pairs "Aa", "Ab", ... "Az", "Ba", ...
    /// Past "Zz" the capitals keep counting ("AAa", "ABa", ...), so no size runs out of letters.
    static constexpr std::array<std::string_view, 5> unitStrs = {"K", "M", "B", "G", "T"};

    /// rate x 100 with grouping and no decimals, then "%": 0.256 gives "26%".
    static std::string RateToString(double rate);

    /// 1500 gives "1.50K", 45600 "45.6K", 999 "999", 1000 "1,000". With `sign` a "+" or "-"
    /// goes in front; without it a negative value shows no minus. Infinity gives "Infinity"
    /// (signed by the same rule) and NaN gives "NaN", never signed.
    static std::string ToShortString(double value, bool sign = false);

    /// The same short form for a whole number of any size, written in decimal digits with an
    /// optional leading '+' or '-' ("-2000000000000000000000"), divided by 1000 in whole
    /// numbers. Throws Engine::ArgumentError for any other text.
    static std::string ToShortString(std::string_view integer, bool sign = false);
};

}  // namespace Vesk::Util
