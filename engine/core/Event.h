#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <vector>

namespace Engine {

template <typename Sig>
class Event;

/// A multicast list of delegates called in subscription order.
///
/// During a raise: a handler removed (or cleared) is not called afterwards in that raise, so
/// a handler may unsubscribe and free another one's target; a handler added is first called
/// at the next raise. A raise copies nothing: removals only mark their slot, and the list is
/// compacted when the outermost raise ends. A handler may also destroy the event itself (its
/// owner quitting, say): the raise then goes on with the handlers it had.
///
/// Threads: not thread-safe. Subscribe, unsubscribe and raise on one thread (the main thread
/// for every engine event); Vesk::Event::ConcurrentEvent is the form other threads may use.
template <typename... A>
class Event<void(A...)> {
public:
    using Handler = Delegate<void(A...)>;

    Event() = default;
    /// A copy holds the subscriptions live now (those removed in a running raise are not
    /// copied, those added in it are); none of the raise's state.
    Event(const Event& o) { o.CopyLive(m_Slots); }
    Event& operator=(const Event& o) {
        if (this == &o) return *this;
        std::vector<Slot> fresh;
        o.CopyLive(fresh);
        Clear();
        for (Slot& s : fresh) Add(std::move(s.handler));
        return *this;
    }
    ~Event() {
        if (!m_Raise) return;
        m_Raise->orphaned = std::move(m_Slots);
        for (Raise* r = m_Raise; r; r = r->outer) r->event = nullptr;
    }

    void Add(Handler h) {
        if (!h) return;
        if (m_Raising > 0) m_Added.push_back(std::move(h));
        else m_Slots.push_back({std::move(h), true});
    }
    /// Removes the last subscription equal to `h`; nothing when there is none.
    void Remove(const Handler& h) {
        if (auto it = std::find(m_Added.rbegin(), m_Added.rend(), h); it != m_Added.rend()) {
            m_Added.erase(std::next(it).base());
            return;
        }
        for (std::size_t i = m_Slots.size(); i-- > 0;)
            if (m_Slots[i].live && m_Slots[i].handler == h) return Drop(i);
    }
    /// Removes the first subscription equal to `h`; nothing when there is none.
    void RemoveFirst(const Handler& h) {
        for (std::size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].live && m_Slots[i].handler == h) return Drop(i);
        if (auto it = std::find(m_Added.begin(), m_Added.end(), h); it != m_Added.end()) m_Added.erase(it);
    }
    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    void Invoke(A... a) const {
        if (m_Slots.empty()) return;
        Raise raise(*this);
        // Slots are neither added nor erased while a raise runs, so indices and references
        // hold; if a handler destroys the event, the raise walks on over the slots it kept.
        for (std::size_t i = 0, n = m_Slots.size(); i < n; ++i) {
            const Slot& s = raise.Slots()[i];
            if (s.live) s.handler(a...);
        }
    }
    void operator()(A... a) const { Invoke(a...); }

    void Clear() {
        m_Added.clear();
        if (m_Raising == 0) {
            m_Slots.clear();
            return;
        }
        for (std::size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].live) Drop(i);
    }
    std::size_t Count() const { return m_Slots.size() - m_Dropped + m_Added.size(); }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        Handler handler;
        bool live;
    };
    /// Marks one raise: counts nesting, and on the outermost raise's end compacts the slots
    /// and takes in what was added meanwhile. An event destroyed during a raise hands its
    /// slots to the raise (a moved vector keeps its elements where they are).
    struct Raise {
        const Event* event;
        Raise* outer;
        std::vector<Slot> orphaned;
        explicit Raise(const Event& e) : event(&e), outer(e.m_Raise) {
            ++e.m_Raising;
            e.m_Raise = this;
        }
        ~Raise() {
            if (!event) {
                if (outer && !orphaned.empty()) outer->orphaned = std::move(orphaned);
                return;
            }
            event->m_Raise = outer;
            if (--event->m_Raising == 0) const_cast<Event*>(event)->Settle();
        }
        const std::vector<Slot>& Slots() const { return event ? event->m_Slots : orphaned; }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
    };

    void CopyLive(std::vector<Slot>& out) const {
        for (const Slot& s : m_Slots)
            if (s.live) out.push_back(s);
        for (const Handler& h : m_Added) out.push_back({h, true});
    }
    void Drop(std::size_t i) {
        if (m_Raising == 0) {
            m_Slots.erase(m_Slots.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        // Kept until the raise ends: the handler may be the one running now.
        m_Slots[i].live = false;
        ++m_Dropped;
    }
    void Settle() {
        if (m_Dropped > 0) {
            std::erase_if(m_Slots, [](const Slot& s) { return !s.live; });
            m_Dropped = 0;
        }
        for (Handler& h : m_Added) m_Slots.push_back({std::move(h), true});
        m_Added.clear();
    }

    std::vector<Slot> m_Slots;
    std::vector<Handler> m_Added;  // subscribed during a raise
    std::size_t m_Dropped = 0;     // slots marked dead during a raise
    mutable int m_Raising = 0;
    mutable Raise* m_Raise = nullptr;  // the innermost raise
};

}  // namespace Engine
