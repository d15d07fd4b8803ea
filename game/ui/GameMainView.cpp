/*
 * Runs the in-play screen. Pointer events on the click zone go out as bus messages, while level,
 * launch-count and aiming-path updates come back in as text, icons and dots. OnCreate and
 * OnDestroy pair the subscriptions; OnEnable and OnDisable pair the pointer callbacks. Dots
 * circulate between a free queue and a shown list: an aiming update first gives back the shown
 * ones, then takes dots again along the new path.
 */
#include "game/ui/GameMainView.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameDebug.h"
#include "game/core/GameMain.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/gameplay/GameSoundCtrl.h"
#include "game/ui/UIEventListener.h"
#include "game/ui/UIHelper.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <optional>
#include <string>

namespace UI {

namespace {

// The pointer form of any_cast gives null instead of throwing, so an empty payload or another type
// becomes nullopt. The type must match exactly: a uint32_t holding 5 is refused too.
std::optional<int32_t> IntParam(const std::any& param) {
    if (const auto* v = std::any_cast<int32_t>(&param)) return *v;
    return std::nullopt;
}

}  // namespace

void GameMainView::Describe(Engine::TypeBuilder<GameMainView>& b) {
    b.Base<Engine::Behaviour>()
        .Field("m_Stage", &GameMainView::m_Stage)
        .Field("m_ClickZone", &GameMainView::m_ClickZone)
        .Field("m_PauseBtn", &GameMainView::m_PauseBtn)
        .Field("m_ArrowIconCtrl", &GameMainView::m_ArrowIconCtrl)
        .Field("m_ArrowCntObjectTrans", &GameMainView::m_ArrowCntObjectTrans)
        .Field("m_AimingLineRoot", &GameMainView::m_AimingLineRoot)
        .Field("m_OriAimLine", &GameMainView::m_OriAimLine)
        .Field("m_AimingLineObjInteravl", &GameMainView::m_AimingLineObjInteravl);
}

bool GameMainView::SetAimingLineInterval(float spacing) {
    // Written as a negated comparison so that NaN is refused as well. A spacing of 0 would never
    // advance the walk in UpdateAimingLine and would pile dots on one spot up to MaxDots.
    if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
        Engine::Log::Error("GameMainView: aiming dot spacing " + std::to_string(spacing) +
                           " refused (it must be above 0); keeping " + std::to_string(m_AimingLineObjInteravl));
        return false;
    }
    m_AimingLineObjInteravl = spacing;
    return true;
}

void GameMainView::OnCreate() {
    // The field is also registered in Describe, so its value need not have passed through the
    // setter. The default goes in first and the bad value is then offered to the setter, which
    // refuses it and logs the default as the spacing kept.
    if (!(m_AimingLineObjInteravl > 0.0f) || !std::isfinite(m_AimingLineObjInteravl)) {
        const float given = m_AimingLineObjInteravl;
        m_AimingLineObjInteravl = DefaultDotSpacing;
        SetAimingLineInterval(given);
    }
    if (Engine::SceneObject* parent = Owner().Parent())
        if (auto* canvas = parent->GetComponent<Engine::Canvas>()) m_UICamera = canvas->WorldCamera();
    if (m_PauseBtn) m_PauseBtn->OnClick().Add({this, &GameMainView::OnPauseBtnClicked});
    GameSoundCtrl::HookButtons(Owner());
    Subscribe(true);
}

void GameMainView::OnDestroy() {
    // The services outlive the scene: a listener left behind would call a dead view.
    Subscribe(false);
}

void GameMainView::Subscribe(bool on) {
    // Makes repeated calls harmless: a second Subscribe(true) adds no duplicate handlers, and
    // Subscribe(false) without an earlier subscription removes nothing.
    if (on == m_Subscribed) return;
    m_Subscribed = on;
    GameDataMgr& data = GameDataMgr::Instance();
    MsgDispather& bus = MsgDispather::Instance();
    // Both branches use handlers built from the same object and method, so a removal names exactly
    // what was added. A new subscription needs its line in both branches.
    GameDataMgr::OnIntNumUpdate::Handler level(this, &GameMainView::UpdateLevelId);
    GameDataMgr::UpdateAiningLine::Handler line(this, &GameMainView::UpdateAimingLine);
    MsgDispather::Listener reset(this, &GameMainView::OnResetArrowCnt);
    MsgDispather::Listener update(this, &GameMainView::OnUpdateArrowCnt);
    if (on) {
        data.LevelIdUpdateEvt.Add(level);
        data.UpdateAiningLineEvt.Add(line);
        bus.RegistMsg(MsgName::ResetArrowCnt, reset);
        bus.RegistMsg(MsgName::UpdateArrowCnt, update);
    } else {
        data.LevelIdUpdateEvt.Remove(level);
        data.UpdateAiningLineEvt.Remove(line);
        bus.UnRegistMsg(MsgName::ResetArrowCnt, reset);
        bus.UnRegistMsg(MsgName::UpdateArrowCnt, update);
    }
}

void GameMainView::OnEnable() {
    if (!m_ClickZone) return;
    UIEventListener& listener = UIEventListener::Get(*m_ClickZone);
    // The lambda keeps a string_view, not the characters, so the message name must outlive the
    // listener. The payload is a pointer to the caller's event data: a receiver has to any_cast to
    // const Engine::PointerEventData* and must not keep it after the dispatch.
    auto forward = [](std::string_view msg) {
        return [msg](Engine::SceneObject&, Engine::PointerEventData& data) {
            MsgDispather::Instance().Dispatcher(msg, std::any(static_cast<const Engine::PointerEventData*>(&data)));
        };
    };
    listener.onUp = forward(MsgName::MouseUp);
    listener.onDown = forward(MsgName::MouseDown);
    listener.onDrag = forward(MsgName::MouseDrag);
}

void GameMainView::OnDisable() {
    if (!m_ClickZone) return;
    // With its callbacks cleared, the zone sends no pointer messages while the view is disabled;
    // OnEnable sets them again.
    if (auto* listener = m_ClickZone->GetComponent<UIEventListener>()) {
        listener->onUp = nullptr;
        listener->onDown = nullptr;
        listener->onDrag = nullptr;
    }
}

// Fills the free queue with hidden dots ahead of use, so short aiming lines need no instantiation
// while the player aims. Longer ones grow the supply through TakeDot.
void GameMainView::OnFirstFrame() {
    for (int i = 0; i < PreparedDots; ++i)
        if (Engine::SceneObject* dot = MakeDot()) m_AimingLineObjs.push_back(dot);
}

Engine::SceneObject* GameMainView::MakeDot() {
    if (!m_OriAimLine || !m_AimingLineRoot) return nullptr;
    Engine::SceneObject* dot = UIHelper::InstantiateObject(m_OriAimLine.Get(), &m_AimingLineRoot->GetTransform());
    // A free dot must be inactive, or it would show before TakeDot hands it out.
    if (dot) dot->SetActive(false);
    return dot;
}

Engine::SceneObject* GameMainView::TakeDot() {
    Engine::SceneObject* dot = nullptr;
    // A queued reference may have lost its object; such entries are dropped until a live dot turns
    // up. Only an exhausted queue leads to a new dot.
    while (!dot && !m_AimingLineObjs.empty()) {
        dot = m_AimingLineObjs.front().Get();
        m_AimingLineObjs.pop_front();
    }
    if (!dot) dot = MakeDot();
    if (!dot) return nullptr;
    dot->SetActive(true);
    // This record is what lets the next UpdateAimingLine hide the dot and reuse it.
    m_AimingLineUsingObjs.push_back(dot);
    return dot;
}

// The argument is ignored; the label reads the current level from GameDataMgr, so a direct call
// shows the right number whatever is passed.
void GameMainView::UpdateLevelId(int32_t) {
    if (m_Stage) m_Stage->SetText("Level: " + std::to_string(GameDataMgr::Instance().CurrentLevelId()));
}

void GameMainView::UpdateAimingLine(const std::vector<Engine::Vec3>& points) {
    // Reclaiming comes before the size check, so a path of fewer than 2 points still hides the old
    // line. Dead references are skipped and vanish with the clear below.
    for (const auto& dot : m_AimingLineUsingObjs) {
        if (!dot) continue;
        dot->SetActive(false);
        m_AimingLineObjs.push_back(dot);
    }
    m_AimingLineUsingObjs.clear();
    if (points.size() < 2) return;

    // The root's units are screen pixels even when the canvas scales to another screen.
    if (m_AimingLineRoot)
        if (auto* canvas = Owner().GetComponentInParent<Engine::Canvas>())
            if (Engine::Canvas* root = canvas->RootCanvas(); root && root->ScaleFactor() > 0.0f)
                m_AimingLineRoot->GetTransform().SetLocalScale(Engine::Vec3::One() * (1.0f / root->ScaleFactor()));

    const float halfWidth = static_cast<float>(Engine::Screen::Width()) * 0.5f;
    const float halfHeight = static_cast<float>(Engine::Screen::Height()) * 0.5f;
    m_ViewPoints.assign(points.begin(), points.end());
    // Moves the origin from the bottom-left to the screen centre and flattens z. On a 1080 by 1920
    // screen, (540, 960) becomes (0, 0) and (0, 0) becomes (-540, -960).
    for (Engine::Vec3& p : m_ViewPoints) p = {p.x - halfWidth, p.y - halfHeight, 0.0f};

    int placed = 0;
    for (std::size_t i = 1; i < m_ViewPoints.size(); ++i) {
        const Engine::Vec3 from = m_ViewPoints[i - 1];
        const Engine::Vec3 diff = m_ViewPoints[i] - from;
        const Engine::Vec3 dir = diff.Normalized();
        m_AimingLineLength = diff.Length();
        // A NaN length would never satisfy the end test below, so a segment touching a broken
        // point is skipped and the rest of the path is still drawn.
        if (!std::isfinite(m_AimingLineLength)) continue;
        m_NeedBreak = false;
        float d = 0.0f;
        // Steps along the segment and clamps the last dot to its end. With length 100 and spacing
        // 45 the dots land at 45, 90 and 100. The start gets none of its own; for later segments
        // it is the previous segment's end, which already has one.
        while (!m_NeedBreak) {
            d += m_AimingLineObjInteravl;
            if (d > m_AimingLineLength) {
                d = m_AimingLineLength;
                m_NeedBreak = true;
            }
            // The cap counts dots over the whole path, not per segment. Returning keeps those
            // already placed on screen.
            if (placed >= MaxDots) return;
            Engine::SceneObject* dot = TakeDot();
            if (!dot) return;
            dot->GetTransform().SetLocalPosition(from + dir * d);
            ++placed;
        }
    }
}

void GameMainView::OnResetArrowCnt(const std::any& param) {
    // Without an int32_t count the icons stay as they were; zero is a valid count and is passed
    // on.
    std::optional<int32_t> count = IntParam(param);
    if (!count) {
        Common::GameDebug::LogWarning("GameMainView: ResetArrowCnt without a count");
        return;
    }
    if (m_ArrowIconCtrl) m_ArrowIconCtrl->Initialize(*count);
}

void GameMainView::OnUpdateArrowCnt(const std::any& param) {
    std::optional<int32_t> count = IntParam(param);
    if (!count) {
        Common::GameDebug::LogWarning("GameMainView: UpdateArrowCnt without a count");
        return;
    }
    if (m_ArrowIconCtrl) m_ArrowIconCtrl->Hide(*count);
}

void GameMainView::OnPauseBtnClicked() {
    // Presses outside play, or with the pause view already open, return before the time scale is
    // touched. Time stopped here is started again by GamePauseView::CloseView.
    if (!GameMain::Instance().IsInGame()) return;
    UIManager& ui = UIManager::Instance();
    if (ui.IsOpen(UIViewFlag::ui_game_pause)) return;
    Engine::Time& time = Engine::Runtime::Get().GetTime();
    time.SetTimeScale(0.0f);
    ui.OpenView(UIViewFlag::ui_game_pause, {}, UIViewType::panel);
    // Without a pause view nothing would ever restart time.
    if (!ui.IsOpen(UIViewFlag::ui_game_pause)) time.SetTimeScale(1.0f);
}

}  // namespace UI
