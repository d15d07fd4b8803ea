// The destructible slab, headless: a circle clipper cuts it on its first frame; the blocks
// keep the material left (fixed-point polygons) and the face's mask is painted on the CPU.
#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "components/slab/VectorEx.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include "examples/ExampleCheck.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace {

/// Square world units of material left in the slab.
double Material(const DestructibleTrunk& slab) {
    double area = 0;
    for (const DestructibleBlock& block : slab.Blocks())
        for (const ClipperLib::Path& polygon : block.Polygons) area += ClipperLib::Area(polygon);
    return area / (double(VectorEx::Float2Int64) * VectorEx::Float2Int64);
}

}  // namespace

int main() {
    Engine::RegisterCoreTypes();
    Engine::Runtime runtime;

    // [doc:slab]
    // A 4 x 4 slab of 1-unit blocks from (0, 0) in the x-y plane; its face renderer goes first
    Engine::SceneObject* slabObject = Engine::SceneObject::Create("Slab");
    slabObject->AddComponent<DestructibleTrunkFaceRenderer>();
    DestructibleTrunk::Settings settings;
    settings.ResolutionX = 4;
    settings.ResolutionY = 4;
    settings.BlockSize = 1;
    DestructibleTrunk& slab = slabObject->AddComponent<DestructibleTrunk>(settings);

    // A clipper cuts every registered slab once, on its first frame
    Engine::SceneObject* cutter = Engine::SceneObject::Create("Cutter");
    cutter->GetTransform().SetPosition({2, 2, 0});
    cutter->AddComponent<CircleClipper>(1.0f, 36);
    runtime.Tick(1.0f / 60);
    // Material(slab) is 16 - pi (the circle's polygon a little less); the mask's texel
    // under the centre is cut (alpha 0), a corner's is whole (alpha 1)
    // [/doc:slab]
    const double left = Material(slab);
    Examples::Expect("material cut", std::fabs(left - (16 - 3.14159)) < 0.05, true);
    const Engine::Texture2D& mask = slab.FaceRenderer()->GetRenderTexture()->Pixels();
    Examples::Expect("mask cut at the centre", mask.GetPixel(512, 512).a < 0.5f, true);
    Examples::Expect("mask whole at a corner", mask.GetPixel(20, 20).a > 0.5f, true);

    // [doc:refused]
    bool refused = false;
    try {
        CircleClipper(1.0f, 2);  // fewer than 3 segments
    } catch (const Engine::ArgumentOutOfRangeError&) {
        refused = true;
    }
    // [/doc:refused]
    Examples::Expect("two segments refused", refused, true);
    return Examples::Result();
}
