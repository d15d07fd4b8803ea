// The window's GPU device paints a slab's mask as the software device does headless: the same
// cuts and fills, texel for texel but along the outlines, where the two rasterisers may part
// by a texel.
#include "tests/window/GlContext.h"

#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/window/GlGraphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareGraphics.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A circle to cut from the slab or fill back in. Centre and Radius are in slab units, with the
// slab's corner at the origin.
struct Cut {
    Engine::Vec2 Centre;
    float Radius;
    ClipType Type;
};

/// A seeded sequence of cuts over an 8 × 8 slab of 1-unit blocks, every fourth a fill.
std::vector<Cut> Cuts() {
    // A fixed seed gives the same cuts on every run, so a failure can be repeated. The unsigned
    // product wraps at 32 bits, which is well defined. Dropping the low 8 bits leaves 24, which a
    // float holds exactly, so next() lies in 0 up to but not including 1.
    std::uint32_t state = 20240611;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Centres fall between -0.5 and 8.5, so some circles hang over the slab's edge, and radii
    // between 0.3 and 1.8. Indices 3, 7 and 11 are the fills. Braced initialisers are evaluated
    // left to right, which fixes the order of the random draws.
    std::vector<Cut> cuts;
    for (int i = 0; i < 12; ++i)
        cuts.push_back({{next() * 9 - 0.5f, next() * 9 - 0.5f}, 0.3f + next() * 1.5f, i % 4 == 3 ? ClipType::Add : ClipType::Sub});
    return cuts;
}

/// The mask after `cuts` with `device` drawing (null: the software device), read back.
std::vector<std::uint8_t> PaintMask(std::unique_ptr<Engine::Graphics> device, const std::vector<Cut>& cuts) {
    // The device goes in before the Runtime and slab are made, so the mask is painted with it from
    // the start. The inner scope then destroys the scene before the previous device returns, so
    // that no object outlives the device it drew with.
    auto previous = Engine::Graphics::SetCurrent(std::move(device));
    std::vector<std::uint8_t> alpha;
    {
        Engine::Runtime rt;
        auto* o = Engine::SceneObject::Create("Slab");
        o->AddComponent<DestructibleTrunkFaceRenderer>();
        DestructibleTrunk::Settings settings;
        settings.ResolutionX = settings.ResolutionY = 8;
        auto& slab = o->AddComponent<DestructibleTrunk>(settings);
        // Order matters: a fill restores what earlier cuts removed, and a later cut can remove it
        // again.
        for (const Cut& cut : cuts) {
            auto* c = Engine::SceneObject::Create("Cutter");
            c->GetTransform().SetPosition({cut.Centre.x, cut.Centre.y, 0});
            slab.ExecuteClip(c->AddComponent<CircleClipper>(cut.Radius, 36), cut.Type);
        }
        Engine::RenderTexture& mask = *slab.FaceRenderer()->GetRenderTexture();
        // Brings the painted result into Pixels() before the loop reads it. Alpha is then reduced
        // to 0 or 255, so soft edges cannot count as small differences.
        Engine::Graphics::Current().Resolve(mask);
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x) alpha.push_back(mask.Pixels().GetPixel(x, y).a > 0.5f ? 255 : 0);
    }
    Engine::Graphics::SetCurrent(std::move(previous));
    return alpha;
}

}  // namespace

TEST(GlGraphics, PaintsTheSlabMaskTheSoftwareDevicePaints) {
    TP_NEED_GL(window);
    (void)window;
    const std::vector<Cut> cuts = Cuts();
    // The software device's mask is the reference, painted from the same list of cuts.
    const std::vector<std::uint8_t> cpu = PaintMask(nullptr, cuts);
    auto gl = std::make_unique<Engine::GlGraphics>();
    std::string error;
    ASSERT_TRUE(gl->Init(error)) << error;
    const std::vector<std::uint8_t> gpu = PaintMask(std::move(gl), cuts);
    ASSERT_EQ(cpu.size(), gpu.size());

    constexpr int Size = DestructibleTrunkFaceRenderer::MaskSize;
    constexpr double TexelsPerUnit = Size / 8.0;
    double perimeter = 0;
    for (const Cut& c : cuts) perimeter += 2 * 3.14159265 * c.Radius * TexelsPerUnit;
    int cut = 0, differ = 0, farFromAnOutline = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * Size + static_cast<std::size_t>(x);
            cut += gpu[i] == 0;
            if (cpu[i] == gpu[i]) continue;
            ++differ;
            double nearest = 1e9;
            for (const Cut& c : cuts) {
                // Distances are measured from the texel's centre, hence the 0.5, with the cut
                // scaled from units to texels. The absolute difference from the radius is the
                // distance to the outline itself: 0 on it, and growing both inwards and outwards.
                const double dx = (x + 0.5) - c.Centre.x * TexelsPerUnit, dy = (y + 0.5) - c.Centre.y * TexelsPerUnit;
                nearest = std::min(nearest, std::abs(std::hypot(dx, dy) - c.Radius * TexelsPerUnit));
            }
            farFromAnOutline += nearest > 2.0;
        }
    EXPECT_GT(cut, Size * Size / 20) << "the cuts took too little to tell the devices apart";
    EXPECT_EQ(farFromAnOutline, 0) << "texels the devices disagree on away from every outline";
    // The perimeter sums whole circles, including parts off the slab or painted over by later
    // cuts, so it is a generous measure of the outline.
    EXPECT_LT(differ, perimeter * 0.5) << "the devices part on more than half the outline's texels";
}
