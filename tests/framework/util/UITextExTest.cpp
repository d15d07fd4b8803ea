/*
 * Plays the roll animation on a label by ticking a Runtime by hand, and checks the texts shown and
 * that the routine behind it ends.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/util/UITextEx.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(UITextEx, RollsEachCharacterThroughTheDigitsThenShowsIt) {
    Runtime rt;
    auto& text = SceneObject::Create("Label")->AddComponent<Text>();
    Vesk::Util::UITextEx::PlayRollAnim(text, "ab");
    std::vector<std::string> seen{text.GetText()};
    // The call itself sets the first text; the other 21 come one per tick, which leaves two ticks
    // for the routine to finish.
    for (int i = 0; i < 23; ++i) {
        rt.Tick(1.0f / 60.0f);
        if (seen.back() != text.GetText()) seen.push_back(text.GetText());
    }
    const std::vector<std::string> expected{"0b", "1b", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "ab",
                                            "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "ab"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(UITextEx, StopsWithItsLabelAndKeepsCharactersWhole) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Label");
    auto& text = o->AddComponent<Text>();
    Vesk::Util::UITextEx::PlayRollAnim(text, "\xC3\xA9z");  // "éz"
    // Both bytes of the first character are replaced together; cutting between them would leave
    // invalid UTF-8.
    EXPECT_EQ(text.GetText(), "0z");
    for (int i = 0; i < 10; ++i) rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(text.GetText(), "\xC3\xA9z");
    // The z has not rolled yet, so the routine is still running when its label goes.
    SceneObject::Destroy(o);
    rt.RunFrames(3);
    EXPECT_EQ(rt.Routines().Count(), 0u);
}
