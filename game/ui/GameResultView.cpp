/*
 * Presents the end of a level. InitView settles success or failure from the passed ResultInfo,
 * stores the next level on success, sets the texts and images, reports the ending and starts the
 * routine that reveals the stars. The confirm button then leaves the level, closes the view,
 * announces GameOver and enters the entrance state with the success flag.
 */
#include "game/ui/GameResultView.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/core/PlayEvents.h"
#include "game/core/ResultInfo.h"
#include "game/core/Yielders.h"

#include <algorithm>

namespace UI {

void GameResultView::Describe(Engine::TypeBuilder<GameResultView>& b) {
    b.Base<UIViewBase>()
        .Field("m_ConfirmBtn", &GameResultView::m_ConfirmBtn)
        .Field("m_BtnText", &GameResultView::m_BtnText)
        .Field("m_Content", &GameResultView::m_Content)
        .Field("m_SuccessImg", &GameResultView::m_SuccessImg)
        .Field("m_FailureImg", &GameResultView::m_FailureImg)
        .Field("m_SuccessEffect", &GameResultView::m_SuccessEffect)
        .Field("m_SuccessStars", &GameResultView::m_SuccessStars)
        .Field("m_StarAnimTime", &GameResultView::m_StarAnimTime)
        .Field("m_StarShowDeltaTime", &GameResultView::m_StarShowDeltaTime);
}

// With thresholds {5, 2}, 5 launches left give 3 stars, 3 give 2 and 1 gives 1. Reaching a
// threshold exactly is enough, and entries after the second are not read.
int32_t GameResultView::CountStars(const std::vector<int32_t>& stars, int32_t launcherCnt) {
    auto threshold = [&](std::size_t i) { return i < stars.size() ? stars[i] : 0; };
    if (launcherCnt >= threshold(0)) return 3;
    if (launcherCnt >= threshold(1)) return 2;
    return 1;
}

void GameResultView::InitView(const std::any& viewData) {
    m_ViewData = viewData;
    // Stars wait hidden at the enlarged start scale, so that ShowStarAnim can shrink each one to
    // its normal size.
    for (const auto& star : m_SuccessStars) {
        if (!star) continue;
        star->GetTransform().SetLocalScale(Engine::Vec3::One() * StarStartScale);
        star->SetEnabled(false);
    }
    const ResultInfo* info = std::any_cast<ResultInfo>(&viewData);
    if (!info)
        Engine::Log::Error(std::string("GameResultView: expected a ResultInfo, got ") +
                           (viewData.has_value() ? viewData.type().name() : "nothing") + "; shown as a failure");
    // True only when a ResultInfo was passed, which is why info can be dereferenced after the
    // early return for failures below.
    m_IsComplete = info && info->IsComplete;
    if (m_ConfirmBtn) m_ConfirmBtn->OnClick().Add({this, &GameResultView::OnConfirmBtnClicked});

    GameDataMgr& data = GameDataMgr::Instance();
    if (m_IsComplete) {
        // Saved now (the save worker writes the file): the next level must survive the player
        // leaving on this view.
        Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
        data.StoreNextLevel(settings);
        settings.Save();
    }
    if (m_Content) m_Content->SetText(m_IsComplete ? "Congratulation" : "Failure");
    if (m_BtnText) m_BtnText->SetText(m_IsComplete ? "NEXT" : "RETRY");
    if (m_SuccessImg) m_SuccessImg->SetActive(m_IsComplete);
    if (m_FailureImg) m_FailureImg->SetActive(!m_IsComplete);
    PlayEvents::Instance().LevelEnded(m_IsComplete);
    if (!m_IsComplete) return;

    const Common::Data::LevelEntity* level = data.CurrentLevelEntity();
    // A level without an entity passes an empty threshold list, which counts as 3 stars.
    m_StarCount = CountStars(level ? level->Stars : std::vector<int32_t>{}, info->LauncherCnt);
    StartRoutine(ShowStarsCor(m_StarCount));
}

Engine::Routine GameResultView::ShowStarsCor(int32_t num) {
    // The smallest of the three limits keeps the index inside the image list: 3 stars with 2
    // images reveal 2. The wait precedes each star, so at the default 0.3 seconds they start at
    // roughly 0.3, 0.6 and 0.9.
    const int32_t shown = std::min<int32_t>({num, c_StarNum, static_cast<int32_t>(m_SuccessStars.size())});
    for (int32_t i = 0; i < shown; ++i) {
        co_await Yielders::WaitForSeconds(m_StarShowDeltaTime);
        ShowStarAnim(i);
    }
}

void GameResultView::ShowStarAnim(int32_t index) {
    // Callers may pass any index: one out of range, or a slot without an image, does nothing.
    if (index < 0 || index >= static_cast<int32_t>(m_SuccessStars.size())) return;
    Engine::Image* star = m_SuccessStars[static_cast<std::size_t>(index)].Get();
    if (!star) return;
    star->SetEnabled(true);
    Engine::Tweens::Scale(star->GetTransform(), 1.0f, m_StarAnimTime);
}

void GameResultView::OnConfirmBtnClicked() {
    // Acts once; a second click would leave the level and announce GameOver again.
    if (m_Confirmed) return;
    m_Confirmed = true;
    GameMain::Instance().LeaveLevel();
    InvokeClose();
    MsgDispather::Instance().Dispatcher(MsgName::GameOver, {});
    // Passes on the outcome fixed in InitView, not the return value of LeaveLevel.
    GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_ENTRANCE, std::any(m_IsComplete));
}

}  // namespace UI
