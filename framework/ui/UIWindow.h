#pragma once

#include "engine/core/Ref.h"
#include "framework/event/EventBehaviour.h"

#include <any>
#include <functional>
#include <vector>

namespace Vesk::UI {

class UIManager;

/// A window of the framework's window manager: shown while it is on top of the manager's
/// stack, hidden while another covers it. Subclasses fill the hooks.
class UIWindow : public Event::EventBehaviour {
public:
    bool mask = false;               ///< dim what lies under this window while it is on top
    bool close_onclick_mask = true;  ///< a click on the dimmer closes this window
    bool show_only_last = false;     ///< wait in the queue until no other window is open
    int sortingOrder = 0;            ///< the window canvas's order, set by the manager
    std::function<void()> onClose;   ///< called when the window closes
    std::vector<std::any> ViewData;  ///< the opener's data for the window

    bool IsShowing() const { return m_IsShowing; }
    UIManager* Manager() const;

    /// Called when the window opens (not when it comes back on top). Does nothing here.
    virtual void OnShow() {}
    /// Called when the window closes: runs `onClose`.
    virtual void OnClose();
    /// Called whenever the window becomes the current one. Does nothing here.
    virtual void RefreshView() {}
    /// Asks the manager to close this window.
    virtual void Close();
    /// For the dimmer's click: closes the window when `close_onclick_mask` is set.
    virtual void OnClickMask();

    /// Gives the window's canvas its `sortingOrder` on the root canvas's layer, and every
    /// canvas inside the window that order plus its own (through CanvasOrderComponent).
    void SortLayer();

private:
    friend class UIManager;
    bool m_IsShowing = false;
    Engine::Ref<UIManager> m_Manager;
};

}  // namespace Vesk::UI
