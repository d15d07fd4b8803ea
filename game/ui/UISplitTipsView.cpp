/*
 * Puts a multiplier label over each split block announced on the message bus. A block's world
 * position goes through the main camera to the screen and from there into the canvas. Labels move
 * between two lists: m_TextList holds those on show, m_TextPool those free for reuse, and a new
 * one is copied from m_OriText only when the pool has none left.
 */
#include "game/ui/UISplitTipsView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameDebug.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/gameplay/SplitBlockInfo.h"
#include "game/ui/UIHelper.h"

#include <string>

namespace UI {

void UISplitTipsView::Describe(Engine::TypeBuilder<UISplitTipsView>& b) {
    b.Base<Engine::Behaviour>().Field("m_OriText", &UISplitTipsView::m_OriText);
}

void UISplitTipsView::OnCreate() {
    m_Root = &GetTransform();
    // Only the direct parent is searched for a canvas. Without one, or without a camera on it,
    // m_UICamera stays null and screen pixels are used as positions.
    if (Engine::SceneObject* parent = Owner().Parent())
        if (auto* canvas = parent->GetComponent<Engine::Canvas>()) m_UICamera = canvas->WorldCamera();
    if (m_OriText) m_OriText->SetEnabled(false);
}

void UISplitTipsView::OnEnable() { Listen(true); }

void UISplitTipsView::OnDisable() {
    Listen(false);
    // Once unregistered, the view no longer hears the clear message, so labels still on show are
    // parked here and do not reappear with the next enabling.
    OnClearSplitCntTip({});
}

void UISplitTipsView::Listen(bool on) {
    MsgDispather& bus = MsgDispather::Instance();
    // Built anew on each call, so removal relies on the bus matching listeners by object and
    // method, not by the identity of these locals.
    MsgDispather::Listener set(this, &UISplitTipsView::OnSetSplitCntTip);
    MsgDispather::Listener clear(this, &UISplitTipsView::OnClearSplitCntTip);
    if (on) {
        bus.RegistMsg(MsgName::SetSplitCntTip, set);
        bus.RegistMsg(MsgName::ClearSplitCntTip, clear);
    } else {
        bus.UnRegistMsg(MsgName::SetSplitCntTip, set);
        bus.UnRegistMsg(MsgName::ClearSplitCntTip, clear);
    }
}

void UISplitTipsView::OnSetSplitCntTip(const std::any& param) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing.
    const auto* info = std::any_cast<SplitBlockInfo>(&param);
    if (!info) {
        Common::GameDebug::LogWarning("UISplitTipsView: SetSplitCntTip without a SplitBlockInfo");
        return;
    }
    Engine::Camera* main = Engine::Camera::Main();
    if (!main || !m_Root) return;
    Engine::Vec3 screen = main->WorldToScreenPoint(info->BlockPos);
    // An overlay canvas has screen pixels for world units.
    Engine::Vec3 ui = m_UICamera ? m_UICamera->ScreenToWorldPoint(screen) : Engine::Vec3{screen.x, screen.y, 0.0f};

    Engine::Text* tip = nullptr;
    // Entries whose label is gone are dropped along the way: a pool of {gone, A} yields A and ends
    // up empty.
    while (!tip && !m_TextPool.empty()) {
        tip = m_TextPool.front().Get();
        m_TextPool.erase(m_TextPool.begin());
    }
    if (!tip && m_OriText)
        if (Engine::SceneObject* made = UIHelper::InstantiateObject(&m_OriText->Owner(), m_Root.Get()))
            tip = made->GetComponent<Engine::Text>();
    if (!tip) return;
    Engine::Transform& t = tip->GetTransform();
    t.SetPosition({ui.x, ui.y, 0.0f});
    Engine::Vec3 local = t.LocalPosition();
    // Zero depth in the world need not be zero depth in the root. With an unrotated, unscaled root
    // at z = 100, the line above leaves local z at -100, and this puts the label back in the
    // root's plane.
    t.SetLocalPosition({local.x, local.y, 0.0f});
    tip->SetText("x" + std::to_string(info->SplitMultiple));
    tip->SetEnabled(true);
    m_TextList.push_back(tip);
}

// Labels that no longer exist are left out of the pool. A second call finds m_TextList empty, so
// no label is pooled twice.
void UISplitTipsView::OnClearSplitCntTip(const std::any&) {
    for (const auto& tip : m_TextList) {
        if (!tip) continue;
        tip->SetText("");
        tip->SetEnabled(false);
        m_TextPool.push_back(tip);
    }
    m_TextList.clear();
}

}  // namespace UI
