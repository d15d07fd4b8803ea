/*
 * Pushes base plus local order to the canvas; a later SetLocalOrder waits for the next SetOrder.
 */
#include "components/ui/CanvasOrderComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

void CanvasOrderComponent::SetOrder(int order) {
    if (auto* canvas = Owner().GetComponent<Engine::Canvas>()) canvas->SetSortingOrder(order + m_LocalOrder);
}
