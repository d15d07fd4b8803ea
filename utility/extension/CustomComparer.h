/*
 * Sorts items through a comparison assembled from a list of key getters, which stays readable
 * afterwards.
 */
#pragma once

#include "utility/extension/CommonComparer.h"

#include <utility>
#include <vector>

namespace Orlo::Extension {

/// Orders by custom keys, each with its own direction.
template <typename T>
class CustomComparer : public CommonComparer<T> {
public:
    explicit CustomComparer(std::vector<CustomKeyGetter<T>> keyGetters) : m_KeyGetters(std::move(keyGetters)) {
        // Built from the member, because the move has already emptied the parameter's claim on the
        // list.
        this->m_Comparison = ComparisonUtil::GetCustomComparison<T>(m_KeyGetters);
    }

    const std::vector<CustomKeyGetter<T>>& KeyGetters() const { return m_KeyGetters; }

private:
    std::vector<CustomKeyGetter<T>> m_KeyGetters;
};

}  // namespace Orlo::Extension
