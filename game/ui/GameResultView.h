#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"

#include <cstdint>
#include <vector>

namespace UI {

/// The end of a level: success or failure, 1 to 3 stars by launches left, the stored next
/// level on success; its one button clears the level and returns to the enter view.
class GameResultView : public UIViewBase {
public:
    static constexpr int32_t c_StarNum = 3;
    static constexpr float StarStartScale = 1.5f;

    /// Stars for a completed level with `launcherCnt` launches left. `stars` lists the
    /// thresholds from the highest; a missing threshold counts as 0, so no thresholds give
    /// 3 stars and a single one gives 3 or 2.
    static int32_t CountStars(const std::vector<int32_t>& stars, int32_t launcherCnt);

    /// `viewData` must be a ResultInfo; anything else is logged and shown as a failure.
    void InitView(const std::any& viewData) override;
    /// Reveals `num` stars, one after another.
    Engine::Routine ShowStarsCor(int32_t num);
    void ShowStarAnim(int32_t index);
    void OnConfirmBtnClicked();

    bool IsComplete() const { return m_IsComplete; }
    int32_t StarCount() const { return m_StarCount; }
    Engine::Button* ConfirmButton() const { return m_ConfirmBtn.Get(); }
    const std::vector<Engine::Ref<Engine::Image>>& Stars() const { return m_SuccessStars; }

    static void Describe(Engine::TypeBuilder<GameResultView>& b);

private:
    Engine::Ref<Engine::Button> m_ConfirmBtn;
    Engine::Ref<Engine::Text> m_BtnText;
    Engine::Ref<Engine::Text> m_Content;
    Engine::Ref<Engine::SceneObject> m_SuccessImg;
    Engine::Ref<Engine::SceneObject> m_FailureImg;
    Engine::Ref<Engine::SceneObject> m_SuccessEffect;
    std::vector<Engine::Ref<Engine::Image>> m_SuccessStars;
    float m_StarAnimTime = 0.3f;
    float m_StarShowDeltaTime = 0.3f;
    bool m_IsComplete = false;
    int32_t m_StarCount = 0;
    bool m_Confirmed = false;
};

}  // namespace UI
