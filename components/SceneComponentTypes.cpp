/*
 * Puts the components into the type registry under the names templates use. The function runs
 * straight down and keeps no state of its own. Where a base or fields are chained on, the type is
 * described on the spot; a type such as DragFingerAnimator carries its description in its own
 * static Describe instead.
 */
#include "components/SceneComponentTypes.h"

#include "components/capture/WebCamController.h"
#include "components/capture/WorldPosImageEffect.h"
#include "components/dragdrop/DragFingerAnimator.h"
#include "components/dragdrop/DragableComponent.h"
#include "components/dragdrop/LinePointMoveCtr.h"
#include "components/dragdrop/SpriteRenderDragable.h"
#include "components/slab/BoxClipper.h"
#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "components/slab/MeshClipper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

void RegisterSceneComponentTypes() {
    using Engine::RegisterType;
    // The UI types come before the components that point at them, as WebCamController does at a
    // Text.
    Engine::RegisterUiTypes();
    RegisterType<DestructibleTrunkFaceRenderer>("DestructibleTrunkFaceRenderer");
    RegisterType<DestructibleTrunk>("DestructibleTrunk");
    RegisterType<ClipperBehaviour>("ClipperBehaviour").Base<Engine::Behaviour>();
    RegisterType<BoxClipper>("BoxClipper");
    RegisterType<CircleClipper>("CircleClipper");
    // Names ClipperBehaviour as its base, which is registered a few lines above.
    RegisterType<MeshClipper>("MeshClipper").Base<ClipperBehaviour>();
    RegisterType<DragableComponent>("DragableComponent");
    RegisterType<SpriteRenderDragable>("SpriteRenderDragable");
    RegisterType<DragFingerAnimator>("DragFingerAnimator");
    // The callbacks are code, not data: a template sets the numbers.
    RegisterType<LinePointMoveCtr>("LinePointMoveCtr")
        .Base<Engine::Behaviour>()
        .Field("Speed", &LinePointMoveCtr::Speed)
        .Field("ignoreDistance", &LinePointMoveCtr::IgnoreDistance)
        .Field("loop", &LinePointMoveCtr::Loop);
    RegisterType<WebCamController>("WebCamController");
    RegisterType<WorldPosImageEffect>("WorldPosImageEffect");
}
