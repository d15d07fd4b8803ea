#pragma once

#include <unordered_map>

/// A map addressed by two keys: an ordinary map from T1 to inner maps from T2 to T3, so
/// every map operation stays available on the outer level.
template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    using Inner = std::unordered_map<T2, T3>;
    using Outer = std::unordered_map<T1, Inner>;

    /// The inner map for `key`, created empty first when missing; never fails.
    Inner& operator[](const T1& key) { return Outer::operator[](key); }

    /// Whether a value is stored under the pair; creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto found = Outer::find(key1);
        return found != Outer::end() && found->second.contains(key2);
    }
};
