/*
 * Checks the text format of input recordings. Events written by ToText must come back equal from
 * Parse, version 1 text must still read, and bad text must be refused. On failure Parse returns
 * nothing and fills the error string with the source name, the line and the reason.
 */
#include "engine/desktop/InputRecording.h"

#include <gtest/gtest.h>

#include <random>

using namespace Engine;
using Rec = InputRecording;

TEST(InputRecording, RoundTripsThroughText) {
    Rec r;
    r.Add(Rec::Event::Pointed(3, Rec::Kind::Down, {360.5f, 200}, 0));
    r.Add(Rec::Event::Pointed(3, Rec::Kind::Move, {361, 201.25f}, 0));
    r.Add(Rec::Event::Pointed(9, Rec::Kind::Up, {0.1f, 1319.9f}, 2));
    r.Add(Rec::Event::Pointed(9, Rec::Kind::Pause, {0, 0}, 0));
    r.Add(Rec::Event::Pressed(10, Rec::Key::Backspace));
    r.Add(Rec::Event::Pressed(10, Rec::Key::Return));
    r.Add(Rec::Event::Typed(11, "3"));
    // Holds what could break a quoted, line-based format: quotes, a backslash, a newline, a tab
    // and a two-byte UTF-8 letter.
    r.Add(Rec::Event::Typed(11, "say \"hi\" \\ to\nall\t\xc3\xa9"));
    std::string error;
    auto back = Rec::Parse(r.ToText(), "mem", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Events(), r.Events());
    EXPECT_EQ(back->At(3).size(), 2u);
    EXPECT_EQ(back->LastFrame(), 11);
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // the version 2 header.
    EXPECT_EQ(r.ToText().rfind("tumblepot-replay 2\n", 0), 0u);
}

TEST(InputRecording, AnyTypedTextRoundTrips) {
    std::mt19937 random(17);
    // Lengths start at 1 because the parser refuses an empty text, and bytes at 1, so a zero byte
    // isn't tried. Bytes above 127 come in random order, so the text need not be valid UTF-8.
    std::uniform_int_distribution<int> length(1, 12), byte(1, 255);
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text.push_back(static_cast<char>(byte(random)));
        Rec r;
        r.Add(Rec::Event::Typed(i, text));
        std::string error;
        auto back = Rec::Parse(r.ToText(), "mem", error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->Events(), r.Events()) << r.ToText();
    }
}

TEST(InputRecording, VersionOneFilesStillRead) {
    std::string error;
    // The line starting with # yields no event, which leaves two.
    auto old = Rec::Parse("tumblepot-replay 1\n# frame kind x y pointer\n10 down 360 301 0\n12 up 360 301 0\n", "old", error);
    ASSERT_TRUE(old) << error;
    ASSERT_EQ(old->Events().size(), 2u);
    EXPECT_EQ(old->Events()[1], Rec::Event::Pointed(12, Rec::Kind::Up, {360, 301}, 0));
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
        {"tumblepot-replay 3\n", "f:1: not a replay file of a version this game reads"},
        {"tumblepot-replay 1\n3 text \"1\"\n", "f:2: expected \"frame kind x y pointer\""},
        {"tumblepot-replay 2\n3 key space\n", "f:2: unknown key \"space\""},
        {"tumblepot-replay 2\n3 key\n", "f:2: expected \"frame key name\""},
        {"tumblepot-replay 2\n3 text 12\n", "f:2: expected \"frame text"},
        {"tumblepot-replay 2\n3 text \"\"\n", "f:2: expected \"frame text"},
        {"tumblepot-replay 2\n3 text \"a\"b\"\n", "f:2: expected \"frame text"},
        {"tumblepot-replay 2\n3 text \"a\\q\"\n", "f:2: expected \"frame text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Rec::Parse(c.text, "f", error)) << c.text;
        // Only the beginning is compared, so an entry may stop early, as those ending in "frame
        // text do.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
