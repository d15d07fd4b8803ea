/*
 * Runs a level's turns: pointer messages turn the launcher ball, a chain of sphere casts predicts
 * its path, and a release fires the waiting ball. Initialize needs the transform that OnCreate
 * caches, and OnGameStart opens the frame loop by setting m_IsGameStart. From then on OnFrame
 * refreshes the path, prepares a ball when none waits or moves, and starts the result routine.
 * m_LauncherObject links the two sides: GenerateLauncherObject fills it, the mouse handlers do
 * nothing without it, and OnMouseUpEvent empties it.
 */
#include "game/gameplay/BallLauncherController.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/ConstData.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/core/PlayEvents.h"
#include "game/core/ResultInfo.h"
#include "game/core/Yielders.h"
#include "game/gameplay/BlockItem.h"
#include "game/gameplay/LauncherObject.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/scene/TargetChildObject.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Engine;

namespace {

constexpr float ResultDelay = 2.0f;
/// Presses closer than this to the ball (on the table plane) give no direction.
constexpr float MinAimLength = 1e-4f;

// std::any_cast matches the exact stored type, so an event by value, a const pointer and a plain
// pointer each need their own test. A null event pointer or a foreign type gives no position.
std::optional<Vec2> PointerPosition(const std::any& pointer) {
    if (const auto* p = std::any_cast<PointerEventData>(&pointer)) return p->Position;
    if (const auto* p = std::any_cast<const PointerEventData*>(&pointer)) return *p ? std::optional((*p)->Position) : std::nullopt;
    if (const auto* p = std::any_cast<PointerEventData*>(&pointer)) return *p ? std::optional((*p)->Position) : std::nullopt;
    if (const auto* p = std::any_cast<Vec2>(&pointer)) return *p;
    return std::nullopt;
}

// Drops the height without normalizing, so callers can still measure the length on the table
// plane.
Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void BallLauncherController::Describe(TypeBuilder<BallLauncherController>& b) {
    b.Base<Behaviour>()
        .Field("m_BallObject", &BallLauncherController::m_BallObject)
        .Field("m_BallCollider", &BallLauncherController::m_BallCollider);
}

void BallLauncherController::OnCreate() {
    if (SceneObject* ball = m_BallObject.Get()) m_BallTrans = &ball->GetTransform();
    m_AimingLinePointList.reserve(16);
    m_AimingLineScreenPointsList.reserve(16);
    m_AimingLineCentreList.reserve(16);
    m_LastColliders.reserve(16);
}

void BallLauncherController::Listen(bool on) {
    MsgDispather& bus = MsgDispather::Instance();
    // One table serves both directions, so whatever is registered on enable is removed with the
    // same name and method on disable.
    const std::pair<std::string_view, void (BallLauncherController::*)(const std::any&)> handlers[] = {
        {MsgName::GameStart, &BallLauncherController::OnGameStart},
        {MsgName::MouseDown, &BallLauncherController::OnMouseDownEvent},
        {MsgName::MouseDrag, &BallLauncherController::OnMouseDragEvent},
        {MsgName::MouseUp, &BallLauncherController::OnMouseUpEvent},
    };
    for (const auto& [name, method] : handlers) {
        if (on) {
            bus.RegistMsg(name, MsgDispather::Listener(this, method));
        } else {
            bus.UnRegistMsg(name, MsgDispather::Listener(this, method));
        }
    }
}

void BallLauncherController::OnEnable() { Listen(true); }

void BallLauncherController::OnDisable() { Listen(false); }

void BallLauncherController::OnFirstFrame() {
    m_CastLayerMask = Layers::GetMask({"Wall", "OuterWall"});
    if (!m_BallTrans) return;
    MsgDispather::Instance().Dispatcher(MsgName::SetArrowCntPos, m_BallTrans->Position());
}

bool BallLauncherController::Initialize() {
    if (!m_BallTrans || !m_BallCollider) {
        Log::Error("=== Launcher " + Owner().Name() + " has no launcher ball or ball collider. ===");
        return false;
    }
    // The radius is already taken over when a missing level row makes the call fail; Reset has not
    // run in that case.
    m_SphereCastRadius = m_BallCollider->Radius();
    const Common::Data::LevelEntity* level = GameDataMgr::Instance().CurrentLevelEntity();
    if (!level) {
        Log::Error("=== Level " + std::to_string(GameDataMgr::Instance().CurrentLevelId()) + " has no level row. ===");
        return false;
    }
    // Reset does not read these two values again, so a change of level has to come through
    // Initialize.
    m_AimingLineMaxLength = level->AimingLineMaxLength;
    m_LauncherReboundCnt = level->LauncherReboundCnt;
    Reset();
    return true;
}

void BallLauncherController::Reset() {
    GameDataMgr& data = GameDataMgr::Instance();
    data.Reset();
    // A missing config or level row leaves the former count in place.
    if (const auto* cfg = GameMain::Instance().StaticData().GameCfg()) m_AimingLineCornerCnt = cfg->AimingLineCornerCnt;
    if (const auto* level = data.CurrentLevelEntity()) m_LauncherCnt = level->LauncherCnt;
    MsgDispather::Instance().Dispatcher(MsgName::ResetArrowCnt, m_LauncherCnt);
    MsgDispather::Instance().Dispatcher(MsgName::UpdateArrowCnt, m_LauncherCnt);
}

void BallLauncherController::OnGameStart(const std::any&) {
    // Play starts from the same physics in every session, whatever was played before: the
    // fixed steps in phase with this frame, the simulation as new.
    if (Runtime* runtime = Runtime::Current()) runtime->ResetPhysicsPhase();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ResetSimulation();
    // Set before the first ball is prepared, because GenerateLauncherObject clears the flag when
    // it cannot go on; setting it afterwards would undo that stop.
    m_IsGameStart = true;
    GenerateLauncherObject();
    if (LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance()) registry->Init();
}

bool BallLauncherController::GenerateLauncherObject() {
    LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance();
    if (m_LauncherCnt < 1) {
        // With the launches used up, balls still moving may yet complete the level, so failure is
        // not declared until they are done.
        if (registry && registry->HasMovingObject()) return false;
        m_IsGameStart = false;
        m_ResultCor = StartRoutine(GoToResultCor(false));
        return false;
    }
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    SceneObject* obj =
        pool ? pool->GetSceneObject(SceneObjectType::LauncherObject, &GetTransform(), {0.0f, ConstData::BallPosY, 0.0f})
             : nullptr;
    LauncherObject* ball = obj ? obj->GetComponent<LauncherObject>() : nullptr;
    if (!ball) {
        // Without balls the level cannot go on; stop rather than ask again every frame.
        Log::Error("=== LauncherObject's origin object is not existed: launcher " + Owner().Name() + " stops. ===");
        if (obj) SceneObject::Destroy(obj);
        m_IsGameStart = false;
        return false;
    }
    m_LauncherObject = ball;
    ball->Init();
    if (registry) registry->AddMovingLauncherObject(ball);
    // The launch is deducted when the ball is prepared, but UpdateArrowCnt follows on release.
    // With 3 launches, Reset sends 3, this makes it 2, and 2 is sent once the ball is fired.
    m_LauncherCnt -= 1;
    // Stays inactive until OnMouseUpEvent fires it; m_BallObject is what OnFrame shows in the
    // meantime.
    obj->SetActive(false);
    return true;
}

LauncherObject* BallLauncherController::WaitingBall() const { return m_LauncherObject.Get(); }

Vec3 BallLauncherController::AimDirection() const {
    return m_BallTrans ? m_BallTrans->Right() : Vec3::Right();
}

bool BallLauncherController::SetDirection(Vec2 screenPoint) {
    Camera* cam = Camera::Main();
    if (!cam || !m_BallTrans) return false;
    const Vec3 ballPos = m_BallTrans->Position();
    // The touch at the ball's depth, taken now: the camera may have moved since the start.
    const float depth = cam->WorldToScreenPoint(ballPos).z;
    const Vec3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    // Only the direction on the table counts; a press on the ball itself has none.
    const Vec3 flat = Flat(world - ballPos);
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(flat.Length() >= MinAimLength)) return false;
    const Vec3 dir = flat.Normalized();
    // A turn by angle a about the up axis takes the right axis to (cos a, 0, -sin a), hence the
    // negated z. For dir (0, 0, 1) the angle is atan2(-1, 0), or -90 degrees, which points the
    // right axis along +z.
    m_BallTrans->SetRotation(Quat::AngleAxis(std::atan2(-dir.z, dir.x) * Mathf::Rad2Deg, Vec3::Up()));
    return true;
}

void BallLauncherController::OnMouseDownEvent(const std::any& pointer) {
    if (GameDataMgr::Instance().IsComplete || !m_LauncherObject) return;
    std::optional<Vec2> pos = PointerPosition(pointer);
    // The path is switched on only by a press that gave a direction; a drag alone turns the ball
    // without showing it.
    if (!pos || !SetDirection(*pos)) return;
    m_NeedAimingLine = true;
}

void BallLauncherController::OnMouseDragEvent(const std::any& pointer) {
    if (GameDataMgr::Instance().IsComplete || !m_LauncherObject) return;
    if (std::optional<Vec2> pos = PointerPosition(pointer)) SetDirection(*pos);
}

void BallLauncherController::OnMouseUpEvent(const std::any& pointer) {
    LauncherObject* ball = m_LauncherObject.Get();
    if (!ball) return;
    // The aiming display is taken down before the IsComplete test, so it also goes away when the
    // level was completed during the drag. With the flag off, BuildAimingLine cannot replace the
    // empty list sent below.
    m_NeedAimingLine = false;
    if (SceneObject* shown = m_BallObject.Get()) shown->SetActive(false);
    GameDataMgr::Instance().UpdateAiningLineEvt(std::vector<Vec3>{});
    if (GameDataMgr::Instance().IsComplete) return;
    // A release on the ball itself keeps the last aim.
    if (std::optional<Vec2> pos = PointerPosition(pointer)) SetDirection(*pos);
    ball->Owner().SetActive(true);
    // The direction is stored before the ball is set in motion, and after the release point has
    // had its last say on the aim.
    ball->m_CurrentDir = AimDirection();
    ball->AddForce();
    ball->StartUpdate();
    if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) {
        // The ball was created under the launcher's transform; once fired it must no longer hang
        // on it.
        pool->ChangeToPoolParent(ball->Owner());
    } else {
        ball->GetTransform().SetParent(nullptr, true);
    }
    // Lets OnFrame prepare the next ball once nothing moves, and makes further pointer messages
    // return early until then.
    m_LauncherObject.Reset();
    MsgDispather::Instance().Dispatcher(MsgName::UpdateArrowCnt, m_LauncherCnt);
    PlayEvents::Instance().Launched();
}

void BallLauncherController::OnFrame() {
    if (!m_IsGameStart) return;
    BuildAimingLine();
    if (m_ResultCor) return;
    // Completion is tested before a new ball is requested, so a last ball that completes the level
    // gives success, not the failure GenerateLauncherObject would start with no launches left.
    if (GameDataMgr::Instance().IsComplete) {
        m_IsGameStart = false;
        m_ResultCor = StartRoutine(GoToResultCor(true));
        return;
    }
    LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance();
    const bool moving = registry && registry->HasMovingObject();
    // GenerateLauncherObject has side effects and must stay last in the condition: it takes a
    // launch or may end the level.
    if (!m_LauncherObject && !moving && GenerateLauncherObject()) {
        if (SceneObject* shown = m_BallObject.Get()) shown->SetActive(true);
    }
}

void BallLauncherController::AddPathPoint(Vec3 world, Vec3 centre) {
    m_AimingLinePointList.push_back(world);
    m_AimingLineCentreList.push_back(centre);
    // Without a main camera the screen list stays shorter than the world lists, so indices need
    // not match between them.
    if (Camera* cam = Camera::Main()) m_AimingLineScreenPointsList.push_back(cam->WorldToScreenPoint(world));
}

void BallLauncherController::ReplaceLastPathPoint(Vec3 world) {
    // Each list is checked on its own, since back() on an empty vector is undefined.
    if (!m_AimingLinePointList.empty()) m_AimingLinePointList.back() = world;
    if (!m_AimingLineCentreList.empty()) m_AimingLineCentreList.back() = world;
    if (!m_AimingLineScreenPointsList.empty())
        if (Camera* cam = Camera::Main()) m_AimingLineScreenPointsList.back() = cam->WorldToScreenPoint(world);
}

// Insertion sort, nearest first, over the first m_HitNum entries; later ones may be left from an
// earlier cast. Distances 5, 2, 9 become 2, 5, 9, and equal distances keep their order.
void BallLauncherController::SortHitInfos() {
    for (int i = 1; i < m_HitNum; ++i) {
        RaycastHit key = m_HitInfos[static_cast<std::size_t>(i)];
        int j = i - 1;
        while (j >= 0 && key.Distance < m_HitInfos[static_cast<std::size_t>(j)].Distance) {
            m_HitInfos[static_cast<std::size_t>(j + 1)] = m_HitInfos[static_cast<std::size_t>(j)];
            --j;
        }
        m_HitInfos[static_cast<std::size_t>(j + 1)] = key;
    }
}

void BallLauncherController::BuildAimingLine() {
    // Nothing is sent while not aiming; OnMouseUpEvent has already sent the empty path.
    if (!m_NeedAimingLine) return;
    m_LastColliders.clear();
    m_AimingLinePointList.clear();
    m_AimingLineScreenPointsList.clear();
    m_AimingLineCentreList.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (m_BallTrans && world) {
        Vec3 origin = m_BallTrans->Position();
        Vec3 dir = Flat(m_BallTrans->Right()).Normalized();
        AddPathPoint(origin, origin);
        int casts = 0;
        int corners = 0;
        float built = 0.0f;
        bool needWhile = dir != Vec3::Zero();
        // Three limits end the walk: the path's own end conditions, the cast budget, which bounds
        // the work per frame, and the configured number of corners.
        while (needWhile && casts < MaxCastsPerBuild && corners < m_AimingLineCornerCnt) {
            const float remaining = m_AimingLineMaxLength - built;
            m_HitNum = world->SphereCast(origin, m_SphereCastRadius, dir, m_HitInfos, CastDistance, m_CastLayerMask);
            SortHitInfos();
            ++casts;
            if (m_HitNum < 1) break;
            bool taken = false;
            for (int i = 0; i < m_HitNum && !taken; ++i) {
                const RaycastHit& hit = m_HitInfos[static_cast<std::size_t>(i)];
                Collider* collider = hit.HitCollider;
                if (!collider) {
                    needWhile = false;
                    taken = true;
                    break;
                }
                // The next cast starts with the ball touching the wall it just left, so that wall
                // must not count as a new hit.
                if (!m_LastColliders.empty() && m_LastColliders.back() == collider) continue;
                const bool seen = std::find(m_LastColliders.begin(), m_LastColliders.end(), collider) != m_LastColliders.end();
                // A wall met earlier is skipped only if the ball already touches it at the start.
                // At a positive distance it counts again, which lets the path run back and forth
                // between two walls.
                if (seen && hit.Distance <= 0.0f) continue;
                taken = true;
                // The contact lies on the wall, the ball's centre one radius off it. With contact
                // x = 2, normal (-1, 0, 0) and radius 0.015, the centre is at x = 1.985.
                AddPathPoint(hit.Point, hit.Point + hit.Normal * m_SphereCastRadius);
                const BlockItem* block = collider->Owner().GetComponent<BlockItem>();
                const bool stops = (block && !block->CanRebound()) || collider->Owner().GetComponent<TargetChildObject>();
                // With a maximum of 10, 7 already built and a hit 5 ahead, 12 exceeds the limit,
                // so the end moves to 3 along dir from origin. A stopping block within the limit
                // keeps its contact point as the end.
                if (stops || built + hit.Distance >= m_AimingLineMaxLength) {
                    // Every end is held to the path's length, a stopping block's as well.
                    if (built + hit.Distance >= m_AimingLineMaxLength) ReplaceLastPathPoint(origin + dir * remaining);
                    needWhile = false;
                    break;
                }
                built += hit.Distance;
                corners += 1;
                // The next cast must start from the ball's centre at contact; distances are summed
                // along that centre's travel.
                origin = hit.Point + hit.Normal * m_SphereCastRadius;
                // Dir (0.6, 0, 0.8) on normal (-1, 0, 0) becomes (-0.6, 0, 0.8). Flattening keeps
                // a tilted normal from lifting the path off the table plane, and normalizing
                // restores unit length.
                dir = Flat(Vec3::Reflect(dir, hit.Normal)).Normalized();
                m_LastColliders.push_back(collider);
                // A rebound count of 2 allows a third corner as the end point, but no segment
                // after it.
                if (corners > m_LauncherReboundCnt || dir == Vec3::Zero()) needWhile = false;
            }
            // Every hit skipped: nothing new lies ahead, so the path ends here.
            if (!taken) break;
        }
    }
    // Always sent, so the view never keeps a path that no longer holds.
    GameDataMgr::Instance().UpdateAiningLineEvt(m_AimingLineScreenPointsList);
}

// Callers clear m_IsGameStart before starting this, so OnFrame cannot start a second result.
Routine BallLauncherController::GoToResultCor(bool success) {
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    if (success && pool) pool->ShowResultEffect();
    co_await Yielders::WaitForSeconds(ResultDelay);
    GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_RESULT,
                                         UI::ResultInfo{success, m_LauncherCnt});
    m_ResultCor = {};
    // Looked up again because the pool seen before the wait may be gone by now.
    if ((pool = SceneObjectsPool::Instance())) pool->HideResultEffect();
    if (LauncherObjectsCtrl* registry = LauncherObjectsCtrl::Instance()) registry->ClearAll();
}
