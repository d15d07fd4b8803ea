#pragma once

namespace Vesk {

/// Registers the debug panel's components (development builds only); safe to call again.
void RegisterDebugTypes();

}  // namespace Vesk
