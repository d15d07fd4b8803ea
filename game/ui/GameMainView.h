#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ui/UIArrowCntObjectCtrl.h"

#include <any>
#include <cstdint>
#include <deque>
#include <vector>

namespace UI {

/// The in-play interface, part of the scene from start-up: the level label, the click
/// zone whose pointer events drive the launcher, the aiming dots, the pause button and the
/// remaining-launch indicator.
class GameMainView : public Engine::Behaviour {
public:
    static constexpr int PreparedDots = 20;
    static constexpr float DefaultDotSpacing = 45.0f;
    /// Bounds one redraw, whatever the path: a corrupt point cannot make dots without end.
    static constexpr int MaxDots = 1000;

    /// Shows "Level: {0}" with the current level.
    void UpdateLevelId(int32_t levelId);
    /// Screen points of the aiming path (pixels from the bottom-left); fewer than 2 hide it.
    void UpdateAimingLine(const std::vector<Engine::Vec3>& points);
    void OnResetArrowCnt(const std::any& param);
    void OnUpdateArrowCnt(const std::any& param);
    /// Stops game time and opens the pause view; only in play, and only once.
    void OnPauseBtnClicked();

    /// Refuses (false, logged) a spacing of 0 or less, or one that is not finite.
    bool SetAimingLineInterval(float spacing);
    float AimingLineInterval() const { return m_AimingLineObjInteravl; }
    /// Dots shown now, in placing order, and the free ones.
    const std::vector<Engine::Ref<Engine::SceneObject>>& ShownDots() const { return m_AimingLineUsingObjs; }
    std::size_t FreeDotCount() const { return m_AimingLineObjs.size(); }
    Engine::SceneObject* ClickZone() const { return m_ClickZone.Get(); }
    Engine::Button* PauseButton() const { return m_PauseBtn.Get(); }

    static void Describe(Engine::TypeBuilder<GameMainView>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Engine::SceneObject* MakeDot();
    Engine::SceneObject* TakeDot();
    void Subscribe(bool on);

    Engine::Ref<Engine::Text> m_Stage;
    Engine::Ref<Engine::SceneObject> m_ClickZone;
    Engine::Ref<Engine::Button> m_PauseBtn;
    Engine::Ref<UIArrowCntObjectCtrl> m_ArrowIconCtrl;
    Engine::Ref<Engine::SceneObject> m_ArrowCntObjectTrans;
    Engine::Ref<Engine::SceneObject> m_AimingLineRoot;
    Engine::Ref<Engine::SceneObject> m_OriAimLine;
    std::deque<Engine::Ref<Engine::SceneObject>> m_AimingLineObjs;
    std::vector<Engine::Ref<Engine::SceneObject>> m_AimingLineUsingObjs;
    float m_AimingLineObjInteravl = DefaultDotSpacing;
    float m_AimingLineLength = 0;
    bool m_NeedBreak = false;
    Engine::Ref<Engine::Camera> m_UICamera;
    /// The received points in view coordinates; kept so a redraw allocates nothing.
    std::vector<Engine::Vec3> m_ViewPoints;
    bool m_Subscribed = false;
};

}  // namespace UI
