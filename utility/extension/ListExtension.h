/*
 * Reorders a vector in place, by random swaps or by sorting. The shuffle draws positions from an
 * engine the caller passes or from one shared default, while the sorts use either the elements'
 * own order or a comparison built from key getters, whose sign decides which element goes first.
 * Each list function hands back the list it was given, so calls can be chained.
 */
#pragma once

#include "utility/extension/ComparisonUtil.h"
#include "utility/extension/RandomEngine.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

/// Shuffles and key sorts of growable lists; all return the list. Sorts are unstable.
namespace Orlo::Extension::ListExtension {

// The static local is built on the first call and then shared, so each shuffle without its own
// engine continues the same sequence.
inline RandomEngine& Generator() {
    static RandomEngine engine = MakeClockSeededEngine();
    return engine;
}

namespace Detail {
// 3n swaps of two independently drawn positions, the same for every shuffled kind.
template <typename It>
void Shuffle(It begin, It end, RandomEngine& rng) {
    auto count = static_cast<std::size_t>(end - begin);
    // Four elements get 12 swaps; a and b may coincide, and that round then changes nothing.
    for (std::size_t i = 0; count > 0 && i < 3 * count; ++i) {
        std::size_t a = NextIndex(rng, count);
        std::size_t b = NextIndex(rng, count);
        std::swap(begin[a], begin[b]);
    }
}
template <typename It, typename T>
void SortBy(It begin, It end, const Comparison<T>& comparison) {
    // std::sort needs a strict ordering, so equal elements must give false both ways; <= 0 would
    // break that.
    std::sort(begin, end, [&](const T& a, const T& b) { return comparison(a, b) < 0; });
}
}  // namespace Detail

template <typename T>
std::vector<T>& RandSort(std::vector<T>& list, RandomEngine& rng = Generator()) {
    Detail::Shuffle(list.begin(), list.end(), rng);
    return list;
}
template <typename T>
std::vector<T>& SortAsc(std::vector<T>& list) {
    std::sort(list.begin(), list.end(), [](const T& a, const T& b) { return Comparable::Compare(a, b) < 0; });
    return list;
}
template <typename T>
std::vector<T>& SortDesc(std::vector<T>& list) {
    std::sort(list.begin(), list.end(), [](const T& a, const T& b) { return Comparable::Compare(a, b) > 0; });
    return list;
}
// type_identity_t keeps keyGetters out of deduction, so T comes from the list alone and a braced
// list can be passed.
template <typename T>
std::vector<T>& SortAsc(std::vector<T>& list, std::vector<KeyGetter<std::type_identity_t<T>>> keyGetters) {
    Detail::SortBy<>(list.begin(), list.end(), ComparisonUtil::GetAscComparison<T>(std::move(keyGetters)));
    return list;
}
template <typename T>
std::vector<T>& SortDesc(std::vector<T>& list, std::vector<KeyGetter<std::type_identity_t<T>>> keyGetters) {
    Detail::SortBy<>(list.begin(), list.end(), ComparisonUtil::GetDescComparison<T>(std::move(keyGetters)));
    return list;
}
template <typename T>
std::vector<T>& Sort(std::vector<T>& list, std::vector<CustomKeyGetter<std::type_identity_t<T>>> keyGetters) {
    Detail::SortBy<>(list.begin(), list.end(), ComparisonUtil::GetCustomComparison<T>(std::move(keyGetters)));
    return list;
}

}  // namespace Orlo::Extension::ListExtension
