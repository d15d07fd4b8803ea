#pragma once

// Top-N selection, random picks and run removal of IListExtension; include IListExtension.h.

namespace Orlo::Extension::IListExtension {

namespace Detail {
template <typename T, typename KG>
std::vector<T> Top(const std::vector<T>& list, int count, KG keyGetter, int sign) {
    if (list.empty()) return {};
    if (count < 0 || static_cast<std::size_t>(count) > list.size()) {
        throw Engine::ArgumentOutOfRangeError("count: must not exceed the number of elements");
    }
    std::vector<std::size_t> indices(list.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    std::sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        return sign * ComparisonUtil::Detail::CompareKeys(keyGetter(list[a]), keyGetter(list[b])) < 0;
    });
    std::vector<T> result;
    for (int i = 0; i < count; ++i) result.push_back(list[indices[i]]);
    return result;
}

template <typename T>
std::size_t DistinctCount(const std::vector<T>& list) {
    std::vector<const T*> seen;
    for (const T& item : list) {
        if (std::none_of(seen.begin(), seen.end(), [&](const T* s) { return *s == item; })) seen.push_back(&item);
    }
    return seen.size();
}

inline long long CheckWeights(std::size_t elementCount, const std::vector<int>& weights) {
    if (weights.size() != elementCount) throw Engine::ArgumentError("weights: one weight per element is needed");
    long long total = 0;
    for (int weight : weights) {
        if (weight < 0) throw Engine::ArgumentOutOfRangeError("weights: a weight must not be negative");
        total += weight;
    }
    return total;
}

// Element i is picked for exactly weights[i] of the `total` values of r.
inline std::size_t WeightedIndex(const std::vector<int>& weights, long long total, RandomEngine& rng) {
    long long r = std::uniform_int_distribution<long long>(0, total - 1)(rng);
    long long sum = 0;
    for (std::size_t i = 0;; ++i) {
        sum += weights[i];
        if (sum > r) return i;
    }
}
}  // namespace Detail

/// The `count` largest elements (by key), largest first; ties in no promised order.
template <typename T>
std::vector<T> Max(const std::vector<T>& list, int count) {
    return Detail::Top(list, count, [](const T& item) -> const T& { return item; }, -1);
}
template <typename T, typename KG>
std::vector<T> Max(const std::vector<T>& list, int count, KG keyGetter) {
    return Detail::Top(list, count, keyGetter, -1);
}
template <typename T>
std::vector<T> Min(const std::vector<T>& list, int count) {
    return Detail::Top(list, count, [](const T& item) -> const T& { return item; }, 1);
}
template <typename T, typename KG>
std::vector<T> Min(const std::vector<T>& list, int count, KG keyGetter) {
    return Detail::Top(list, count, keyGetter, 1);
}

template <typename T>
std::optional<T> Random(const std::vector<T>& list, RandomEngine& rng = Generator()) {
    if (list.empty()) return std::nullopt;
    return list[NextIndex(rng, list.size())];
}
template <typename T, typename P>
    requires std::predicate<P&, const T&>
std::optional<T> Random(const std::vector<T>& list, P predicate, RandomEngine& rng = Generator()) {
    return Random(FindAll(list, predicate), rng);
}

/// `count` uniform draws in draw order. Without repeats, an element already drawn is
/// drawn again; asking for more distinct elements than the list holds is an
/// ArgumentOutOfRangeError rather than an endless draw.
template <typename T>
std::vector<T> Random(const std::vector<T>& list, int count, bool allowRepeat = false,
                      RandomEngine& rng = Generator()) {
    if (count > static_cast<int>(list.size())) {
        throw Engine::IndexOutOfRangeError("count: more elements asked than the list holds");
    }
    if (!allowRepeat && count > static_cast<int>(Detail::DistinctCount(list))) {
        throw Engine::ArgumentOutOfRangeError("count: more distinct elements asked than the list holds");
    }
    std::vector<T> result;
    while (static_cast<int>(result.size()) < count) {
        const T& drawn = list[NextIndex(rng, list.size())];
        if (allowRepeat || std::find(result.begin(), result.end(), drawn) == result.end()) result.push_back(drawn);
    }
    return result;
}

/// One element drawn with probability weight / total weight; a zero weight is never
/// drawn. Weights must match the elements one to one and not be negative; nothing when
/// no weight is positive.
template <typename T>
std::optional<T> Random(const std::vector<T>& list, const std::vector<int>& weights, RandomEngine& rng = Generator()) {
    long long total = Detail::CheckWeights(list.size(), weights);
    if (total == 0) return std::nullopt;
    return list[Detail::WeightedIndex(weights, total, rng)];
}
/// Weighted draws of distinct elements until `count` are found or no other can be drawn.
template <typename T>
std::vector<T> Random(const std::vector<T>& list, int count, const std::vector<int>& weights,
                      RandomEngine& rng = Generator()) {
    long long total = Detail::CheckWeights(list.size(), weights);
    std::vector<T> drawable;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (weights[i] > 0) drawable.push_back(list[i]);
    }
    std::size_t wanted = std::min<std::size_t>(count < 0 ? 0 : count, Detail::DistinctCount(drawable));
    std::vector<T> result;
    while (result.size() < wanted) {
        const T& drawn = list[Detail::WeightedIndex(weights, total, rng)];
        if (std::find(result.begin(), result.end(), drawn) == result.end()) result.push_back(drawn);
    }
    return result;
}

/// A leading run of equal elements shrinks to its first element (or vanishes).
template <typename T>
void RemoveStartRepeat(std::vector<T>& list, bool persistOne = true) {
    if (list.empty() || IsAbsent(list.front())) return;
    std::size_t run = 1;
    while (run < list.size() && list[run] == list.front()) ++run;
    if (run == 1) return;
    list.erase(list.begin() + (persistOne ? 1 : 0), list.begin() + run);
}
/// A trailing run of equal elements shrinks to its last element (or vanishes).
template <typename T>
void RemoveEndRepeat(std::vector<T>& list, bool persistOne = true) {
    if (list.empty()) return;
    std::size_t start = list.size() - 1;
    while (start > 0 && list[start - 1] == list.back()) --start;
    if (start == list.size() - 1) return;
    list.erase(list.begin() + start, list.end() - (persistOne ? 1 : 0));
}

/// Removes later duplicates, keeping first occurrences in order.
template <typename T>
std::vector<T>& Distinct(std::vector<T>& list) {
    std::vector<T> kept;
    for (T& item : list) {
        if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(std::move(item));
    }
    list = std::move(kept);
    return list;
}

}  // namespace Orlo::Extension::IListExtension
