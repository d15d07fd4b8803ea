#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/UIWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class Toggle;
}  // namespace Engine

namespace Vesk::UI {

/// A window of tabbed pages: the children of the page root are the pages, the active toggles
/// under the toggle root are the tabs, and tab i (in the order the toggles were taken in)
/// shows page i.
class UIPanel : public UIWindow {
public:
    Engine::SceneObject* PanelRoot() const { return m_PanelRoot.Get(); }
    Engine::SceneObject* ToggleRoot() const { return m_ToggleRoot.Get(); }
    /// Both roots are read once, when the panel is created.
    void SetRoots(Engine::SceneObject* panelRoot, Engine::SceneObject* toggleRoot);

    int CurrentChildIndex() const { return m_CurrentChildIndex; }
    const std::vector<Engine::Ref<Engine::Toggle>>& Toggles() const { return m_Toggles; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& Panels() const { return m_Panels; }

    /// Whether tab `index` may be chosen; a subclass may lock tabs.
    virtual bool IsChildOpen(int index) const;
    /// Makes each tab interactable exactly when IsChildOpen allows it.
    virtual void UpdateToogleState();

    /// Switches to tab `id`; nothing when it is not a tab, is locked or is already shown.
    void SetChildPanel(int id);
    void SetChildPanel(std::string_view name);
    /// The index of the first page named `name`, or -1.
    int GetIndexByName(std::string_view name) const;
    Engine::SceneObject* GetPanel(std::string_view name) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;

private:
    void ShowPage(int index, bool on);

    Engine::Ref<Engine::SceneObject> m_PanelRoot;
    Engine::Ref<Engine::SceneObject> m_ToggleRoot;
    std::vector<Engine::Ref<Engine::Toggle>> m_Toggles;
    std::vector<Engine::Ref<Engine::SceneObject>> m_Panels;
    int m_CurrentChildIndex = -1;
};

}  // namespace Vesk::UI
