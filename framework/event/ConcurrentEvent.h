#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace Vesk::Event {

template <typename Sig>
class ConcurrentEvent;

/// A multicast callback slot that any thread may subscribe to or unsubscribe from.
/// The list is replaced, never changed in place, so a raise walks the list as it was when
/// the raise began; callbacks may subscribe or unsubscribe meanwhile.
template <typename... A>
class ConcurrentEvent<void(A...)> {
public:
    using Handler = Engine::Delegate<void(A...)>;

    ConcurrentEvent() = default;
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    void Add(Handler h) {
        if (!h) return;
        std::lock_guard lock(m_Mutex);
        auto next = m_Handlers ? std::make_shared<std::vector<Handler>>(*m_Handlers)
                               : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(h));
        m_Handlers = std::move(next);
    }
    /// Removes the last subscription equal to `h`.
    void Remove(const Handler& h) {
        std::lock_guard lock(m_Mutex);
        if (!m_Handlers) return;
        auto it = std::find(m_Handlers->rbegin(), m_Handlers->rend(), h);
        if (it == m_Handlers->rend()) return;
        auto next = std::make_shared<std::vector<Handler>>(*m_Handlers);
        next->erase(next->begin() + (std::distance(it, m_Handlers->rend()) - 1));
        m_Handlers = std::move(next);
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
        std::shared_ptr<const std::vector<Handler>> snapshot;
        {
            std::lock_guard lock(m_Mutex);
            snapshot = m_Handlers;
        }
        if (snapshot)
            for (const Handler& h : *snapshot) h(a...);
    }
    void Clear() {
        std::lock_guard lock(m_Mutex);
        m_Handlers.reset();
    }
    std::size_t Count() const {
        std::lock_guard lock(m_Mutex);
        return m_Handlers ? m_Handlers->size() : 0;
    }

private:
    mutable std::mutex m_Mutex;
    std::shared_ptr<const std::vector<Handler>> m_Handlers;
};

}  // namespace Vesk::Event
