/*
 * Tests the haptics service through a recorder that writes calls down instead of vibrating. The
 * service is a process-wide singleton, so every test swaps its own in and puts the previous one
 * back. Calls made on Haptics::Current() are then read from the recorder as text or as stored
 * arguments.
 */
#include "engine/core/Error.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace Engine;

namespace {

/// Installs a fresh recorder for one test and puts the previous service back afterwards.
class HapticsFixture : public testing::Test {
protected:
    void SetUp() override {
        // A capacity of 3 is small enough for a test to overflow.
        auto recorder = std::make_unique<RecordingHaptics>(3);
        // The raw pointer is taken before the move, because ownership passes to the service on the
        // next line.
        m_Recorder = recorder.get();
        m_Previous = Haptics::SetCurrent(std::move(recorder));
    }
    void TearDown() override { Haptics::SetCurrent(std::move(m_Previous)); }

    // Not owned. It is valid only until TearDown installs the previous service and the recorder is
    // destroyed.
    RecordingHaptics* m_Recorder = nullptr;
    std::unique_ptr<Haptics> m_Previous;
};

}  // namespace

TEST_F(HapticsFixture, CallsAreRecordedInOrder) {
    const std::array<std::int64_t, 3> timings{0, 50, 100};
    const std::array<int, 3> amplitudes{0, 255, 128};
    Haptics& h = Haptics::Current();
    // No repeat argument is passed, so the default of -1 shows up in the recorded text.
    h.PlayPattern(timings, amplitudes);
    h.Play(HapticType::Selection);
    h.Pulse(22, 128);
    EXPECT_EQ(m_Recorder->Describe(),
              (std::vector<std::string>{"pattern [0,50,100]@[0,255,128] repeat -1", "play Selection", "pulse 22ms@128"}));
    EXPECT_EQ(m_Recorder->Calls()[0].Timings, (std::vector<std::int64_t>{0, 50, 100}));
}

TEST_F(HapticsFixture, TheRecorderKeepsTheLatestCallsOnly) {
    Haptics& h = Haptics::Current();
    h.Initialize();
    for (int i = 1; i <= 4; ++i) h.Pulse(i, 1);
    h.Cancel();
    EXPECT_EQ(m_Recorder->Describe(), (std::vector<std::string>{"pulse 3ms@1", "pulse 4ms@1", "cancel"}));
    // One initialise, four pulses and one cancel make 6. The recorder drops the oldest entries
    // from its list but still counts them.
    EXPECT_EQ(m_Recorder->TotalCalls(), 6u);
}

TEST_F(HapticsFixture, BadArgumentsAreRefusedNamingTheArgumentAndRecordNothing) {
    Haptics& h = Haptics::Current();
    const std::array<std::int64_t, 2> two{10, 20};
    const std::array<std::int64_t, 2> negative{10, -5};
    const std::array<int, 2> okAmp{1, 2};
    const std::array<int, 2> loudAmp{1, 256};
    const std::array<int, 1> one{1};
    // Each row pairs a bad call with a fragment that must appear in the error, so a refusal for
    // the wrong reason fails too.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"lengths differ", [&] { h.PlayPattern(two, one); }, "timings has 2 entries but amplitudes has 1"},
        {"negative time", [&] { h.PlayPattern(negative, okAmp); }, "timings[1] is negative"},
        {"loud amplitude", [&] { h.PlayPattern(two, loudAmp); }, "amplitudes[1] is 256"},
        {"repeat past the end", [&] { h.PlayPattern(two, okAmp, 2); }, "repeat is 2"},
        {"repeat below -1", [&] { h.PlayPattern(two, okAmp, -2); }, "repeat is -2"},
        {"negative pulse", [&] { h.Pulse(-1, 10); }, "durationMs is negative"},
        {"quiet pulse", [&] { h.Pulse(10, -1); }, "amplitude is -1"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reaching this line means the call was accepted. ADD_FAILURE does not stop the test,
            // so the remaining rows still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ArgumentError& e) {
            // Only a fragment is matched, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // Checked after all seven refusals: arguments must be validated before anything is recorded.
    EXPECT_TRUE(m_Recorder->Calls().empty());
    // For two entries the accepted repeats are -1, 0 and 1, which is why 2 and -2 were refused
    // above.
    h.PlayPattern(two, okAmp, 1);  // looping back to a valid index is fine
    EXPECT_EQ(m_Recorder->Calls().size(), 1u);
}

TEST(Haptics, ResettingTheServiceGivesAFreshRecorder) {
    // Passing null discards the current service, and the next Current() call must supply a default
    // one.
    auto previous = Haptics::SetCurrent(nullptr);
    // The cast gives null if the default is some other kind of service, and the assertion below
    // catches that.
    auto* recorder = dynamic_cast<RecordingHaptics*>(&Haptics::Current());
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->Calls().empty());
    Haptics::SetCurrent(std::move(previous));
}
