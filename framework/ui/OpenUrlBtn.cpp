/*
 * Passes the stored address to the desktop handler on a click, ignoring whether it was accepted.
 */
#include "framework/ui/OpenUrlBtn.h"

#include "framework/platform/DesktopHandler.h"

namespace Vesk::UI {

bool OpenUrlBtn::Open() const { return DesktopHandler::Open(url, {"http", "https"}); }

void OpenUrlBtn::OnPointerClick(Engine::PointerEventData&) { Open(); }

}  // namespace Vesk::UI
