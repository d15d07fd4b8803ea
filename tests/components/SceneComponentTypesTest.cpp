/*
 * Loads one template from the fixtures folder beside this source and checks the components it
 * yields. The fixture registers the component types and redirects the resource root before the
 * test body runs, then clears the cache and restores the root. The test first reads the fields and
 * logged errors straight after instantiation, then runs a single frame and checks its effects on
 * the slab and the label. That order matters, because the frame changes the slab's polygons.
 */
#include "components/SceneComponentTypes.h"
#include "components/capture/WebCamController.h"
#include "components/capture/WorldPosImageEffect.h"
#include "components/dragdrop/DragableComponent.h"
#include "components/dragdrop/LinePointMoveCtr.h"
#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SceneComponentTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneComponentTypes();
        Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    }
    void TearDown() override {
        Engine::Resources::ClearCache();
        // The root and the cache outlive a test, so both are reset here; otherwise a later test
        // could still resolve names against the fixtures.
        Engine::Resources::SetRoot("resources");
    }
    template <typename T>
    T& Get(Engine::SceneObject& root, const char* child) {
        Engine::Transform* t = root.GetTransform().Find(child);
        EXPECT_NE(t, nullptr) << child;
        T* c = t ? t->Owner().GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << child;
        return *c;
    }
    Engine::Runtime rt;
    TestSupport::LogCapture log;
};

}  // namespace

// Templates place the components with their fields; a slab or clipper a template gives bad
// numbers is logged by name and stays inert instead of throwing mid-load.
TEST_F(SceneComponentTemplates, PlaceTheComponentsWithTheirFields) {
    Engine::SceneObject* root = Engine::Instantiate(Engine::Resources::LoadTemplate("Prefabs/SceneComponents"));
    ASSERT_NE(root, nullptr) << log.Joined();

    auto& slab = Get<DestructibleTrunk>(*root, "Slab");
    // Size counts blocks, not world units: 4 × 2 gives the 8 blocks checked below, and 4 blocks of
    // 0.5 give the width of 2.0.
    EXPECT_EQ(slab.Size(), Engine::Vec2(4, 2));
    EXPECT_EQ(slab.BlockSize(), 0.5f);
    EXPECT_EQ(slab.GetSettings().Depth, 0.25f);
    EXPECT_EQ(slab.Blocks().size(), 8u);
    EXPECT_EQ(slab.Width(), 2.0f);

    EXPECT_TRUE(Get<DestructibleTrunk>(*root, "BadSlab").Blocks().empty());
    EXPECT_TRUE(log.Contains("slab 'BadSlab' is not built", Engine::LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("clipper on 'BadCutter' cuts nothing", Engine::LogLevel::Error)) << log.Joined();

    auto& circle = Get<CircleClipper>(*root, "Cutter");
    EXPECT_EQ(circle.Radius(), 0.3f);
    EXPECT_EQ(circle.SegmentCount(), 12);
    EXPECT_EQ(circle.GetVertices().size(), 12u);

    auto& mover = Get<LinePointMoveCtr>(*root, "Mover");
    EXPECT_EQ(mover.Speed, 3.0f);
    EXPECT_EQ(mover.IgnoreDistance, 0.2f);
    EXPECT_EQ(mover.Loop, -1);

    auto& drag = Get<DragableComponent>(*root, "Item");
    EXPECT_TRUE(drag.ResetPosOnDrop());
    EXPECT_EQ(drag.Speed(), 7.0f);
    EXPECT_EQ(drag.Dropped()->Name(), "Status");

    EXPECT_EQ(Get<WorldPosImageEffect>(*root, "Eye").Range(), 2.5f);

    // The first frame cuts (the slab loses the circle) and the camera view reports its status
    // on the referenced label.
    rt.Tick(1.0f / 60);
    double area = 0;
    // Polygon areas are signed and in scaled integer units of 1e5 per world unit, so the total is
    // divided by 1e10. The uncut slab is 2.0 × 1.0 = 2.0, and the circle of radius 0.3 removes 3 ×
    // 0.09 = 0.27, leaving about 1.73.
    for (const DestructibleBlock& b : slab.Blocks())
        for (const auto& poly : b.Polygons) area += ClipperLib::Area(poly);
    EXPECT_NEAR(std::abs(area) / 1e10, 2.0 - 3 * 0.3 * 0.3, 1e-3);  // a 12-gon of radius r has area 3r²
    EXPECT_EQ(Get<Engine::Text>(*root, "Status").GetText(), WebCamController::NoCameraText);
}
