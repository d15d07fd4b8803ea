#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Comparable.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Orlo::Extension {

/// Negative, zero or positive as the first element sorts before, with or after the second.
template <typename T>
using Comparison = std::function<int(const T&, const T&)>;
/// Plain key: any ordered value, compared by Comparable's contract.
template <typename T>
using KeyGetter = std::function<Comparable(const T&)>;
/// Custom key: the key and whether it sorts ascending.
template <typename T>
using CustomKeyGetter = std::function<std::pair<Comparable, bool>(const T&)>;
template <typename T, typename V>
using TypedKeyGetter = std::function<V(const T&)>;
template <typename T, typename V>
using TypedCustomKeyGetter = std::function<std::pair<V, bool>(const T&)>;

/// Multi-key comparisons: the first key that differs decides; keys are read again on
/// every comparison. An empty key list is rejected with ArgumentError.
namespace ComparisonUtil {

namespace Detail {
template <typename K>
int CompareKeys(const K& a, const K& b) {
    if constexpr (std::is_same_v<K, Comparable>) {
        return a.CompareTo(b);
    } else {
        return Comparable::Compare(a, b);
    }
}

template <typename G>
void RequireKeys(const std::vector<G>& keyGetters) {
    if (keyGetters.empty()) throw Engine::ArgumentError("keyGetters must hold at least one key getter");
    for (const G& getter : keyGetters) {
        if (!getter) throw Engine::ArgumentNullError("keyGetters holds an empty key getter");
    }
}

template <typename T, typename K>
Comparison<T> Directed(std::vector<std::function<K(const T&)>> keyGetters, bool ascending) {
    RequireKeys(keyGetters);
    return [keyGetters = std::move(keyGetters), sign = ascending ? 1 : -1](const T& a, const T& b) {
        for (const auto& getter : keyGetters) {
            int result = CompareKeys(getter(a), getter(b));
            if (result != 0) return result * sign;
        }
        return 0;
    };
}

template <typename T, typename K>
Comparison<T> Custom(std::vector<std::function<std::pair<K, bool>(const T&)>> keyGetters) {
    RequireKeys(keyGetters);
    // Each comparison reads both elements' flags and keeps no state, so copies and reuse
    // agree. When the flags agree they give the key's direction. When they differ the keys
    // have no direction to compare by; the element that asks for ascending sorts first,
    // which keeps compare(a, b) = -compare(b, a) and the order a strict weak one, as any
    // sort needs.
    return [keyGetters = std::move(keyGetters)](const T& a, const T& b) {
        for (const auto& getter : keyGetters) {
            auto [keyA, ascendingA] = getter(a);
            auto [keyB, ascendingB] = getter(b);
            if (ascendingA != ascendingB) return ascendingA ? -1 : 1;
            int result = CompareKeys(keyA, keyB);
            if (result != 0) return ascendingA ? result : -result;
        }
        return 0;
    };
}
}  // namespace Detail

template <typename T>
Comparison<T> GetAscComparison(std::vector<KeyGetter<T>> keyGetters) {
    return Detail::Directed<T, Comparable>(std::move(keyGetters), true);
}
template <typename T>
Comparison<T> GetDescComparison(std::vector<KeyGetter<T>> keyGetters) {
    return Detail::Directed<T, Comparable>(std::move(keyGetters), false);
}
template <typename T>
Comparison<T> GetCustomComparison(std::vector<CustomKeyGetter<T>> keyGetters) {
    return Detail::Custom<T, Comparable>(std::move(keyGetters));
}

template <typename T, typename V>
Comparison<T> GetAscComparison(std::vector<TypedKeyGetter<T, V>> keyGetters) {
    return Detail::Directed<T, V>(std::move(keyGetters), true);
}
template <typename T, typename V>
Comparison<T> GetDescComparison(std::vector<TypedKeyGetter<T, V>> keyGetters) {
    return Detail::Directed<T, V>(std::move(keyGetters), false);
}
template <typename T, typename V>
Comparison<T> GetCustomComparison(std::vector<TypedCustomKeyGetter<T, V>> keyGetters) {
    return Detail::Custom<T, V>(std::move(keyGetters));
}

}  // namespace ComparisonUtil
}  // namespace Orlo::Extension
