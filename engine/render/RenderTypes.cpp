/*
 * Registers the render components by name, after the core types. The types whose descriptions are
 * built on another one, as MeshRenderer's is on Renderer, rely on the template fields that the
 * base describes.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderTypes() {
    RegisterCoreTypes();
    RegisterType<Camera>("Camera");
    RegisterType<MeshFilter>("MeshFilter");
    // Goes ahead of MeshRenderer, whose description names it as its base.
    RegisterType<Renderer>("Renderer");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<LineRenderer>("LineRenderer");
    RegisterType<TextLabel>("TextLabel");
    RegisterType<TrailRenderer>("TrailRenderer");
    RegisterType<SortingGroup>("SortingGroup");
    RegisterType<Tilemap>("Tilemap");
}

}  // namespace Engine
