/*
 * Checks small scene components by building objects, ticking a runtime and reading back what the
 * components changed: active flags, sprites, text, fill, positions and tweens. Where a component
 * reads its neighbours or its fields as it wakes, the object is made inactive, filled in and then
 * switched on, and that order matters. Some components act at once when a value is set and others
 * at the next frame, so the tests tick just where a frame is needed. The last test loads the
 * components from a template and reads their fields.
 */
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/components/ActiveStateCtrl.h"
#include "framework/components/AnimEventSender.h"
#include "framework/components/ArrowAnimator.h"
#include "framework/components/ComponentTypes.h"
#include "framework/components/FPSText.h"
#include "framework/components/ImageStateCtrl.h"
#include "framework/components/LookCamera.h"
#include "framework/components/SelfActiveStateCtrl.h"
#include "framework/components/SliderItem.h"
#include "framework/components/SliderText.h"
#include "framework/components/ToggleGroupRoot.h"
#include "framework/components/UpDownFloat.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/services/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace SmallComponentsTests {
namespace {

using Engine::SceneObject;

class SmallComponents : public ::testing::Test {
protected:
    void SetUp() override { Vesk::RegisterComponentTypes(); }
    void Frames(int n, float delta = TestSupport::Frame) {
        for (int i = 0; i < n; ++i) rt.Tick(delta);
    }
    // Without a parent the object is made at the root of the scene. Each object gets a
    // RectTransform before any other component, as the UI components are placed on top of it.
    static SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        o->AddComponent<Engine::RectTransform>();
        return *o;
    }
    Engine::Runtime rt;
};

TEST_F(SmallComponents, StateSwitchesShowTheChosenState) {
    SceneObject& root = Make("Root");
    for (int i = 0; i < 3; ++i) Make("State" + std::to_string(i), &root);
    auto& active = root.AddComponent<Vesk::ActiveStateCtrl>();
    struct Case {
        int value;
        bool shown[3];
    };
    for (const Case& c : {Case{1, {false, true, false}}, Case{5, {false, false, false}}, Case{0, {true, false, false}},
                          Case{-1, {false, false, false}}}) {
        // The child whose index equals the value is shown and the others are hidden. 5 and -1
        // match no child, so all three go dark, and 0 must still bring the first one back.
        active.SetValue(c.value);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(root.Children()[i]->ActiveSelf(), c.shown[i]) << c.value << " child " << i;
    }

    SceneObject& self = Make("Self");
    auto& selfCtrl = self.AddComponent<Vesk::SelfActiveStateCtrl>();
    selfCtrl.SetState(2);
    Vesk::StateCtrl& asBase = selfCtrl;  // called through the base, as a layout's owner does
    asBase.SetValue(1);
    EXPECT_FALSE(self.ActiveSelf());
    // The object is inactive by now, so SetValue has to work on a switched-off component;
    // otherwise it could never show itself again.
    asBase.SetValue(2);
    EXPECT_TRUE(self.ActiveSelf());
}

TEST_F(SmallComponents, ImageStateKeepsTheColourPastTheColourList) {
    SceneObject& o = Make("Icon");
    auto& image = o.AddComponent<Engine::Image>();
    auto& ctrl = o.AddComponent<Vesk::ImageStateCtrl>();
    for (int i = 0; i < 3; ++i) ctrl.Sprites().push_back(std::make_shared<Engine::Sprite>());
    ctrl.Colors() = {Engine::Color{1, 0, 0}, Engine::Color{0, 1, 0}};
    ctrl.SetValue(1);
    EXPECT_EQ(image.GetSprite(), ctrl.Sprites()[1]);
    EXPECT_EQ(image.GetColor(), (Engine::Color{0, 1, 0}));
    ctrl.SetValue(2);  // 3 sprites, 2 colours: the sprite changes, the colour stays
    EXPECT_EQ(image.GetSprite(), ctrl.Sprites()[2]);
    EXPECT_EQ(image.GetColor(), (Engine::Color{0, 1, 0}));
    // Neither 7 nor -3 is an index of the sprite list, so both are ignored and the sprite chosen
    // by 2 stays.
    ctrl.SetValue(7);
    ctrl.SetValue(-3);
    EXPECT_EQ(image.GetSprite(), ctrl.Sprites()[2]);
}

TEST_F(SmallComponents, FpsTextCountsTheFramesOfEachRealSecond) {
    SceneObject& o = Make("Fps");
    auto& text = o.AddComponent<Engine::Text>();
    o.AddComponent<Vesk::FPSText>();
    // At this scale a frame of 1/30 s adds just 1/120 s of game time, so a counter on game time
    // would need 120 frames for its first second and show nothing new after 30.
    rt.GetTime().SetTimeScale(0.25f);  // real time, not game time
    for (int second = 0; second < 3; ++second) {
        Frames(30, 1.0f / 30.0f);
        if (second == 0) Frames(1, 1.0f / 30.0f);  // float sums may need the 31st frame
        EXPECT_TRUE(text.GetText() == "FPS:30" || text.GetText() == "FPS:31") << text.GetText();
    }
}

TEST_F(SmallComponents, SliderPercentagesRoundHalfAwayFromZero) {
    struct Case {
        float value;
        const char* shown;
    };
    // The value times 100 goes to the nearest whole number, with halves away from zero: 0.125 is
    // 12.5 and shows 13%, 0.005 is 0.5 and shows 1%. Nothing is clamped, so 12.5 shows 1250% and
    // negative values keep their sign.
    for (const Case& c : {Case{0.456f, "46%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"}, Case{0.125f, "13%"},
                          Case{0.005f, "1%"}, Case{0.004f, "0%"}, Case{-0.456f, "-46%"}, Case{12.5f, "1250%"}})
        EXPECT_EQ(Vesk::SliderText::Percent(c.value), c.shown) << c.value;
}

TEST_F(SmallComponents, SliderFillAndTextFollowTheSlider) {
    SceneObject& s = Make("Slider");
    auto& slider = s.AddComponent<Engine::Slider>();
    slider.SetValue(0.25f);
    SceneObject& fill = Make("Fill");
    // Held inactive so that the item wakes with its slider already set and can take the first fill
    // amount from it.
    fill.SetActive(false);
    auto& fillImage = fill.AddComponent<Engine::Image>();
    fillImage.SetImageType(Engine::Image::Type::Filled);
    fill.AddComponent<Vesk::SliderItem>().SetSlider(&slider);
    fill.SetActive(true);
    EXPECT_FLOAT_EQ(fillImage.FillAmount(), 0.25f);  // set when created

    SceneObject& label = Make("Label");
    auto& text = label.AddComponent<Engine::Text>();
    auto& sliderText = label.AddComponent<Vesk::SliderText>();
    sliderText.SetSlider(&slider);
    // The label is brought up to date by a frame, while the fill above and after the next SetValue
    // is right with no tick in between.
    Frames(1);
    EXPECT_EQ(text.GetText(), "25%");
    slider.SetValue(0.456f);
    EXPECT_FLOAT_EQ(fillImage.FillAmount(), 0.456f);
    Frames(1);
    EXPECT_EQ(text.GetText(), "46%");
    text.SetText("kept");
    Frames(1);
    EXPECT_EQ(text.GetText(), "kept");  // written only when the value changes

    sliderText.SetImage(&fillImage);  // a filled image wins over the slider
    // The fill is changed directly and the slider stays at 0.456, so 90% can only have come from
    // the image.
    fillImage.SetFillAmount(0.9f);
    Frames(1);
    EXPECT_EQ(text.GetText(), "90%");

    // A slider that outlives its fill item calls no one when it changes.
    SceneObject::DestroyNow(&fill);
    slider.SetValue(0.5f);
    Frames(1);
    EXPECT_EQ(text.GetText(), "50%") << "the image is gone, the slider is read again";
}

TEST_F(SmallComponents, ToggleGroupRootGroupsTheActiveTogglesAndSwitchesTheFirstOn) {
    SceneObject& root = Make("Tabs");
    // The root stays inactive until the group and all the toggles are in place, because the
    // component gathers them when it wakes.
    root.SetActive(false);
    auto& group = root.AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) toggles.push_back(&Make("Tab" + std::to_string(i), &root).AddComponent<Engine::Toggle>());
    root.Children()[2]->SetActive(false);
    root.AddComponent<Vesk::ToggleGroupRoot>();
    root.SetActive(true);
    EXPECT_EQ(toggles[0]->Group(), &group);
    EXPECT_EQ(toggles[1]->Group(), &group);
    EXPECT_EQ(toggles[2]->Group(), nullptr) << "inactive toggles stay out";
    EXPECT_TRUE(toggles[0]->IsOn());
    // Shows that the toggles really joined the group: switching one on must switch the other off.
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());

    SceneObject& loose = Make("Loose");
    auto& lone = Make("Lone", &loose).AddComponent<Engine::Toggle>();
    // The object is already active, so the component looks for a group as soon as it is added.
    // Finding none, it must not switch the lone toggle on either.
    loose.AddComponent<Vesk::ToggleGroupRoot>();  // no group: nothing happens
    EXPECT_FALSE(lone.IsOn());
}

TEST_F(SmallComponents, UpDownFloatBobsAboutItsStartOnScaledTime) {
    SceneObject* o = SceneObject::Create("Bob");
    o->GetTransform().SetLocalPosition({1, 2, 3});
    auto& bob = o->AddComponent<Vesk::UpDownFloat>();
    bob.SetSpeed(2);
    bob.SetRange(0.5f);
    // 90 frames of 1/60 s at half speed make 0.75 s of game time, as checked at the end. A
    // component on real time would leave the expected curve from the early frames on.
    rt.GetTime().SetTimeScale(0.5f);
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // Read after the tick, so this is the same time the component used in that frame.
        const float t = rt.GetTime().TimeSinceStart();
        const Engine::Vec3 p = o->GetTransform().LocalPosition();
        ASSERT_FLOAT_EQ(p.x, 1);
        ASSERT_FLOAT_EQ(p.z, 3);
        // The height is the start plus sin(time * speed) * range: with 2, 2 and 0.5 it stays
        // between 1.5 and 2.5, while x and z are left alone.
        ASSERT_NEAR(p.y, 2 + std::sin(t * 2) * 0.5f, 1e-5f) << "frame " << i;
    }
    EXPECT_NEAR(rt.GetTime().TimeSinceStart(), 0.75f, 1e-4f);
}

TEST_F(SmallComponents, LookCameraTakesTheMainCamerasRotation) {
    SceneObject* sign = SceneObject::Create("Sign");
    sign->AddComponent<Vesk::LookCamera>();
    Frames(1);  // no camera: nothing changes
    EXPECT_EQ(sign->GetTransform().Rotation(), Engine::Quat::Identity());
    SceneObject* cam = SceneObject::Create("Camera");
    cam->AddComponent<Engine::Camera>();
    cam->SetTag("MainCamera");
    cam->GetTransform().SetEulerAngles({30, 45, 0});
    Frames(1);
    const Engine::Quat want = cam->GetTransform().Rotation(), got = sign->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the dot product is taken without its
    // sign; 1 means the two rotations agree.
    EXPECT_NEAR(std::abs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1.0f, 1e-5f);
}

TEST_F(SmallComponents, TheArrowsLoopEndsWithItsComponent) {
    Engine::Tweens::Of(rt);
    SceneObject& canvas = Make("Canvas");
    SceneObject& start = Make("Start", &canvas);
    start.GetTransform().SetPosition({40, 50, 0});
    SceneObject& arrowObject = Make("Arrow", &canvas);
    arrowObject.SetActive(false);
    auto& arrow = arrowObject.AddComponent<Engine::Image>();
    // Starts at a width of 120, so the zero read after Play must have been set by the animator.
    arrowObject.GetComponent<Engine::RectTransform>()->SetSizeDelta({120, 30});
    SceneObject& owner = Make("Animator");
    auto& animator = owner.AddComponent<Vesk::ArrowAnimator>();
    animator.SetArrow(&arrow);
    animator.SetStart(&start.GetTransform());
    animator.Play();
    EXPECT_TRUE(arrowObject.ActiveSelf());
    Frames(2);
    EXPECT_FLOAT_EQ(arrowObject.GetComponent<Engine::RectTransform>()->SizeDelta().x, 0);
    EXPECT_FLOAT_EQ(arrowObject.GetTransform().Position().x, 40);
    // Moved away by hand, so that a return to x = 40 shows that a new round of the loop has begun.
    arrowObject.GetTransform().SetPosition({0, 0, 0});
    Frames(15);  // past 0.2 s: the next round puts it back
    EXPECT_FLOAT_EQ(arrowObject.GetTransform().Position().x, 40);
    // The handle is kept apart from the animator, so the loop can still be asked about once its
    // owner is destroyed.
    const Engine::Tween loop = animator.Loop();
    animator.Play();  // again: the same loop, restarted, not a second one
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    EXPECT_TRUE(loop.IsActive());

    SceneObject::DestroyNow(&owner);
    EXPECT_FALSE(loop.IsActive());
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    arrowObject.GetTransform().SetPosition({0, 0, 0});
    // The arrow outlives the animator. Half a second is more than two rounds, so a loop left
    // running would have put x back to 40.
    Frames(30);
    EXPECT_FLOAT_EQ(arrowObject.GetTransform().Position().x, 0);
}

struct Listener : Engine::Behaviour {
    int Hits = 0;
};

TEST_F(SmallComponents, AnimationEventsRunTheListenersMethodOfThatName) {
    // Methods are found by the name they are registered under, so "Hit" and "Fail" here are the
    // event names the sender has to match.
    Engine::RegisterType<Listener>("SmallComponentsListener")
        .Base<Engine::Behaviour>()
        .Method("Hit", [](Listener& l, const std::vector<std::any>&) {
            ++l.Hits;
            return std::any();
        })
        .Method("Fail", [](Listener&, const std::vector<std::any>&) -> std::any {
            // Throws to show that the sender catches a handler's exception and logs it as an error
            // instead of passing it on to its caller.
            throw Engine::InvalidOperationError("broken handler");
        });
    SceneObject* target = SceneObject::Create("Target");
    auto& listener = target->AddComponent<Listener>();
    SceneObject* o = SceneObject::Create("Sender");
    auto& sender = o->AddComponent<Vesk::AnimEventSender>();
    TestSupport::LogCapture log;
    // The result is the number of methods that were run, so a missing listener gives 0, as does a
    // name it does not have.
    EXPECT_EQ(sender.SendEvent("Hit"), 0) << "no listener yet";
    sender.SetEventListener(target);
    EXPECT_EQ(sender.SendEvent("Hit"), 1);
    EXPECT_EQ(listener.Hits, 1);
    EXPECT_EQ(sender.SendEvent("Missing"), 0);
    // A handler that throws still counts, since it was found and called.
    EXPECT_EQ(sender.SendEvent("Fail"), 1);
    EXPECT_TRUE(log.Contains("SendEvent--->Hit", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("broken handler", Engine::LogLevel::Error));
}

TEST_F(SmallComponents, TemplatesPlaceTheComponentsWithTheirFields) {
    // The fixtures folder is found from the path of this source file, so the test does not depend
    // on the directory it is started from.
    Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    SceneObject* made = Engine::Instantiate(Engine::Resources::LoadTemplate("Prefabs/Widgets"));
    // The cache is emptied and the root set back before the first assertion, so a failed load does
    // not leave the fixtures behind for later tests. The object already made stays usable.
    Engine::Resources::ClearCache();
    Engine::Resources::SetRoot("resources");
    ASSERT_NE(made, nullptr);
    // Children are picked by their place in the template, so changing their order there means
    // changing the numbers below.
    auto child = [&](int i) { return made->Children()[static_cast<std::size_t>(i)].get(); };
    EXPECT_EQ(child(0)->GetComponent<Vesk::SelfActiveStateCtrl>()->State(), 2);
    auto* bob = child(1)->GetComponent<Vesk::UpDownFloat>();
    EXPECT_FLOAT_EQ(bob->Speed(), 2);
    EXPECT_FLOAT_EQ(bob->Range(), 0.5f);
    // The component has taken the position placed by the template as the middle of its movement,
    // so the position was in place before it woke.
    EXPECT_EQ(bob->Start(), (Engine::Vec3{1, 2, 3}));
    EXPECT_TRUE(child(2)->GetComponent<Engine::AudioSource>()->Loop());
    child(0)->SetActive(true);
    EXPECT_EQ(child(3)->GetComponent<Vesk::AnimEventSender>()->SendEvent("Nothing"), 0);
    // The channel is a child of child 4, so fields must also be filled in on objects nested deeper
    // in the template.
    EXPECT_FLOAT_EQ(child(4)->Children()[0]->GetComponent<Vesk::AudioSourceCtrl>()->MinInterval, 0.25f);
}

}  // namespace
}  // namespace SmallComponentsTests
