#pragma once

#include "engine/core/Error.h"
#include "engine/core/Number.h"
#include "utility/extension/EnumDescription.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Flag and name functions over enumerations. Flags are combined as 32-bit integers; the
/// functions by name need an EnumDescription of the type.
namespace Orlo::Extension::EnumExtension {

namespace Detail {
// The value as a 32-bit integer's bits; OverflowError for a value no int32 holds.
template <typename T>
uint32_t Bits(T value) {
    using U = std::underlying_type_t<T>;
    auto raw = static_cast<U>(value);
    if (std::cmp_less(raw, std::numeric_limits<int32_t>::min()) ||
        std::cmp_greater(raw, std::numeric_limits<int32_t>::max())) {
        throw Engine::OverflowError("The enumeration value " + std::to_string(raw) + " does not fit a 32-bit integer");
    }
    return static_cast<uint32_t>(static_cast<int32_t>(raw));
}

// Flags of T's own values combine into a value of T's underlying type again.
template <typename T>
T Back(uint32_t bits) {
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(static_cast<int32_t>(bits)));
}

template <DescribedEnum T>
const EnumEntry<T>* Lookup(std::string_view text) {
    for (const auto& entry : EnumDescription<T>::Values) {
        if (entry.Name == text) return &entry;
    }
    int64_t number = 0;
    if (!Engine::Number::TryParse(text, number)) return nullptr;
    for (const auto& entry : EnumDescription<T>::Values) {
        if (static_cast<int64_t>(entry.Value) == number) return &entry;
    }
    return nullptr;
}

template <DescribedEnum T>
std::vector<T> SortedValues() {
    std::vector<T> values;
    for (const auto& entry : EnumDescription<T>::Values) values.push_back(entry.Value);
    std::sort(values.begin(), values.end(), [](T a, T b) {
        return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
    });
    return values;
}
}  // namespace Detail

template <typename T>
    requires std::is_enum_v<T>
T SetFlags(T enumValue, std::initializer_list<T> flags) {
    uint32_t bits = Detail::Bits(enumValue);
    for (T flag : flags) bits |= Detail::Bits(flag);
    return Detail::Back<T>(bits);
}
template <typename T>
    requires std::is_enum_v<T>
T SetFlag(T enumValue, T flag) { return SetFlags(enumValue, {flag}); }
template <typename T>
    requires std::is_enum_v<T>
T ClearFlags(T enumValue, std::initializer_list<T> flags) {
    uint32_t bits = Detail::Bits(enumValue);
    for (T flag : flags) bits &= ~Detail::Bits(flag);
    return Detail::Back<T>(bits);
}
template <typename T>
    requires std::is_enum_v<T>
T ClearFlag(T enumValue, T flag) { return ClearFlags(enumValue, {flag}); }

/// Whether bit (flag modulo 32) of the value is set: `flag` is a bit position here.
template <typename T>
    requires std::is_enum_v<T>
bool ContainsFlag(T enumValue, T flag) {
    auto position = static_cast<uint32_t>(((static_cast<int32_t>(Detail::Bits(flag)) % 32) + 32) % 32);
    return ((Detail::Bits(enumValue) >> position) & 1u) != 0;
}

/// The value named (or numbered) by `strValue` when T defines it, else T's default.
template <DescribedEnum T>
T FromString(T, std::string_view strValue) {
    const auto* entry = Detail::Lookup<T>(strValue);
    return entry ? entry->Value : T{};
}
template <DescribedEnum T>
bool TryParse(T, std::string_view strValue, T& returnValue) {
    const auto* entry = Detail::Lookup<T>(strValue);
    returnValue = entry ? entry->Value : T{};
    return entry != nullptr;
}

/// The 0-based position, among T's values in ascending order, of the first value equal to
/// `intValue`; -1 when none.
template <DescribedEnum T>
int EnumIndex(T, int intValue) {
    auto values = Detail::SortedValues<T>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (static_cast<int64_t>(values[i]) == intValue) return static_cast<int>(i);
    }
    return -1;
}
/// The same for the first value whose lowest byte equals `byteValue`.
template <DescribedEnum T>
int EnumIndex(T, uint8_t byteValue) {
    auto values = Detail::SortedValues<T>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (static_cast<uint8_t>(static_cast<int64_t>(values[i]) & 0xFF) == byteValue) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Orlo::Extension::EnumExtension
