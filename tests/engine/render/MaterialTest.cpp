/*
 * Pins down who owns a material and which value wins when one is resolved: a renderer shares its
 * material until GetMaterial makes a private copy, and a property block overrides values for one
 * renderer without touching the material. Mesh bounds are followed through placement in the scene.
 * The fixture tests at the end load templates from disk, check the components they configure, and
 * read the captured log when a load fails.
 */
#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

// Builds an object with a box mesh and the given material, which may be null. The reference
// belongs to the scene object, so it is good only while the caller's Runtime and that object live.
MeshRenderer& MakeRenderer(const std::shared_ptr<Material>& m) {
    SceneObject* o = SceneObject::Create("R");
    o->AddComponent<MeshFilter>().SetMesh(Mesh::Box());
    auto& r = o->AddComponent<MeshRenderer>();
    r.SetSharedMaterial(m);
    return r;
}

}  // namespace

TEST(Material, RendererCopyIsMadeOnceAndLeavesTheSharedMaterialAlone) {
    Runtime rt;
    auto shared = std::make_shared<Material>();
    shared->SetName("Wall");
    shared->SetColor(Color::Red());
    MeshRenderer& a = MakeRenderer(shared);
    MeshRenderer& b = MakeRenderer(shared);

    // The first GetMaterial call clones the shared material and keeps the clone, so the second
    // call must hand back the same pointer.
    auto own = a.GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(a.GetMaterial(), own);
    EXPECT_EQ(own->Name(), "Wall (Instance)");
    own->SetColor(Color::Blue());
    EXPECT_EQ(shared->GetColor(), Color::Red());
    EXPECT_EQ(b.SharedMaterial(), shared);

    // Handing the shared material back makes the next GetMaterial copy again.
    a.SetSharedMaterial(shared);
    // The test still holds the first copy through own, so a new copy cannot land on the same
    // address and the inequality is meaningful.
    EXPECT_NE(a.GetMaterial(), own);
    // Red shows that the new copy came from the shared material and not from the earlier copy,
    // which was painted blue.
    EXPECT_TRUE(a.GetMaterial()->GetColor() == Color::Red());
    // With no shared material there is nothing to clone, so the result stays null.
    EXPECT_EQ(MakeRenderer(nullptr).GetMaterial(), nullptr);
}

TEST(Material, PropertyBlocksOverridePerRenderer) {
    Runtime rt;
    auto shared = std::make_shared<Material>("Particles/Additive");
    shared->SetColor("_TintColor", {0.2f, 0.4f, 0.6f, 1.0f});
    MeshRenderer& a = MakeRenderer(shared);
    MeshRenderer& b = MakeRenderer(shared);

    // The game's light fade: same rgb, new alpha, set through a block.
    Color tint = a.SharedMaterial()->GetColor("_TintColor");
    MaterialPropertyBlock block;
    block.SetColor("_TintColor", tint.WithAlpha(0.3f));
    a.SetPropertyBlock(block);
    // The same block is altered after a received it. Since a must still resolve alpha 0.3, a
    // renderer has to keep its own copy of the block's values.
    block.SetColor("_TintColor", tint.WithAlpha(0.9f));
    b.SetPropertyBlock(block);

    EXPECT_EQ(a.ResolveColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 0.3f));
    EXPECT_EQ(b.ResolveColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 0.9f));
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(a.SharedMaterial(), shared);

    MaterialPropertyBlock read;
    a.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 0.3f));
    // Setting an empty block counts as removing the override, so the colour resolves from the
    // material again, with alpha 1.
    a.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a.HasPropertyBlock());
    EXPECT_EQ(a.ResolveColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(a.ResolveColor("_Missing", 0, Color::Green()), Color::Green());
    // The renderer has one material, so index 5 lies past the end and yields the fallback even
    // though the property exists at index 0.
    EXPECT_EQ(a.ResolveColor("_TintColor", 5, Color::Green()), Color::Green());
}

TEST(Material, PropertiesKeywordsAndQueue) {
    Material m;
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(m.GetFloat("_Mode", -1.0f), -1.0f);
    m.SetFloat("_Mode", 1);
    m.SetVector("uv_m", {0, 0, 1, 1});
    m.EnableKeyword("_ALPHATEST_ON");
    // Enabling a keyword twice must leave a single entry, otherwise one DisableKeyword call would
    // not be enough to turn it off.
    m.EnableKeyword("_ALPHATEST_ON");
    m.SetRenderQueue(2450);
    EXPECT_TRUE(m.HasProperty("_Mode"));
    EXPECT_TRUE(m.HasProperty("uv_m"));
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_EQ(m.Keywords().size(), 1u);
    m.DisableKeyword("_ALPHATEST_ON");
    // Disabling a keyword that was not enabled has to be harmless.
    m.DisableKeyword("_NEVER_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    // The clone carries over the queue of 2450 but owns its values: writing 3 to the copy leaves 1
    // in the source.
    auto copy = m.Clone();
    copy->SetFloat("_Mode", 3);
    EXPECT_EQ(m.GetFloat("_Mode"), 1.0f);
    EXPECT_EQ(copy->RenderQueue(), 2450);
}

TEST(Material, BoundsFollowTheMeshAndPlacement) {
    Runtime rt;
    MeshRenderer& r = MakeRenderer(nullptr);
    r.GetComponent<MeshFilter>()->SetMesh(Mesh::Cylinder(0.5f, 2.0f));
    r.GetTransform().SetPosition({1, 2, 3});
    // Scale applies before rotation: the 1 by 2 by 1 body becomes 2 by 2 by 1, and the quarter
    // turn about z swaps x and y. The reverse order would give 4 by 1 by 1.
    r.GetTransform().SetLocalScale({2, 1, 1});
    r.GetTransform().SetEulerAngles({0, 0, 90});
    Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.Center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Size().x, 2.0f, 1e-4f);  // the 2-high cylinder lies along x
    EXPECT_NEAR(b.Size().y, 2.0f, 1e-4f);  // its 1-wide body, scaled by 2, stands along y
    EXPECT_NEAR(b.Size().z, 1.0f, 1e-4f);

    auto custom = std::make_shared<Mesh>();
    // With a single vertex, index 0 is the only valid one, so the 1 is refused.
    EXPECT_THROW(custom->SetGeometry({{0, 0, 0}}, {0, 0, 1}), ArgumentError);
    // Both indices are in range here, but two of them do not make up a whole triangle.
    EXPECT_THROW(custom->SetGeometry({{0, 0, 0}}, {0, 0}), ArgumentError);
    custom->SetGeometry({{-1, 0, 0}, {1, 0, 0}, {0, 3, 0}}, {0, 1, 2});
    EXPECT_EQ(custom->LocalBounds().Max(), Vec3(1, 3, 0));
}

// The Runtime and the log capture are members, so they exist before SetUp runs and outlive
// TearDown. The log therefore catches messages from the loads in the test body.
class RenderTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        // The fixtures folder is found relative to this source file through __FILE__.
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    }
    // The resource root and cache are shared by the whole process. Both are reset so that later
    // tests neither look in the fixtures folder nor get its cached entries.
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot("resources");
    }
    Runtime rt;
    TestSupport::LogCapture log;
};

TEST_F(RenderTemplates, ConfigureRenderersCamerasAndLabels) {
    SceneObject* lamp = Instantiate(Resources::LoadTemplate("Prefabs/Lamp"));
    ASSERT_NE(lamp, nullptr) << log.Joined();
    auto* r = lamp->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->SharedMaterials().size(), 2u);
    const Material& glow = *r->SharedMaterials()[0];
    EXPECT_EQ(glow.Shader(), "Particles/Additive");
    EXPECT_EQ(glow.GetColor("_TintColor"), Color(1, 0.5f, 0, 0.25f));
    EXPECT_TRUE(glow.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(glow.RenderQueue(), 3000);
    EXPECT_EQ(r->SharedMaterials()[1]->GetColor(), Color::Green());
    EXPECT_EQ(r->SharedMaterials()[1]->MainTexture()->SourcePath(), "Textures/Stripes");
    EXPECT_EQ(r->SortingOrder(), 3);
    EXPECT_EQ(r->LocalBounds().Size(), Vec3(2, 1, 4));

    // A second copy shares the material read from the resource.
    SceneObject* again = Instantiate(Resources::LoadTemplate("Prefabs/Lamp"));
    EXPECT_EQ(again->GetComponent<MeshRenderer>()->SharedMaterials()[0], r->SharedMaterials()[0]);
    // Emptying the resource caches reads it again.
    Resources::ClearCache();
    SceneObject* reread = Instantiate(Resources::LoadTemplate("Prefabs/Lamp"));
    ASSERT_NE(reread, nullptr) << log.Joined();
    // The first lamp still holds its material, so the reread one cannot reuse that address, and
    // different pointers prove a fresh read.
    EXPECT_NE(reread->GetComponent<MeshRenderer>()->SharedMaterials()[0], r->SharedMaterials()[0]);

    auto* cam = lamp->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->Orthographic());
    EXPECT_EQ(cam->OrthographicSize(), 8.0f);
    EXPECT_EQ(cam->Viewport(), Rect(0, 0.5f, 1, 0.5f));
    auto* label = lamp->GetTransform().Find("Label")->Owner().GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "x3");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_NEAR(label->LocalBounds().Size().x, 0.5f, 1e-6f);
}

TEST_F(RenderTemplates, BrokenMaterialOrMeshNamesTheFileAndPlace) {
    // A failed load returns null instead of throwing, so the reason can be checked only in the
    // log.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/BadMaterial"), nullptr);
    // The message must name the material resource, not just the template that was requested.
    EXPECT_TRUE(log.Contains("Materials/Broken", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("colour", LogLevel::Error)) << log.Joined();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/BadMesh"), nullptr);
    EXPECT_TRUE(log.Contains("triangle index 2", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("Prefabs/BadMesh", LogLevel::Error)) << log.Joined();
}
