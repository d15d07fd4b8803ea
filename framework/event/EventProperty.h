#pragma once

#include "engine/core/Error.h"
#include "framework/event/ConcurrentEvent.h"

#include <any>
#include <concepts>

namespace Vesk::Event {

/// A value holder that announces changes: setting a value equal to the stored one does
/// nothing, any other value is stored and announced. `EventProperty<>` holds any value;
/// `EventProperty<T>` a T, with its own typed subscribers.
/// Threads: the value is read and set on the main thread; the subscriber slots may be
/// subscribed to from any thread (ConcurrentEvent), and a subscriber removed during an
/// announcement is not called later in it.
template <typename T = void>
class EventProperty;

template <>
class EventProperty<void> {
public:
    ConcurrentEvent<void(const std::any&)> OnValueChange;

    EventProperty() = default;
    template <typename V>
    explicit EventProperty(V first) {
        Store(std::move(first));
    }
    EventProperty(const EventProperty&) = delete;
    EventProperty& operator=(const EventProperty&) = delete;
    virtual ~EventProperty() = default;

    const std::any& Value() const { return m_Value; }
    template <typename V>
        requires std::equality_comparable<V>
    void SetValue(V v) {
        if (Equals(v)) return;
        Store(std::move(v));
        OnValueChange.Invoke(m_Value);
    }
    /// Back to no value; announced unless it had none.
    void Reset() {
        if (!m_Value.has_value()) return;
        m_Value.reset();
        OnValueChange.Invoke(m_Value);
    }

protected:
    template <typename V>
    bool Equals(const V& v) const {
        const V* held = std::any_cast<V>(&m_Value);
        return held && *held == v;
    }
    template <typename V>
    void Store(V v) {
        m_Value = std::move(v);
    }

    std::any m_Value;
};

template <typename T>
class EventProperty : public EventProperty<void> {
public:
    /// Hides the untyped slot: typed setters announce to typed subscribers.
    ConcurrentEvent<void(const T&)> OnValueChange;

    EventProperty() : EventProperty<void>(T{}) {}
    explicit EventProperty(T first) : EventProperty<void>(std::move(first)) {}

    /// InvalidCastError when the stored value is not a T (set through the untyped base).
    const T& Value() const {
        if (const T* v = std::any_cast<T>(&m_Value)) return *v;
        throw Engine::InvalidCastError("EventProperty: the stored value is not of the property's type");
    }
    void SetValue(T v) {
        if (Equals(v)) return;
        Store(std::move(v));
        OnValueChange.Invoke(*std::any_cast<T>(&m_Value));
    }
};

}  // namespace Vesk::Event
