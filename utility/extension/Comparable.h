#pragma once

#include "engine/core/Error.h"

#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <new>
#include <utility>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Orlo::Extension {

/// A key of any ordered type, compared by the untyped comparable contract: an empty key
/// sorts before every other, keys of one type compare by their order, keys of two
/// different types cannot be compared (ArgumentError).
class Comparable {
public:
    Comparable() = default;

    template <typename V>
        requires(!std::same_as<std::decay_t<V>, Comparable> && !std::is_pointer_v<std::decay_t<V>> &&
                 requires(const std::decay_t<V>& v) { v < v; })
    Comparable(V value) {
        using D = std::decay_t<V>;
        if constexpr (Inline<D>) {
            ::new (static_cast<void*>(m_Buffer)) D(std::move(value));
        } else {
            // Too large for the key itself: held on the heap, its pointer in the buffer.
            ::new (static_cast<void*>(m_Buffer)) D*(new D(std::move(value)));
        }
        m_Ops = &OpsFor<D>;
    }

    Comparable(const char* text) : Comparable(std::string(text)) {}
    Comparable(const char16_t* text) : Comparable(std::u16string(text)) {}

    Comparable(const Comparable& other) : m_Ops(other.m_Ops) {
        if (m_Ops) m_Ops->copy(m_Buffer, other.m_Buffer);
    }
    Comparable(Comparable&& other) noexcept : m_Ops(std::exchange(other.m_Ops, nullptr)) {
        if (m_Ops) m_Ops->move(m_Buffer, other.m_Buffer);
    }
    Comparable& operator=(const Comparable& other) {
        if (this != &other) {
            Comparable copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Comparable& operator=(Comparable&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Ops = std::exchange(other.m_Ops, nullptr);
            if (m_Ops) m_Ops->move(m_Buffer, other.m_Buffer);
        }
        return *this;
    }
    ~Comparable() { Reset(); }

    bool IsEmpty() const { return m_Ops == nullptr; }

    /// Negative, zero or positive as this key is before, equal to or after `other`.
    int CompareTo(const Comparable& other) const {
        if (!m_Ops || !other.m_Ops) return (m_Ops ? 1 : 0) - (other.m_Ops ? 1 : 0);
        if (m_Ops != other.m_Ops && m_Ops->type() != other.m_Ops->type()) {
            throw Engine::ArgumentError(std::string("Keys of different types cannot be compared: ") +
                                        m_Ops->type().name() + " and " + other.m_Ops->type().name());
        }
        return m_Ops->compare(m_Buffer, other.m_Buffer);
    }

    /// -1, 0 or 1 for two values of one ordered type. Floating NaN sorts first and equals
    /// itself, so every key type gives a strict weak order.
    template <typename V>
    static int Compare(const V& a, const V& b) {
        if constexpr (std::is_floating_point_v<V>) {
            if (std::isnan(a) || std::isnan(b)) return (std::isnan(a) ? 0 : 1) - (std::isnan(b) ? 0 : 1);
        }
        if constexpr (std::three_way_comparable<V>) {
            auto order = a <=> b;
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }

private:
    // Numbers and texts (the keys getters return on every comparison) sit in the key itself,
    // so making a key costs no allocation of ours.
    static constexpr std::size_t BufferSize = 32;
    template <typename D>
    static constexpr bool Inline = sizeof(D) <= BufferSize && alignof(D) <= alignof(std::max_align_t) &&
                                   std::is_nothrow_move_constructible_v<D>;

    struct Ops {
        const std::type_info& (*type)();
        int (*compare)(const void* a, const void* b);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed; its key is emptied
        void (*destroy)(void* at) noexcept;
    };

    template <typename D>
    static const D& Value(const void* at) {
        if constexpr (Inline<D>)
            return *std::launder(static_cast<const D*>(at));
        else
            return **std::launder(static_cast<D* const*>(at));
    }

    template <typename D>
    static constexpr Ops OpsFor{
        [] () -> const std::type_info& { return typeid(D); },
        [](const void* a, const void* b) { return Compare(Value<D>(a), Value<D>(b)); },
        [](void* to, const void* from) {
            if constexpr (Inline<D>)
                ::new (to) D(Value<D>(from));
            else
                ::new (to) D*(new D(Value<D>(from)));
        },
        [](void* to, void* from) noexcept {
            if constexpr (Inline<D>) {
                D* source = std::launder(static_cast<D*>(from));
                ::new (to) D(std::move(*source));
                source->~D();
            } else {
                ::new (to) D*(*std::launder(static_cast<D**>(from)));
            }
        },
        [](void* at) noexcept {
            if constexpr (Inline<D>)
                std::launder(static_cast<D*>(at))->~D();
            else
                delete *std::launder(static_cast<D**>(at));
        },
    };

    void Reset() noexcept {
        if (m_Ops) m_Ops->destroy(m_Buffer);
        m_Ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char m_Buffer[BufferSize];
    const Ops* m_Ops = nullptr;
};

}  // namespace Orlo::Extension
