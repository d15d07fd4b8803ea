/*
 * Registers the settings of a canvas group by name, on top of those described by its Behaviour
 * base.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& b) {
    b.Base<Behaviour>()
        .Field("alpha", &CanvasGroup::m_Alpha)
        .Field("interactable", &CanvasGroup::m_Interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

}  // namespace Engine
