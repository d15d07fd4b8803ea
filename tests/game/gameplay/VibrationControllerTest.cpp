/*
 * Drives the vibration component and reads back what reached the recording haptics that the
 * fixture installs. Creating the component initializes the service and destroying it releases it,
 * so where a test clears the log decides whether "initialize" is in it.
 */
#include "game/gameplay/VibrationController.h"
#include "tests/game/gameplay/PlayFixture.h"

using namespace Engine;
using Pinefold::Tumblepot::Vibration::VibrationController;
using PlayTest::Frame;

namespace {

class Vibration : public PlayTest::Play {
protected:
    VibrationController& Make() {
        auto& v = SceneObject::Create("Vibration")->AddComponent<VibrationController>();
        v.startVibrationTime = {30, 60};
        v.startVibrationAmplitude = {0, 200};
        v.eatItemTime = 20;
        v.eatItemAmplitude = 128;
        v.winVibrationTime = {100, 200};
        v.winVibrationAmplitude = {255, 0};
        return v;
    }
};

}  // namespace

TEST_F(Vibration, CallsReachTheHapticsServiceInOrder) {
    HapticsLog().Clear();
    VibrationController& v = Make();
    EXPECT_EQ(VibrationController::instance(), &v);
    v.VibrationWhenStart();
    // The argument lengthens the pulse in whole milliseconds: 20 + 2.9 is sent as 22, the fraction
    // dropped.
    v.VibrationWhenEatItem(2.9f);
    v.VibrationWhenWin();
    SceneObject::DestroyNow(&v.Owner());
    EXPECT_EQ(HapticsLog().Describe(), (std::vector<std::string>{
                                           "initialize",
                                           "pattern [30,60]@[0,200] repeat -1",
                                           "pulse 22ms@128",
                                           "pattern [100,200]@[255,0] repeat -1",
                                           "release",
                                       }));
}

TEST_F(Vibration, TheWinPatternRepeatsBackToBackUntilCancelled) {
    VibrationController& v = Make();
    HapticsLog().Clear();
    // One pass of the pattern lasts 100 + 200 = 300 ms, which sets the gap between repeats; the
    // fourth would be due at 0.9 s.
    v.StartDoVibrationWhenWin();
    rt->RunFrames(40, Frame);  // 0.67 s: at once, at 0.3 s and at 0.6 s
    EXPECT_EQ(HapticsLog().Calls().size(), 3u);
    // The flag is not acted on at once: the call due at 0.9 s finds it, plays nothing and resets
    // it, which is why it reads false below.
    v.mCancelVibration = true;
    rt->RunFrames(60, Frame);
    EXPECT_EQ(HapticsLog().Calls().size(), 3u) << "the due call plays nothing and ends the repetition";
    EXPECT_FALSE(v.mCancelVibration);
    rt->RunFrames(60, Frame);
    EXPECT_EQ(HapticsLog().Calls().size(), 3u);
}

TEST_F(Vibration, ARefusedPatternIsLoggedNotThrown) {
    VibrationController& v = Make();
    v.winVibrationAmplitude = {255};  // lengths differ
    v.VibrationWhenWin();
    EXPECT_TRUE(log.Contains("Vibration pattern 'win' refused", LogLevel::Error));
}
