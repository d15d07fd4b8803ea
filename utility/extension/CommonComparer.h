#pragma once

#include "engine/core/Error.h"
#include "utility/extension/ComparisonUtil.h"

#include <utility>

namespace Orlo::Extension {

/// A comparer object around a comparison function. Use T = std::any for untyped lists.
template <typename T>
class CommonComparer {
public:
    CommonComparer() = default;
    explicit CommonComparer(Orlo::Extension::Comparison<T> comparison) : m_Comparison(std::move(comparison)) {}
    virtual ~CommonComparer() = default;

    const Orlo::Extension::Comparison<T>& Comparison() const { return m_Comparison; }
    void SetComparison(Orlo::Extension::Comparison<T> comparison) { m_Comparison = std::move(comparison); }

    int Compare(const T& x, const T& y) const {
        if (!m_Comparison) throw Engine::InvalidOperationError("The comparer has no comparison");
        return m_Comparison(x, y);
    }
    /// The comparer as a sort predicate (x before y).
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

protected:
    Orlo::Extension::Comparison<T> m_Comparison;
};

}  // namespace Orlo::Extension
