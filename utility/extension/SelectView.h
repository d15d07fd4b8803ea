/*
 * Projects the elements of a base view on demand and keeps the current result inside the iterator.
 * Creating or advancing an iterator runs Satisfy, which has the value or the end ready before
 * anyone dereferences. The iterator reaches the selector, the flag and the end of the base through
 * a pointer to the view, so the view must stay in place during a walk.
 */
#pragma once

#include "utility/extension/Absence.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

namespace Orlo::Extension {

/// A lazy, single-pass projection of a sequence: each element's projection is computed
/// once, when the walk reaches it; with `allowNull` false, absent projections are skipped.
template <std::ranges::input_range V, typename F>
    requires std::ranges::view<V>
class SelectView : public std::ranges::view_interface<SelectView<V, F>> {
public:
    using Result = std::decay_t<std::invoke_result_t<F&, std::ranges::range_reference_t<V>>>;

    class Iterator {
    public:
        using value_type = Result;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        Iterator(SelectView* view, std::ranges::iterator_t<V> at) : m_View(view), m_At(std::move(at)) { Satisfy(); }

        // Must not be called at the end, where m_Value is empty.
        const Result& operator*() const { return *m_Value; }
        Iterator& operator++() {
            ++m_At;
            Satisfy();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

    private:
        bool AtEnd() const { return m_At == std::ranges::end(m_View->m_Base); }

        // Stops at the first projection that may be shown. With allowNull false and projections
        // absent, 5, absent, the first call stops at 5 and the second runs to the end.
        void Satisfy() {
            m_Value.reset();
            for (; m_At != std::ranges::end(m_View->m_Base); ++m_At) {
                m_Value.emplace(std::invoke(m_View->m_Selector, *m_At));
                if (m_View->m_AllowNull || !IsAbsent(*m_Value)) return;
            }
            m_Value.reset();
        }

        SelectView* m_View = nullptr;
        std::ranges::iterator_t<V> m_At{};
        std::optional<Result> m_Value;
    };

    SelectView(V base, F selector, bool allowNull)
        : m_Base(std::move(base)), m_Selector(std::move(selector)), m_AllowNull(allowNull) {}

    // Projects the first element at once, before any dereference.
    Iterator begin() { return Iterator(this, std::ranges::begin(m_Base)); }
    std::default_sentinel_t end() { return {}; }

private:
    V m_Base;
    F m_Selector;
    bool m_AllowNull;
};

}  // namespace Orlo::Extension
