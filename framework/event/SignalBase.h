#pragma once

#include <any>
#include <cstddef>
#include <vector>

namespace Vesk::Event {

/// What every signal offers without knowing its argument types.
class SignalBase {
public:
    virtual ~SignalBase() = default;
    virtual void Clear() = 0;
    /// Dispatches boxed arguments: ArgumentError for a wrong count, InvalidCastError for a
    /// wrong type.
    virtual void Dispatch(const std::vector<std::any>& args) = 0;
    virtual std::size_t ListenerCount() const = 0;
};

}  // namespace Vesk::Event
