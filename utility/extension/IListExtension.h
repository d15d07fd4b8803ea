#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Absence.h"
#include "utility/extension/ComparisonUtil.h"
#include "utility/extension/ElementValue.h"
#include "utility/extension/OrderedMap.h"
#include "utility/extension/RandomEngine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// Safe access, unique insertion, moves, random picks and top-N selection on lists.
/// "Nothing" is an empty optional for a single element and the empty list for a list.
/// Indices are int as in the rest of the library; a bad index never touches the list.
namespace Orlo::Extension::IListExtension {

/// The family's own generator; every random function takes another one instead.
inline RandomEngine& Generator() {
    static RandomEngine engine = MakeClockSeededEngine();
    return engine;
}

template <typename T>
bool IsNullOrEmpty(const std::vector<T>* list) { return list == nullptr || list->empty(); }
template <typename T>
bool IsNullOrEmpty(const std::vector<T>& list) { return list.empty(); }
template <typename T>
bool IsEmpty(const std::vector<T>* list) {
    if (list == nullptr) throw Engine::ArgumentNullError("list");
    return list->empty();
}
template <typename T>
bool IsEmpty(const std::vector<T>& list) { return list.empty(); }

namespace Detail {
template <typename T>
void CheckIndex(const std::vector<T>& list, int index, const char* name) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw Engine::ArgumentOutOfRangeError(std::string(name) +
                                              ": index was out of range. Must be non-negative and less than the size.");
    }
}
template <typename T>
int FirstIndex(const std::vector<T>& list, const T& item) {
    auto at = std::find(list.begin(), list.end(), item);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}
}  // namespace Detail

template <typename T>
std::vector<T>& SwitchPos(std::vector<T>& list, int index1, int index2) {
    Detail::CheckIndex(list, index1, "index1");
    Detail::CheckIndex(list, index2, "index2");
    std::swap(list[index1], list[index2]);
    return list;
}

/// Appends when not contained; true when appended.
template <typename T>
bool AddUnique(std::vector<T>& list, const T& item) {
    if (Detail::FirstIndex(list, item) >= 0) return false;
    list.push_back(item);
    return true;
}

template <typename T>
bool InsertUnique(std::vector<T>& list, int index, const T& item) {
    if (Detail::FirstIndex(list, item) >= 0) return false;
    if (index < 0 || static_cast<std::size_t>(index) > list.size()) {
        throw Engine::ArgumentOutOfRangeError("index: must be within the bounds of the list.");
    }
    list.insert(list.begin() + index, item);
    return true;
}

/// Inserts the missing items one after another from `startIndex`; how many were inserted.
template <typename T, typename R>
int InsertRangeUnique(std::vector<T>& list, int startIndex, const R& items) {
    int inserted = 0;
    for (const auto& item : items) {
        if (InsertUnique(list, startIndex + inserted, static_cast<const T&>(item))) ++inserted;
    }
    return inserted;
}

template <typename T>
std::optional<T> TryGetValue(const std::vector<T>& list, const T& value) {
    if (Detail::FirstIndex(list, value) < 0) return std::nullopt;
    return value;
}

/// The element at `index`, removed from that very position; nothing for a bad index.
template <typename T>
std::optional<T> GetAndRemove(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    T item = std::move(list[index]);
    list.erase(list.begin() + index);
    return item;
}
/// Removes the first element equal to `value`. For lists of int a plain number is an index;
/// pass `ByValue(n)` to look for the element n.
template <typename T>
std::optional<T> GetAndRemove(std::vector<T>& list, const ElementValue<T>& value) {
    int index = Detail::FirstIndex(list, value.Value);
    if (index < 0) return std::nullopt;
    return GetAndRemove(list, index);
}
template <typename T>
    requires(!std::is_same_v<T, int>)
std::optional<T> GetAndRemove(std::vector<T>& list, const T& value) {
    return GetAndRemove(list, ElementValue<T>{value});
}

template <typename T>
std::optional<T> First(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list.front();
}
template <typename T>
std::optional<T> Last(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list.back();
}
template <typename T, typename P>
    requires std::predicate<P&, const T&>
std::optional<T> First(const std::vector<T>& list, P predicate) {
    for (const T& item : list) {
        if (predicate(item)) return item;
    }
    return std::nullopt;
}
template <typename T, typename P>
    requires std::predicate<P&, const T&>
std::optional<T> Last(const std::vector<T>& list, P predicate) {
    for (auto at = list.rbegin(); at != list.rend(); ++at) {
        if (predicate(*at)) return *at;
    }
    return std::nullopt;
}
template <typename T, typename P>
std::optional<T> Find(const std::vector<T>& list, P predicate) {
    return First(list, std::move(predicate));
}

/// Up to `count` matches from the front; without a predicate every element matches.
template <typename T>
std::vector<T> First(const std::vector<T>& list, int count,
                     const std::function<bool(const std::type_identity_t<T>&)>& predicate = {}) {
    std::vector<T> result;
    for (auto at = list.begin(); at != list.end() && static_cast<int>(result.size()) < count; ++at) {
        if (!predicate || predicate(*at)) result.push_back(*at);
    }
    return result;
}
/// Up to `count` matches from the back, in back-to-front order.
template <typename T>
std::vector<T> Last(const std::vector<T>& list, int count,
                    const std::function<bool(const std::type_identity_t<T>&)>& predicate = {}) {
    std::vector<T> result;
    for (auto at = list.rbegin(); at != list.rend() && static_cast<int>(result.size()) < count; ++at) {
        if (!predicate || predicate(*at)) result.push_back(*at);
    }
    return result;
}

template <typename T, typename P>
std::vector<T> FindAll(const std::vector<T>& list, P predicate) {
    std::vector<T> result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result), predicate);
    return result;
}

/// The neighbour before (After: after) the first occurrence of `item`.
template <typename T>
std::optional<T> Before(const std::vector<T>& list, const T& item) {
    int index = Detail::FirstIndex(list, item);
    if (index <= 0) return std::nullopt;
    return list[index - 1];
}
template <typename T>
std::optional<T> After(const std::vector<T>& list, const T& item) {
    int index = Detail::FirstIndex(list, item);
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= list.size()) return std::nullopt;
    return list[index + 1];
}

template <typename T, typename P>
int IndexOf(const std::vector<T>& list, P comparison) {
    auto at = std::find_if(list.begin(), list.end(), comparison);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}
template <typename T, typename P>
bool Contains(const std::vector<T>& list, P predicate) {
    return std::any_of(list.begin(), list.end(), predicate);
}

/// Calls `action` front to back; an empty callback does nothing.
template <typename T, typename A>
std::vector<T>& ForEach(std::vector<T>& list, A action) {
    if (IsCallable(action)) {
        for (T& item : list) action(item);
    }
    return list;
}
template <typename T, typename S, typename A>
std::vector<T>& ForEach(std::vector<T>& list, S selector, A action) {
    if (IsCallable(selector) && IsCallable(action)) {
        for (T& item : list) {
            if (selector(item)) action(item);
        }
    }
    return list;
}
template <typename T, typename A>
std::vector<T>& ForEachReverse(std::vector<T>& list, A action) {
    if (IsCallable(action)) {
        for (auto at = list.rbegin(); at != list.rend(); ++at) action(*at);
    }
    return list;
}
template <typename T, typename S, typename A>
std::vector<T>& ForEachReverse(std::vector<T>& list, S selector, A action) {
    if (IsCallable(selector) && IsCallable(action)) {
        for (auto at = list.rbegin(); at != list.rend(); ++at) {
            if (selector(*at)) action(*at);
        }
    }
    return list;
}

/// Moves the first occurrence of `item` `step` places towards the front; false when it cannot.
template <typename T>
bool MoveUp(std::vector<T>& list, const T& item, int step = 1) {
    int index = step > 0 ? Detail::FirstIndex(list, item) : -1;
    if (index < step) return false;
    T moved = std::move(list[index]);
    list.erase(list.begin() + index);
    list.insert(list.begin() + (index - step), std::move(moved));
    return true;
}
template <typename T>
bool MoveDown(std::vector<T>& list, const T& item, int step = 1) {
    int index = step > 0 ? Detail::FirstIndex(list, item) : -1;
    if (index < 0 || static_cast<long long>(index) >= static_cast<long long>(list.size()) - step) return false;
    T moved = std::move(list[index]);
    list.erase(list.begin() + index);
    list.insert(list.begin() + (index + step), std::move(moved));
    return true;
}

/// A map from key to element (or to getValueFunc(element)); a duplicate key is an ArgumentError.
template <typename T, typename KF>
auto ToDictionary(const std::vector<T>& list, KF getKeyFunc) {
    return ToDictionary(list, getKeyFunc, [](const T& item) { return item; });
}
template <typename T, typename KF, typename VF>
auto ToDictionary(const std::vector<T>& list, KF getKeyFunc, VF getValueFunc) {
    using K = std::decay_t<std::invoke_result_t<KF&, const T&>>;
    using V = std::decay_t<std::invoke_result_t<VF&, const T&>>;
    OrderedMap<K, V> map;
    for (const T& item : list) {
        if (!map.emplace(getKeyFunc(item), getValueFunc(item)).second) {
            throw Engine::ArgumentError("An item with the same key has already been added.");
        }
    }
    return map;
}

template <typename T, typename S>
auto ToList(const std::vector<T>& list, S selector) {
    std::vector<std::decay_t<std::invoke_result_t<S&, const T&>>> result;
    result.reserve(list.size());
    for (const T& item : list) result.push_back(selector(item));
    return result;
}

}  // namespace Orlo::Extension::IListExtension

#include "utility/extension/IListExtensionPicks.h"
