#include "engine/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Engine;

namespace {

constexpr double Step = FramePacer::DefaultStep;

/// A clock that moves only when the test moves it or the pacer sleeps.
struct FakeTime {
    double Now = 0;
    double Slept = 0;
    FramePacer Pacer() {
        return FramePacer([this] { return Now; }, [this](double s) { Now += s, Slept += s; });
    }
};

}  // namespace

TEST(FramePacer, TenSecondsOfWallTimeAreTenSecondsOfGameOnEveryDisplay) {
    struct Case {
        const char* Name;
        double RefreshHz;  // 0: unknown
        bool Vsync;
        bool PresentWaits;  // a display that honours the swap interval
        int MaxFramesPerDraw;
    };
    const Case cases[] = {
        {"30 Hz vsync", 30, true, true, 2},
        {"60 Hz vsync", 60, true, true, 1},
        {"144 Hz vsync", 144, true, true, 1},
        {"vsync off", 0, false, false, 1},
        {"144 Hz, vsync failed", 144, false, false, 1},
        {"vsync accepted but not waiting", 60, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeTime time;
        FramePacer pacer = time.Pacer();
        pacer.SetDisplay(c.Vsync, c.RefreshHz);
        int most = 0;
        while (time.Now < 10.0) {
            const int due = pacer.BeginFrame();
            if (pacer.DrawnFrames() > 0) most = std::max(most, due);
            time.Now += 0.001;  // logic and drawing
            if (c.PresentWaits) time.Now = (std::floor(time.Now * c.RefreshHz) + 1) / c.RefreshHz;
            pacer.EndFrame();
            ASSERT_LT(pacer.DrawnFrames(), 100000) << "the loop never waits";
        }
        pacer.BeginFrame();  // the frame that starts at the end
        EXPECT_NEAR(pacer.GameSeconds(), time.Now, Step);
        EXPECT_EQ(most, c.MaxFramesPerDraw);
        // A present that waits paces the loop; otherwise the pacer sleeps, drawing about
        // once per refresh (or per logic frame) instead of as fast as it can.
        const double drawHz = c.RefreshHz > 0 ? c.RefreshHz : 60.0;
        EXPECT_NEAR(static_cast<double>(pacer.DrawnFrames()) / time.Now, drawHz, drawHz * 0.05);
        EXPECT_EQ(time.Slept > 0, !c.PresentWaits);
        EXPECT_EQ(pacer.Sleeps(), !c.PresentWaits);
    }
}

TEST(FramePacer, CatchUpIsCappedAfterAStall) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetDisplay(true, 60);
    EXPECT_EQ(pacer.BeginFrame(), 1);
    pacer.EndFrame();
    time.Now += 1.0;  // the process was stopped for a second
    EXPECT_EQ(pacer.BeginFrame(), FramePacer::DefaultMaxCatchUp);
    EXPECT_NEAR(pacer.DroppedSeconds(), 1.0 - FramePacer::DefaultMaxCatchUp * Step, 1e-9);
    pacer.EndFrame();
    // Back to one frame a refresh: the stall does not spiral.
    time.Now += Step;
    EXPECT_EQ(pacer.BeginFrame(), 1);
}

TEST(FramePacer, AlphaIsHowFarPastTheNewestLogicFrame) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetDisplay(true, 120);
    const int frames[] = {1, 0, 1, 0, 1};
    const float alphas[] = {0.0f, 0.5f, 0.0f, 0.5f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        time.Now = i / 120.0;
        EXPECT_EQ(pacer.BeginFrame(), frames[i]) << i;
        EXPECT_NEAR(pacer.Alpha(), alphas[i], 1e-4) << i;
        pacer.EndFrame();
    }
}

TEST(FramePacer, RealTimeIsRunDroppedOrPendingAndAlphaStaysBelowOne) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> frameTime(0.0, 0.2);
    for (int run = 0; run < 50; ++run) {
        FakeTime time;
        FramePacer pacer = time.Pacer();
        pacer.SetDisplay(true, 0);
        for (int i = 0; i < 200; ++i) {
            const int due = pacer.BeginFrame();
            ASSERT_GE(due, 0);
            ASSERT_LE(due, FramePacer::DefaultMaxCatchUp);
            ASSERT_GE(pacer.Alpha(), 0.0f);
            ASSERT_LT(pacer.Alpha(), 1.0f);
            // Game time trails real time by less than a frame, or is owed a sliver of one.
            const double behind = time.Now - pacer.GameSeconds() - pacer.DroppedSeconds();
            ASSERT_GT(behind, -0.05 * Step - 1e-9) << "run " << run << " frame " << i;
            ASSERT_LT(behind, Step) << "run " << run << " frame " << i;
            ASSERT_NEAR(pacer.Alpha() * Step, std::max(0.0, behind), 1e-6);
            pacer.EndFrame();
            time.Now += frameTime(random);
        }
    }
}
