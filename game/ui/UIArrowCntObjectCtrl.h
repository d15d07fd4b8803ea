#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <vector>

namespace UI {

/// The remaining-launch indicator: one arrow per launch of the level; each launch makes
/// the last visible arrow pop and shrink away. Its container lays the arrows out.
class UIArrowCntObjectCtrl : public Engine::Behaviour {
public:
    static constexpr float PopScale = 1.2f;
    static constexpr float PopTime = 0.2f;
    static constexpr float ShrinkTime = 0.5f;

    /// A new row of `cnt` arrows (negative: none). Stops only the indicator's own animations.
    void Initialize(int32_t cnt);
    /// `cnt` launches are left: the arrow at that index animates away. The full count and
    /// indices outside the row change nothing.
    void Hide(int32_t cnt);

    int32_t MaxCnt() const { return m_MaxCnt; }
    const std::vector<Engine::Ref<Engine::Image>>& Arrows() const { return m_Arrows; }

    static void Describe(Engine::TypeBuilder<UIArrowCntObjectCtrl>& b);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Image> m_OriArrowImg;
    std::vector<Engine::Ref<Engine::Image>> m_Arrows;
    int32_t m_MaxCnt = 0;
};

}  // namespace UI
