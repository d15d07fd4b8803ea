#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace Engine {

/// Draws the renderers below it together, at its own sorting layer and order.
class SortingGroup : public Behaviour {
public:
    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name) { m_SortingLayer = std::move(name); }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    static void Describe(TypeBuilder<SortingGroup>& b);

private:
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
};

}  // namespace Engine
