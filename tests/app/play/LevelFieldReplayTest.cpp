#include "game/core/GameDataMgr.h"
#include "tests/app/play/AppRun.h"

namespace {

using FieldReplay = AppTest::AppRun;

}  // namespace

// The enter view's level field, at (300, 700) 100 x 50 from the top-left of the 720 x 1320
// screen: a click there focuses it, backspace clears the "1" it shows, "3" switches the level.
TEST_F(FieldReplay, AReplayThatClicksTheFieldAndTypesANumberOpensThatLevel) {
    AppOptions opt;
    opt.Replay = Replay("type.replay",
                        "tumblepot-replay 2\n"
                        "5 down 350 595 0\n"
                        "6 up 350 595 0\n"
                        "8 key backspace\n"
                        "9 text \"3\"\n");
    opt.Frames = 20;
    ASSERT_EQ(Run(opt), 0);
    EXPECT_EQ(GameDataMgr::Instance().CurrentLevelId(), 3u);
}

TEST_F(FieldReplay, TypingWithoutAClickOnTheFieldChangesNothing) {
    AppOptions opt;
    opt.Replay = Replay("type.replay",
                        "tumblepot-replay 2\n"
                        "5 down 600 200 0\n"
                        "6 up 600 200 0\n"
                        "8 key backspace\n"
                        "9 text \"3\"\n");
    opt.Frames = 20;
    ASSERT_EQ(Run(opt), 0);
    EXPECT_EQ(GameDataMgr::Instance().CurrentLevelId(), 1u);
}
