#pragma once

namespace Vesk {

/// Registers the framework's components that templates place (the state switches, the small
/// interface components, the audio manager) and the engine types they stand on; safe to call
/// more than once.
void RegisterComponentTypes();

}  // namespace Vesk
