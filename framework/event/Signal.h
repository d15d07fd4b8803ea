#pragma once

#include "engine/core/Error.h"
#include "framework/event/ConcurrentEvent.h"
#include "framework/event/Connection.h"
#include "framework/event/SignalBase.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace Vesk::Event {

/// Callbacks of a fixed argument list, all called on Dispatch: first the list filled with
/// AddListener (duplicates allowed), then the subscribers of `handler`.
///
/// During a dispatch, a callback removed (or cleared, or disconnected) is not called
/// afterwards in that dispatch, so a callback may remove another and free its target; one
/// added is first called at the next dispatch. A dispatch copies nothing.
///
/// Lifetimes: `Connect` returns a Connection (keep a ScopedConnection to disconnect on
/// destruction); the weak forms hold a std::weak_ptr to the owner, skip and drop the callback
/// once the owner is gone, and keep the owner alive for the length of each call.
///
/// Threads: the list (AddListener, RemoveListener, Connect, Clear, Dispatch) is for the main
/// thread only; `handler` may be subscribed to from any thread (see ConcurrentEvent).
template <typename... A>
class Signal : public SignalBase {
public:
    using Callback = Engine::Delegate<void(A...)>;

    ConcurrentEvent<void(A...)> handler;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() override {
        if (m_Alive) *m_Alive = false;
        if (m_Link) m_Link->signal = nullptr;
    }

    void AddListener(Callback cb) { Append(Slot{NextId(), std::move(cb), {}, {}, false}); }
    void AddListener(BoxedCallback cb) override { Append(Slot{NextId(), {}, std::move(cb), {}, false}); }
    /// `method` on `owner` for as long as the owner lives.
    template <typename T>
    void AddListener(const std::weak_ptr<T>& owner, void (T::*method)(A...)) {
        Append(WeakSlot(owner, method));
    }
    /// Removes the first equal callback (a weak one too, by its owner and method).
    void RemoveListener(const Callback& cb) {
        RemoveWhere([&](const Slot& s) { return s.typed == cb; });
    }
    void RemoveListener(const BoxedCallback& cb) override {
        RemoveWhere([&](const Slot& s) { return s.boxed == cb; });
    }

    /// As AddListener, with a handle that removes exactly this registration.
    Connection Connect(Callback cb) {
        const std::uint64_t id = NextId();
        Append(Slot{id, std::move(cb), {}, {}, false});
        return Connection(Link(), id);
    }
    template <typename T>
    Connection Connect(const std::weak_ptr<T>& owner, void (T::*method)(A...)) {
        Slot s = WeakSlot(owner, method);
        const std::uint64_t id = s.id;
        Append(std::move(s));
        return Connection(Link(), id);
    }

    void Clear() override {
        m_Added.clear();
        for (std::size_t i = m_Slots.size(); i-- > 0;) Drop(i);
        handler.Clear();
    }

    void Dispatch(A... args) {
        if (!m_Slots.empty()) {
            Raise raise(*this);
            // No slot is added or erased while a dispatch runs, so indices and references hold.
            for (std::size_t i = 0, n = m_Slots.size(); i < n; ++i) {
                Slot& s = m_Slots[i];
                if (!s.live) continue;
                if (s.weak) {
                    std::shared_ptr<const void> owner = s.owner.lock();
                    if (!owner) {
                        Drop(i);
                        continue;
                    }
                    s.typed(args...);
                } else if (s.typed) {
                    s.typed(args...);
                } else if (s.boxed) {
                    s.boxed(std::vector<std::any>{std::any(args)...});
                }
                if (!raise.alive) return;
            }
        }
        handler.Invoke(args...);
    }
    void Dispatch(const std::vector<std::any>& args) override {
        CheckCount(args);
        [&]<std::size_t... I>(std::index_sequence<I...>) { Dispatch(Unbox<A>(args[I], I)...); }(
            std::index_sequence_for<A...>{});
    }
    void Invoke(const std::any& handle, const std::vector<std::any>& args) override {
        CheckCount(args);
        if (const auto* boxed = std::any_cast<BoxedCallback>(&handle)) {
            if (*boxed) (*boxed)(args);
            return;
        }
        const auto* typed = std::any_cast<Callback>(&handle);
        if (!typed) throw Engine::InvalidCastError("Signal.Invoke: the handle is not a callback of this signal");
        if (*typed)
            [&]<std::size_t... I>(std::index_sequence<I...>) { (*typed)(Unbox<A>(args[I], I)...); }(
                std::index_sequence_for<A...>{});
    }
    std::size_t ListenerCount() const override {
        return m_Slots.size() - m_Dropped + m_Added.size() + handler.Count();
    }

private:
    struct Slot {
        std::uint64_t id;
        Callback typed;
        BoxedCallback boxed;
        std::weak_ptr<const void> owner;
        bool weak;
        bool live = true;
    };
    struct Raise {
        Signal& signal;
        bool alive = true;
        bool* outer;
        explicit Raise(Signal& s) : signal(s), outer(s.m_Alive) {
            ++signal.m_Raising;
            signal.m_Alive = &alive;
        }
        ~Raise() {
            if (!alive) {
                if (outer) *outer = false;
                return;
            }
            signal.m_Alive = outer;
            if (--signal.m_Raising == 0) signal.Settle();
        }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
    };
    /// Lets connections reach the signal while it lives.
    struct Linked : ConnectionSource {
        Signal* signal;
        explicit Linked(Signal* s) : signal(s) {}
        void Disconnect(std::uint64_t id) override {
            if (signal) signal->RemoveWhere([id](const Slot& s) { return s.id == id; });
        }
        bool IsConnected(std::uint64_t id) const override {
            if (!signal) return false;
            auto has = [id](const Slot& s) { return s.live && s.id == id; };
            return std::any_of(signal->m_Slots.begin(), signal->m_Slots.end(), has) ||
                   std::any_of(signal->m_Added.begin(), signal->m_Added.end(), has);
        }
    };

    template <typename T>
    Slot WeakSlot(const std::weak_ptr<T>& owner, void (T::*method)(A...)) {
        std::shared_ptr<T> alive = owner.lock();
        if (!alive) throw Engine::ArgumentNullError("Signal.AddListener: the owner is gone");
        return Slot{NextId(), Callback(alive.get(), method), {}, std::weak_ptr<const void>(alive), true};
    }
    std::uint64_t NextId() { return ++m_LastId; }
    std::shared_ptr<Linked> Link() {
        if (!m_Link) m_Link = std::make_shared<Linked>(this);
        return m_Link;
    }
    void Append(Slot s) {
        if (m_Raising > 0) m_Added.push_back(std::move(s));
        else m_Slots.push_back(std::move(s));
    }
    template <typename P>
    void RemoveWhere(P match) {
        for (std::size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].live && match(m_Slots[i])) return Drop(i);
        if (auto it = std::find_if(m_Added.begin(), m_Added.end(), match); it != m_Added.end()) m_Added.erase(it);
    }
    void Drop(std::size_t i) {
        if (!m_Slots[i].live) return;
        if (m_Raising == 0) {
            m_Slots.erase(m_Slots.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        // Kept until the dispatch ends: it may be the callback running now.
        m_Slots[i].live = false;
        ++m_Dropped;
    }
    void Settle() {
        if (m_Dropped > 0) {
            std::erase_if(m_Slots, [](const Slot& s) { return !s.live; });
            m_Dropped = 0;
        }
        for (Slot& s : m_Added) m_Slots.push_back(std::move(s));
        m_Added.clear();
    }
    static void CheckCount(const std::vector<std::any>& args) {
        if (args.size() != sizeof...(A))
            throw Engine::ArgumentError("Signal: " + std::to_string(args.size()) + " arguments for " +
                                        std::to_string(sizeof...(A)) + " parameters");
    }
    template <typename T>
    static std::decay_t<T> Unbox(const std::any& v, std::size_t index) {
        if (auto* p = std::any_cast<std::decay_t<T>>(&v)) return *p;
        throw Engine::InvalidCastError("Signal: argument " + std::to_string(index) + " has the wrong type");
    }

    std::vector<Slot> m_Slots;
    std::vector<Slot> m_Added;  // added during a dispatch
    std::size_t m_Dropped = 0;  // slots marked removed during a dispatch
    int m_Raising = 0;
    bool* m_Alive = nullptr;  // the innermost dispatch's flag, cleared by the destructor
    std::uint64_t m_LastId = 0;
    std::shared_ptr<Linked> m_Link;
};

}  // namespace Vesk::Event
