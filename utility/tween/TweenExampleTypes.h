#pragma once

namespace Orlo::Example {

/// Registers the ease preview (grid and cell) and the tween demonstration with the type
/// registry (the engine's UI types first), so templates can place them.
void RegisterTweenExampleTypes();

}  // namespace Orlo::Example
