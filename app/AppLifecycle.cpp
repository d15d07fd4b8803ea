#include "app/AppLifecycle.h"

#include "framework/engine/AppCallBack.h"

#include <atomic>
#include <csignal>

namespace AppLifecycle {
namespace {

// Lock-free, so the handler may store to it.
std::atomic<bool> g_QuitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnQuitSignal(int) { g_QuitRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void InstallQuitSignals() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // Once only: a second signal while the run winds down ends the process the default way.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool QuitRequested() { return g_QuitRequested.load(std::memory_order_relaxed); }

void RequestQuit() { g_QuitRequested.store(true, std::memory_order_relaxed); }

void ClearQuitRequest() { g_QuitRequested.store(false, std::memory_order_relaxed); }

void WentToBackground() {
    if (auto* callbacks = Vesk::Components::AppCallBack::Existing()) callbacks->OnApplicationPause(true);
}

}  // namespace AppLifecycle
