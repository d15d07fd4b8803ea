#pragma once

#include <utility>

namespace Orlo::Extension {

/// An element to look for, where a plain integer would be read as an index:
/// `GetAndRemove(list, ByValue(3))` removes the element 3 of a list of int.
template <typename T>
struct ElementValue {
    T Value;
};

template <typename T>
ElementValue<T> ByValue(T value) {
    return {std::move(value)};
}

}  // namespace Orlo::Extension
