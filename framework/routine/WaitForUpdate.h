#pragma once

#include <coroutine>

namespace Vesk {

/// A wait that never holds: `co_await WaitForUpdate{}` goes straight on.
struct WaitForUpdate {
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace Vesk
