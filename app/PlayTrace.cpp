/*
 * Turns the state of the running game into one JSON line per frame, mostly by comparing it with
 * the frame before. Frame gathers the live balls, the filled holes and the complete and
 * result-pending flags, writes what changed as events, then stores the new state for the next
 * call. Rebounds take another path: a probe component on the balls hears collisions during the
 * tick and queues them in a list shared across the process, which Frame drains. Frame therefore
 * belongs after each tick, between Open and Close.
 */
#include "app/PlayTrace.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Screen.h"
#include "game/core/GAME_STATE.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/GroundBlockHoleItem.h"
#include "game/gameplay/LauncherObject.h"
#include "game/gameplay/SplitBlockItem.h"
#include "game/ui/GameMainView.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace {

using Json = nlohmann::ordered_json;

// A probe holds no pointer to the trace, so contacts pass through this one list.
std::vector<PlayTrace::Contact>& Heard() {
    static std::vector<PlayTrace::Contact> heard;
    return heard;
}

/// Rides on a ball and writes down what it hits; changes nothing.
class TraceProbe final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<TraceProbe>& b) { b.Base<Engine::Behaviour>(); }

protected:
    void OnCollisionStart(const Engine::Collision& c) override {
        const LauncherObject* ball = Owner().GetComponent<LauncherObject>();
        if (ball && c.Other) Heard().push_back({ball->Uid, c.Other->Owner().Name()});
    }
};

template <typename T>
std::vector<T*> All(Engine::Runtime& runtime) {
    // Both scenes are searched, so objects kept in the persistent scene are found as well.
    std::vector<T*> out;
    for (Engine::Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()})
        for (const auto& root : scene->Roots())
            for (T* c : root->GetComponentsInChildren<T>()) out.push_back(c);
    return out;
}

Json Point(float a, float b) { return Json::array({a, b}); }

}  // namespace

PlayTrace::PlayTrace() = default;
PlayTrace::~PlayTrace() = default;

void PlayTrace::RegisterTypes() { Engine::RegisterType<TraceProbe>("TraceProbe"); }

bool PlayTrace::Open(const std::string& path, std::string& error) {
    m_Out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_Out) {
        error = path + ": cannot write the trace: " + std::strerror(errno);
        return false;
    }
    m_Path = path;
    // Contacts left from an earlier trace would otherwise show up in the first line of this one.
    Heard().clear();
    return true;
}

void PlayTrace::Frame(Engine::Runtime& runtime, std::int64_t frame) {
    if (!m_Out.is_open()) return;
    Json line;
    line["frame"] = frame;
    line["time"] = runtime.GetTime().TimeExact();
    line["state"] = ToString(GameMain::Instance().CurrentState());
    Json events = Json::array();

    // Balls: the live ones (a waiting ball is hidden until it is launched).
    Json balls = Json::array();
    std::map<std::uint32_t, BallState> now;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> splits;  // ball, block
    for (LauncherObject* ball : All<LauncherObject>(runtime)) {
        const Engine::RigidBody* body = ball->Owner().GetComponent<Engine::RigidBody>();
        if (!ball->Owner().ActiveInHierarchy() || !body || ball->Uid == 0) continue;
        // This runs after the tick, so a ball without a probe has its contacts heard from the next
        // tick on.
        if (!ball->Owner().GetComponent<TraceProbe>()) ball->Owner().AddComponent<TraceProbe>();
        const Engine::Vec3 p = ball->GetTransform().Position();
        const Engine::Vec3 v = body->Velocity();
        balls.push_back({{"id", ball->Uid}, {"x", p.x}, {"z", p.z}, {"vx", v.x}, {"vz", v.z}});
        BallState& state = now[ball->Uid];
        state.Splits = ball->SplittedBlockUids();
        state.Seen = true;
        auto before = m_Balls.find(ball->Uid);
        if (before == m_Balls.end()) {
            // New on the table: launched, or made by a split (it carries the block then).
            if (state.Splits.empty()) events.push_back({{"type", "launch"}, {"ball", ball->Uid}, {"vx", v.x}, {"vz", v.z}});
            continue;
        }
        // A block that is in the set now but was not in the last frame is one this ball has just
        // passed.
        for (std::uint32_t block : state.Splits)
            if (!before->second.Splits.contains(block)) splits.emplace_back(ball->Uid, block);
    }
    for (const Contact& c : Heard()) events.push_back({{"type", "rebound"}, {"ball", c.Ball}, {"collider", c.Other}});
    Heard().clear();
    if (!splits.empty()) {
        std::map<std::uint32_t, std::string> blocks;
        for (SplitBlockItem* b : All<SplitBlockItem>(runtime)) blocks[b->Uid] = b->Owner().Name();
        for (auto [from, block] : splits) {
            Json into = Json::array();
            // The products are balls unknown last frame that carry the same block. If ball 3
            // passes block 7 and ball 4 appears with 7 in its set, the event has ball 3 and into
            // [4].
            for (const auto& [id, state] : now)
                if (!m_Balls.contains(id) && state.Splits.contains(block)) into.push_back(id);
            events.push_back({{"type", "split"}, {"ball", from}, {"block", blocks[block]}, {"into", into}});
        }
    }
    // Rebuilt from nothing each frame, so a hole that empties and fills again gives a second pot
    // event.
    std::set<std::uint32_t> filled;
    for (GroundBlockHoleItem* hole : All<GroundBlockHoleItem>(runtime)) {
        if (!hole->IsFilled()) continue;
        filled.insert(hole->Uid());
        if (!m_FilledHoles.contains(hole->Uid()))
            events.push_back({{"type", "pot"}, {"ball", hole->m_LauncherObjectUid}, {"hole", hole->Uid()}});
    }
    // The stored state is replaced only here, after the launch, split and pot checks have compared
    // against it.
    m_FilledHoles = std::move(filled);
    m_Balls = std::move(now);

    const bool complete = GameDataMgr::Instance().IsComplete;
    // Reported only on the change from false to true; the flag has to drop before the event can
    // come again.
    if (complete && !m_WasComplete) events.push_back({{"type", "complete"}});
    m_WasComplete = complete;
    bool resultPending = false;
    Json aim;
    for (BallLauncherController* launcher : All<BallLauncherController>(runtime)) {
        resultPending = resultPending || launcher->ResultPending();
        if (launcher->NeedAimingLine() && launcher->AimingLineScreenPoints().size() >= 2) {
            Json corners = Json::array(), points = Json::array();
            for (const Engine::Vec3& c : launcher->AimingLineCentres()) corners.push_back(Point(c.x, c.z));
            for (UI::GameMainView* view : All<UI::GameMainView>(runtime))
                for (const auto& dot : view->ShownDots()) {
                    // Dots sit in view coordinates (about the screen centre); the trace gives
                    // screen points from the bottom-left, as replays do.
                    const Engine::Vec3 d = dot->GetTransform().LocalPosition();
                    // Half the screen size moves the origin from the centre to the corner: at a
                    // width of 1000, a dot at x = -40 is written as 460.
                    points.push_back(Point(d.x + static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                           d.y + static_cast<float>(Engine::Screen::Height()) * 0.5f));
                }
            aim = {{"corners", corners}, {"dots", points}};
        }
    }
    // A result that becomes pending without the level being complete is a loss. Both flags are
    // read in the same frame, so a win gives no fail event here.
    if (resultPending && !m_WasResultPending && !complete) events.push_back({{"type", "fail"}});
    m_WasResultPending = resultPending;

    line["balls"] = std::move(balls);
    // The key is left out, not written as null, while no aiming line is shown.
    if (!aim.is_null()) line["aim"] = std::move(aim);
    line["events"] = std::move(events);
    m_Out << line.dump() << '\n';
}

bool PlayTrace::Close(std::string& error) {
    if (!m_Out.is_open()) return true;
    m_Out.flush();
    // Read after the flush, so that buffered lines have been handed over. A stream error stays
    // set, so a line that failed many frames ago is still noticed here.
    const bool ok = static_cast<bool>(m_Out);
    m_Out.close();
    if (!ok) error = m_Path + ": cannot write the trace: " + std::strerror(errno);
    return ok;
}
