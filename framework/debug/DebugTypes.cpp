/*
 * Registers the debug components under the names they are looked up by, after the UI types that
 * the panel's described fields refer to.
 */
#include "framework/debug/DebugTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiTypes.h"
#include "framework/debug/DebugCanvas.h"
#include "framework/debug/DebugPanel.h"
#include "framework/debug/RuntimeCommander.h"

namespace Vesk {

void RegisterDebugTypes() {
    Engine::RegisterUiTypes();
    Engine::RegisterType<DebugCanvas>("DebugCanvas");
    Engine::RegisterType<DebugPanel>("DebugPanel");
    Engine::RegisterType<RuntimeCommander>("RuntimeCommander");
}

}  // namespace Vesk
