/*
 * Offers queries, copies, in-place edits and sorting as free templates over ranges with random
 * access and a known size. Queries return copies of elements or plain indices, while the editing
 * functions change the caller's array and return a reference to it, so calls can be chained. The
 * sorts lead to one Sort that takes a three-way comparison, and the index checks rest on
 * WithinIndex. Shuffling draws on a shared engine unless the caller passes another.
 */
#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Absence.h"
#include "utility/extension/ListExtension.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

/// Functions over fixed arrays: any random-access range (std::array, C array, vector,
/// span). Arrays have one dimension with lower bound 0; bad indices raise
/// IndexOutOfRangeError as array access does.
namespace Orlo::Extension::ArrayExtension {

template <typename A>
concept Array = std::ranges::random_access_range<A> && std::ranges::sized_range<A>;
template <typename A>
using ElementOf = std::ranges::range_value_t<A>;

// Being inline, this gives the whole program one engine, made on first use. Pass RandSort an
// engine of your own when the order must be repeatable.
inline RandomEngine& Generator() {
    static RandomEngine engine = MakeClockSeededEngine();
    return engine;
}

template <Array A>
bool IsNullOrEmpty(const A* array) { return array == nullptr || std::ranges::empty(*array); }
template <Array A>
bool IsNullOrEmpty(const A& array) { return std::ranges::empty(array); }
// Unlike IsNullOrEmpty, a null pointer is an error here rather than an empty array.
template <Array A>
bool IsEmpty(const A* array) {
    if (array == nullptr) throw Engine::ArgumentNullError("array");
    return std::ranges::empty(*array);
}
template <Array A>
bool IsEmpty(const A& array) { return std::ranges::empty(array); }

template <Array A>
bool WithinIndex(const A& array, int index) {
    // With three elements, 0 to 2 pass while -1 and 3 do not; an empty array has no valid index.
    return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(array);
}
/// Lower bound <= index <= upper bound of `dimension`; arrays here have dimension 0 only.
template <Array A>
bool WithinIndex(const A& array, int index, int dimension) {
    if (dimension != 0) throw Engine::IndexOutOfRangeError("dimension: Index was outside the bounds of the array.");
    return WithinIndex(array, index);
}

namespace Detail {
template <Array A>
void CheckIndex(const A& array, int index) {
    if (!WithinIndex(array, index)) {
        throw Engine::IndexOutOfRangeError("Index " + std::to_string(index) + " was outside the bounds of the array.");
    }
}
}  // namespace Detail

template <Array A>
A& SwitchPos(A& array, int index1, int index2) {
    // Both indices are checked before the swap, so a throw leaves the array as it was.
    Detail::CheckIndex(array, index1);
    Detail::CheckIndex(array, index2);
    std::swap(std::ranges::begin(array)[index1], std::ranges::begin(array)[index2]);
    return array;
}

// The match comes back as a copy, so changing it does not touch the array; no match gives nullopt.
template <Array A, typename P>
std::optional<ElementOf<A>> First(const A& array, P predicate) {
    for (const auto& item : array) {
        if (predicate(item)) return item;
    }
    return std::nullopt;
}
template <Array A, typename P>
std::optional<ElementOf<A>> Last(const A& array, P predicate) {
    // Walking from the back ends at the first hit: for even numbers in {1, 4, 6, 3} it tests 3,
    // then returns 6.
    for (auto at = std::ranges::rbegin(array); at != std::ranges::rend(array); ++at) {
        if (predicate(*at)) return *at;
    }
    return std::nullopt;
}
template <Array A, typename P>
std::vector<ElementOf<A>> Find(const A& array, P predicate) {
    std::vector<ElementOf<A>> result;
    for (const auto& item : array) {
        if (predicate(item)) result.push_back(item);
    }
    return result;
}

template <Array A>
int IndexOf(const A& array, const ElementOf<A>& item) {
    // Compares with `==` and reports the first match: 7 in {5, 7, 7} is at 1.
    auto at = std::ranges::find(array, item);
    return at == std::ranges::end(array) ? -1 : static_cast<int>(at - std::ranges::begin(array));
}
template <Array A>
bool Contains(const A& array, const ElementOf<A>& item) { return IndexOf(array, item) >= 0; }
// The constraint keeps plain values out: an int is no predicate, so `Contains(numbers, 3)` goes to
// the overload above.
template <Array A, typename P>
    requires std::predicate<P&, const ElementOf<A>&>
bool Contains(const A& array, P predicate) { return std::ranges::any_of(array, predicate); }

/// A new array holding `array` then `other`.
template <Array A, Array B>
std::vector<ElementOf<A>> CombineArray(const A& array, const B& other) {
    // The element type is that of the first array; elements of `other` are converted to it.
    std::vector<ElementOf<A>> result(std::ranges::begin(array), std::ranges::end(array));
    result.insert(result.end(), std::ranges::begin(other), std::ranges::end(other));
    return result;
}

/// Resets one element to its default value when the index is valid.
template <Array A>
A& ClearAt(A& array, int index) {
    // A bad index is ignored here, where SwitchPos throws.
    if (WithinIndex(array, index)) std::ranges::begin(array)[index] = ElementOf<A>{};
    return array;
}
template <Array A>
A& ClearAll(A& array) {
    for (auto& item : array) item = ElementOf<A>{};
    return array;
}

/// `length` elements from `index`; past the end the block is cut short, or padded with
/// defaults to `length` when `padToLength` is set.
template <typename R>
    requires Array<std::remove_cvref_t<R>>
std::vector<ElementOf<R>> BlockCopy(R&& array, int index, int length, bool padToLength = false) {
    auto size = static_cast<long long>(std::ranges::size(array));
    // An index equal to the size is allowed and gives an empty block, or one of defaults only when
    // padded.
    if (index < 0 || index > size) throw Engine::ArgumentOutOfRangeError("index: must lie within the array");
    if (length < 0) throw Engine::ArgumentOutOfRangeError("length: must not be negative");
    // For 5 elements, index 3 and length 4, this is min(4, 2) = 2; padding then brings the result
    // to 4.
    long long copied = std::min<long long>(length, size - index);
    std::vector<ElementOf<R>> result(std::ranges::begin(array) + index, std::ranges::begin(array) + index + copied);
    if (padToLength) result.resize(length);
    return result;
}
/// A lazy sequence of the blocks of `count` elements from the start. It refers to an array
/// the caller keeps (an lvalue) and owns one handed over as a temporary, so a loop over
/// `BlockCopy(Make(), 2)` reads live data.
template <typename R>
    requires Array<std::remove_cvref_t<R>>
auto BlockCopy(R&& array, int count, bool padToLength = false) {
    // The type of a third argument picks the overload: an int means index and length, a bool means
    // this one. The check also keeps the division below from dividing by zero.
    if (count <= 0) throw Engine::ArgumentOutOfRangeError("count: must be positive");
    using Source = std::remove_cvref_t<R>;
    // The size must be read before `source` is made, since that may move the array away. The
    // number of blocks is fixed here, though elements are read later.
    std::size_t size = std::ranges::size(array);
    // Rounds up: 5 elements in blocks of 2 give (5 + 2 - 1) / 2 = 3 blocks, the last with one
    // element unless padded.
    std::size_t blocks = (size + count - 1) / static_cast<std::size_t>(count);
    // Both branches yield something `*source` can follow. The shared pointer keeps the closure
    // copyable, and copies of the sequence share one array.
    auto source = [&array] {
        if constexpr (std::is_lvalue_reference_v<R>)
            return std::addressof(std::as_const(array));
        else
            return std::make_shared<const Source>(std::move(array));
    }();
    auto block = [source, count, padToLength](std::size_t b) {
        return BlockCopy(*source, static_cast<int>(b * count), count, padToLength);
    };
    // Each access to a block copies its elements anew, so going through the sequence twice does
    // the copying twice.
    return std::views::iota(std::size_t{0}, blocks) | std::views::transform(block);
}

/// Unstable in-place sort; an empty comparison raises ArgumentNullError.
template <Array A, typename C>
    requires std::invocable<C&, const ElementOf<A>&, const ElementOf<A>&>
A& Sort(A& array, C comparison) {
    // Tested before emptiness, so an empty comparison raises even when there is nothing to sort.
    if (IsAbsent(comparison)) throw Engine::ArgumentNullError("comparison");
    if (std::ranges::empty(array)) return array;
    // std::sort wants a strict "less", so only a negative result puts `a` first; 0 leaves the two
    // in no particular order. The comparison must be consistent, as std::sort has undefined
    // behaviour otherwise.
    std::sort(std::ranges::begin(array), std::ranges::end(array),
              [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
    return array;
}
template <Array A>
A& Sort(A& array, std::vector<CustomKeyGetter<ElementOf<A>>> keyGetters) {
    // The getters become a single comparison, so the sort above applies its rules here too.
    return Sort(array, ComparisonUtil::GetCustomComparison<ElementOf<A>>(std::move(keyGetters)));
}
template <Array A>
A& SortAsc(A& array) {
    return Sort(array, [](const auto& a, const auto& b) { return Comparable::Compare(a, b); });
}
template <Array A>
A& SortDesc(A& array) {
    // Swapping the operands reverses the order while equal elements still compare as 0.
    return Sort(array, [](const auto& a, const auto& b) { return Comparable::Compare(b, a); });
}
template <Array A>
A& SortAsc(A& array, std::vector<KeyGetter<ElementOf<A>>> keyGetters) {
    return Sort(array, ComparisonUtil::GetAscComparison<ElementOf<A>>(std::move(keyGetters)));
}
template <Array A>
A& SortDesc(A& array, std::vector<KeyGetter<ElementOf<A>>> keyGetters) {
    return Sort(array, ComparisonUtil::GetDescComparison<ElementOf<A>>(std::move(keyGetters)));
}
// The default engine is fetched at each call that omits `rng`, not once at declaration.
template <Array A>
A& RandSort(A& array, RandomEngine& rng = Generator()) {
    ListExtension::Detail::Shuffle(std::ranges::begin(array), std::ranges::end(array), rng);
    return array;
}

}  // namespace Orlo::Extension::ArrayExtension
