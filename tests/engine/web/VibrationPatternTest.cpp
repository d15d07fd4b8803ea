/*
 * Checks how timed vibration segments, single pulses and predefined effects become a list of
 * milliseconds that alternates on and off, starting with on. The list has no room for strength, so
 * an amplitude counts just as zero or not zero.
 */
#include "engine/web/VibrationPattern.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::VibrationPattern;
using Ms = std::vector<std::uint32_t>;

TEST(VibrationPattern, SegmentsBecomeOnOffMilliseconds) {
    struct Case {
        std::vector<std::int64_t> timings;
        std::vector<int> amplitudes;
        int repeat;
        Ms expected;
    };
    // In the looping case the second pass adds its 1000 ms on, and its closing pause is cut like
    // any trailing one.
    const Case cases[] = {
        {{100}, {255}, -1, {100}},
        {{50, 100, 50}, {0, 200, 0}, -1, {0, 50, 100}},            // starts with a pause: 0 ms on first
        {{30, 40, 50}, {10, 20, 0}, -1, {70}},                     // strengths merge, a trailing pause goes
        {{30, 0, 50}, {10, 0, 20}, -1, {80}},                      // an empty segment joins its neighbours
        {{}, {}, -1, {}},
        {{0, 0}, {255, 0}, -1, {}},
        {{1000, 1000}, {255, 0}, 0, {1000, 1000, 1000}},  // loops while within MaxRepeatMs, ends on
    };
    for (const Case& c : cases)
        EXPECT_EQ(VibrationPattern::FromSegments(c.timings, c.amplitudes, c.repeat), c.expected)
            << c.timings.size() << " segments, repeat " << c.repeat;
}

TEST(VibrationPattern, PulsesAndPredefined) {
    // The weakest strength still gives the full 120 ms, while zero strength or zero length gives
    // an empty list.
    EXPECT_EQ(VibrationPattern::Pulse(120, 1), Ms{120});
    EXPECT_EQ(VibrationPattern::Pulse(120, 0), Ms{});
    EXPECT_EQ(VibrationPattern::Pulse(0, 255), Ms{});
    for (auto type : {Engine::HapticType::Selection, Engine::HapticType::Success, Engine::HapticType::Failure}) {
        const Ms p = VibrationPattern::Predefined(type);
        ASSERT_FALSE(p.empty());
        // Entries alternate from on, so an odd count means the last one is on.
        EXPECT_EQ(p.size() % 2, 1u) << "ends on a vibration";
    }
}
