/*
 * Names the four blend modes; their numbers pick the rows of MaterialExtension's table.
 */
#pragma once

namespace Orlo::Extension {

enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

}  // namespace Orlo::Extension
