#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <vector>

namespace Engine {

template <typename Sig>
class Event;

/// A multicast list of delegates called in subscription order. Raising walks the list
/// as it was when the call began, so handlers may subscribe or unsubscribe meanwhile.
template <typename... A>
class Event<void(A...)> {
public:
    using Handler = Delegate<void(A...)>;

    void Add(Handler h) {
        if (h) m_Handlers.push_back(std::move(h));
    }
    /// Removes the last subscription equal to `h`; nothing when there is none.
    void Remove(const Handler& h) {
        auto it = std::find(m_Handlers.rbegin(), m_Handlers.rend(), h);
        if (it != m_Handlers.rend()) m_Handlers.erase(std::next(it).base());
    }
    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    void Invoke(A... a) const {
        if (m_Handlers.empty()) return;
        const std::vector<Handler> snapshot = m_Handlers;
        for (const Handler& h : snapshot) h(a...);
    }
    void operator()(A... a) const { Invoke(a...); }

    void Clear() { m_Handlers.clear(); }
    std::size_t Count() const { return m_Handlers.size(); }
    bool Empty() const { return m_Handlers.empty(); }

private:
    std::vector<Handler> m_Handlers;
};

}  // namespace Engine
