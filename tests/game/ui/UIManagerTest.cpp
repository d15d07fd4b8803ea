/*
 * Checks the view manager, the copy helper and the pointer listener on small scenes built in code.
 * The manager tests load templates from a fixtures folder beside this source, open and close views
 * by flag, and read the children of UIParent and the captured log. Closed views leave the scene
 * only when destroys are flushed, so tests flush before counting children. The resource root and
 * cache are shared by the whole process and are put back after each test.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameTypes.h"
#include "game/ui/NoDrawGraphic.h"
#include "game/ui/UIEventListener.h"
#include "game/ui/UIHelper.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIViewBase.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;
using UI::UIManager;

namespace {

/// The view manager on fixture templates: "ui_game_enter" is a plain view,
/// "ui_game_result" lacks its view component, "ui_game_pause" does not exist.
class ViewManager : public FreshSingletons {
protected:
    void SetUp() override {
        m_PreviousRoot = Resources::Root();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
        RegisterGameTypes();
        // The runtime has to exist before any scene object is created.
        rt.emplace();
        root = SceneObject::Create("UIParent");
        root->SetTag("UIParent");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>().Refresh();
        // Comes last, because Init looks for the UI parent and logs an error if there is none.
        UIManager::Instance().Init();
    }
    void TearDown() override {
        // Ends the runtime before the cache is emptied and the old root put back, so later tests
        // do not get the fixture templates.
        rt.reset();
        Resources::ClearCache();
        Resources::SetRoot(m_PreviousRoot);
    }
    UIManager& Ui() { return UIManager::Instance(); }
    // Reads through root, so it must not be called once a test has destroyed that object.
    int Children() const { return static_cast<int>(root->Children().size()); }

    TestSupport::LogCapture log;
    std::optional<Runtime> rt;
    SceneObject* root = nullptr;
    std::filesystem::path m_PreviousRoot;
};

struct ViewProbe : UI::UIViewBase {
    int inits = 0;
    void InitView(const std::any& data) override {
        UIViewBase::InitView(data);
        ++inits;
    }
};

}  // namespace

TEST_F(ViewManager, TemplatePathsFollowTheFlagNames) {
    // The flag's own name is the last part of the path, so a renamed flag needs a renamed template
    // file.
    EXPECT_EQ(UIManager::GetUITemplatePath(UIViewFlag::ui_game_result), "Prefabs/UI/ui_game_result");
    EXPECT_EQ(UIManager::GetUITemplatePath(UIViewFlag::ui_game_enter), "Prefabs/UI/ui_game_enter");
}

TEST_F(ViewManager, OpeningTwiceKeepsOneViewAndReopeningAfterCloseLoadsNothing) {
    UI::UIViewBase* first = Ui().OpenView(UIViewFlag::ui_game_enter, std::any(42));
    ASSERT_NE(first, nullptr) << log.Joined();
    EXPECT_EQ(std::any_cast<int>(first->ViewData()), 42);
    EXPECT_EQ(&first->Owner().GetTransform().Parent()->Owner(), root);
    // The second call returns null rather than the open view, so a null result does not by itself
    // mean that loading failed.
    EXPECT_EQ(Ui().OpenView(UIViewFlag::ui_game_enter), nullptr) << "already open: nothing happens";
    EXPECT_EQ(Children(), 1);

    // Taken while the view is alive, since first must not be used after the flush.
    const ObjectHandle firstHandle = first->Handle();
    ASSERT_TRUE(first->CLoseAction());
    // A copy, because the view that holds the action is destroyed while the action is still to be
    // called.
    auto close = first->CLoseAction();
    close();
    close();  // a second call closes nothing more
    EXPECT_FALSE(Ui().IsOpen(UIViewFlag::ui_game_enter));
    // Closing only marks the view as not open at once; its object leaves the parent here.
    rt->FlushDestroys();
    EXPECT_EQ(Children(), 0);

    // With the cache empty and the root pointing nowhere, only the template kept by the manager
    // can supply the second view.
    Resources::ClearCache();
    Resources::SetRoot("/nonexistent");  // a load now would fail
    UI::UIViewBase* second = Ui().OpenView(UIViewFlag::ui_game_enter);
    ASSERT_NE(second, nullptr) << "the cached template is used";
    EXPECT_NE(second->Handle(), firstHandle) << "a fresh instance";
    EXPECT_FALSE(second->ViewData().has_value());
    // The action is bound to the one view it came from, not to the flag: both views share
    // ui_game_enter, and the second has to stay open.
    close();  // the first view's action must not close the second one
    EXPECT_TRUE(Ui().IsOpen(UIViewFlag::ui_game_enter));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(ViewManager, AMissingTemplateIsLoggedOnEveryCallAndChangesNothing) {
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Ui().OpenView(UIViewFlag::ui_game_pause), nullptr);
        int failures = 0;
        // Counts lines with exactly this text. After call i there must be i of them, so the
        // failure is neither remembered nor reported twice in one call.
        for (const auto& line : log.Lines()) failures += line.Text == "=== UI Load failure. ui_game_pause ===";
        EXPECT_EQ(failures, i);
    }
    EXPECT_FALSE(Ui().IsCached(UIViewFlag::ui_game_pause));
    EXPECT_FALSE(Ui().IsOpen(UIViewFlag::ui_game_pause));
    EXPECT_EQ(Children(), 0);
}

TEST_F(ViewManager, ATemplateWithoutAViewComponentIsLoggedAndDestroyed) {
    EXPECT_EQ(Ui().OpenView(UIViewFlag::ui_game_result), nullptr);
    EXPECT_TRUE(log.Contains("=== Lack UIViewBase component. ===", LogLevel::Error));
    EXPECT_FALSE(Ui().IsOpen(UIViewFlag::ui_game_result));
    // The object was created before the missing component was noticed, so it has to be flushed
    // away before the children are counted.
    rt->FlushDestroys();
    EXPECT_EQ(Children(), 0) << "no orphan left covering the screen";
}

TEST_F(ViewManager, ALaterViewIsDrawnAndHitAboveAnEarlierOne) {
    UI::UIViewBase* enter = Ui().OpenView(UIViewFlag::ui_game_enter);
    ASSERT_NE(enter, nullptr);
    SceneObject* other = SceneObject::Create("Other", &root->GetTransform());
    // 2000 x 2000 covers the tested point, so both elements are hit there and only their order
    // decides which comes first.
    other->AddComponent<RectTransform>().SetSizeDelta({2000, 2000});
    other->AddComponent<Image>();
    // The view is child 0 and the new object comes after it; later siblings are drawn on top and
    // so are hit first.
    EXPECT_EQ(enter->Owner().GetTransform().GetSiblingIndex(), 0);
    std::vector<RaycastResult> hits;
    EventSystem::Get(*rt).RaycastAll({360, 660}, hits);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].Object.Get(), other);
}

TEST_F(ViewManager, NoUIParentIsReportedAndNothingIsOpened) {
    SceneObject::DestroyNow(root);
    // Init runs again because SetUp already called it while the parent still existed.
    UIManager::Instance().Init();
    EXPECT_TRUE(log.Contains("UI parent not found", LogLevel::Error));
    EXPECT_EQ(Ui().OpenView(UIViewFlag::ui_game_enter), nullptr);
}

TEST(UIHelper, PlacesCopiesAndRefusesAnAbsentTemplateUnderAParent) {
    Runtime rt;
    TestSupport::LogCapture log;
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* proto = SceneObject::Create("Proto");
    // Values unlike the defaults, so a copy that merely kept the template's placement would fail
    // the checks below.
    proto->GetTransform().SetLocalPosition({5, 5, 5});
    proto->GetTransform().SetLocalScale({3, 3, 3});

    SceneObject* plain = UI::UIHelper::InstantiateObject(proto, &parent->GetTransform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Parent(), parent);
    EXPECT_EQ(plain->GetTransform().LocalPosition(), Vec3::Zero());
    EXPECT_EQ(plain->GetTransform().LocalRotation(), Quat::Identity());
    EXPECT_EQ(plain->GetTransform().LocalScale(), Vec3::One());

    // The type of the rotation picks the overload: a Vec3 is read as Euler angles in degrees, a
    // Quat is used as it is.
    SceneObject* euler = UI::UIHelper::InstantiateObject(proto, &parent->GetTransform(), {1, 2, 3}, Vec3{0, 90, 0}, {2, 2, 2});
    EXPECT_EQ(euler->GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(euler->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(euler->GetTransform().LocalScale(), Vec3(2, 2, 2));
    SceneObject* quat = UI::UIHelper::InstantiateObject(proto, {1, 0, 0}, Quat::Euler({0, 0, 45}));
    EXPECT_EQ(quat->Parent(), nullptr);
    EXPECT_NEAR(quat->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);

    EXPECT_EQ(UI::UIHelper::InstantiateObject(nullptr, &parent->GetTransform()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "with a parent, silently none";
    // The second argument is a position here, which selects the form without a parent. That form
    // logs an error for a null template, and the one with a parent stays quiet.
    EXPECT_EQ(UI::UIHelper::InstantiateObject(nullptr, Vec3{}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "without one, reported";
}

TEST(UIEventListener, GetAddsOnceAndForwardsPointerEvents) {
    Runtime rt;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>().Refresh();
    SceneObject* zone = SceneObject::Create("Zone", &canvas->GetTransform());
    zone->AddComponent<RectTransform>().SetSizeDelta({200, 200});
    zone->AddComponent<UI::NoDrawGraphic>();

    UI::UIEventListener& listener = UI::UIEventListener::Get(*zone);
    // Get hands back the component already on the object, so callbacks set through one call are
    // seen through the next.
    EXPECT_EQ(&UI::UIEventListener::Get(*zone), &listener);
    EXPECT_EQ(zone->GetComponents<UI::UIEventListener>().size(), 1u);

    std::vector<std::string> calls;
    listener.onDown = [&](SceneObject& o, PointerEventData& e) { calls.push_back("down " + o.Name() + " " + std::to_string(int(e.Position.x))); };
    listener.onDrag = [&](SceneObject&, PointerEventData& e) { calls.push_back("drag " + std::to_string(int(e.Position.x))); };
    listener.onUp = [&](SceneObject&, PointerEventData&) { calls.push_back("up"); };
    listener.onClick = [&](SceneObject&) { calls.push_back("click"); };
    EventSystem& es = EventSystem::Get(rt);
    es.PointerDown({360, 660});
    es.PointerMove({390, 660});
    es.PointerMove({400, 660});
    es.PointerUp({400, 660});
    // Each of the two moves gives one drag. The release is at the same point as the last move and
    // adds none, and as it ends on the pressed object a click follows the up.
    EXPECT_EQ(calls, (std::vector<std::string>{"down Zone 360", "drag 390", "drag 400", "up", "click"}));

    // The graphic draws nothing but still catches the pointer.
    VertexHelper vh;
    zone->GetComponent<UI::NoDrawGraphic>()->BuildMesh(vh);
    // No vertices means nothing to draw, yet the presses above did reach the zone.
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    // Only this callback is removed; the others must still be called in their order.
    listener.onDown = nullptr;
    calls.clear();
    es.PointerDown({360, 660});
    es.PointerUp({360, 660});
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "click"})) << "an absent callback is skipped";
}
