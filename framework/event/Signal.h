#pragma once

#include "engine/core/Error.h"
#include "framework/event/ConcurrentEvent.h"
#include "framework/event/SignalBase.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Vesk::Event {

/// Callbacks of a fixed argument list, all called on Dispatch: first the list filled with
/// AddListener (duplicates allowed), then the subscribers of `handler`. A dispatch walks the
/// callbacks as they were when it began, so callbacks may add or remove others meanwhile.
template <typename... A>
class Signal : public SignalBase {
public:
    using Callback = Engine::Delegate<void(A...)>;

    ConcurrentEvent<void(A...)> handler;

    void AddListener(Callback cb) { m_Handlers.push_back(std::move(cb)); }
    /// Removes the first equal callback.
    void RemoveListener(const Callback& cb) {
        auto it = std::find(m_Handlers.begin(), m_Handlers.end(), cb);
        if (it != m_Handlers.end()) m_Handlers.erase(it);
    }
    void Clear() override {
        m_Handlers.clear();
        handler.Clear();
    }
    void Dispatch(A... args) {
        if (!m_Handlers.empty()) {
            const std::vector<Callback> snapshot = m_Handlers;
            for (const Callback& cb : snapshot)
                if (cb) cb(args...);
        }
        handler.Invoke(args...);
    }
    void Dispatch(const std::vector<std::any>& args) override {
        if (args.size() != sizeof...(A))
            throw Engine::ArgumentError("Signal: " + std::to_string(args.size()) + " arguments for " +
                                        std::to_string(sizeof...(A)) + " parameters");
        [&]<std::size_t... I>(std::index_sequence<I...>) { Dispatch(Unbox<A>(args[I], I)...); }(
            std::index_sequence_for<A...>{});
    }
    std::size_t ListenerCount() const override { return m_Handlers.size() + handler.Count(); }

private:
    template <typename T>
    static std::decay_t<T> Unbox(const std::any& v, std::size_t index) {
        if (auto* p = std::any_cast<std::decay_t<T>>(&v)) return *p;
        throw Engine::InvalidCastError("Signal: argument " + std::to_string(index) + " has the wrong type");
    }

    std::vector<Callback> m_Handlers;
};

}  // namespace Vesk::Event
