#pragma once

/// Registers the slab, the clippers, drag and drop, path following, the camera view and the
/// world-position effect with the engine's TypeRegistry, so templates can place them. Once is
/// enough; later calls change nothing.
void RegisterSceneComponentTypes();
