/*
 * Plays a list of levels through the game's own views and pointer events, and records an outcome
 * for each entry reached. Step is meant to be called repeatedly as frames pass: it works out
 * whether the enter view, the play or the result view is current, does one small action and
 * returns. m_Index names the entry being played, m_NextLaunch the place in its plan, and
 * m_SeenFrames the waiting within the current phase. A launch spans two steps, a press and then a
 * release.
 */
#include "tools/AutoPlayer.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/BlockMotion.h"
#include "game/gameplay/GroundBlockHoleItem.h"
#include "game/gameplay/LauncherObject.h"
#include "game/gameplay/LevelInfoAnalysis.h"
#include "game/scene/LevelScene.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/ui/GameEnterView.h"
#include "game/ui/GameResultView.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Tools {

namespace {

// Far enough from the ball that the press never lands on it, near enough to stay on the table.
constexpr float AimRadius = 2.5f;

// Corners 0 and 2 are diagonal, so their midpoint is the centre. An element without a
// RectTransform gives (0, 0).
Engine::Vec2 CentreOf(const Engine::Component& element) {
    auto* rect = element.Owner().GetComponent<Engine::RectTransform>();
    if (!rect) return {};
    auto c = rect->WorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void Tap(Engine::Runtime& runtime, Engine::Vec2 at) {
    auto& events = Engine::EventSystem::Get(runtime);
    events.PointerDown(at);
    events.PointerUp(at);
}

// Null until the pool exists and holds an instance of the current level, so callers have to check.
Engine::SceneObject* CurrentLevel() {
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    return pool ? pool->LevelInstance(GameDataMgr::Instance().CurrentLevelId()) : nullptr;
}

BallLauncherController* CurrentLauncher() {
    Engine::SceneObject* level = CurrentLevel();
    auto* scene = level ? level->GetComponent<LevelScene>() : nullptr;
    return scene ? scene->Launcher() : nullptr;
}

/// Folds the bits of a position into a running FNV-1a digest.
void Digest(std::uint64_t& digest, Engine::Vec3 p) {
    // Works on exact bits, so the smallest drift in a position changes the digest, as does the
    // order of calls. Taking bytes by shifts, lowest first, makes the result independent of the
    // machine's byte order.
    for (float f : {p.x, p.y, p.z}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            digest ^= (bits >> (8 * i)) & 0xFFu;
            digest *= 1099511628211ull;
        }
    }
}

}  // namespace

// The angle turns in the ground plane, 0 towards +x and 90 towards +z, at the ball's own height. A
// ball at (1, 0, 2) with 90 degrees aims at (1, 0, 4.5), which is then projected to the screen.
// Without a main camera the result is (0, 0).
Engine::Vec2 AutoPlayer::AimPoint(Engine::Vec3 ball, float angleDeg) {
    const float a = angleDeg * Engine::Mathf::Deg2Rad;
    const Engine::Vec3 target{ball.x + std::cos(a) * AimRadius, ball.y, ball.z + std::sin(a) * AimRadius};
    Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) return {};
    const Engine::Vec3 s = cam->WorldToScreenPoint(target);
    return {s.x, s.y};
}

PlayOutcome& AutoPlayer::Out() {
    // Outcomes are added on demand, up to m_Index, each taking the Level of the entry at the same
    // position. m_Index must be a valid entry, which Step ensures by returning early once
    // finished.
    while (m_Outcomes.size() <= m_Index) {
        m_Outcomes.emplace_back();
        m_Outcomes.back().Level = m_Entries[m_Outcomes.size() - 1].Level;
    }
    return m_Outcomes[m_Index];
}

void AutoPlayer::Step(Engine::Runtime& runtime) {
    if (Finished()) return;
    auto& ui = UI::UIManager::Instance();
    // An open view wins over the game state, and the enter view over the result view. Phase 0
    // means none of them applies, as between scenes, and the step then does nothing.
    const int phase = ui.IsOpen(UIViewFlag::ui_game_enter)    ? 1
                      : ui.IsOpen(UIViewFlag::ui_game_result) ? 3
                      : GameMain::Instance().CurrentState() == GAME_STATE::GAME_STATE_GAMING ? 2
                                                                                            : 0;
    if (phase != m_Phase) m_SeenFrames = 0;
    m_Phase = phase;
    if (phase == 1) StepEnter(runtime);
    else if (phase == 2) StepPlay(runtime);
    else if (phase == 3) StepResult(runtime);
}

void AutoPlayer::StepEnter(Engine::Runtime& runtime) {
    auto* view = dynamic_cast<UI::GameEnterView*>(UI::UIManager::Instance().GetView(UIViewFlag::ui_game_enter));
    if (!view) return;
    const Entry& entry = m_Entries[m_Index];
    PlayOutcome& out = Out();
    // SelectLevel is tried only when another level is showing. The level is compared again further
    // down, because a successful selection can still end on a different one.
    if (view->CurrentLevelId() != entry.Level && !view->SelectLevel(std::to_string(entry.Level))) {
        out.Error = "level " + std::to_string(entry.Level) + " is not in the level table";
        ++m_Index;
        return;
    }
    // The enter view skips a level it cannot build; that level then cannot be played.
    if (view->CurrentLevelId() != entry.Level) {
        out.Error = "level " + std::to_string(entry.Level) + " cannot be played (see the log)";
        ++m_Index;
        return;
    }
    // The enter button is connected on the view's first frame: tap from the frame after.
    if (++m_SeenFrames >= 2 && view->CanSelect() && view->EnterButton()) {
        Tap(runtime, CentreOf(*view->EnterButton()));
        // If the view is still open after the tap, two more frames pass before it is tapped again.
        m_SeenFrames = 0;
    }
}

// Holes, Potted and BallPositions are rebuilt on each call and describe the present moment.
// PlayDigest and NearMiss build up over the whole play, so calling this more than once a step
// would change the digest.
void AutoPlayer::Track() {
    PlayOutcome& out = Out();
    auto& analysis = LevelInfoAnalysis::Instance();
    out.Holes = static_cast<int>(analysis.HoleCount());
    out.Potted = 0;
    std::vector<Engine::Vec3> empty;
    for (int i = 0; i < 153; ++i) {
        Engine::SceneObject* tile = analysis.HoleGround(i);
        auto* hole = tile ? tile->GetComponent<GroundBlockHoleItem>() : nullptr;
        if (!hole) continue;
        if (hole->IsFilled()) ++out.Potted;
        else empty.push_back(tile->GetTransform().Position());
    }
    // The pool is not checked for null: StepPlay gets here only after finding a launcher, which
    // needs the pool.
    Engine::Transform* parent = SceneObjectsPool::Instance()->SceneObjParent();
    out.BallPositions.clear();
    if (!parent) return;
    for (LauncherObject* ball : parent->Owner().GetComponentsInChildren<LauncherObject>(false)) {
        const Engine::Vec3 p = ball->GetTransform().Position();
        out.BallPositions.push_back(p);
        Digest(out.PlayDigest, p);
        for (const Engine::Vec3& h : empty) {
            // Height is left out: a ball at (3, 1, 4) is 5 from a hole at the origin. Only
            // unfilled holes are in the list, so a ball resting in its hole does not count as a
            // near miss.
            const float d = std::hypot(p.x - h.x, p.z - h.z);
            if (d < out.NearMiss) out.NearMiss = d;
        }
    }
}

void AutoPlayer::StepPlay(Engine::Runtime& runtime) {
    BallLauncherController* launcher = CurrentLauncher();
    if (!launcher) return;
    PlayOutcome& out = Out();
    const Entry& entry = m_Entries[m_Index];
    // Runs once per play of a level. It takes the launch count from the level table, which the
    // release below then counts down, while GameLaunchesLeft is read from the launcher on each
    // step.
    if (!out.Started) {
        out.Started = true;
        if (const auto* row = GameDataMgr::Instance().CurrentLevelEntity()) out.LaunchesLeft = row->LauncherCnt;
        if (Engine::SceneObject* level = CurrentLevel())
            for (const BlockMotion* block : level->GetComponentsInChildren<BlockMotion>(true))
                out.BlocksMove = out.BlocksMove || block->NeedAnimation();
    }
    Track();
    out.GameLaunchesLeft = launcher->LauncherCnt();
    out.Complete = GameDataMgr::Instance().IsComplete;
    auto& events = Engine::EventSystem::Get(runtime);
    // The release comes before the readiness checks, so a press is never left held because the
    // game's state changed in between. Resetting m_SeenFrames starts the delay of the next launch
    // from here.
    if (m_Pressed) {
        events.PointerUp(m_PressAt);
        m_Pressed = false;
        ++m_NextLaunch;
        ++out.LaunchesUsed;
        --out.LaunchesLeft;
        m_SeenFrames = 0;
        return;
    }
    // The game is deciding the result, so no new press is made. The plan counts as spent if its
    // launches are used up or the level is complete.
    if (launcher->ResultPending() || out.Complete) {
        if (m_NextLaunch >= entry.Launches.size() || out.Complete) m_PlanSpent = true;
        return;
    }
    if (!launcher->IsGameStart() || !launcher->WaitingBall() || !launcher->BallObject()) return;
    StepReady(runtime, *launcher);
}

// m_NextLaunch is kept, so the new plan must repeat the launches already made and add to them.
// After two launches, a plan of three continues with its third, while a plan of two parks again.
void AutoPlayer::Resume(Engine::Runtime& runtime, Plan launches) {
    m_Parked = false;
    m_Entries[m_Index].Launches = std::move(launches);
    if (BallLauncherController* launcher = CurrentLauncher()) StepReady(runtime, *launcher);
}

void AutoPlayer::StepReady(Engine::Runtime& runtime, BallLauncherController& launcher) {
    const Entry& entry = m_Entries[m_Index];
    auto& events = Engine::EventSystem::Get(runtime);
    // When the plan runs out, parking comes first, to wait for Resume. Otherwise the session ends,
    // unless retrying is on and the plan is not empty, in which case it starts over within the
    // same level.
    if (m_NextLaunch >= entry.Launches.size()) {
        if (m_Park) {
            m_Parked = true;
            return;
        }
        if (!m_KeepTrying || entry.Launches.empty()) {
            // Launches are left, but the plan has no more: the level cannot end, nor can
            // the entries after it be reached.
            m_PlanSpent = true;
            m_Index = m_Entries.size();
            return;
        }
        m_NextLaunch = 0;
    }
    const Launch& next = entry.Launches[m_NextLaunch];
    // The count is compared before it goes up: a delay of 0 presses at once, and a delay of 3 lets
    // three steps pass and presses on the fourth.
    if (m_SeenFrames++ < next.DelayFrames) return;
    // Aims from where the ball is now, at the moment of the press. The point is stored so that the
    // release happens at the same place.
    m_PressAt = AimPoint(launcher.BallObject()->GetTransform().Position(), next.AngleDeg);
    events.PointerDown(m_PressAt);
    m_Pressed = true;
}

void AutoPlayer::StepResult(Engine::Runtime& runtime) {
    auto* view = dynamic_cast<UI::GameResultView*>(UI::UIManager::Instance().GetView(UIViewFlag::ui_game_result));
    if (!view) return;
    PlayOutcome& out = Out();
    out.ResultShown = true;
    out.Complete = view->IsComplete();
    out.Stars = out.Complete ? view->StarCount() : 0;
    m_PlanSpent = true;
    if (++m_SeenFrames >= 2 && view->ConfirmButton()) {
        Tap(runtime, CentreOf(*view->ConfirmButton()));
        // A failure leads back to the same level: play it again, or give up on it.
        if (!out.Complete && m_KeepTrying && m_Failures++ < m_Retries) {
            // m_Failures is kept across replays: with m_Retries at 2, the first two failures are
            // replayed and the third is not. The outcome is cleared because its digest and near
            // miss accumulate, and clearing it loses Level, which is set again.
            out = PlayOutcome{};
            out.Level = m_Entries[m_Index].Level;
            m_NextLaunch = 0;
            m_SeenFrames = 0;
            m_PlanSpent = false;
            return;
        }
        if (!out.Complete && m_KeepTrying) {
            m_Index = m_Entries.size();  // the enter view would replay it; the session ends here
            return;
        }
        // Reached after a win, or after a failure when retrying is off. The counters belong to one
        // entry, so they are reset for the next.
        m_Failures = 0;
        ++m_Index;
        m_NextLaunch = 0;
        m_SeenFrames = 0;
        m_PlanSpent = false;
    }
}

}  // namespace Tools
