#pragma once

namespace Engine {

/// Registers the canvas UI's component types with their template fields; safe to call
/// more than once. Registers the render and core types first.
void RegisterUiTypes();

}  // namespace Engine
