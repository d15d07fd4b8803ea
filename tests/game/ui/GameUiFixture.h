/*
 * Sets up a complete game for each test and gives tests the means to drive it: taps and launches
 * as pointer events, frame stepping, and lookups of views, launcher and texts. SetUp redirects the
 * global state, such as resource root, settings folder and haptics, before it creates the runtime,
 * and TearDown drops the runtime before it puts that state back. Start must run before the lookups
 * that need a loaded scene. Views and launcher are fetched anew on each call, so a test sees the
 * current one after a change of level or a restart.
 */
#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConstData.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/GameTypes.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/LauncherObject.h"
#include "game/scene/LevelScene.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/ui/GameEnterView.h"
#include "game/ui/GameMainView.h"
#include "game/ui/GamePauseView.h"
#include "game/ui/GameResultView.h"
#include "game/ui/GameServicesWiring.h"
#include "game/ui/UIManager.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/SettingsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace GameUiTest {

using TestSupport::Frame;

using TestSupport::RepoResources;

/// The shipped game, headless: the start-up scene on the shipped resources, stored
/// settings in a fresh folder, driven only through pointer events on the canvas.
class Game : public FreshSingletons {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        m_PreviousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(RepoResources());
        // Process id and test name keep parallel runs out of each other's folders; leftovers of an
        // earlier run are removed below.
        m_DataDir = fs::temp_directory_path() / ("tumblepot_ui_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_DataDir);
        Engine::StoredSettings::SetDataDirectory(m_DataDir);
        Engine::StoredSettings::Instance().DeleteAll();
        RegisterGameTypes();
        ASSERT_TRUE(Engine::Layers::Load()) << log.Joined();
        m_PreviousHaptics = Engine::Haptics::SetCurrent(std::make_unique<Engine::RecordingHaptics>());
        Engine::Gui::Reset();
        RegisterGameServices();
        // A fixed seed makes a run repeatable, which the tests that compare two runs depend on.
        GameDataMgr::Instance().SeedRandom(7);
        // Created last, when resources, layers and services are in place.
        rt.emplace();
    }

    void TearDown() override {
        // The runtime goes first, while the layers, resources and haptics it used are still there.
        rt.reset();
        Engine::Gui::Reset();
        Engine::Layers::Reset();
        Engine::Haptics::SetCurrent(std::move(m_PreviousHaptics));
        Engine::Resources::SetRoot(m_PreviousRoot);
        TestSupport::RemoveSettingsFolder(m_DataDir);
    }

    /// A new game from nothing, as after the process was killed (stored settings stay).
    void Restart() {
        rt.reset();
        // This drops the game data along with its seed, so services and seed are set again before
        // the new runtime starts.
        SingletonRegistry::DestroyAllForTests();
        Engine::Gui::Reset();
        RegisterGameServices();
        GameDataMgr::Instance().SeedRandom(7);
        rt.emplace();
    }

    /// Loads the start-up scene and runs its first frame (the enter view opens).
    void Start() {
        ASSERT_TRUE(rt->LoadScene("Scenes/Main")) << log.Joined();
        rt->Tick(Frame);
        ASSERT_NE(EnterView(), nullptr) << log.Joined();
    }

    UI::UIManager& Ui() { return UI::UIManager::Instance(); }
    GAME_STATE State() { return GameMain::Instance().CurrentState(); }
    UI::GameEnterView* EnterView() { return View<UI::GameEnterView>(UIViewFlag::ui_game_enter); }
    UI::GamePauseView* PauseView() { return View<UI::GamePauseView>(UIViewFlag::ui_game_pause); }
    UI::GameResultView* ResultView() { return View<UI::GameResultView>(UIViewFlag::ui_game_result); }
    template <typename V>
    V* View(UIViewFlag flag) {
        // Null both when the view is not open and when the open view has another type, so tests
        // can use it to check that a view is closed.
        return dynamic_cast<V*>(Ui().GetView(flag));
    }
    UI::GameMainView& MainView() {
        // Expects the start-up scene to be loaded; there is no check for a missing object.
        return *rt->ActiveScene().Find("GameMainView")->GetComponent<UI::GameMainView>();
    }
    BallLauncherController* Launcher() {
        // Follows the current level id, so a launcher fetched earlier belongs to the old level
        // once the id changes.
        Engine::SceneObject* level = SceneObjectsPool::Instance()->LevelInstance(GameDataMgr::Instance().CurrentLevelId());
        return level ? level->GetComponent<LevelScene>()->Launcher() : nullptr;
    }
    static std::string TextOf(const Engine::SceneObject& root, std::string_view path) {
        Engine::Transform* t = root.GetTransform().Find(path);
        auto* text = t ? t->Owner().GetComponent<Engine::Text>() : nullptr;
        // A wrong path gives a text that names it, so a failed comparison shows what was looked
        // for instead of crashing.
        return text ? text->GetText() : "<no text at " + std::string(path) + ">";
    }

    /// The screen point at the centre of an element (the canvas is an overlay).
    static Engine::Vec2 CentreOf(const Engine::Component& element) {
        auto* rect = element.Owner().GetComponent<Engine::RectTransform>();
        auto c = rect->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    /// The screen point over a table point at ball height.
    static Engine::Vec2 ScreenOf(Engine::Vec3 world) {
        // The height passed in is ignored; 0.8 is used for every point.
        Engine::Vec3 s = Engine::Camera::Main()->WorldToScreenPoint({world.x, 0.8f, world.z});
        return {s.x, s.y};
    }
    Engine::EventSystem& Events() { return Engine::EventSystem::Get(*rt); }
    // Press and release hit the same point with no frame between them, so whatever the click
    // triggers directly has happened on return.
    void Tap(Engine::Vec2 screen) {
        Events().PointerDown(screen);
        Events().PointerUp(screen);
    }
    void Tap(const Engine::Component* element) {
        // A missing element fails the test but ends just this tap; the caller goes on.
        ASSERT_NE(element, nullptr);
        Tap(CentreOf(*element));
    }
    /// Press on the table toward `target`, drag a little, release: one launch.
    void Launch(Engine::Vec3 target) {
        Engine::Vec2 s = ScreenOf(target);
        // Starts 30 pixels off on both axes and ends on the target: for a target at (400, 300) the
        // press is at (370, 270). The frames in between let the game see press and drag
        // separately. No frame follows the release, so callers tick before they look for the ball.
        Events().PointerDown(s + Engine::Vec2{-30, -30});
        rt->Tick(Frame);
        Events().PointerMove(s);
        rt->Tick(Frame);
        Events().PointerUp(s);
    }
    // The condition is tested before each frame and once more after the last. Returns the frames
    // run, from 0 when it holds at once up to limit, or -1 when it still does not hold.
    template <typename F>
    int RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            rt->Tick(Frame);
        }
        return done() ? limit : -1;
    }
    // -1 means that no level is stored.
    int StoredStage() { return Engine::StoredSettings::Instance().GetInt(ConstData::StageID, -1); }

    TestSupport::LogCapture log;
    // Optional, so that Restart can destroy the runtime and build a new one in its place.
    std::optional<Engine::Runtime> rt;
    std::filesystem::path m_DataDir;

private:
    std::filesystem::path m_PreviousRoot;
    std::unique_ptr<Engine::Haptics> m_PreviousHaptics;
};

}  // namespace GameUiTest
