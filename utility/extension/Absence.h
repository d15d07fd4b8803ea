#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Where the library speaks of an "empty" or "absent" value it means one of the
// nullable forms below; any other value is always present.
namespace Orlo::Extension {

namespace Detail {
template <typename V>
struct IsNullable : std::false_type {};
template <typename V>
struct IsNullable<std::optional<V>> : std::true_type {};
template <typename V>
struct IsNullable<std::shared_ptr<V>> : std::true_type {};
template <typename V, typename D>
struct IsNullable<std::unique_ptr<V, D>> : std::true_type {};
template <typename V>
struct IsNullable<std::weak_ptr<V>> : std::true_type {};
template <typename S>
struct IsNullable<std::function<S>> : std::true_type {};
template <>
struct IsNullable<std::any> : std::true_type {};
}  // namespace Detail

/// Whether `V` has an empty state (optional, pointer, smart pointer, any, function).
template <typename V>
inline constexpr bool IsNullableV =
    Detail::IsNullable<std::remove_cvref_t<V>>::value || std::is_pointer_v<std::remove_cvref_t<V>> ||
    std::is_null_pointer_v<std::remove_cvref_t<V>>;

/// True for an empty nullable value; false for every value of a non-nullable type.
template <typename V>
constexpr bool IsAbsent(const V& value) {
    using D = std::remove_cvref_t<V>;
    if constexpr (std::is_null_pointer_v<D>) {
        return true;
    } else if constexpr (std::is_pointer_v<D>) {
        return value == nullptr;
    } else if constexpr (std::is_same_v<D, std::any>) {
        return !value.has_value();
    } else if constexpr (Detail::IsNullable<D>::value) {
        if constexpr (requires { value.expired(); }) {
            return value.expired();
        } else {
            return !static_cast<bool>(value);
        }
    } else {
        return false;
    }
}

/// Whether a callback may be called: lambdas always, empty functions and null pointers never.
template <typename F>
constexpr bool IsCallable(const F& callback) {
    return !IsAbsent(callback);
}

}  // namespace Orlo::Extension
