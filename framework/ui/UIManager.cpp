/*
 * Keeps a list of waiting windows and a stack of open ones, both as references that read null once
 * a window is destroyed. Step hands a waiting window to OpenWindow, which puts it on the stack and
 * has SetCurrentWin hide the previous window, show this one, renumber the canvases and place the
 * dimmer. CloseView takes a window off and uncovers the one below. Prune has to run before the
 * back of a list is used, because that entry may be dead.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <exception>

namespace Vesk::UI {
namespace {

template <typename T>
void Erase(std::vector<Engine::Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Engine::Ref<T>& r) { return r.Get() == item; }),
               list.end());
}

template <typename T>
bool Contains(const std::vector<Engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Engine::Ref<T>& r) { return r.Get() == item; });
}

// A hook that throws is logged and the caller carries on, so a window whose OnClose fails is still
// closed. Exceptions not derived from std::exception pass through.
template <typename Hook>
void Guarded(UIWindow& window, const char* what, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Engine::Log::Errorf("UIManager: {} of window '{}' failed: {}", what, window.Owner().Name(), e.what());
    }
}

}  // namespace

void UIManager::SetMask(Engine::Image* mask) {
    m_Mask = mask;
    if (!mask) return;
    if (auto* button = mask->Owner().GetComponent<Engine::Button>())
        button->OnClick().Add([this] {
            if (UIWindow* top = CurrentWindow()) top->OnClickMask();
        });
}

std::vector<UIWindow*> UIManager::Opening() const {
    std::vector<UIWindow*> out;
    for (const auto& w : m_Opening)
        if (UIWindow* live = w.Get()) out.push_back(live);
    return out;
}

std::vector<UIWindow*> UIManager::Waiting() const {
    std::vector<UIWindow*> out;
    for (const auto& w : m_Waiting)
        if (UIWindow* live = w.Get()) out.push_back(live);
    return out;
}

void UIManager::ShowView(UIWindow* window) {
    if (!window) return;
    // Erasing first keeps a window in the queue once. Step takes from the back, so the latest
    // request opens first.
    Erase(m_Waiting, window);
    m_Waiting.emplace_back(window);
}

void UIManager::Step() {
    Prune();
    if (m_Waiting.empty()) return;
    UIWindow* next = m_Waiting.back().Get();
    // A window that must be alone stays at the back and holds up those queued before it, until the
    // stack is empty or a newer request goes ahead of it.
    if (next->show_only_last && !m_Opening.empty()) return;
    m_Waiting.pop_back();
    OpenWindow(*next);
}

void UIManager::OpenWindow(UIWindow& window) {
    // Checked before the erase, so a window that is merely brought forward gets no second OnShow.
    // With A, B and C open, opening A makes the stack B, C, A.
    const bool open = Contains(m_Opening, &window);
    Erase(m_Opening, &window);
    m_Opening.emplace_back(&window);
    SetCurrentWin(window, !open);
}

void UIManager::SetCurrentWin(UIWindow& window, bool isInit) {
    if (m_Current.Get() == &window) return;
    if (UIWindow* previous = m_Current.Get()) previous->Owner().SetActive(false);
    m_Current = &window;
    window.m_Manager = this;
    window.Owner().SetActive(true);
    window.m_IsShowing = true;
    if (isInit) {
        window.GetTransform().SetLocalPosition({0, 0, 0});
        window.GetTransform().SetLocalScale({1, 1, 1});
        Guarded(window, "OnShow", [&] { window.OnShow(); });
    }
    Guarded(window, "RefreshView", [&] { window.RefreshView(); });
    ReOrder();
    if (Engine::Image* mask = m_Mask.Get()) {
        mask->Owner().SetActive(true);
        mask->SetColor(window.mask ? Engine::Color{0, 0, 0, MaskAlpha} : Engine::Color{0, 0, 0, 0});
        // Relies on the order ReOrder has just set: with a root order of 0 and two windows open,
        // the top one has 200 and the dimmer 190, above the lower window's 100.
        if (auto* canvas = mask->Owner().GetComponent<Engine::Canvas>())
            canvas->SetSortingOrder(window.sortingOrder - MaskBelow);
    }
}

void UIManager::ReOrder() {
    const int base = m_UIRoot ? m_UIRoot->SortingOrder() : 0;
    int k = 0;
    for (UIWindow* w : Opening()) {
        const int wanted = base + OrderStep * ++k;
        if (w->sortingOrder == wanted) continue;
        w->sortingOrder = wanted;
        w->SortLayer();
    }
}

void UIManager::CloseView(UIWindow* window) {
    if (!window || !Contains(m_Opening, window)) return;
    Guarded(*window, "OnClose", [&] { window->OnClose(); });
    Erase(m_Opening, window);
    window->Owner().SetActive(false);
    window->m_IsShowing = false;
    Prune();
    if (m_Opening.empty()) {
        if (Engine::Image* mask = m_Mask.Get()) mask->Owner().SetActive(false);
        // Cleared before the callbacks run: if one of them reopened this same window,
        // SetCurrentWin would otherwise return early and leave it hidden.
        m_Current = nullptr;
        RunBackMainUIActions();
    } else if (m_Current.Get() == window) {
        // The window below was opened earlier and is just uncovered, so false skips its OnShow.
        SetCurrentWin(*m_Opening.back().Get(), false);
    }
}

void UIManager::Back() {
    Prune();
    if (!m_Opening.empty()) CloseView(m_Opening.back().Get());
}

void UIManager::AddActionOnBackMainUI(std::function<void()> action) {
    if (action) m_OnBackMainUI.push_back(std::move(action));
}

void UIManager::RunBackMainUIActions() {
    std::vector<std::function<void()>> actions;
    // Taking the list out first keeps the loop valid when a callback adds another, which lands in
    // the emptied member.
    actions.swap(m_OnBackMainUI);
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Errorf("UIManager: a callback on going back to the main interface failed: {}", e.what());
        }
    }
}

// A window destroyed while it waits or is open leaves the lists; when it was on top, the one
// below it takes its place, so the stack never shows a window that is gone.
void UIManager::Prune() {
    auto dead = [](const Engine::Ref<UIWindow>& r) { return r.Get() == nullptr; };
    m_Waiting.erase(std::remove_if(m_Waiting.begin(), m_Waiting.end(), dead), m_Waiting.end());
    m_Opening.erase(std::remove_if(m_Opening.begin(), m_Opening.end(), dead), m_Opening.end());
    // An empty handle means no window was current; a set handle that reads null means the current
    // one was destroyed, and just that case needs a replacement.
    if (m_Current.Get() || m_Current.Handle() == Engine::ObjectHandle{}) return;
    m_Current = nullptr;
    if (!m_Opening.empty()) {
        SetCurrentWin(*m_Opening.back().Get(), false);
    } else if (Engine::Image* mask = m_Mask.Get()) {
        mask->Owner().SetActive(false);
    }
}

}  // namespace Vesk::UI
