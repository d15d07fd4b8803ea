/*
 * Registers the mask with Behaviour as its base and adds no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

void RectMask2D::Describe(TypeBuilder<RectMask2D>& b) { b.Base<Behaviour>(); }

}  // namespace Engine
