#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Absence.h"
#include "utility/extension/ComparisonUtil.h"
#include "utility/extension/SelectView.h"

#include <cstddef>
#include <deque>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

/// Functions over forward-only sequences: any input range, walked at most once (so a
/// generator or stream view works as well as a container). "The default" is the element
/// type's value-initialised value; an absent sequence is a null pointer.
namespace Orlo::Extension::IEnumerableExtension {

template <typename R>
using ElementOf = std::ranges::range_value_t<R>;

template <std::ranges::input_range R>
bool Any(R&& source) { return std::ranges::begin(source) != std::ranges::end(source); }
template <std::ranges::input_range R>
bool Any(const R* source) { return source != nullptr && Any(*source); }
template <typename R>
bool IsEmpty(R&& source) { return !Any(std::forward<R>(source)); }
template <typename R>
bool IsNotEmpty(R&& source) { return Any(std::forward<R>(source)); }
template <typename R>
bool IsNullOrEmpty(R&& source) { return !Any(std::forward<R>(source)); }

/// The first element `predicate` accepts, else the default. Has is the same function.
template <std::ranges::input_range R, typename P>
ElementOf<R> Find(R&& source, P predicate) {
    for (auto&& item : source) {
        if (predicate(item)) return item;
    }
    return ElementOf<R>{};
}
template <std::ranges::input_range R, typename P>
ElementOf<R> Has(R&& source, P predicate) { return Find(std::forward<R>(source), std::move(predicate)); }

template <std::ranges::input_range R, typename P>
std::vector<ElementOf<R>> FindAll(R&& source, P predicate) {
    std::vector<ElementOf<R>> result;
    for (auto&& item : source) {
        if (predicate(item)) result.push_back(item);
    }
    return result;
}

template <std::ranges::input_range R>
ElementOf<R> First(R&& source) {
    auto at = std::ranges::begin(source);
    return at == std::ranges::end(source) ? ElementOf<R>{} : ElementOf<R>(*at);
}
template <std::ranges::input_range R>
ElementOf<R> Last(R&& source) {
    ElementOf<R> last{};
    for (auto&& item : source) last = item;
    return last;
}

/// The first `count` elements; reads no further than it needs.
template <std::ranges::input_range R>
std::vector<ElementOf<R>> First(R&& source, int count) {
    std::vector<ElementOf<R>> result;
    if (count <= 0) return result;
    for (auto&& item : source) {
        result.push_back(item);
        if (static_cast<int>(result.size()) == count) break;
    }
    return result;
}
/// The last `count` elements in order, in one pass that keeps only the latest `count`.
template <std::ranges::input_range R>
std::vector<ElementOf<R>> Last(R&& source, int count) {
    std::deque<ElementOf<R>> window;
    if (count <= 0) return {};
    for (auto&& item : source) {
        window.push_back(item);
        if (static_cast<int>(window.size()) > count) window.pop_front();
    }
    return std::vector<ElementOf<R>>(window.begin(), window.end());
}

/// The element of the greatest key (Min: least); absent elements are skipped and ties
/// keep the earlier element. The key of the answer goes to `maxValue` (default when none).
template <std::ranges::input_range R, typename KG, typename K>
ElementOf<R> Max(R&& source, KG keyGetter, K& maxValue) {
    ElementOf<R> best{};
    bool found = false;
    maxValue = K{};
    for (auto&& item : source) {
        if (IsAbsent(item)) continue;
        K key = keyGetter(item);
        if (!found || ComparisonUtil::Detail::CompareKeys(key, maxValue) > 0) {
            best = item;
            maxValue = std::move(key);
            found = true;
        }
    }
    return best;
}
template <std::ranges::input_range R, typename KG, typename K>
ElementOf<R> Min(R&& source, KG keyGetter, K& minValue) {
    ElementOf<R> best{};
    bool found = false;
    minValue = K{};
    for (auto&& item : source) {
        if (IsAbsent(item)) continue;
        K key = keyGetter(item);
        if (!found || ComparisonUtil::Detail::CompareKeys(key, minValue) < 0) {
            best = item;
            minValue = std::move(key);
            found = true;
        }
    }
    return best;
}
template <std::ranges::input_range R, typename KG>
ElementOf<R> Max(R&& source, KG keyGetter) {
    std::decay_t<std::invoke_result_t<KG&, const ElementOf<R>&>> key;
    return Max(std::forward<R>(source), std::move(keyGetter), key);
}
template <std::ranges::input_range R, typename KG>
ElementOf<R> Min(R&& source, KG keyGetter) {
    std::decay_t<std::invoke_result_t<KG&, const ElementOf<R>&>> key;
    return Min(std::forward<R>(source), std::move(keyGetter), key);
}

/// A lazy projection; with `allowNull` false, absent results are skipped. A temporary
/// sequence is kept alive by the view; a named one must outlive it.
template <std::ranges::viewable_range R, typename F>
auto Select(R&& source, F selector, bool allowNull = true) {
    using V = std::views::all_t<R>;
    return SelectView<V, F>(std::views::all(std::forward<R>(source)), std::move(selector), allowNull);
}

/// Calls `action` for each element (with `selector`, for the selected ones); an empty
/// callback does nothing. Returns the sequence.
template <std::ranges::input_range R, typename A>
R& ForEach(R& source, A action) {
    if (IsCallable(action)) {
        for (auto&& item : source) action(item);
    }
    return source;
}
template <std::ranges::input_range R, typename S, typename A>
R& ForEach(R& source, S selector, A action) {
    if (IsCallable(selector) && IsCallable(action)) {
        for (auto&& item : source) {
            if (selector(item)) action(item);
        }
    }
    return source;
}

template <std::ranges::input_range R>
std::vector<ElementOf<R>> ToList(R&& source) {
    std::vector<ElementOf<R>> result;
    for (auto&& item : source) result.push_back(item);
    return result;
}
template <std::ranges::input_range R, typename F>
auto ToList(R&& source, F selector) {
    std::vector<std::decay_t<std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>> result;
    for (auto&& item : source) result.push_back(selector(item));
    return result;
}
template <typename R>
auto ToArray(R&& source) { return ToList(std::forward<R>(source)); }
template <typename R, typename F>
auto ToArray(R&& source, F selector) { return ToList(std::forward<R>(source), std::move(selector)); }
/// Drops duplicates; the element type must be hashable.
template <std::ranges::input_range R>
std::unordered_set<ElementOf<R>> ToHashSet(R&& source) {
    std::unordered_set<ElementOf<R>> result;
    for (auto&& item : source) result.insert(item);
    return result;
}

}  // namespace Orlo::Extension::IEnumerableExtension
