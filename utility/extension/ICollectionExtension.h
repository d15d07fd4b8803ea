#pragma once

#include "engine/core/Error.h"

#include <algorithm>
#include <type_traits>

/// Unique insertion into any collection (vector, list, set). Unlike IListExtension's
/// AddUnique, these answer whether the value was already there.
namespace Orlo::Extension::ICollectionExtension {

template <typename C>
bool IsNullOrEmpty(const C* collection) { return collection == nullptr || collection->empty(); }
template <typename C>
    requires(!std::is_pointer_v<C>)
bool IsNullOrEmpty(const C& collection) { return collection.empty(); }
template <typename C>
bool IsEmpty(const C* collection) {
    if (collection == nullptr) throw Engine::ArgumentNullError("collection");
    return collection->empty();
}
template <typename C>
    requires(!std::is_pointer_v<C>)
bool IsEmpty(const C& collection) { return collection.empty(); }

namespace Detail {
template <typename C, typename V>
bool Contains(const C& collection, const V& value) {
    if constexpr (requires { collection.find(value) != collection.end(); }) {
        return collection.find(value) != collection.end();
    } else {
        return std::find(collection.begin(), collection.end(), value) != collection.end();
    }
}
template <typename C, typename V>
void Add(C& collection, const V& value) {
    if constexpr (requires { collection.push_back(value); }) {
        collection.push_back(value);
    } else {
        collection.insert(value);
    }
}
}  // namespace Detail

/// Adds `value` when missing; true when it was already there (nothing added).
template <typename C, typename V>
bool AddUnique(C& collection, const V& value) {
    if (Detail::Contains(collection, value)) return true;
    Detail::Add(collection, value);
    return false;
}
/// Adds each missing value; how many were already there.
template <typename C, typename R>
int AddRangeUnique(C& collection, const R& values) {
    int present = 0;
    for (const auto& value : values) {
        if (AddUnique(collection, value)) ++present;
    }
    return present;
}

}  // namespace Orlo::Extension::ICollectionExtension
