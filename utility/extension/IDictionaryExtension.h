#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Absence.h"
#include "utility/extension/RandomEngine.h"

#include <any>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

/// Functions over key-value maps (std::map, std::unordered_map, OrderedMap), walked in
/// the map's own order; insertion never throws except where a duplicate is an error.
/// A map whose values are std::any is an untyped map: an empty stored value counts as
/// missing there. Callbacks take (key, value) or, for untyped use, the entry itself.
namespace Orlo::Extension::IDictionaryExtension {

inline RandomEngine& Generator() {
    static RandomEngine engine = MakeClockSeededEngine();
    return engine;
}

template <typename M>
using KeyOf = typename M::key_type;
template <typename M>
using ValueOf = typename M::mapped_type;

template <typename M>
bool IsNullOrEmpty(const M* dictionary) { return dictionary == nullptr || dictionary->empty(); }
template <typename M>
    requires(!std::is_pointer_v<M>)
bool IsNullOrEmpty(const M& dictionary) { return dictionary.empty(); }
template <typename M>
bool IsEmpty(const M* dictionary) {
    if (dictionary == nullptr) throw Engine::ArgumentNullError("dictionary");
    return dictionary->empty();
}
template <typename M>
    requires(!std::is_pointer_v<M>)
bool IsEmpty(const M& dictionary) { return dictionary.empty(); }

namespace Detail {
template <typename F, typename E>
decltype(auto) CallEntry(F& callback, E& entry) {
    if constexpr (std::is_invocable_v<F&, decltype((entry.first)), decltype((entry.second))>) {
        return callback(entry.first, entry.second);
    } else {
        return callback(entry);
    }
}
}  // namespace Detail

/// Adds the pair; a key already present is an ArgumentError.
template <typename M>
M& Add(M& dictionary, const std::pair<KeyOf<M>, ValueOf<M>>& pair) {
    if (!dictionary.emplace(pair.first, pair.second).second) {
        throw Engine::ArgumentError("An item with the same key has already been added.");
    }
    return dictionary;
}
template <typename M>
bool TryAdd(M& dictionary, const KeyOf<M>& key, const ValueOf<M>& value) {
    return dictionary.emplace(key, value).second;
}
template <typename M>
bool TryAdd(M& dictionary, const std::pair<KeyOf<M>, ValueOf<M>>& pair) {
    return TryAdd(dictionary, pair.first, pair.second);
}
template <typename M>
M& AddOrReplace(M& dictionary, const KeyOf<M>& key, const ValueOf<M>& value) {
    dictionary.insert_or_assign(key, value);
    return dictionary;
}
/// Each pair in order is set when its key is missing or `replaceExisted` is true.
template <typename M, typename R>
M& AddRange(M& dictionary, const R& values, bool replaceExisted) {
    for (const auto& [key, value] : values) {
        if (replaceExisted) {
            dictionary.insert_or_assign(key, value);
        } else {
            dictionary.emplace(key, value);
        }
    }
    return dictionary;
}
/// Later maps win.
template <typename M, typename... Ms>
M& Merge(M& dictionary, const Ms&... dictionaries) {
    (AddRange(dictionary, dictionaries, true), ...);
    return dictionary;
}

/// The stored value, or `defaultValue` for a missing or absent key.
template <typename M>
ValueOf<M> GetValue(const M& dictionary, const KeyOf<M>& key, const ValueOf<M>& defaultValue = ValueOf<M>{}) {
    if (IsAbsent(key)) return defaultValue;
    auto found = dictionary.find(key);
    return found == dictionary.end() ? defaultValue : found->second;
}
/// The stored value; a missing key (or, in an untyped map, an empty value) gets `defaultValue`.
template <typename M>
ValueOf<M>& GetOrAdd(M& dictionary, const KeyOf<M>& key, const ValueOf<M>& defaultValue = ValueOf<M>{}) {
    auto [at, added] = dictionary.emplace(key, defaultValue);
    if constexpr (std::is_same_v<ValueOf<M>, std::any>) {
        if (!added && !at->second.has_value()) at->second = defaultValue;
    }
    return at->second;
}

/// The value at a uniformly drawn position; the default for an empty map.
template <typename M>
ValueOf<M> Random(const M& dictionary, RandomEngine& rng = Generator()) {
    if (dictionary.empty()) return ValueOf<M>{};
    return std::next(dictionary.begin(), static_cast<std::ptrdiff_t>(NextIndex(rng, dictionary.size())))->second;
}

template <typename M, typename A>
M& ForEach(M& dictionary, A action) {
    if (IsCallable(action)) {
        for (auto& entry : dictionary) Detail::CallEntry(action, entry);
    }
    return dictionary;
}
template <typename M, typename S, typename A>
M& ForEach(M& dictionary, S selector, A action) {
    if (IsCallable(selector) && IsCallable(action)) {
        for (auto& entry : dictionary) {
            if (Detail::CallEntry(selector, entry)) Detail::CallEntry(action, entry);
        }
    }
    return dictionary;
}

/// The first selected pair; none when nothing matches or `selector` is empty.
template <typename M, typename S>
std::optional<std::pair<KeyOf<M>, ValueOf<M>>> Find(const M& dictionary, S selector) {
    if (IsCallable(selector)) {
        for (const auto& entry : dictionary) {
            if (Detail::CallEntry(selector, entry)) return std::pair<KeyOf<M>, ValueOf<M>>(entry.first, entry.second);
        }
    }
    return std::nullopt;
}
/// A new map of the selected pairs; no map at all when `selector` is empty.
template <typename M, typename S>
std::optional<M> FindAll(const M& dictionary, S selector) {
    if (!IsCallable(selector)) return std::nullopt;
    M result;
    for (const auto& entry : dictionary) {
        if (Detail::CallEntry(selector, entry)) result.emplace(entry.first, entry.second);
    }
    return result;
}

/// Removes the first pair whose value equals `value`.
template <typename M>
    requires std::equality_comparable<ValueOf<M>>
bool RemoveValue(M& dictionary, const ValueOf<M>& value) {
    for (auto at = dictionary.begin(); at != dictionary.end(); ++at) {
        if (at->second == value) {
            dictionary.erase(at);
            return true;
        }
    }
    return false;
}

}  // namespace Orlo::Extension::IDictionaryExtension
