#pragma once

#include <string_view>
#include <type_traits>

namespace Orlo::Extension {

template <typename T>
struct EnumEntry {
    T Value;
    std::string_view Name;
};

/// The names of an enumeration's values, for the functions that work by name. Specialise
/// it with a static constexpr array `Values` of EnumEntry<T>:
///     template <> struct EnumDescription<Color> {
///         static constexpr EnumEntry<Color> Values[] = {{Color::Red, "Red"}, {Color::Blue, "Blue"}};
///     };
template <typename T>
struct EnumDescription;

template <typename T>
concept DescribedEnum = std::is_enum_v<T> && requires { EnumDescription<T>::Values; };

}  // namespace Orlo::Extension
