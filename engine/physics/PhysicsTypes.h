#pragma once

namespace Engine {

/// Registers the physics components for templates and copies; safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace Engine
