/*
 * Checks the points of the aiming line against reflections worked out by hand, without launching a
 * ball except in the one-rebound test. PathToward presses, runs one frame and returns the path
 * built in it; AnalyticPath computes the expected points for a table with nothing but walls.
 * Further tests cover the event that carries the screen points, a gate that ends the path,
 * switched-off walls, and a real flight measured against the two straight lines the path predicts.
 */
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/BlockItem.h"
#include "tests/game/gameplay/PlayFixture.h"

#include <cmath>

using namespace Engine;
using PlayTest::Frame;

namespace {

constexpr float Radius = 0.3f;
// The centre stops one radius short of the wall, at 4.2 across and 8.2 along the table, so walls
// can be treated as planes hit by a point.
constexpr float HalfX = 4.5f - Radius;  // where the ball's centre meets a side wall
constexpr float HalfZ = 8.5f - Radius;
constexpr int CornerCnt = 6;            // AimingLineCornerCnt of the game settings

/// The path the aiming line must show on an empty table: the ball's centre reflecting in
/// the walls' inner box, a point on the wall at each touch, ended by the rebound count, the
/// corner cap or the length.
std::vector<Vec3> AnalyticPath(float degrees, int rebounds, float maxLength) {
    const Vec3 origin{0, 0.8f, -7};
    Vec3 pos = origin;
    Vec3 d{std::cos(degrees * Mathf::Deg2Rad), 0, std::sin(degrees * Mathf::Deg2Rad)};
    std::vector<Vec3> pts{origin};
    float built = 0;
    int corners = 0;
    while (corners < CornerCnt) {
        // The direction has unit length, so tx and tz are distances to the next side and end wall.
        // A component within 1e-6 of zero gets 1e9 instead of a division: at 90 degrees the
        // rounded cosine is not exactly 0.
        const float tx = d.x > 1e-6f ? (HalfX - pos.x) / d.x : d.x < -1e-6f ? (-HalfX - pos.x) / d.x : 1e9f;
        const float tz = d.z > 1e-6f ? (HalfZ - pos.z) / d.z : d.z < -1e-6f ? (-HalfZ - pos.z) / d.z : 1e9f;
        const float t = std::min(tx, tz);
        const Vec3 normal = tx < tz ? Vec3{d.x > 0 ? -1.0f : 1.0f, 0, 0} : Vec3{0, 0, d.z > 0 ? -1.0f : 1.0f};
        const Vec3 centre = pos + d * t;
        // A path cut by its length ends at the ball's centre, not at a wall point. At 90 degrees
        // with length 10 the wall is 15.2 away, so the last point is z = -7 + 10 = 3.
        if (built + t >= maxLength) {
            pts.push_back(pos + d * (maxLength - built));
            break;
        }
        pts.push_back(centre - normal * Radius);
        built += t;
        ++corners;
        pos = centre;
        d = Vec3::Reflect(d, normal);
        // One rebound therefore gives two touches and three points. At 60 degrees the side wall
        // comes first, at 4.2 / 0.5 = 8.4, and is drawn at x 4.5; the far wall follows after about
        // 9.15 more and ends the path.
        if (corners > rebounds) break;
    }
    return pts;
}

class AimingPath : public PlayTest::Play {
protected:
    /// Presses toward `degrees` (from +x toward +z) and returns the path built that frame.
    std::vector<Vec3> PathToward(BallLauncherController& launcher, float degrees) {
        // The target lies 5 units from the launcher's spot at x 0, z -7, the same origin
        // AnalyticPath uses. No release is sent, so a test that wants a launch sends MouseUp
        // itself.
        const Vec3 target{5 * std::cos(degrees * Mathf::Deg2Rad), 0, -7 + 5 * std::sin(degrees * Mathf::Deg2Rad)};
        Send(MsgName::MouseDown, ScreenOf(target));
        rt->Tick(Frame);
        return launcher.AimingLinePoints();
    }
};

struct PathCase {
    uint32_t Level;
    int Rebounds;
    float MaxLength;
};

}  // namespace

TEST_F(AimingPath, MatchesTheAnalyticReflectionsOnAnEmptyTable) {
    const PathCase cases[] = {{5, 0, 100}, {2, 1, 100}, {6, 3, 100}, {9, 3, 10}};
    const float angles[] = {20, 45, 60, 75, 90, 110, 135, 160};
    for (const PathCase& c : cases) {
        BallLauncherController& launcher = StartLevel(c.Level);
        for (float angle : angles) {
            SCOPED_TRACE("level " + std::to_string(c.Level) + ", " + std::to_string(angle) + " degrees");
            const std::vector<Vec3> got = PathToward(launcher, angle);
            const std::vector<Vec3> want = AnalyticPath(angle, c.Rebounds, c.MaxLength);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                EXPECT_NEAR(got[i].x, want[i].x, 0.02f) << "point " << i;
                EXPECT_NEAR(got[i].y, want[i].y, 0.02f) << "point " << i;
                EXPECT_NEAR(got[i].z, want[i].z, 0.02f) << "point " << i;
            }
            EXPECT_EQ(launcher.AimingLineScreenPoints().size(), got.size());
        }
        Pool().ClearLevelScene(c.Level);
    }
}

TEST_F(AimingPath, ScreenPointsAreTheCameraProjectionsOfThePath) {
    BallLauncherController& launcher = StartLevel(2);
    std::vector<Vec3> sent;
    GameDataMgr::Instance().UpdateAiningLineEvt.Add([&](const std::vector<Vec3>& pts) { sent = pts; });
    const std::vector<Vec3> path = PathToward(launcher, 60);
    ASSERT_EQ(sent.size(), path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec3 s = Camera::Main()->WorldToScreenPoint(path[i]);
        EXPECT_NEAR(sent[i].x, s.x, 1e-3f);
        EXPECT_NEAR(sent[i].y, s.y, 1e-3f);
    }
}

TEST_F(AimingPath, EndsOnABlockThatDoesNotReboundAndIsHeldToItsLength) {
    for (const auto& [level, clipped] : {std::pair{2u, false}, std::pair{9u, true}}) {
        BallLauncherController& launcher = StartLevel(level);
        SceneObject* gate = SceneObject::Create("Gate");
        gate->SetLayer(Layers::NameToLayer("Wall"));
        gate->GetTransform().SetPosition({0, 0.75f, 5});
        gate->AddComponent<BoxCollider>().SetSize({3, 1.5f, 1});
        gate->AddComponent<BlockItem>();  // cannot rebound: a trigger on its first frame
        // The gate needs this frame to become a trigger before the line is built.
        rt->Tick(Frame);
        const std::vector<Vec3> path = PathToward(launcher, 90);
        ASSERT_EQ(path.size(), 2u) << "the path stops at the gate";
        // The gate's near face is at 5 - 0.5 = 4.5. On level 9 the length of 10 runs out first, at
        // z 3.
        EXPECT_NEAR(path[1].z, clipped ? 3.0f : 4.5f, 0.02f);
        Send(MsgName::MouseUp, ScreenOf({0, 0, 5}));
        SceneObject::DestroyNow(gate);
        Pool().ClearLevelScene(level);
    }
}

TEST_F(AimingPath, APathIsSentEvenWithOnePoint) {
    BallLauncherController& launcher = StartLevel(2);
    for (BoxCollider* wall : Pool().LevelInstance(2)->GetComponentsInChildren<BoxCollider>()) wall->SetEnabled(false);
    int sends = 0;
    // Starts at a size the path cannot have here, so a final 1 must have come from the handler.
    std::size_t last = 99;
    GameDataMgr::Instance().UpdateAiningLineEvt.Add([&](const std::vector<Vec3>& pts) {
        ++sends;
        last = pts.size();
    });
    PathToward(launcher, 60);
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(last, 1u) << "a lone origin replaces whatever was drawn before";
}

TEST_F(AimingPath, AOneReboundLaunchFollowsThePathAndItsReflection) {
    BallLauncherController& launcher = StartLevel(2);
    const std::vector<Vec3> path = PathToward(launcher, 60);
    ASSERT_EQ(path.size(), 3u);
    const Vec3 origin = path[0];
    const Vec3 d1 = (path[1] - Vec3{Radius, 0, 0} - origin).Normalized();
    // The path marks the wall point at x 4.5, while the centre turns one radius earlier, at 4.2.
    // Both expected lines pass through that centre.
    const Vec3 bounce = path[1] - Vec3{Radius, 0, 0};
    const Vec3 d2 = Vec3::Reflect(d1, {-1, 0, 0});
    Send(MsgName::MouseUp, ScreenOf(origin + d1 * 5));
    auto off = [](Vec3 p, Vec3 from, Vec3 dir) {
        Vec3 v = p - from;
        // For a unit direction in the table plane, this cross product is the distance from the
        // line.
        return std::fabs(v.x * dir.z - v.z * dir.x);
    };
    int before = 0, after = 0;
    bool bounced = false;
    for (int i = 0; i < 240 && before + after < 400; ++i) {
        rt->Tick(Frame);
        const auto balls = LiveBalls();
        ASSERT_EQ(balls.size(), 1u);
        const Vec3 p = balls[0]->GetTransform().Position();
        const Vec3 v = balls[0]->Body()->Velocity();
        // Stops before the centre reaches the far wall at 8.2, where a second rebound would take
        // the ball off d2.
        if (p.z > 8.0f) break;
        EXPECT_NEAR(p.y, 0.8f, 1e-4f);
        if (!bounced && v.x < 0) bounced = true;
        if (!bounced) {
            EXPECT_LT(off(p, origin, d1), 0.05f) << "frame " << i;
            ++before;
        } else if (p.x < 4.0f) {
            EXPECT_LT(off(p, bounce, d2), 0.05f) << "frame " << i;
            ++after;
        }
    }
    EXPECT_GT(before, 20);
    EXPECT_GT(after, 20);
}

TEST_F(AimingPath, APathWithNothingNewAheadEndsAtItsLastPoint) {
    BallLauncherController& launcher = StartLevel(6);
    Pool().LevelInstance(6)->GetTransform().Find("Table/WallLeft")->Owner().GetComponent<BoxCollider>()->SetEnabled(false);
    int sends = 0;
    GameDataMgr::Instance().UpdateAiningLineEvt.Add([&](const std::vector<Vec3>&) { ++sends; });
    const std::vector<Vec3> path = PathToward(launcher, 0);
    EXPECT_EQ(sends, 1) << "this frame's path is shown, not dropped";
    // The rebound off the right wall heads for the disabled left one and finds nothing, so the
    // path keeps two points although level 6 allows three rebounds.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[1].x, 4.5f, 0.02f);
}
