#pragma once

namespace Engine {

/// Registers the engine core's serializable types; safe to call more than once.
void RegisterCoreTypes();

}  // namespace Engine
