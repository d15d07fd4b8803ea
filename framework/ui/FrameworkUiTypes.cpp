/*
 * Gives each component a string name, its base class and, for windows and link buttons, the
 * members that can be set by name. A base precedes the types that build on it: EventBehaviour
 * comes before UIWindow, and UIWindow before UIPanel.
 */
#include "framework/ui/FrameworkUiTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiTypes.h"
#include "framework/ui/OpenUrlBtn.h"
#include "framework/ui/UICloseBtn.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"

namespace Vesk::UI {

void RegisterFrameworkUiTypes() {
    using Engine::RegisterType;
    Engine::RegisterUiTypes();
    RegisterType<Event::EventBehaviour>("Vesk.EventBehaviour").Base<Engine::Behaviour>();
    RegisterType<UIManager>("Vesk.UI.UIManager").Base<Event::EventBehaviour>();
    // sortingOrder is not a field here: the manager works it out at run time.
    RegisterType<UIWindow>("Vesk.UI.UIWindow")
        .Base<Event::EventBehaviour>()
        .Field("mask", &UIWindow::mask)
        .Field("close_onclick_mask", &UIWindow::close_onclick_mask)
        .Field("show_only_last", &UIWindow::show_only_last);
    RegisterType<UIPanel>("Vesk.UI.UIPanel").Base<UIWindow>();
    RegisterType<UICloseBtn>("Vesk.UI.UICloseBtn").Base<Engine::Behaviour>();
    RegisterType<OpenUrlBtn>("Vesk.UI.OpenUrlBtn").Base<Engine::Behaviour>().Field("url", &OpenUrlBtn::url);
    RegisterType<UIController>("Vesk.UI.UIController").Base<Engine::Behaviour>();
}

}  // namespace Vesk::UI
