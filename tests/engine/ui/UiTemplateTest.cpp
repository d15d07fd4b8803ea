/*
 * Instantiates object trees from template fixtures and checks that components, references, colours
 * and listeners arrive as stored and respond to pointer input. The fixture registers the types
 * before a template is loaded, because templates name components and methods by string, and points
 * Resources at the fixtures folder next to the source. Both tests then copy the live tree and
 * check that references within it lead to the copy's own objects.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {
// Counts calls of the method registered as "Resume", so a test can tell which instance a
// template's listener reached.
struct PauseCounter : Behaviour {
    int Resumed = 0;
};
}  // namespace

class UiTemplates : public ::testing::Test {
protected:
    // The fixture's Runtime and log capture are members, so they exist before this runs.
    void SetUp() override {
        RegisterUiTypes();
        RegisterType<PauseCounter>("PauseCounter").Base<Behaviour>().Method("Resume", [](PauseCounter& p, const std::vector<std::any>&) {
            ++p.Resumed;
            return std::any();
        });
        // Built from the source path, so the fixtures are found whatever the working directory is.
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    }
    // Resources is reached through static calls, so the cache and root must be put back or later
    // tests would look in the fixtures folder.
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot("resources");
    }
    Runtime rt;
    TestSupport::LogCapture log;
};

TEST_F(UiTemplates, AViewFromATemplateLaysOutAndTakesClicks) {
    SceneObject* menu = Instantiate(Resources::LoadTemplate("Prefabs/Menu"));
    ASSERT_NE(menu, nullptr) << log.Joined();
    auto* canvas = menu->GetTransform().Find("Canvas")->Owner().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 7);
    EXPECT_EQ(canvas->RenderMode(), CanvasRenderMode::ScreenSpaceCamera);
    ASSERT_NE(canvas->WorldCamera(), nullptr);
    EXPECT_EQ(canvas->WorldCamera()->Owner().Name(), "UICamera");

    SceneObject& play = menu->GetTransform().Find("Canvas/Play")->Owner();
    auto* image = play.GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(image->ImageType(), Image::Type::Filled);
    EXPECT_EQ(image->FillAmount(), 0.5f);
    auto* caption = play.GetTransform().Find("Caption")->Owner().GetComponent<Text>();
    EXPECT_EQ(caption->GetText(), "PLAY");
    // With raycasts off, the caption covering the button can't catch the press meant for the image
    // below it.
    EXPECT_FALSE(caption->RaycastTarget());
    EXPECT_EQ(caption->GetRectTransform()->GetRect().Size(), Vec2(200, 80));
    EXPECT_EQ(play.GetComponent<Button>()->TargetGraphic(), image);
    EXPECT_EQ(menu->GetTransform().Find("Canvas/List")->Owner().GetComponent<VerticalLayoutGroup>()->Padding(),
              (RectOffset{5, 5, 10, 10}));

    // The button stands 100 px above the bottom edge, centred, through the UI camera.
    int clicks = 0;
    play.GetComponent<Button>()->OnClick().Add([&] { ++clicks; });
    EventSystem& es = EventSystem::Get(rt);
    // The bottom edge is at y 100, so the tap at 140 hits and the one at 90 misses, which leaves
    // one click.
    es.PointerDown({360, 140});
    es.PointerUp({360, 140});
    es.PointerDown({360, 90});
    es.PointerUp({360, 90});
    EXPECT_EQ(clicks, 1);

    // A copy of the live view keeps its own layout and camera.
    SceneObject* copy = Instantiate(*menu);
    // The camera sits inside the copied tree, so the reference must move to the copy's camera
    // instead of still pointing at the original's.
    EXPECT_EQ(copy->GetTransform().Find("Canvas")->Owner().GetComponent<Canvas>()->WorldCamera()->Owner().Parent(), copy);
    EXPECT_EQ(copy->GetTransform().Find("Canvas/Play")->Owner().GetComponent<RectTransform>()->AnchoredPosition(),
              Vec2(0, 100));
}

TEST_F(UiTemplates, ButtonListenersAndColoursComeFromTheTemplate) {
    SceneObject* pause = Instantiate(Resources::LoadTemplate("Prefabs/Pause"));
    ASSERT_NE(pause, nullptr) << log.Joined();
    auto* button = pause->GetTransform().Find("Resume")->Owner().GetComponent<Button>();
    EXPECT_EQ(button->Colors().Pressed, Color::Red());
    // Both listeners are kept although one names a method that was never registered. Clicking
    // still reaches the good one, and the bad one shows up as a logged error.
    ASSERT_EQ(button->PersistentListeners().size(), 2u);
    EventSystem& es = EventSystem::Get(rt);
    es.PointerDown({360, 660});
    es.PointerUp({360, 660});
    EXPECT_EQ(pause->GetComponent<PauseCounter>()->Resumed, 1);
    EXPECT_TRUE(log.Contains("PauseCounter.Missing is not a registered method", LogLevel::Error)) << log.Joined();

    // A copy calls its own counter.
    SceneObject* copy = Instantiate(*pause);
    // Pressed directly, because the copy lies over the original and a tap could not choose between
    // them. The original's count staying at 1 shows that the listener's target was remapped.
    copy->GetTransform().Find("Resume")->Owner().GetComponent<Button>()->Press();
    EXPECT_EQ(copy->GetComponent<PauseCounter>()->Resumed, 1);
    EXPECT_EQ(pause->GetComponent<PauseCounter>()->Resumed, 1);
}
