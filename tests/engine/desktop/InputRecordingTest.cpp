#include "engine/desktop/InputRecording.h"

#include <gtest/gtest.h>

using namespace Engine;
using Rec = InputRecording;

TEST(InputRecording, RoundTripsThroughText) {
    Rec r;
    r.Add({3, Rec::Kind::Down, {360.5f, 200}, 0});
    r.Add({3, Rec::Kind::Move, {361, 201.25f}, 0});
    r.Add({9, Rec::Kind::Up, {0.1f, 1319.9f}, 2});
    r.Add({9, Rec::Kind::Pause, {0, 0}, 0});
    std::string error;
    auto back = Rec::Parse(r.ToText(), "mem", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Events(), r.Events());
    EXPECT_EQ(back->At(3).size(), 2u);
    EXPECT_EQ(back->LastFrame(), 9);
}

TEST(InputRecording, BadFilesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "f:1: empty replay file"},
        {"hello\n", "f:1: not a replay file"},
        {"tumblepot-replay 1\n1 down 1 2\n", "f:2: expected \"frame kind x y pointer\""},
        {"tumblepot-replay 1\n-1 down 1 2 0\n", "f:2: bad frame number"},
        {"tumblepot-replay 1\n# c\n\n1 tap 1 2 0\n", "f:4: unknown kind \"tap\""},
        {"tumblepot-replay 1\n1 up nan 2 0\n", "f:2: bad position"},
        {"tumblepot-replay 1\n5 up 1 2 0\n4 up 1 2 0\n", "f:3: frame 4 comes after frame 5"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Rec::Parse(c.text, "f", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
