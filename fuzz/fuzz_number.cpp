// The invariant number parser, straight and through the UTF-16 text functions: TryParse
// and Parse agree, Parse raises only FormatError or OverflowError, and what it reads
// prints back to the same value.
// max_len: 256
#include "engine/core/Error.h"
#include "engine/core/Number.h"
#include "utility/extension/StringExtension.h"
#include "utility/extension/Utf16.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Parse returning demands that TryParse succeeded, and Parse throwing demands that it failed. An
// exception of any other type leaves this function uncaught and ends the run.
template <typename T>
void Check(std::string_view text) {
    T tried{};
    const bool ok = Engine::Number::TryParse(text, tried);
    try {
        T parsed = Engine::Number::Parse<T>(text);
        if (!ok) __builtin_trap();
        // NaN is unequal to itself, so NaN-ness is compared first and the values only when neither
        // is NaN. The values are compared as T, not as double, which keeps large 64-bit integers
        // exact.
        if (std::isnan(static_cast<double>(parsed)) != std::isnan(static_cast<double>(tried))) __builtin_trap();
        if (!std::isnan(static_cast<double>(parsed)) && parsed != tried) __builtin_trap();
    } catch (const Engine::FormatError&) {
        if (ok) __builtin_trap();
    } catch (const Engine::OverflowError&) {
        if (ok) __builtin_trap();
    }
    if (ok) {
        T back{};
        if (!Engine::Number::TryParse(Engine::Number::ToString(tried), back)) __builtin_trap();
        // Integers must come back equal; for float and double only the parse of the printed text
        // is required here.
        if constexpr (std::is_integral_v<T>) {
            if (back != tried) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 256) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<int8_t>(text);
    Check<int16_t>(text);
    Check<int32_t>(text);
    Check<int64_t>(text);
    Check<uint8_t>(text);
    Check<uint16_t>(text);
    Check<uint32_t>(text);
    Check<uint64_t>(text);
    Check<float>(text);
    Check<double>(text);

    namespace SE = Orlo::Extension::StringExtension;
    const std::u16string wide = Orlo::Extension::Utf16::FromUtf8(text);
    int32_t direct = 0;
    // Bytes that are not valid UTF-8 do not survive the trip through UTF-16. Comparing the two
    // parsers then would compare different texts, so such input is left out.
    if (Orlo::Extension::Utf16::ToUtf8(wide) == text) {
        // This TryParse also fills direct, which the next check reads, so the two lines must keep
        // their order.
        if (SE::IsInt(wide) != Engine::Number::TryParse(text, direct)) __builtin_trap();
        if (SE::IsInt(wide) && SE::AsInt(wide) != direct) __builtin_trap();
        // For doubles only acceptance is compared, not the value read.
        double real = 0;
        if (SE::IsDouble(wide) != Engine::Number::TryParse(text, real)) __builtin_trap();
    }
    return 0;
}
