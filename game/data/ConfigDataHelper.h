#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Common::Data {

/// Cell conversions, invariant whatever the locale: decimal numbers with an optional sign,
/// white space around them ignored, '.' as the decimal point and an optional exponent.
/// Infinite and NaN values are not numbers here: table values are finite.
class ConfigDataHelper {
public:
    /// 0 when the text is not an unsigned 32-bit integer.
    static uint32_t ParseToUint(std::string_view str);
    /// 0 when the text is not a signed 32-bit integer.
    static int32_t ParseToInt(std::string_view str);
    /// True for an integer other than 0; "", "0" and "true" give false.
    static bool ParseToBool(std::string_view str);
    /// 0 when the text is not a finite float.
    static float ParseToFloat(std::string_view str);
    /// The pieces between `split` that are integers; the others are dropped.
    static std::vector<int32_t> ParseToIntList(std::string_view str, char split);
    static std::vector<float> ParseToFloatList(std::string_view str, char split);
    /// Pieces 0, 1, 2 as x, y, z, missing ones 0; a piece that is no number throws FormatError.
    static Engine::Vec3 ParseToVector3(std::string_view str, char split);
    /// Items at `split1`, each "x`split2`y"; empty and one-part items skipped; a part that is
    /// no number throws FormatError.
    static std::vector<Engine::Vec2> ParseToVector2(std::string_view oriStr, char split1, char split2);

    /// Strict float: the number, or FormatError naming the text.
    static float RequireFloat(std::string_view str);
    /// A finite float, or false with `out` untouched.
    static bool TryParseFloat(std::string_view str, float& out);
};

}  // namespace Common::Data
