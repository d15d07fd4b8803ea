#pragma once

#include "engine/core/Behaviour.h"

#include <any>
#include <functional>

namespace UI {

/// The root component of every view the UIManager opens. A view closes itself through its
/// close action, never through UIManager::CloseView.
class UIViewBase : public Engine::Behaviour {
public:
    using CloseAction = std::function<void()>;

    /// Called once on opening, before the close action is set; `viewData` may be empty.
    virtual void InitView(const std::any& viewData) { m_ViewData = viewData; }

    const CloseAction& CLoseAction() const { return m_CloseAction; }
    void SetCloseAction(CloseAction action) { m_CloseAction = std::move(action); }
    const std::any& ViewData() const { return m_ViewData; }

    static void Describe(Engine::TypeBuilder<UIViewBase>& b);

protected:
    /// Runs the close action if it is set.
    void InvokeClose();

    std::any m_ViewData;

private:
    CloseAction m_CloseAction;
};

}  // namespace UI
