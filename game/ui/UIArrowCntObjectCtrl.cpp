/*
 * Shows the launches left in a level as a row of arrow copies, made from one hidden template.
 * Initialize must run before Hide has anything to animate: it discards the old row and fills
 * m_Arrows so that an arrow's index is the number of launches left once it is gone. Hide then
 * plays two chained tweens on the arrow at that index and switches its image off at the end.
 */
#include "game/ui/UIArrowCntObjectCtrl.h"

#include "engine/animation/Tweens.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameDebug.h"
#include "game/ui/UIHelper.h"

#include <algorithm>
#include <string>

namespace UI {

void UIArrowCntObjectCtrl::Describe(Engine::TypeBuilder<UIArrowCntObjectCtrl>& b) {
    b.Base<Engine::Behaviour>().Field("m_OriArrowImg", &UIArrowCntObjectCtrl::m_OriArrowImg);
}

void UIArrowCntObjectCtrl::OnCreate() {
    // The template stays in the scene as the source for copies, so it is switched off to keep it
    // from showing as an extra arrow.
    if (m_OriArrowImg) m_OriArrowImg->Owner().SetActive(false);
}

void UIArrowCntObjectCtrl::Initialize(int32_t cnt) {
    // Only this row's tweens: other animations of the game (moving blocks) keep running.
    for (const auto& arrow : m_Arrows) {
        if (!arrow) continue;
        Engine::Tweens::Kill(arrow->Owner());
        Engine::SceneObject::Destroy(&arrow->Owner());
    }
    m_MaxCnt = std::max(cnt, 0);
    // Every slot starts null, so a copy that fails leaves a gap instead of shifting the later
    // arrows to wrong indices. Hide skips such a gap.
    m_Arrows.assign(static_cast<std::size_t>(m_MaxCnt), nullptr);
    if (!m_OriArrowImg) {
        if (m_MaxCnt > 0) Common::GameDebug::LogWarning("UIArrowCntObjectCtrl: no arrow template");
        return;
    }
    for (int32_t i = 0; i < m_MaxCnt; ++i) {
        Engine::SceneObject* arrow = UIHelper::InstantiateObject(&m_OriArrowImg->Owner(), &GetTransform());
        if (!arrow) continue;
        m_Arrows[static_cast<std::size_t>(i)] = arrow->GetComponent<Engine::Image>();
        arrow->SetActive(true);
    }
}

void UIArrowCntObjectCtrl::Hide(int32_t cnt) {
    // With a row of 3, Hide(3) means nothing was launched yet and returns without a warning;
    // Hide(2) removes the last arrow, Hide(0) the first, and Hide(-1) or Hide(4) is logged.
    if (cnt == m_MaxCnt) return;
    if (cnt < 0 || cnt >= static_cast<int32_t>(m_Arrows.size())) {
        Common::GameDebug::LogWarning("UIArrowCntObjectCtrl.Hide: no arrow " + std::to_string(cnt));
        return;
    }
    Engine::Ref<Engine::Image> arrow = m_Arrows[static_cast<std::size_t>(cnt)];
    if (!arrow) return;
    Engine::Transform& t = arrow->GetTransform();
    // The arrow grows to 1.2 in 0.2 s, then shrinks to nothing in 0.5 s. Both callbacks hold a Ref
    // and test it again, since the row may be rebuilt in the 0.7 s between.
    Engine::Tweens::Scale(t, PopScale, PopTime).SetEase(Engine::Ease::Type::Linear).OnComplete([arrow] {
        if (!arrow) return;
        Engine::Transform& tr = arrow->GetTransform();
        tr.SetLocalScale(Engine::Vec3::One() * PopScale);
        Engine::Tweens::Scale(tr, 0.0f, ShrinkTime).SetEase(Engine::Ease::Type::Linear).OnComplete([arrow] {
            // Only the image is disabled: the object keeps its slot in m_Arrows until the next
            // Initialize destroys it.
            if (arrow) arrow->SetEnabled(false);
        });
    });
}

}  // namespace UI
