/*
 * Registers the group's layer name and order as named fields, on top of what Behaviour describes.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

void SortingGroup::Describe(TypeBuilder<SortingGroup>& b) {
    b.Base<Behaviour>()
        .Field("sortingLayerName", &SortingGroup::m_SortingLayer)
        .Field("sortingOrder", &SortingGroup::m_SortingOrder);
}

}  // namespace Engine
