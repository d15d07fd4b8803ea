#pragma once

#include "engine/core/Delegate.h"

#include <any>
#include <cstddef>
#include <vector>

namespace Vesk::Event {

/// What every signal offers without knowing its argument types: callbacks that take the
/// arguments boxed. Threads: main thread only (a signal's `handler` slot is the exception).
class SignalBase {
public:
    using BoxedCallback = Engine::Delegate<void(const std::vector<std::any>&)>;

    virtual ~SignalBase() = default;
    /// Appends a callback that gets the arguments boxed, in the signal's dispatch order.
    virtual void AddListener(BoxedCallback cb) = 0;
    /// Removes the first equal boxed callback.
    virtual void RemoveListener(const BoxedCallback& cb) = 0;
    virtual void Clear() = 0;
    /// Dispatches boxed arguments: ArgumentError for a wrong count, InvalidCastError for a
    /// wrong type.
    virtual void Dispatch(const std::vector<std::any>& args) = 0;
    /// Calls one callback, `handle` (a boxed callback or the signal's typed Callback, in a
    /// std::any), with boxed arguments; InvalidCastError for any other handle.
    virtual void Invoke(const std::any& handle, const std::vector<std::any>& args) = 0;
    virtual std::size_t ListenerCount() const = 0;
};

}  // namespace Vesk::Event
