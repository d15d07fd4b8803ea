#pragma once

#include "framework/event/ConcurrentEvent.h"
#include "framework/event/IBindable.h"
#include "framework/serialize/ValueTraits.h"

#include <fmt/format.h>

#include <string>

namespace Vesk::Event {

/// A value that announces changes and remembers the one before the last change. Stored by
/// the serializer as an object with one entry, "value".
/// Threads: the value is read and set on the main thread; OnChange may be subscribed to from
/// any thread (ConcurrentEvent), and a subscriber removed during an announcement is not
/// called later in it.
template <typename T>
class ReactiveValue : public IBindable<T> {
public:
    ConcurrentEvent<void(const T&)> OnChange;

    ReactiveValue() = default;
    explicit ReactiveValue(T first) : m_Value(std::move(first)) {}
    ReactiveValue(const ReactiveValue&) = delete;
    ReactiveValue& operator=(const ReactiveValue&) = delete;

    const T& Value() const override { return m_Value; }
    const T& OldValue() const { return m_OldValue; }
    /// Equal values change nothing; otherwise the old value is kept and subscribers are told.
    void SetValue(T v) {
        if (v == m_Value) return;
        m_OldValue = std::move(m_Value);
        m_Value = std::move(v);
        OnChange.Invoke(m_Value);
    }
    ReactiveValue& operator=(T v) {
        SetValue(std::move(v));
        return *this;
    }
    operator const T&() const { return m_Value; }

    void Add(Engine::Delegate<void(const T&)> onChange) override { OnChange.Add(std::move(onChange)); }
    void Remove(const Engine::Delegate<void(const T&)>& onChange) override { OnChange.Remove(onChange); }

    std::string ToString() const
        requires fmt::is_formattable<T>::value
    {
        return fmt::format("{}", m_Value);
    }

    /// The entry name the value is stored under.
    static const std::string& EntryName() {
        static const std::string name = "value";
        return name;
    }

private:
    T m_Value{};
    T m_OldValue{};
};

}  // namespace Vesk::Event

namespace Vesk::Serialize {

template <typename T>
struct ValueTraits<Event::ReactiveValue<T>> {
    static const std::string& TypeName() {
        static const std::string name = "ReactiveValue";
        return name;
    }
    static void Write(BinaryWriter& w, Event::ReactiveValue<T>& v) {
        T value = v.Value();
        const bool none = IsNone(value);
        w.BeginObject(TypeName(), none ? 0 : 1);
        if (none) return;
        w.ManualEntry(Event::ReactiveValue<T>::EntryName());
        ValueTraits<T>::Write(w, value);
    }
    static void Read(BinaryReader& r, Event::ReactiveValue<T>& v, std::uint8_t tag) {
        if (tag != BinaryFormat::Object) r.Fail("the stored value is not a reactive value");
        BinaryReader::Nest nest(r);
        if (r.NameRef() != TypeName()) r.Fail("the stored object is not a reactive value");
        for (std::uint32_t n = r.EntryCount(); n > 0; --n) {
            const std::string& name = r.NameRef();
            const std::uint8_t valueTag = r.Tag();
            if (name != Event::ReactiveValue<T>::EntryName()) {
                r.Skip(valueTag);
                continue;
            }
            T value{};
            ValueTraits<T>::Read(r, value, valueTag);
            v.SetValue(std::move(value));
        }
    }
};

}  // namespace Vesk::Serialize
