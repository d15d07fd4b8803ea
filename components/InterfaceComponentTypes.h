#pragma once

/// Registers the component library's small scene and interface components, the recycling
/// list and the UI widgets with the type registry (the engine's UI types first), so templates
/// can place them; settings with public fields are read from templates by these names.
void RegisterInterfaceComponentTypes();
