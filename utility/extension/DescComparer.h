/*
 * Builds a descending comparison from a list of key getters at construction and leaves it in the
 * base class's m_Comparison.
 */
#pragma once

#include "utility/extension/CommonComparer.h"

#include <utility>
#include <vector>

namespace Orlo::Extension {

/// Orders by its plain keys, descending.
template <typename T>
class DescComparer : public CommonComparer<T> {
public:
    explicit DescComparer(std::vector<KeyGetter<T>> keyGetters) : m_KeyGetters(std::move(keyGetters)) {
        // Reads the member, since the parameter has already been moved from.
        this->m_Comparison = ComparisonUtil::GetDescComparison<T>(m_KeyGetters);
    }

    const std::vector<KeyGetter<T>>& KeyGetters() const { return m_KeyGetters; }

private:
    std::vector<KeyGetter<T>> m_KeyGetters;
};

}  // namespace Orlo::Extension
