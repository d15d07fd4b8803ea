/*
 * Pins game constants, resource paths and vector reflection to known values. The tests share no
 * fixture and start no engine Runtime, so their order does not matter.
 */
#include "game/core/ConstData.h"
#include "game/core/MathUtils.h"
#include "game/core/ResourcesPath.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ConstDataTest, Values) {
    EXPECT_EQ(ConstData::ScreenMaxWidth, 720.0f);
    EXPECT_EQ(ConstData::ScreenMaxHeight, 1320.0f);
    EXPECT_EQ(ConstData::StageID, "StageID");
    EXPECT_EQ(ConstData::MaxX, 4.15f);
    EXPECT_EQ(ConstData::MinX, -4.15f);
    EXPECT_EQ(ConstData::MaxZ, 8.15f);
    EXPECT_EQ(ConstData::MinZ, -8.15f);
    EXPECT_EQ(ConstData::BallPosY, 0.8f);
    EXPECT_EQ(ConstData::BallPocketPosY, 0.23f);
}

TEST(ConstDataTest, DefaultAlphaTexColorsAreAllTransparentWhite) {
    // Taken by reference, since the address is compared below; a copy would fail that check.
    const auto& colors = ConstData::DefaultAlphaTexColors();
    EXPECT_EQ(colors.size(), 65536u);
    EXPECT_TRUE(std::all_of(colors.begin(), colors.end(),
                            [](const Engine::Color& c) { return c == Engine::Color(1, 1, 1, 0); }));
    EXPECT_EQ(&ConstData::DefaultAlphaTexColors(), &colors);  // built once
}

TEST(ResourcesPathTest, FullPathsTable) {
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {ResourcesPath::GetLevelFullPath("Level_1"), "Prefabs/Level/Level_1"},
        {ResourcesPath::GetSceneObjFullPath("Ball"), "Prefabs/Scene/Ball"},
        {ResourcesPath::GetUIFullPath("ui_game_enter"), "Prefabs/UI/ui_game_enter"},
        {ResourcesPath::GetEffectFullPath("jinqiu"), "Prefabs/Effects/jinqiu"},
        {ResourcesPath::GetEffectFullPath(""), "Prefabs/Effects/"},
    };
    // The name is appended as it is: an empty one leaves the folder with its trailing slash.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(MathUtilsTest, GetReflectDirTable) {
    using Engine::Vec3;
    // The result is d - 2 * dot(d, n) * n for a normal n of unit length. In the first row the dot
    // product is -1, so (1, 0, -1) + 2 * (0, 0, 1) = (1, 0, 1). With a dot product of 0 nothing
    // changes.
    const struct {
        Vec3 in, normal, expected;
    } cases[] = {
        {{1, 0, -1}, {0, 0, 1}, {1, 0, 1}},
        {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},  // head-on
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}},    // grazing: unchanged
        {{2, 0, 3}, {0, 1, 0}, {2, 0, 3}},
    };
    for (const auto& c : cases) {
        const Vec3 r = MathUtils::GetReflectDir(c.in, c.normal);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << "," << r.z;
    }
    // Breaks the build, not the run, if GetReflectDir stops being constexpr.
    static_assert(MathUtils::GetReflectDir({1, 0, -1}, {0, 0, 1}) == Vec3(1, 0, 1));
}

}  // namespace
