/*
 * Describes the raycaster with Behaviour's fields alone, adding none itself.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>& b) { b.Base<Behaviour>(); }

}  // namespace Engine
