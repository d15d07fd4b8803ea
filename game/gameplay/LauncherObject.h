#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/EffectType.h"

#include <cstdint>
#include <set>

class GroundBlockHoleItem;

/// One ball in play. Physics moves it; this keeps it at table height, brakes it after it has
/// rolled a while, removes it when nearly still, steers it into a hole it enters, and makes
/// the extra balls of a split. Removed balls are destroyed at the end of the frame.
class LauncherObject : public Engine::Behaviour {
public:
    uint32_t Uid = 0;
    /// Launch direction, set by the launcher before AddForce.
    Engine::Vec3 m_CurrentDir;

    /// Resets the ball for play: layer, uid, name, settings, flags.
    void Init();
    /// Launches along m_CurrentDir (force for one physics step).
    void AddForce();
    /// From the end of the next frame on the ball may be removed when nearly still.
    void StartUpdate();
    bool CanNotSplit(uint32_t uid) const { return m_SplittedBlockUids.contains(uid); }
    /// Up to `cnt` new balls with this ball's motion, fanned out around it.
    void Split(int cnt, uint32_t uid);
    void CopySplitUids(const std::set<uint32_t>& uids) { m_SplittedBlockUids = uids; }
    void RandomPosition(int idx, float startAngle);
    /// Not in a hole's pot process.
    bool CanPot() const;
    void SetStartPotProcessFlag(GroundBlockHoleItem* hole);
    void ShowEffect(EffectType type);
    void DestroySelf();
    void ResetLayer();
    /// Layer "NewLauncher" for 0.3 s, then "Launcher".
    Engine::Routine ResetLayerCor();
    void ClearVelocity();
    void SetVelocity(Engine::Vec3 velocity);
    void SetCheckPotProcessState(bool enable) { m_NeedCheckPot = enable; }

    Engine::RigidBody* Body() const { return m_Rg.Get(); }
    bool IsPotting() const { return m_IsPotting; }
    bool NeedCheckPot() const { return m_NeedCheckPot; }
    bool NeedCheckDestroy() const { return m_NeedCheckDestroy; }
    void SetNeedCheckDestroy(bool need) { m_NeedCheckDestroy = need; }
    GroundBlockHoleItem* HoleItem() const;
    bool SpeedDownRunning() const { return m_SpeedDownTween.IsActive(); }
    const std::set<uint32_t>& SplittedBlockUids() const { return m_SplittedBlockUids; }

    static void Describe(Engine::TypeBuilder<LauncherObject>& b);

protected:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    void StartSpeedDown();
    void StartPotProcess();
    void CheckPot();
    void Recover();
    void SetLayerByName(const char* layer);
    Engine::Routine StartUpdateCor();
    Engine::Routine DestroySelfCor();

    Engine::Ref<Engine::RigidBody> m_Rg;
    Engine::Ref<Engine::SphereCollider> m_Collider;
    float m_AddForce = 10.0f;
    bool m_NeedCheckDestroy = false;
    float m_MovingTime = 0.0f;
    float m_SplitAngle = 0.0f;
    float m_SplitRadius = 0.0f;
    float m_SpeedDownC = 0.0f;
    float m_SpeedDownTimeByWall = 0.0f;
    float m_SpeedDownStartTime = 0.0f;
    float m_DestroyWaitTime = 0.0f;
    float m_DefaultMass = 0.0f;
    std::set<uint32_t> m_SplittedBlockUids;
    Engine::Ref<GroundBlockHoleItem> m_HoleItem;
    bool m_NeedStartPotProcess = false;
    bool m_NeedCheckPot = false;
    bool m_IsPotting = false;
    bool m_UseDummyVelocity = false;
    Engine::Vec3 m_DummyVelocity;
    float m_PotDistance = 0.0f;
    bool m_NeedCheckSpeedDown = true;
    /// The slow-down had started before a pot process stopped it.
    bool m_SpeedDownInterrupted = false;
    Engine::Tween m_SpeedDownTween;
};
