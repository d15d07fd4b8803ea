#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/debug/DebugCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk {

class IDebugCommander;

/// The panel of commands: a row with a toggle per command of the commander above it (`grid`,
/// whose first child is the row template), a row per parameter of the chosen command
/// (`par_grid`: children "arg_name", "arg_type" and the text field "input"), a button that
/// converts the typed values and calls the command, and a label with the outcome.
class DebugPanel : public Engine::Behaviour {
public:
    static constexpr std::string_view Succeeded = "执行成功!";
    static constexpr std::string_view Failed = "执行失败!";

    void SetInvokeButton(Engine::Button* button) { m_InvokeBtn = Engine::Ref<Engine::Button>(button); }
    void SetText(Engine::Text* text) { m_Text = Engine::Ref<Engine::Text>(text); }
    void SetGrid(Engine::Transform* grid) { m_Grid = Engine::Ref<Engine::Transform>(grid); }
    void SetParGrid(Engine::Transform* grid) { m_ParGrid = Engine::Ref<Engine::Transform>(grid); }

    /// The commander found above the panel when it was created, while it lives.
    IDebugCommander* Commander() const;
    /// The commands listed, in row order.
    const std::vector<DebugCommand>& Commands() const { return m_Commands; }
    /// The chosen command, or null.
    const DebugCommand* CurentMethod() const;

    /// Chooses the command of row `index` and fills the parameter rows.
    void Choose(int index);
    /// Reads each parameter's text, converts it, calls the chosen command and shows the outcome.
    void Invoke();

    static void Describe(Engine::TypeBuilder<DebugPanel>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(std::string_view message);

    Engine::Ref<Engine::Button> m_InvokeBtn;
    Engine::Ref<Engine::Text> m_Text;
    Engine::Ref<Engine::Transform> m_Grid;
    Engine::Ref<Engine::Transform> m_ParGrid;
    Engine::Ref<Engine::Component> m_Commander;
    std::vector<DebugCommand> m_Commands;
    std::optional<std::size_t> m_CurentMethod;
};

}  // namespace Vesk
