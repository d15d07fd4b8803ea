#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/event/EventBehaviour.h"
#include "framework/ui/UIWindow.h"

#include <functional>
#include <vector>

namespace Vesk::UI {

/// The framework's window manager (apart from the game's view manager): windows queue with
/// ShowView and open one a frame; open windows form a stack of which only the top one is
/// shown; their canvases sit 100 apart above the root canvas, and a shared dimmer lies just
/// under the top window.
class UIManager : public Event::EventBehaviour {
public:
    static constexpr int OrderStep = 100;
    static constexpr int MaskBelow = 10;
    static constexpr float MaskAlpha = 0.7f;

    Engine::Image* Mask() const { return m_Mask.Get(); }
    /// The dimmer: an image on an object with its own canvas (a button on it closes the top
    /// window through OnClickMask).
    void SetMask(Engine::Image* mask);
    Engine::Canvas* UIRoot() const { return m_UIRoot.Get(); }
    void SetUIRoot(Engine::Canvas* root) { m_UIRoot = root; }

    UIWindow* CurrentWindow() const { return m_Current.Get(); }
    /// Open windows, bottom to top (windows destroyed while open are dropped).
    std::vector<UIWindow*> Opening() const;
    std::vector<UIWindow*> Waiting() const;

    /// Queues a window (again at the back when it already waits); the next frames open it.
    virtual void ShowView(UIWindow* window);
    /// Opens a window now: on top of the stack, or brought there when it is open already.
    virtual void OpenWindow(UIWindow& window);
    virtual void SetCurrentWin(UIWindow& window, bool isInit);
    /// Closes an open window; the one below it shows again when it was on top.
    virtual void CloseView(UIWindow* window);
    /// Closes the top window.
    virtual void Back();
    /// One frame of the queue: opens at most one waiting window.
    virtual void Step();

    /// `action` runs once, the next time closing a window leaves none open (the player is
    /// back at the main interface); callbacks run in the order added, each on its own (one
    /// that throws is logged and the others still run), and one added while they run waits
    /// for the next time.
    void AddActionOnBackMainUI(std::function<void()> action);
    std::size_t PendingBackMainUIActions() const { return m_OnBackMainUI.size(); }

private:
    void OnFrame() override { Step(); }
    void ReOrder();
    void Prune();
    void RunBackMainUIActions();

    Engine::Ref<Engine::Image> m_Mask;
    Engine::Ref<Engine::Canvas> m_UIRoot;
    Engine::Ref<UIWindow> m_Current;
    std::vector<Engine::Ref<UIWindow>> m_Waiting;
    std::vector<Engine::Ref<UIWindow>> m_Opening;
    std::vector<std::function<void()>> m_OnBackMainUI;
};

}  // namespace Vesk::UI
