#pragma once

#include <functional>
#include <optional>

namespace Orlo::Extension {

/// The state of a switch chain: the value switched on and the action every matching case
/// runs. A chain holds it in an optional; no state means a breaking case has matched.
template <typename TCase, typename TOther>
struct SwithCase {
    TCase Value;
    std::function<void(TOther)> Action;
};

template <typename TCase, typename TOther>
using SwitchState = std::optional<SwithCase<TCase, TOther>>;

}  // namespace Orlo::Extension
