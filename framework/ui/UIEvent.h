#pragma once

namespace Vesk::UI {

/// Window events for the event dispatcher; the window framework itself dispatches none.
enum class UIEvent { OnOpenUI = 0, OnCurrentUIChange = 1, OnCloseUI = 2 };

}  // namespace Vesk::UI
