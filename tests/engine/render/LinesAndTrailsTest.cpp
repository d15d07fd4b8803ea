/*
 * Exercises point storage, ageing and bounds in the line, trail and sprite renderers. Each test
 * starts a Runtime before it creates an object, and the trail test also drives that Runtime's
 * clock by hand.
 */
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(LineRenderer, PointsAreBoundsChecked) {
    Runtime rt;
    auto& line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(line.PositionCount(), 2);
    line.SetPositionCount(3);
    // Growing the count from 2 to 3 must fill the new slot with the zero vector.
    EXPECT_EQ(line.GetPosition(2), Vec3(0, 0, 0));
    line.SetPosition(2, {4, 2, 0});
    EXPECT_THROW(line.SetPosition(3, {}), IndexOutOfRangeError);
    EXPECT_THROW(line.GetPosition(-1), IndexOutOfRangeError);
    EXPECT_THROW(line.SetPositionCount(-1), ArgumentOutOfRangeError);
    line.GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(line.WorldBounds().Max(), Vec3(4, 2, 0));  // world-space points ignore the placement
    line.SetPositionCount(0);
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST(TrailRenderer, RecordsWhileEmittingAndForgetsOldPoints) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Ball");
    auto& trail = o->AddComponent<TrailRenderer>();
    // Six ticks of 0.02 s end at 0.12 s. The newest points are then 0, 0.02 and 0.04 s old, and
    // the fourth, at 0.06 s, has expired.
    trail.SetTime(0.05f);
    for (int i = 0; i < 6; ++i) {
        o->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        rt.Tick(0.02f);
    }
    // Points older than 0.05 s are gone: the last three frames remain.
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_EQ(trail.Points().back().Position, Vec3(5, 0, 0));
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(false);
    rt.Tick(0.02f);
    EXPECT_TRUE(trail.Points().empty());
}

TEST(SpriteRenderer, BoundsFollowThePivot) {
    Runtime rt;
    auto& sr = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr.LocalBounds().Size(), Vec3(0, 0, 0));
    // At 100 pixels per unit the 200 by 100 rect measures 2 by 1, and the zero pivot puts its
    // lower-left corner on the origin.
    sr.SetSprite(Sprite::Create(std::make_shared<Texture2D>(200, 100), {0, 0, 200, 100}, {0, 0}, 100));
    EXPECT_EQ(sr.LocalBounds().Min(), Vec3(0, 0, 0));
    EXPECT_EQ(sr.LocalBounds().Max(), Vec3(2, 1, 0));
}
