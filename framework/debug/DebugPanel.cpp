/*
 * Turns a commander's operations into rows the user can pick and run. Opening the panel copies the
 * listed commands into `m_Commands` and rebuilds the rows, so a row's position is also its index
 * in that vector. Picking a row stores that index and lays out one input row per parameter. The
 * button then reads those rows back, converts the texts and calls the command. Failures along the
 * way are exceptions, caught in one place and shown as the failed outcome.
 */
#include "framework/debug/DebugPanel.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/debug/DebugCommandTable.h"
#include "framework/debug/IDebugCommander.h"
#include "framework/util/TransformExtend.h"

#include <exception>

namespace Vesk {

namespace {

// Looks at direct children only and stops at the first one with the name; the result is null when
// there is none or it has no text, so callers test it.
Engine::Text* RowText(Engine::Transform& row, std::string_view child) {
    for (const auto& c : row.Owner().Children())
        if (c->Name() == child) return c->GetComponent<Engine::Text>();
    return nullptr;
}

}  // namespace

// The reference is held as a Component because the interface is not an engine type; casting a null
// pointer gives null, so a destroyed commander reads as none.
IDebugCommander* DebugPanel::Commander() const { return dynamic_cast<IDebugCommander*>(m_Commander.Get()); }

const DebugCommand* DebugPanel::CurentMethod() const {
    // The pointer leads into `m_Commands` and dangles once OnEnable rebuilds that list.
    return m_CurentMethod && *m_CurentMethod < m_Commands.size() ? &m_Commands[*m_CurentMethod] : nullptr;
}

void DebugPanel::OnCreate() {
    if (IDebugCommander* commander = Owner().GetComponentInParent<IDebugCommander>())
        m_Commander = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(commander));
    // The listener holds a reference instead of `this`, so a click after the panel is destroyed
    // does nothing.
    if (Engine::Button* button = m_InvokeBtn.Get())
        button->OnClick().Add([self = Engine::Ref<DebugPanel>(this)] {
            if (DebugPanel* panel = self.Get()) panel->Invoke();
        });
}

void DebugPanel::OnEnable() {
    if (Engine::Text* text = m_Text.Get()) text->SetText("");
    IDebugCommander* commander = Commander();
    if (!commander) return;
    m_Commands.clear();
    // The old index referred to the list just cleared.
    m_CurentMethod.reset();
    const DebugCommandTable& table = commander->Operations();
    for (const std::string& name : commander->GetCommands()) {
        // Unknown names are dropped before rows are made, so indices stay dense: for names A, X, B
        // with X unknown, B gets row 1.
        if (const DebugCommand* c = table.Find(name)) m_Commands.push_back(*c);
        else Engine::Log::Warningf("DebugPanel: the commander has no operation '{}'; not listed", name);
    }
    Engine::Transform* grid = m_Grid.Get();
    if (!grid) return;
    std::vector<Engine::Ref<Engine::Toggle>> toggles;
    Util::TransformExtend::UpdateChild(*grid, static_cast<int>(m_Commands.size()), [&](int i, Engine::Transform& row) {
        Engine::Toggle* toggle = row.Owner().GetComponentInChildren<Engine::Toggle>(true);
        if (!toggle) return;
        // Rows are reused each time the panel opens: their old listeners go first.
        toggle->OnValueChanged().Clear();
        toggle->OnValueChanged().Add([self = Engine::Ref<DebugPanel>(this), i](bool on) {
            // Switching a toggle off also raises the event; only switching one on makes a choice.
            if (DebugPanel* panel = self.Get(); panel && on) panel->Choose(i);
        });
        if (Engine::Text* label = row.Owner().GetComponentInChildren<Engine::Text>(true))
            label->SetText(m_Commands[static_cast<std::size_t>(i)].ShownName());
        toggle->SetIsOn(false);
        toggles.emplace_back(toggle);
    });
    if (m_Commands.empty()) return;
    // Called directly so that a command is chosen even when no row has a toggle.
    Choose(0);
    if (!toggles.empty())
        if (Engine::Toggle* first = toggles.front().Get()) first->SetIsOn(true);
    if (IDebugCommander* c = Commander()) c->OnShow();
}

void DebugPanel::OnDisable() {
    if (IDebugCommander* commander = Commander()) commander->OnHide();
}

void DebugPanel::Choose(int index) {
    // An index outside the list keeps the current choice; with 3 commands, 0 to 2 are accepted.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Commands.size()) return;
    m_CurentMethod = static_cast<std::size_t>(index);
    Engine::Transform* parGrid = m_ParGrid.Get();
    if (!parGrid) return;
    const std::vector<DebugParameter>& parameters = m_Commands[*m_CurentMethod].Parameters;
    Util::TransformExtend::UpdateChild(*parGrid, static_cast<int>(parameters.size()), [&](int i, Engine::Transform& row) {
        const DebugParameter& p = parameters[static_cast<std::size_t>(i)];
        if (Engine::Text* name = RowText(row, "arg_name")) name->SetText(p.ShownName());
        if (Engine::Text* type = RowText(row, "arg_type")) type->SetText(std::string(p.TypeName));
    });
}

void DebugPanel::Invoke() {
    const DebugCommand* command = CurentMethod();
    if (!command) return;
    // Copied: the command may reopen the panel, which rebuilds the list.
    const DebugCommand chosen = *command;
    // Lets the code after the call find out whether the panel still exists, as the command may
    // destroy it.
    const Engine::Ref<DebugPanel> self(this);
    try {
        Engine::Transform* parGrid = m_ParGrid.Get();
        std::vector<std::any> values;
        // Every value is converted before the call, so one bad text means the command does not run
        // at all. A command without parameters skips the loop and needs no parameter grid.
        for (std::size_t i = 0; i < chosen.Parameters.size(); ++i) {
            if (!parGrid || static_cast<int>(i) >= parGrid->ChildCount())
                throw Engine::InvalidOperationError("no input row for '" + chosen.Parameters[i].Name + "'");
            auto* input = Util::TransformExtend::FindChild<Engine::InputField>(parGrid->GetChild(static_cast<int>(i)), "input");
            if (!input) throw Engine::InvalidOperationError("the row of '" + chosen.Parameters[i].Name + "' has no input field");
            values.push_back(chosen.Parameters[i].Convert(input->GetText()));
        }
        IDebugCommander* commander = Commander();
        if (!commander) throw Engine::InvalidOperationError("the commander is gone");
        chosen.Call(*commander, values);
    } catch (const std::exception& e) {
        Engine::Log::Errorf("DebugPanel: {} failed: {}", chosen.Name, e.what());
        if (self) Show(Failed);
        return;
    }
    if (self) Show(Succeeded);  // unless the command destroyed the panel
}

void DebugPanel::Show(std::string_view message) {
    Engine::Text* text = m_Text.Get();
    if (!text) return;
    text->SetText(std::string(message));
    Engine::Transform& t = text->GetTransform();
    // Back to its rest scale, and the old punch gone, so punches never pile up.
    Engine::Tweens::Rewind(t);
    Engine::Tweens::Kill(t);
    Engine::Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1.0f).SetUpdate(true);
}

void DebugPanel::Describe(Engine::TypeBuilder<DebugPanel>& b) {
    b.Base<Engine::Behaviour>()
        .Field("invoke_btn", &DebugPanel::m_InvokeBtn)
        .Field("text", &DebugPanel::m_Text)
        .Field("grid", &DebugPanel::m_Grid)
        .Field("par_grid", &DebugPanel::m_ParGrid);
}

}  // namespace Vesk
