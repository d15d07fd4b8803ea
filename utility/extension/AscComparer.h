/*
 * Builds the ascending comparison once, in the constructor, from the stored m_KeyGetters, because
 * the keyGetters parameter is already moved from by then, and leaves it in the base's
 * m_Comparison.
 */
#pragma once

#include "utility/extension/CommonComparer.h"

#include <utility>
#include <vector>

namespace Orlo::Extension {

/// Orders by its plain keys, ascending.
template <typename T>
class AscComparer : public CommonComparer<T> {
public:
    explicit AscComparer(std::vector<KeyGetter<T>> keyGetters) : m_KeyGetters(std::move(keyGetters)) {
        this->m_Comparison = ComparisonUtil::GetAscComparison<T>(m_KeyGetters);
    }

    const std::vector<KeyGetter<T>>& KeyGetters() const { return m_KeyGetters; }

private:
    std::vector<KeyGetter<T>> m_KeyGetters;
};

}  // namespace Orlo::Extension
