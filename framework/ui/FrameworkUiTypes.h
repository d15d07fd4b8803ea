#pragma once

namespace Vesk::UI {

/// Registers the window framework's components with the type registry (the engine's UI types
/// first), so layouts can place windows, panels and their buttons.
void RegisterFrameworkUiTypes();

}  // namespace Vesk::UI
