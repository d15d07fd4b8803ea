/*
 * Checks text tweening from the plain string function up to a label that changes over frames, and
 * a plotted ease curve. The string cases call a static function and need no engine. The label case
 * needs a Runtime with its Tweens set up before the first To, since running frames is what
 * advances the text. The curve item has no Runtime at all: the test moves its clock by hand
 * through Advance.
 */
#include "engine/animation/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "utility/tween/StringTween.h"
#include "utility/tween/TweenEaseCurveItem.h"
#include "utility/tween/TweenLabelTextUI.h"
#include "utility/tween/TweenTypeLabelText.h"

#include <gtest/gtest.h>

using namespace Engine;
using Orlo::Tween::StringTween;

TEST(StringTween, EndCharactersReplaceStartOnesWhole) {
    struct Case {
        const char* from;
        const char* to;
        float t;
        const char* text;
    };
    // Progress counts characters, not bytes: 0.6 of the five in "héllo" gives three, "hél", though
    // é takes two bytes. One of the two in "bb" at 0.5 replaces one start character, giving
    // "baaaaa". Values of t outside 0..1 act as the nearer end.
    const Case cases[] = {
        {"aaaa", "bbbb", 0, "aaaa"},      {"aaaa", "bbbb", 0.5f, "bbaa"}, {"aaaa", "bbbb", 1, "bbbb"},
        {"aaaaaa", "bb", 0.5f, "baaaaa"}, {"", "héllo", 0.6f, "hél"},     {"xyz", "€€", 0.5f, "€yz"},
        {"ab", "cd", -1, "ab"},           {"ab", "cd", 2, "cd"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringTween::At(c.from, c.to, c.t), c.text) << c.from << " " << c.t;
}

TEST(TweenLabelTextUI, RunsOverItsDurationAndEndsAtOnceWithoutOne) {
    Runtime rt;
    Tweens::Of(rt);
    auto& label = SceneObject::Create("Label")->AddComponent<Text>();
    Orlo::Tween::TweenLabelTextUI tween(label);
    EXPECT_EQ(Orlo::Tween::TweenLabelTextUI::Type, 352);
    // NaN compares false with everything, so a plain test for a duration at or below zero would
    // let it through.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        label.SetText("start");
        tween.To("end", duration);
        EXPECT_EQ(label.GetText(), "end") << duration;
    }
    label.SetText("0000");
    tween.To("1111", 1.0f);
    // At 60 frames a second this is just past half of the one-second tween, so two of four
    // characters have changed.
    rt.RunFrames(31);
    EXPECT_EQ(label.GetText().substr(0, 2), "11");
    rt.RunFrames(40);
    EXPECT_EQ(label.GetText(), "1111");

    Orlo::Tween::TweenTypeLabelTextInit();
    EXPECT_EQ(Orlo::Tween::TweenTypeNameOf(351), "LabelText");
    EXPECT_EQ(Orlo::Tween::TweenTypeNameOf(352), "LabelTextUI");
}

TEST(TweenEaseCurveItem, PlotsTheCurveWithinItsRangeAndPlaysBothWays) {
    Orlo::Example::TweenEaseCurveItem item;
    item.Init(Ease::Linear, 200, 100);
    ASSERT_EQ(item.Curve().size(), 100u);
    EXPECT_FLOAT_EQ(item.Curve().front().x, -100);
    EXPECT_FLOAT_EQ(item.Curve().front().y, -50);
    EXPECT_FLOAT_EQ(item.LineOfOne()[0].y, 50);
    item.Init(Ease::InBack, 200, 100);  // dips below 0: the range widens and the 0 line rises
    EXPECT_LT(item.Bottom(), 0);
    EXPECT_GT(item.LineOfZero()[0].y, -50);
    EXPECT_GT(item.BarBelow(100), 0);
    EXPECT_FLOAT_EQ(item.BarAbove(100), 0);

    item.Advance(0.25f);
    EXPECT_FLOAT_EQ(item.NormalizedTime(), 0.25f);
    item.Advance(0.75f);
    EXPECT_FLOAT_EQ(item.NormalizedTime(), 0);  // wraps at the duration
    item.IsPlayBackward = true;
    // Stepping back from 0 lands on 1, not 0.75: passing the start restarts at the end and drops
    // the remainder.
    item.Advance(0.25f);
    EXPECT_FLOAT_EQ(item.NormalizedTime(), 1);
    item.Duration = 0;
    item.Advance(0.1f);  // no division by zero
    EXPECT_FLOAT_EQ(item.NormalizedTime(), 1);
}
