#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

/// Fades, locks or hides from pointers everything below it.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = a; }
    /// Off: selectables below it do not react.
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    /// Off: pointers pass through everything below it.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    /// On: groups above this one are not taken into account.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_IgnoreParentGroups = on; }

    static void Describe(TypeBuilder<CanvasGroup>& b);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace Engine
