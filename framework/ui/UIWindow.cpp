/*
 * Passes a window's requests to its manager and sorts its canvases. Close goes to the manager's
 * CloseView, which calls back OnClose and hides the window; before a manager has shown the window,
 * Close does nothing. The manager calls SortLayer after it changes sortingOrder.
 */
#include "framework/ui/UIWindow.h"

#include "components/ui/CanvasOrderComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/UIManager.h"

namespace Vesk::UI {

UIManager* UIWindow::Manager() const { return m_Manager.Get(); }

void UIWindow::OnClose() {
    if (onClose) onClose();
}

void UIWindow::Close() {
    if (UIManager* manager = m_Manager.Get()) manager->CloseView(this);
}

void UIWindow::OnClickMask() {
    if (close_onclick_mask) Close();
}

void UIWindow::SortLayer() {
    Engine::SceneObject& self = Owner();
    auto* own = self.GetComponent<Engine::Canvas>();
    if (!own) own = &self.AddComponent<Engine::Canvas>();
    own->SetOverrideSorting(true);
    if (UIManager* manager = m_Manager.Get())
        if (Engine::Canvas* root = manager->UIRoot()) {
            own->SetSortingLayerName(root->SortingLayerName());
            own->SetAdditionalShaderChannels(root->AdditionalShaderChannels());
        }
    own->SetSortingOrder(sortingOrder);
    if (!self.GetComponent<Engine::GraphicRaycaster>()) self.AddComponent<Engine::GraphicRaycaster>();

    for (Engine::Canvas* canvas : self.GetComponentsInChildren<Engine::Canvas>(true)) {
        if (canvas == own) continue;
        auto* order = canvas->Owner().GetComponent<CanvasOrderComponent>();
        // The laid-out order is read once, because afterwards the canvas's order includes the
        // window's: a canvas laid out at 5 in a window at 200 gets 205, and reading that again at
        // 300 would give 505 instead of 305.
        if (!order) {
            // The canvas's order as laid out becomes its step above the window.
            order = &canvas->Owner().AddComponent<CanvasOrderComponent>();
            order->SetLocalOrder(canvas->SortingOrder());
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName(own->SortingLayerName());
        }
        order->SetOrder(sortingOrder);
    }
}

}  // namespace Vesk::UI
