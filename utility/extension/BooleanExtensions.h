#pragma once

#include "utility/extension/Absence.h"

#include <string>
#include <type_traits>
#include <utility>

/// Flag conveniences. The callback forms short-circuit: the callback runs, with the extra
/// values, only when its answer matters; an empty callback counts as answering nothing.
namespace Orlo::Extension::BooleanExtensions {

inline std::string ToYesNoString(bool boolean) { return boolean ? "Yes" : "No"; }
inline int ToBinaryNumber(bool boolean) { return boolean ? 1 : 0; }

inline bool And(bool boolean, bool other) { return boolean && other; }
inline bool Or(bool boolean, bool other) { return boolean || other; }
inline bool AndNot(bool boolean, bool other) { return boolean && !other; }
inline bool OrNot(bool boolean, bool other) { return boolean || !other; }

template <typename F, typename... V>
concept BoolCallback = !std::is_same_v<std::decay_t<F>, bool> && std::is_invocable_r_v<bool, F&, V&...>;

/// boolean and the callback exists and answers true.
template <typename F, typename... V>
    requires BoolCallback<F, V...>
bool And(bool boolean, F other, V&&... values) {
    return boolean && IsCallable(other) && other(values...);
}
/// boolean and the callback exists and answers false.
template <typename F, typename... V>
    requires BoolCallback<F, V...>
bool AndNot(bool boolean, F other, V&&... values) {
    return boolean && IsCallable(other) && !other(values...);
}
/// boolean, or the callback exists and answers true.
template <typename F, typename... V>
    requires BoolCallback<F, V...>
bool Or(bool boolean, F other, V&&... values) {
    return boolean || (IsCallable(other) && other(values...));
}
/// boolean, or the callback exists and answers false.
template <typename F, typename... V>
    requires BoolCallback<F, V...>
bool OrNot(bool boolean, F other, V&&... values) {
    return boolean || (IsCallable(other) && !other(values...));
}

}  // namespace Orlo::Extension::BooleanExtensions
