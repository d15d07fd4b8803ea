/*
 * Describes the filter's mesh as the template field "mesh", on top of Component's description.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

namespace Engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& b) { b.Base<Component>().Field("mesh", &MeshFilter::m_Mesh); }

}  // namespace Engine
