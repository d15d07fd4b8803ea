/*
 * Ties the button beside it to the nearest window above at creation; through the Ref, a click
 * after that window is destroyed does nothing.
 */
#include "framework/ui/UICloseBtn.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIWindow.h"

namespace Vesk::UI {

void UICloseBtn::OnCreate() {
    auto* button = Owner().GetComponent<Engine::Button>();
    if (!button) return;
    Engine::Ref<UIWindow> window = Owner().GetComponentInParent<UIWindow>();
    button->OnClick().Add([window] {
        if (UIWindow* w = window.Get()) w->Close();
    });
}

}  // namespace Vesk::UI
