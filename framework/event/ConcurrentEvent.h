#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Vesk::Event {

template <typename Sig>
class ConcurrentEvent;

/// A multicast callback slot that any thread may subscribe to or unsubscribe from.
///
/// Threads: Add, Remove, Clear, Count and Invoke may be called from any thread. A raise walks
/// the subscriptions made before it began; one added meanwhile waits for the next raise. A
/// subscription removed before the raise reaches it is not called, on any thread; Remove does
/// not wait for a call already running on another thread, so a callback whose target another
/// thread frees needs that thread to stop raising first. Callbacks run on the raising thread.
template <typename... A>
class ConcurrentEvent<void(A...)> {
public:
    using Handler = Engine::Delegate<void(A...)>;

    ConcurrentEvent() = default;
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    void Add(Handler h) {
        if (!h) return;
        auto entry = std::make_shared<Entry>(std::move(h));
        std::lock_guard lock(m_Mutex);
        auto next = m_Entries ? std::make_shared<List>(*m_Entries) : std::make_shared<List>();
        next->push_back(std::move(entry));
        m_Count.store(next->size(), std::memory_order_release);
        m_Entries = std::move(next);
    }
    /// Removes the last subscription equal to `h`.
    void Remove(const Handler& h) {
        std::lock_guard lock(m_Mutex);
        if (!m_Entries) return;
        auto it = std::find_if(m_Entries->rbegin(), m_Entries->rend(), [&](const auto& e) { return e->handler == h; });
        if (it == m_Entries->rend()) return;
        (*it)->live.store(false, std::memory_order_release);
        auto next = std::make_shared<List>(*m_Entries);
        next->erase(next->begin() + (std::distance(it, m_Entries->rend()) - 1));
        m_Count.store(next->size(), std::memory_order_release);
        m_Entries = std::move(next);
    }
    ConcurrentEvent& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    ConcurrentEvent& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }
    void Invoke(A... a) const {
        // No lock for a slot nobody subscribed to (the common case of a signal's slot).
        if (m_Count.load(std::memory_order_acquire) == 0) return;
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(m_Mutex);
            snapshot = m_Entries;
        }
        if (!snapshot) return;
        // The snapshot keeps each entry (and so a running callback) alive; the flag says
        // whether it was removed since.
        for (const auto& e : *snapshot)
            if (e->live.load(std::memory_order_acquire)) e->handler(a...);
    }
    void Clear() {
        std::lock_guard lock(m_Mutex);
        if (m_Entries)
            for (const auto& e : *m_Entries) e->live.store(false, std::memory_order_release);
        m_Entries.reset();
        m_Count.store(0, std::memory_order_release);
    }
    std::size_t Count() const {
        std::lock_guard lock(m_Mutex);
        return m_Entries ? m_Entries->size() : 0;
    }

private:
    struct Entry {
        explicit Entry(Handler h) : handler(std::move(h)) {}
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    mutable std::mutex m_Mutex;
    std::shared_ptr<const List> m_Entries;
    std::atomic<std::size_t> m_Count{0};
};

}  // namespace Vesk::Event
