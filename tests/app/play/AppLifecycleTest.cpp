/*
 * Drives the two ways the system interrupts the app, a quit signal and a move to the background,
 * and checks what is left behind. The first test raises real signals in this process and then
 * reads the outcome of a run from its output. The second changes a saved model, sends the app to
 * the background and loads the file from disk again. The quit flag outlives a run, so the fixture
 * clears it on teardown.
 */
#include "app/AppLifecycle.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/Model.h"
#include "tests/app/play/AppRun.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Progress : Vesk::Serialize::Model<Progress> {
    int coins = 0;
    static void DescribeSerialize(Vesk::Serialize::SerializeTable<Progress>& t) {
        t.Field(&Progress::coins, {"coins"});
    }
};

class AppLifecycleRun : public AppTest::AppRun {
protected:
    void TearDown() override {
        AppLifecycle::ClearQuitRequest();
        AppRun::TearDown();
    }
};

TEST_F(AppLifecycleRun, QuitSignalsOnlyRaiseAFlagThatEndsTheRunTheNormalWay) {
    AppLifecycle::InstallQuitSignals();
    for (int sig : {SIGTERM, SIGINT}) {
        // Cleared for each signal, so that SIGINT is not judged by the flag SIGTERM left set.
        AppLifecycle::ClearQuitRequest();
        std::raise(sig);  // the process lives on: the handler only takes note
        EXPECT_TRUE(AppLifecycle::QuitRequested()) << sig;
    }
    // A run asked to quit stops before its first frame and still quits the normal way.
    AppOptions opt;
    opt.Frames = 600;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(opt), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ran 0 frames"), std::string::npos) << out;
}

TEST_F(AppLifecycleRun, GoingToTheBackgroundWritesTheSavedModels) {
    Engine::RegisterCoreTypes();
    Engine::DataDirectory::Set(m_Scratch / "models");
    {
        Engine::Runtime rt;
        Progress* p = Progress::Ins();
        ASSERT_NE(p, nullptr);
        p->coins = 31;
        AppLifecycle::WentToBackground();
        Engine::SaveWriter::Instance().Flush();
        auto stored = Vesk::Serialize::BinarySerializer::LoadFromFile(Progress::FilePath());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(dynamic_cast<Progress&>(*stored).coins, 31);
    }
    // Teardown removes the scratch folder, so the data directory must not go on pointing into it.
    Engine::DataDirectory::Set(Engine::DataDirectory::Default());
}

}  // namespace
