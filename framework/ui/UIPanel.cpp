/*
 * Pairs tabs with pages by index and lets the toggles drive what is shown. OnCreate hides the
 * pages, gathers the tabs into one toggle group and connects each toggle to ShowPage. Switching
 * from code goes the same way: SetChildPanel turns the toggle on, and its change event shows the
 * page. OnFirstFrame picks a starting tab, and OnEnable refreshes which tabs can be used.
 */
#include "framework/ui/UIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Vesk::UI {

void UIPanel::SetRoots(Engine::SceneObject* panelRoot, Engine::SceneObject* toggleRoot) {
    m_PanelRoot = panelRoot;
    m_ToggleRoot = toggleRoot;
}

bool UIPanel::IsChildOpen(int) const { return true; }

void UIPanel::OnCreate() {
    UIWindow::OnCreate();
    m_CurrentChildIndex = -1;
    auto& group = Owner().AddComponent<Engine::ToggleGroup>();
    if (Engine::SceneObject* pages = m_PanelRoot.Get())
        for (const auto& child : pages->Children()) {
            child->SetActive(false);
            m_Panels.emplace_back(child.get());
        }
    Engine::SceneObject* tabs = m_ToggleRoot.Get();
    if (!tabs) return;
    for (Engine::Toggle* toggle : tabs->GetComponentsInChildren<Engine::Toggle>(false)) {
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(&group);
        // The tab's index among the toggles taken in, not among its siblings: an inactive
        // toggle or another child beside the tabs must not shift the pages.
        const int index = static_cast<int>(m_Toggles.size());
        m_Toggles.emplace_back(toggle);
        toggle->OnValueChanged().Add([this, index](bool on) { ShowPage(index, on); });
    }
}

void UIPanel::ShowPage(int index, bool on) {
    // A tab without a page is ignored: with three tabs and two pages, tab 2 changes neither the
    // pages nor the current index.
    if (index >= static_cast<int>(m_Panels.size())) return;
    if (Engine::SceneObject* page = m_Panels[static_cast<std::size_t>(index)].Get()) page->SetActive(on);
    // Recorded for the on event alone, so the off event of the tab left behind cannot overwrite
    // it, whichever comes first.
    if (on) m_CurrentChildIndex = index;
}

void UIPanel::OnEnable() {
    UIWindow::OnEnable();
    UpdateToogleState();
}

void UIPanel::OnFirstFrame() {
    UIWindow::OnFirstFrame();
    // A page chosen before the first frame is kept. Otherwise the first unlocked tab is taken:
    // with tab 0 locked and tab 1 open, tab 1.
    if (m_CurrentChildIndex != -1) return;
    for (int i = 0; i < static_cast<int>(m_Toggles.size()); ++i)
        if (IsChildOpen(i)) {
            SetChildPanel(i);
            return;
        }
}

void UIPanel::UpdateToogleState() {
    for (int i = 0; i < static_cast<int>(m_Toggles.size()); ++i)
        if (Engine::Toggle* t = m_Toggles[static_cast<std::size_t>(i)].Get()) t->SetInteractable(IsChildOpen(i));
}

void UIPanel::SetChildPanel(int id) {
    if (id < 0 || id >= static_cast<int>(m_Toggles.size()) || !IsChildOpen(id)) return;
    Engine::Toggle* toggle = m_Toggles[static_cast<std::size_t>(id)].Get();
    if (!toggle || toggle->IsOn()) return;
    toggle->SetIsOn(true);
}

// A page name that is not found gives -1, which the range check turns into no change.
void UIPanel::SetChildPanel(std::string_view name) { SetChildPanel(GetIndexByName(name)); }

int UIPanel::GetIndexByName(std::string_view name) const {
    for (std::size_t i = 0; i < m_Panels.size(); ++i)
        if (Engine::SceneObject* page = m_Panels[i].Get(); page && page->Name() == name) return static_cast<int>(i);
    return -1;
}

Engine::SceneObject* UIPanel::GetPanel(std::string_view name) const {
    const int i = GetIndexByName(name);
    return i < 0 ? nullptr : m_Panels[static_cast<std::size_t>(i)].Get();
}

}  // namespace Vesk::UI
