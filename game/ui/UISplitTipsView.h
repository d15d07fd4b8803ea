#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <any>
#include <vector>

namespace UI {

/// Multiplier labels "x{0}" over split blocks, on "SetSplitCntTip"; "ClearSplitCntTip"
/// parks them all. Labels are pooled and never destroyed.
class UISplitTipsView : public Engine::Behaviour {
public:
    void OnSetSplitCntTip(const std::any& param);
    void OnClearSplitCntTip(const std::any& param);

    const std::vector<Engine::Ref<Engine::Text>>& Shown() const { return m_TextList; }
    std::size_t PooledCount() const { return m_TextPool.size(); }

    static void Describe(Engine::TypeBuilder<UISplitTipsView>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);

    Engine::Ref<Engine::Text> m_OriText;
    Engine::Ref<Engine::Camera> m_UICamera;
    Engine::Ref<Engine::Transform> m_Root;
    std::vector<Engine::Ref<Engine::Text>> m_TextList;
    std::vector<Engine::Ref<Engine::Text>> m_TextPool;
};

}  // namespace UI
