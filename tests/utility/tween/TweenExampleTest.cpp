/*
 * Runs the tween example components in small scenes and checks what they build, draw and animate.
 * Each scene registers the example types before its Runtime exists, then creates the objects,
 * assigns the component's references and only then runs frames, because the components start their
 * work on the first frame. Time is counted in frames at 60 a second, so the expected values follow
 * from the total number of frames run so far.
 */
#include "engine/animation/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/LogCapture.h"
#include "utility/tween/TweenEaseCurvePreviewUGUI.h"
#include "utility/tween/TweenEaseCurveView.h"
#include "utility/tween/TweenExampleTypes.h"
#include "utility/tween/TweenTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using Orlo::Example::TweenEaseCurvePreviewUGUI;
using Orlo::Example::TweenEaseCurveView;
using Orlo::Example::TweenTest;

namespace {

// Members initialise in declaration order, and the scene depends on it: types are registered
// first, through the comma expression, then the Runtime starts, then the canvas and its children
// are made. Moving a member up would use something not yet built. The cell ends inactive because
// it serves as the template to copy.
struct PreviewScene {
    bool registered = (Orlo::Example::RegisterTweenExampleTypes(), true);
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& cell = UiTest::MakeRect("Cell", canvas.Owner(), {0, 0, 120, 100});
    SceneObject& grid = UiTest::MakeRect("Grid", canvas.Owner(), {0, 200, 700, 900});
    TweenEaseCurveView& plot = UiTest::MakeRect("Plot", cell, {10, 20, 100, 80}).AddComponent<TweenEaseCurveView>();
    Text& name = UiTest::MakeRect("Name", cell, {0, 0, 120, 20}).AddComponent<Text>();
    PreviewScene() { cell.SetActive(false); }
};

}  // namespace

TEST(TweenEaseCurvePreviewUGUI, MakesOneNamedCellPerEaseInTableOrder) {
    PreviewScene s;
    auto& preview = s.canvas.Owner().AddComponent<TweenEaseCurvePreviewUGUI>();
    preview.Template = &s.cell;
    preview.Grid = &s.grid;
    // Both references must be set before this frame, which is when the cells are made.
    s.rt.RunFrames(1);
    const Transform& cells = s.grid.GetTransform();
    ASSERT_EQ(cells.ChildCount(), Ease::Count);
    for (int i = 0; i < Ease::Count; ++i) {
        const SceneObject& cell = cells.GetChild(i).Owner();
        const std::string easeName(Ease::Name(static_cast<Ease::Type>(i)));
        EXPECT_EQ(cell.Name(), "Curve_" + easeName);
        EXPECT_TRUE(cell.ActiveSelf());
        EXPECT_EQ(cell.GetComponentInChildren<Text>()->GetText(), easeName);
        const auto* view = cell.GetComponentInChildren<TweenEaseCurveView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Item().Type(), static_cast<Ease::Type>(i));
        EXPECT_EQ(view->Item().Curve().size(), 100u);
    }
    s.rt.RunFrames(1);
    EXPECT_EQ(cells.ChildCount(), Ease::Count);  // once, on the first frame only
    EXPECT_FALSE(s.cell.ActiveSelf());            // the template stays as it was
}

TEST(TweenEaseCurvePreviewUGUI, WithoutATemplateOrGridLogsAndMakesNothing) {
    PreviewScene s;
    TestSupport::LogCapture log;
    auto& preview = s.canvas.Owner().AddComponent<TweenEaseCurvePreviewUGUI>();
    // Template stays null here while Grid is valid, so an empty grid shows that nothing was made,
    // not that there was nowhere to put it.
    preview.Grid = &s.grid;
    s.rt.RunFrames(2);
    EXPECT_EQ(s.grid.GetTransform().ChildCount(), 0);
    EXPECT_TRUE(log.Contains("Template is not set", LogLevel::Error)) << log.Joined();
}

TEST(TweenEaseCurveView, DrawsTheLinesTheDotsAndTheIndicatorOverItsRectangle) {
    PreviewScene s;
    s.cell.SetActive(true);
    s.plot.Init(Ease::Linear);
    VertexHelper vh;
    s.plot.BuildMesh(vh);
    // Two reference lines, 100 dots, three indicator pieces: one quad each.
    EXPECT_EQ(vh.CurrentVertCount(), 4 * (2 + 100 + 3));
    // Linear's dot at t = 0.5 sits on the plot's centre (50, 40 in the element).
    const int dot50 = 4 * (2 + 50);
    // Vertices 0 and 2 of a quad are opposite corners, so their average is its centre. Dot 50
    // starts at vertex 4 * 52 = 208, after two line quads and the fifty dots before it.
    const Vec3 a = vh.GetVertex(dot50).Position, c = vh.GetVertex(dot50 + 2).Position;
    EXPECT_NEAR((a.x + c.x) / 2, 50, 1e-3);
    EXPECT_NEAR((a.y + c.y) / 2, 40, 1e-3);

    // Playing moves the indicator along the curve.
    const float before = s.plot.Item().NormalizedTime();
    s.rt.RunFrames(30);
    // Thirty frames are half a second, half of the curve's one-second run. The 0.02 tolerance is a
    // little more than one frame, 1/60.
    EXPECT_NEAR(s.plot.Item().NormalizedTime() - before, 0.5f, 0.02f);
}

TEST(TweenTest, PlaysItsDemonstrationsOnTheirTargets) {
    Orlo::Example::RegisterTweenExampleTypes();
    Runtime rt;
    // Sets up the tweens for this Runtime before any demonstration can ask for one.
    Tweens::Of(rt);
    TestSupport::LogCapture log;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    Image& image = UiTest::MakeImage("Image", canvas.Owner(), {0, 0, 10, 10});
    SceneObject* shaken = SceneObject::Create("Shaken");
    SceneObject* mover = SceneObject::Create("Mover");
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto& demo = SceneObject::Create("Demo")->AddComponent<TweenTest>();
    // The targets are assigned before the first frame runs, because the demonstrations start on it
    // and take them from these fields.
    demo.TestImage = &image;
    demo.ShakeScale = shaken;
    demo.SequenceTarget = mover;
    demo.ParallelA = a;
    demo.ParallelB = b;
    demo.OnPlayTest();  // the handlers exist and do nothing

    rt.RunFrames(61);  // the first frame starts the demonstrations; then 1 s
    EXPECT_TRUE(log.Contains("Play", LogLevel::Info));
    // The three alpha readings belong together: 0.5 at 1 s, 1 at 2 s and 0.5 again at 3 s, a rise
    // over two seconds followed by the way back. The tolerance leaves room for a few frames of
    // drift.
    EXPECT_NEAR(image.GetColor().a, 0.5f, 0.03f);
    // A shake has no simple value to expect at a given moment, so the check is only that the scale
    // has left its resting 1.
    EXPECT_NE(shaken->GetTransform().LocalScale().x, 1.0f);
    rt.RunFrames(60);  // 2 s: the end of the first play, back down after it
    EXPECT_NEAR(image.GetColor().a, 1.0f, 0.03f);
    EXPECT_FALSE(log.Contains("TweenTest value"));  // still within its 3 s delay
    // This brings the total to 181 frames, 3 s, right at the end of the logging delay, so the log
    // is not checked again until later.
    rt.RunFrames(60);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 0.03f);

    rt.RunFrames(120);  // 5 s: the first move and the side-by-side pair are done
    EXPECT_TRUE(log.Contains("TweenTest value"));
    EXPECT_NEAR(Vec3::Distance(mover->GetTransform().Position(), {1, 1, 1}), 0, 0.05f);
    EXPECT_NEAR(Vec3::Distance(a->GetTransform().Position(), {4, 0, 0}), 0, 0.05f);
    EXPECT_NEAR(Vec3::Distance(b->GetTransform().Position(), {4, 2, 0}), 0, 0.05f);
    // Frames so far are 61 + 60 + 60 + 120 + 360 = 661: one to start, then 11 s of play.
    rt.RunFrames(360);  // 11 s: the four moves went round the square and home
    EXPECT_NEAR(Vec3::Distance(mover->GetTransform().Position(), {0, 0, 0}), 0, 0.05f);
    // Looking the type up by its registered name and by its C++ type must lead to the same entry.
    EXPECT_EQ(TypeRegistry::Instance().Find("Orlo.Example.TweenTest"), TypeRegistry::Instance().Find<TweenTest>());
}
