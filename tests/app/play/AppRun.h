#pragma once

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Gui.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/RepoPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace AppTest {

/// The program run in this process as `tumblepot --headless ...` runs it, on the shipped
/// resources, with its data and files in a scratch folder of the test's own.
class AppRun : public FreshSingletons {
protected:
    void SetUp() override {
        m_Scratch = std::filesystem::temp_directory_path() /
                    ("tumblepot_app_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Scratch);
        std::filesystem::create_directories(m_Scratch);
        Engine::Gui::Reset();
    }
    void TearDown() override {
        Engine::Gui::Reset();
        Engine::Layers::Reset();
        std::filesystem::remove_all(m_Scratch);
    }

    int Run(AppOptions opt) {
        opt.Headless = true;
        opt.Resources = TestSupport::RepoResources().string();
        opt.DataDir = (m_Scratch / "data").string();
        return RunGame(opt, "tumblepot");
    }
    /// A replay file of the test, written from `text`.
    std::string Replay(const std::string& name, const std::string& text) {
        const auto path = m_Scratch / name;
        std::ofstream(path) << text;
        return path.string();
    }
    static std::string Shipped(const std::string& name) {
        return (TestSupport::RepoResources().parent_path() / "tests" / "app" / name).string();
    }
    std::filesystem::path m_Scratch;
};

}  // namespace AppTest
