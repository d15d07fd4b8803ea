#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"

#include <any>
#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
class SphereCollider;
}  // namespace Engine

class LauncherObject;

/// The launcher of a level: turns press, drag and release into an aim, shows the aiming
/// path through GameDataMgr.UpdateAiningLineEvt, launches one ball per release, ends each
/// turn when no ball moves, and leads to the result when the level is complete or the
/// launches are used up.
class BallLauncherController : public Engine::Behaviour {
public:
    static constexpr int HitBufferSize = 10;
    static constexpr int MaxCastsPerBuild = 100;
    static constexpr float CastDistance = 45.0f;

    /// Cast radius from the launcher ball, level values from the current level row, then
    /// Reset. False (logged) when the launcher ball or the level row is missing.
    bool Initialize();
    /// Per-level values afresh; sends ResetArrowCnt and UpdateArrowCnt.
    void Reset();

    void OnGameStart(const std::any& param);
    void OnMouseDownEvent(const std::any& pointer);
    void OnMouseDragEvent(const std::any& pointer);
    void OnMouseUpEvent(const std::any& pointer);

    /// Aims at the screen point (x, y) at the launcher ball's depth; false, aim unchanged,
    /// when the point is on the ball or there is no main camera.
    bool SetDirection(Engine::Vec2 screenPoint);
    /// Rebuilds the path (while aiming) and always sends it.
    void BuildAimingLine();
    /// Prepares the next ball; false when none is left (the level may fail then).
    bool GenerateLauncherObject();

    int32_t LauncherCnt() const { return m_LauncherCnt; }
    bool IsGameStart() const { return m_IsGameStart; }
    bool NeedAimingLine() const { return m_NeedAimingLine; }
    bool ResultPending() const { return static_cast<bool>(m_ResultCor); }
    LauncherObject* WaitingBall() const;
    Engine::SceneObject* BallObject() const { return m_BallObject.Get(); }
    /// The aim direction: the launcher ball's right axis.
    Engine::Vec3 AimDirection() const;
    const std::vector<Engine::Vec3>& AimingLinePoints() const { return m_AimingLinePointList; }
    const std::vector<Engine::Vec3>& AimingLineScreenPoints() const { return m_AimingLineScreenPointsList; }
    /// Where the ball's centre is at each point of the path: at the start, touching each
    /// wall it reflects off, and at the end.
    const std::vector<Engine::Vec3>& AimingLineCentres() const { return m_AimingLineCentres; }
    float SphereCastRadius() const { return m_SphereCastRadius; }

    static void Describe(Engine::TypeBuilder<BallLauncherController>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void SortHitInfos();
    void AddPathPoint(Engine::Vec3 world);
    void ReplaceLastPathPoint(Engine::Vec3 world);
    Engine::Routine GoToResultCor(bool success);
    void Listen(bool on);

    Engine::Ref<Engine::SceneObject> m_BallObject;
    Engine::Ref<Engine::SphereCollider> m_BallCollider;
    Engine::Ref<Engine::Transform> m_BallTrans;
    float m_SphereCastRadius = 0.015f;
    Engine::Ref<LauncherObject> m_LauncherObject;
    bool m_IsGameStart = false;
    int32_t m_LauncherCnt = 3;
    int32_t m_AimingLineCornerCnt = 0;
    float m_AimingLineMaxLength = 0.0f;
    int32_t m_LauncherReboundCnt = 0;
    uint32_t m_CastLayerMask = 0;
    bool m_NeedAimingLine = false;
    std::array<Engine::RaycastHit, HitBufferSize> m_HitInfos{};
    int m_HitNum = 0;
    std::vector<Engine::Vec3> m_AimingLinePointList;
    std::vector<Engine::Vec3> m_AimingLineScreenPointsList;
    std::vector<Engine::Vec3> m_AimingLineCentres;
    std::vector<Engine::Collider*> m_LastColliders;
    Engine::RoutineId m_ResultCor;
};
