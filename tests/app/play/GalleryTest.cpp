/*
 * Checks the gallery at three levels: the catalog's rules for adding and finding scenes, the
 * navigator driven by pointer clicks inside a live runtime, and whole headless runs through
 * RunGallery. The navigator test relies on one order: ask for a page by Show or a click, call
 * Apply, then read Shown.
 */
#include "app/gallery/GalleryApp.h"
#include "app/gallery/GalleryNavigator.h"
#include "app/gallery/GalleryScene.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameTypes.h"
#include "tests/app/play/AppRun.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using AppTest::AppRun;

void Click(Engine::Rect r) {
    auto& ui = Engine::EventSystem::Get();
    ui.PointerDown(r.Center());
    ui.PointerUp(r.Center());
}

class Gallery : public AppRun {};

TEST(GalleryCatalog, RefusesNamesTheCommandLineCannotCarry) {
    const auto build = [](::Gallery::Page&) {};
    ::Gallery::Catalog c;
    c.Add({"path-finder", "A*", "", build});
    // The fourth name is well formed and is refused as a duplicate of the scene added above.
    for (const char* bad : {"", "two words", "Upper", "path-finder", "a/b"})
        EXPECT_THROW(c.Add({bad, "t", "", build}), Engine::ArgumentError) << "'" << bad << "'";
    EXPECT_THROW(c.Add({"no-build", "t", "", {}}), Engine::ArgumentError);
    // A refused Add leaves the catalog as it was, and Find below matches whole names, not
    // prefixes.
    EXPECT_EQ(c.All().size(), 1u);
    EXPECT_NE(c.Find("path-finder"), nullptr);
    EXPECT_EQ(c.Find("path"), nullptr);
}

// Every scene a library adds is built and run here, under the sanitizers too: a scene that
// crashes, leaks or logs an error fails before anyone opens the window.
TEST_F(Gallery, EveryScenePlaysHeadlessWithoutAnError) {
    // With an empty catalog the loop below would pass without running anything.
    ASSERT_FALSE(::Gallery::BuiltIn().All().empty());
    for (const ::Gallery::Scene& s : ::Gallery::BuiltIn().All()) {
        TestSupport::LogCapture log;
        AppOptions opt;
        opt.Headless = true;
        opt.Frames = 90;
        opt.Resources = TestSupport::RepoResources().string();
        opt.DataDir = (m_Scratch / "data").string();
        EXPECT_EQ(RunGallery(opt, s.Name, "tumblepot"), 0) << s.Name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << s.Name << ":\n" << log.Joined();
        // The runs share one fixture, whose teardown comes after the last of them, so the layers
        // are reset here between scenes.
        Engine::Layers::Reset();
    }
}

TEST_F(Gallery, TheListOpensEachSceneAndBackReturnsToIt) {
    RegisterGameTypes();
    Engine::Runtime runtime;
    const auto& scenes = ::Gallery::BuiltIn().All();
    ::Gallery::Navigator nav(::Gallery::BuiltIn(), true);
    nav.Show("");
    ASSERT_TRUE(nav.Apply(runtime));
    // The list shows the first rows without scrolling; later ones are reached by dragging it.
    const std::size_t onScreen = std::min<std::size_t>(scenes.size(), 8);
    // The empty name stands for the list, so each round goes from the list to scene i and back.
    for (std::size_t i = 0; i < onScreen; ++i) {
        runtime.Tick(1.0f / 60);
        Click(::Gallery::Navigator::ListButton(i));
        ASSERT_TRUE(nav.Apply(runtime));
        EXPECT_EQ(nav.Shown(), scenes[i].Name);
        runtime.Tick(1.0f / 60);
        Click(::Gallery::Navigator::BackButton);
        ASSERT_TRUE(nav.Apply(runtime));
        EXPECT_EQ(nav.Shown(), "");
    }
    nav.Show("no-such-scene");
    EXPECT_FALSE(nav.Apply(runtime));
}

TEST_F(Gallery, AnUnknownSceneIsRefusedBeforeAnythingRuns) {
    AppOptions opt;
    opt.Headless = true;
    opt.Resources = TestSupport::RepoResources().string();
    opt.DataDir = (m_Scratch / "data").string();
    EXPECT_EQ(RunGallery(opt, "no-such-scene", "tumblepot"), 2);
    // The missing data folder shows that the refusal came before the run set up its files.
    EXPECT_FALSE(std::filesystem::exists(m_Scratch / "data"));
}

}  // namespace
