#pragma once

namespace Engine {

/// Registers the render model's component types with their template fields; safe to
/// call more than once. Registers the core types first.
void RegisterRenderTypes();

}  // namespace Engine
