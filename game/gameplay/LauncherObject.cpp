/*
 * Runs a ball from launch to removal or potting. Init must come first, since it gives the uid and
 * settings that the rest relies on. Each frame OnFrame advances the slow-down timer, then either
 * holds a potted ball, steers one that is entering a hole, or removes one that has nearly stopped;
 * OnLateFrame then corrects height and vertical speed. A hole tile starts the pot process through
 * SetStartPotProcessFlag, and it ends in CheckPot with the ball potted or in Recover with the ball
 * back in play. LauncherObjectsCtrl is told whenever a ball stops counting as moving.
 */
#include "game/gameplay/LauncherObject.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Haptics.h"
#include "framework/util/ObjectEx.h"
#include "game/core/ConstData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayEvents.h"
#include "game/core/UidFactory.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GroundBlockHoleItem.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/gameplay/LevelInfoAnalysis.h"
#include "game/scene/SceneObjectsPool.h"

#include <cmath>

using namespace Engine;

namespace {

// Compared with the squared speed, so a ball goes below about 0.22 units a second.
constexpr float RemoveSqrSpeed = 0.05f;
// A ball in a hole counts as potted once its y is below this; it starts the drop from
// HoleEntryHeight.
constexpr float PottedHeight = 0.37f;
constexpr float HoleEntryHeight = 0.8f;

Vec3 Horizontal(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void LauncherObject::Describe(TypeBuilder<LauncherObject>& b) {
    b.Base<Behaviour>().Field("m_Rg", &LauncherObject::m_Rg).Field("m_Collider", &LauncherObject::m_Collider);
}

// The hole reference is set as soon as a tile takes the ball and stays set after potting, so a
// potted ball cannot be taken again.
bool LauncherObject::CanPot() const { return !m_HoleItem; }

GroundBlockHoleItem* LauncherObject::HoleItem() const { return m_HoleItem.Get(); }

void LauncherObject::SetLayerByName(const char* layer) {
    const int index = Layers::NameToLayer(layer);
    if (index >= 0) Vesk::Util::GameObjectEx::SetLayer(Owner(), index);
}

void LauncherObject::Init() {
    SetLayerByName("Launcher");
    Uid = UidFactory::Instance().GetUid();
    Owner().SetName("Launcher" + std::to_string(Uid));
    // The body's present mass becomes the default that Recover and OnDisable restore, so it must
    // not still be the tenfold mass of a pot process; Split resets it before calling Init.
    if (RigidBody* rb = m_Rg.Get()) m_DefaultMass = rb->Mass();
    m_NeedCheckPot = false;
    m_IsPotting = false;
    m_NeedStartPotProcess = false;
    m_UseDummyVelocity = false;
    m_HoleItem.Reset();
    m_SplittedBlockUids.clear();
    m_SpeedDownTween.Kill();
    m_SpeedDownInterrupted = false;
    if (const auto* cfg = GameMain::Instance().StaticData().GameCfg()) {
        m_AddForce = static_cast<float>(cfg->LauncherForce);
        m_SplitAngle = cfg->SplitAngle;
        m_SplitRadius = cfg->SplitRadius;
        m_SpeedDownC = cfg->SpeedDownC;
        m_SpeedDownTimeByWall = cfg->SpeedDownTimeByWall;
        m_SpeedDownStartTime = static_cast<float>(cfg->SpeedDownStartTime);
        m_DestroyWaitTime = cfg->DestroyWaitTime;
    }
    if (SphereCollider* c = m_Collider.Get()) {
        c->SetEnabled(true);
        c->SetTrigger(false);
        // Farthest horizontal distance from the hole's centre at which CheckPot goes on steering:
        // a radius of 0.25 gives 0.5.
        m_PotDistance = 2.0f * c->Radius();
    }
    m_NeedCheckDestroy = false;
    m_MovingTime = 0.0f;
    m_NeedCheckSpeedDown = true;
}

void LauncherObject::AddForce() {
    RigidBody* rb = m_Rg.Get();
    if (!rb) return;
    // Clearing the old motion first makes the launch depend on direction and force alone.
    rb->SetVelocity(Vec3::Zero());
    rb->AddForce(m_CurrentDir * m_AddForce, ForceMode::Force);
    rb->SetAngularVelocity(Vec3::Zero());
}

void LauncherObject::StartUpdate() { StartRoutine(StartUpdateCor()); }

// AddForce leaves the velocity at zero until physics applies the force; without the wait OnFrame
// could take a ball just launched for one that has stopped.
Routine LauncherObject::StartUpdateCor() {
    co_await WaitForNextFrame{};
    m_NeedCheckDestroy = true;
}

void LauncherObject::OnFrame() {
    RigidBody* rb = m_Rg.Get();
    if (!rb) return;
    if (m_NeedCheckSpeedDown && !m_UseDummyVelocity) {
        // The time is tested before it is advanced: with a start time of 2 and frames of 0.5 s,
        // the fifth frame brings it to 2.5 and the sixth starts the slow-down. Time spent under
        // the pot process's velocity is not counted.
        if (m_MovingTime > m_SpeedDownStartTime) {
            StartSpeedDown();
            m_NeedCheckSpeedDown = false;
        } else {
            m_MovingTime += Runtime::Get().GetTime().DeltaTime();
        }
    }
    if (m_IsPotting) {
        rb->SetVelocity(Vec3::Zero());
        return;
    }
    // The trigger only raises the flag; the process starts here, ahead of the velocity write
    // below, so its first steering velocity is applied in the same frame.
    if (m_NeedStartPotProcess) {
        StartPotProcess();
        m_NeedStartPotProcess = false;
    }
    if (m_UseDummyVelocity) rb->SetVelocity(m_DummyVelocity);
    // Returning here keeps a ball that moves slowly over a hole from being removed as stopped.
    if (m_NeedCheckPot) {
        CheckPot();
        return;
    }
    LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance();
    if (m_NeedCheckDestroy && registry && registry->IsMoving(Uid) && rb->Velocity().SqrLength() < RemoveSqrSpeed) {
        registry->RemoveMovingLauncherObject(Uid);
        ShowEffect(EffectType::BallDisappear);
        m_NeedCheckDestroy = false;
        // At the end of the frame: the other balls' steps of this frame still see it.
        SceneObject::Destroy(&Owner());
    }
}

void LauncherObject::OnLateFrame() {
    RigidBody* rb = m_Rg.Get();
    if (!rb) return;
    // Vertical speed is left alone only while a hole holds a ball not yet potted, as that ball has
    // to sink. A potted ball has it cleared but is not lifted back to table height by the step
    // below.
    if (m_IsPotting || !m_HoleItem) {
        Vec3 v = rb->Velocity();
        if (v.y != 0.0f) rb->SetVelocity({v.x, 0.0f, v.z});
    }
    if (!m_IsPotting && !m_NeedCheckPot) {
        Transform& t = GetTransform();
        Vec3 p = t.Position();
        if (p.y != ConstData::BallPosY) t.SetPosition({p.x, ConstData::BallPosY, p.z});
    }
}

void LauncherObject::OnDisable() {
    RigidBody* rb = m_Rg.Get();
    if (!rb) return;
    // The default mass is 0 until Init has run, and then there is nothing to restore.
    if (m_DefaultMass > 0.0f) rb->SetMass(m_DefaultMass);
    rb->SetConstraints(rb->Constraints() & ~RigidBodyConstraints::FreezePositionY);
}

// Each tween step scales the velocity the ball has at that moment, so the braking compounds: steps
// at 0.1, 0.2 and 0.3 leave 0.9 * 0.8 * 0.7, about half the speed. Bounces made meanwhile keep
// their new direction.
void LauncherObject::StartSpeedDown() {
    m_SpeedDownTween.Kill();
    m_SpeedDownInterrupted = false;
    Ref<RigidBody> body = m_Rg;
    // The completion callback uses a copied uid and looks the registry up again, so it needs
    // neither this ball nor the registry to be alive.
    const uint32_t uid = Uid;
    m_SpeedDownTween = Tweens::Float(0.0f, 1.0f, m_SpeedDownTimeByWall,
                                     [body](float d) {
                                         if (RigidBody* rb = body.Get())
                                             rb->SetVelocity(Vec3::Lerp(rb->Velocity(), Vec3::Zero(), d));
                                     })
                           .SetEase(Ease::Linear)
                           .SetTarget(this)
                           .OnComplete([uid] {
                               if (LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance())
                                   registry->RemoveMovingLauncherObject(uid);
                           });
}

void LauncherObject::SetStartPotProcessFlag(GroundBlockHoleItem* hole) {
    RigidBody* rb = m_Rg.Get();
    if (!rb || !hole) return;
    rb->SetUseGravity(true);
    m_NeedStartPotProcess = true;
    m_HoleItem = hole;
    Transform& t = GetTransform();
    // Takes back nine tenths of one frame's travel, so that steering starts nearer the point of
    // entry: at 10 units a second and a 0.02 s frame, 0.18 units.
    Vec3 back = t.Position() - rb->Velocity() * (0.9f * Runtime::Get().GetTime().DeltaTime());
    t.SetPosition({back.x, HoleEntryHeight, back.z});
    SetLayerByName("LauncherIn");
}

// Replaces free rolling with a steered velocity: the current one scaled by m_SpeedDownC plus a
// push of 0.5 towards the hole. With (4, 0, 0), a factor of 0.5 and the hole along +z this gives
// (2, 0, 0.5).
void LauncherObject::StartPotProcess() {
    RigidBody* rb = m_Rg.Get();
    GroundBlockHoleItem* hole = m_HoleItem.Get();
    if (!rb || !hole) {
        Recover();
        return;
    }
    m_NeedCheckPot = true;
    Vec3 h = Horizontal(hole->GetTransform().Position() - GetTransform().Position()).Normalized();
    rb->SetUseGravity(true);
    m_DummyVelocity = rb->Velocity() * m_SpeedDownC + h * 0.5f;
    m_DummyVelocity.y = 0.0f;
    m_UseDummyVelocity = true;
    // The heavier ball is pushed about less by others that hit it on its way in.
    rb->SetMass(rb->Mass() * 10.0f);
    // Left running, the tween would keep braking the steered ball and could take it off the moving
    // list halfway; the flag lets Recover start it again.
    if (m_SpeedDownTween.IsActive()) {
        m_SpeedDownInterrupted = true;
        m_SpeedDownTween.Kill();
    }
}

// One steering step a frame. OnFrame has just written m_DummyVelocity to the body, so the velocity
// read here is the last step's result and the pulls add up.
void LauncherObject::CheckPot() {
    RigidBody* rb = m_Rg.Get();
    GroundBlockHoleItem* hole = m_HoleItem.Get();
    if (!rb || !hole) {
        Recover();
        return;
    }
    Vec3 toHole = Horizontal(hole->GetTransform().Position() - GetTransform().Position());
    const float distance = toHole.Length();
    if (distance > m_PotDistance) {
        Recover();
        return;
    }
    // Almost over the centre the ball drops straight down at 1 unit a second; farther out it is
    // only drawn inwards.
    if (distance < 0.05f) {
        m_DummyVelocity = {0.0f, -1.0f, 0.0f};
    } else {
        // The pull grows with distance: 0.15 away gives 0.35. The clamp keeps x and z within 1
        // unit a second, so the pulls cannot build up into an overshoot.
        Vec3 v = rb->Velocity() + toHole.Normalized() * Mathf::Lerp(0.2f, 0.5f, distance / 0.3f);
        m_DummyVelocity = {Mathf::Clamp(v.x, -1.0f, 1.0f), v.y, Mathf::Clamp(v.z, -1.0f, 1.0f)};
    }
    rb->SetVelocity(m_DummyVelocity);
    if (GetTransform().Position().y < PottedHeight) {
        if (LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance()) registry->RemoveMovingLauncherObject(Uid);
        LevelInfoAnalysis::Instance().Pot();
        // From the next frame on OnFrame takes the m_IsPotting branch and holds the ball still.
        // The hole keeps its uid, so it takes no other ball.
        m_NeedCheckPot = false;
        m_IsPotting = true;
        ShowEffect(EffectType::BallPot);
        hole->ChangeHoleMaterials();
        Haptics::Current().Play(HapticType::Selection);
        PlayEvents::Instance().Potted();
    }
}

void LauncherObject::Recover() {
    m_UseDummyVelocity = false;
    m_NeedCheckPot = false;
    m_NeedStartPotProcess = false;
    // The tile has to be freed before the reference to it is dropped, or it would stay taken.
    if (GroundBlockHoleItem* hole = m_HoleItem.Get()) hole->Recover();
    m_HoleItem.Reset();
    if (RigidBody* rb = m_Rg.Get()) {
        if (m_DefaultMass > 0.0f) rb->SetMass(m_DefaultMass);
        rb->SetUseGravity(false);
    }
    SetLayerByName("Launcher");
    // The pot process stopped the slow-down; without it this ball could roll for ever.
    if (m_SpeedDownInterrupted) StartSpeedDown();
}

// This ball stays in play and the copies are added to it. They all get its horizontal velocity;
// only their positions fan out.
void LauncherObject::Split(int cnt, uint32_t uid) {
    // Recorded before anything can return, so CanNotSplit holds for this block even when no copy
    // is made.
    m_SplittedBlockUids.insert(uid);
    RigidBody* rb = m_Rg.Get();
    if (!rb) return;
    const Vec3 velocity = rb->Velocity();
    const float theta = (velocity.x == 0.0f && velocity.z == 0.0f)
                            ? 0.0f
                            : std::atan2(velocity.z, velocity.x) * Mathf::Rad2Deg;
    // Centres the fan on the heading: 3 balls 30 degrees apart at heading 90 stand at 60, 90 and
    // 120. The halving is integral, so 2 balls stand at 60 and 90.
    const float startAngle = theta - m_SplitAngle * static_cast<float>(cnt / 2);
    if (cnt < 1) return;
    LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance();
    for (int idx = 0; idx < cnt; ++idx) {
        // Asked again for each copy, as every one added raises the count: with a limit of 10 and 9
        // moving, a split of 3 adds one ball.
        if (!registry || !registry->CanSplit()) return;
        SceneObject* copy = Instantiate(Owner(), GetTransform().Parent());
        LauncherObject* ball = copy ? copy->GetComponent<LauncherObject>() : nullptr;
        if (!ball) return;
        // A fresh ball with this one's motion: none of its pot or slow-down state.
        if (RigidBody* body = ball->m_Rg.Get()) {
            if (m_DefaultMass > 0.0f) body->SetMass(m_DefaultMass);
            body->SetUseGravity(false);
        }
        // Must precede the calls below: RandomPosition uses the angle and radius it loads, it
        // empties the set that CopySplitUids fills, and the registry files the ball under its new
        // uid.
        ball->Init();  // the split angle and radius too, from the game settings
        ball->RandomPosition(idx, startAngle);
        if (RigidBody* body = ball->m_Rg.Get()) body->SetVelocity({velocity.x, 0.0f, velocity.z});
        ball->CopySplitUids(m_SplittedBlockUids);
        // The copy already has its velocity, so it skips the wait of StartUpdate.
        ball->m_NeedCheckDestroy = true;
        registry->AddMovingLauncherObject(ball);
    }
}

// The place follows from idx alone: radius 0.5 at 90 degrees moves the ball 0.5 along z. Clamping
// keeps copies made near a wall inside the table.
void LauncherObject::RandomPosition(int idx, float startAngle) {
    const float alpha = (m_SplitAngle * static_cast<float>(idx) + startAngle) * Mathf::Deg2Rad;
    Transform& t = GetTransform();
    Vec3 p = t.LocalPosition();
    p.x = Mathf::Clamp(p.x + std::cos(alpha) * m_SplitRadius, ConstData::MinX, ConstData::MaxX);
    p.z = Mathf::Clamp(p.z + std::sin(alpha) * m_SplitRadius, ConstData::MinZ, ConstData::MaxZ);
    t.SetLocalPosition(p);
}

void LauncherObject::ShowEffect(EffectType type) {
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    SceneObject* effect = pool ? pool->GetEffectObject(type) : nullptr;
    if (!effect) return;
    effect->GetTransform().SetPosition(GetTransform().Position());
    // An effect from the pool may still have the scale of an earlier use.
    effect->GetTransform().SetLocalScale(Vec3::One());
}

void LauncherObject::DestroySelf() { StartRoutine(DestroySelfCor()); }

Routine LauncherObject::DestroySelfCor() {
    co_await Yielders::WaitForSeconds(m_DestroyWaitTime);
    SceneObject::Destroy(&Owner());
}

void LauncherObject::ResetLayer() { SetLayerByName("Launcher"); }

Routine LauncherObject::ResetLayerCor() {
    SetLayerByName("NewLauncher");
    co_await Yielders::WaitForSeconds(0.3f);
    SetLayerByName("Launcher");
}

// A kinematic body is no longer moved by forces or collisions; the velocity itself is not written.
void LauncherObject::ClearVelocity() {
    if (RigidBody* rb = m_Rg.Get()) rb->SetKinematic(true);
}

void LauncherObject::SetVelocity(Vec3 velocity) {
    if (RigidBody* rb = m_Rg.Get()) rb->SetVelocity(velocity);
}
