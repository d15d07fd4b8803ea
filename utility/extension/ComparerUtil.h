#pragma once

#include "utility/extension/AscComparer.h"
#include "utility/extension/CustomComparer.h"
#include "utility/extension/DescComparer.h"

#include <utility>
#include <vector>

/// Comparer objects for sorts that take one; T = std::any gives the untyped comparers.
namespace Orlo::Extension::ComparerUtil {

template <typename T>
AscComparer<T> GetAscComparer(std::vector<KeyGetter<T>> keyGetters) {
    return AscComparer<T>(std::move(keyGetters));
}
template <typename T>
DescComparer<T> GetDescComparer(std::vector<KeyGetter<T>> keyGetters) {
    return DescComparer<T>(std::move(keyGetters));
}
template <typename T>
CustomComparer<T> GetCustomComparer(std::vector<CustomKeyGetter<T>> keyGetters) {
    return CustomComparer<T>(std::move(keyGetters));
}

}  // namespace Orlo::Extension::ComparerUtil
