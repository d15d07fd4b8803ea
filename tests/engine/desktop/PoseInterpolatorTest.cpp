/*
 * Checks how drawn poses are blended between the last two logic frames. Each frame is one capture:
 * BeginCapture, a Record for each key, EndCapture. World then blends from the previous capture to
 * the newest by alpha, or returns the matrix passed in when there is nothing to blend. Most tests
 * record poses by hand; the last one captures live renderers.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/desktop/PoseInterpolator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The tests that record by hand need only a key, so no object stands behind this handle.
constexpr ObjectHandle Ball{3, 1};
const Mat4 Now = Mat4::Translate({100, 0, 0});  // stands for the object's matrix now

// Sends the origin through the matrix, which leaves its translation. An x of 100 shows that World
// returned Now itself; a blend gives a point between the recorded poses.
Vec3 Drawn(const PoseInterpolator& poses, ObjectHandle key, float alpha) {
    return poses.World(key, Now, alpha).MultiplyPoint(Vec3::Zero());
}

// One whole logic frame. An empty list still begins and ends a capture, so a key seen before is
// absent from that frame.
void Capture(PoseInterpolator& poses, std::initializer_list<std::pair<ObjectHandle, Vec3>> at) {
    poses.BeginCapture();
    for (const auto& [key, p] : at) poses.Record(key, {p, Quat::Identity(), Vec3::One()});
    poses.EndCapture();
}

void ExpectAt(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

}  // namespace

TEST(PoseInterpolator, BlendsMotionBetweenTheLastTwoLogicFrames) {
    PoseInterpolator poses;
    Capture(poses, {{Ball, {0, 0, 0}}});
    ExpectAt(Drawn(poses, Ball, 0.5f), {100, 0, 0}, "first seen: drawn where it is");
    Capture(poses, {{Ball, {1, 0, 0}}});
    ExpectAt(Drawn(poses, Ball, 0.0f), {0, 0, 0}, "alpha 0: the frame before");
    ExpectAt(Drawn(poses, Ball, 0.25f), {0.25f, 0, 0}, "a quarter on");
    ExpectAt(Drawn(poses, Ball, 1.0f), {100, 0, 0}, "alpha 1: exactly where it is");
    // The same place twice leaves no motion to blend, so the result is Now and not the recorded x
    // of 1.
    Capture(poses, {{Ball, {1, 0, 0}}});
    ExpectAt(Drawn(poses, Ball, 0.5f), {100, 0, 0}, "at rest: its own matrix");
}

TEST(PoseInterpolator, BlendsRotationAndScaleToo) {
    PoseInterpolator poses;
    poses.BeginCapture();
    poses.Record(Ball, {{}, Quat::Identity(), Vec3::One()});
    poses.EndCapture();
    poses.BeginCapture();
    poses.Record(Ball, {{}, Quat::Euler({0, 90, 0}), Vec3::One() * 3.0f});
    poses.EndCapture();
    const Mat4 half = poses.World(Ball, Now, 0.5f);
    const Vec3 x = half.MultiplyVector(Vec3::Right());
    // Halfway from scale 1 to 3 is 2, and halfway from 0 to 90 degrees is 45.
    EXPECT_NEAR(x.Length(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Angle(x, Vec3::Right()), 45.0f, 1e-2f);
}

TEST(PoseInterpolator, NothingSmearsThatAppearsOrTeleports) {
    struct Case {
        const char* What;
        void (*Between)(PoseInterpolator&);  // what happens between the two captures
        Vec3 Second;
    };
    // The last two cases move by only 1, a distance that blends in the first test, so it is the
    // snap or the missed frame that stops the blend here.
    const Case cases[] = {
        {"a jump beyond the snap distance", [](PoseInterpolator&) {}, {PoseInterpolator::DefaultSnapDistance + 0.1f, 0, 0}},
        {"told to snap", [](PoseInterpolator& p) { p.Snap(Ball); }, {1, 0, 0}},
        {"hidden for a frame (pooled, shown again)", [](PoseInterpolator& p) { Capture(p, {}); }, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        PoseInterpolator poses;
        Capture(poses, {{Ball, {0, 0, 0}}});
        c.Between(poses);
        Capture(poses, {{Ball, c.Second}});
        ExpectAt(Drawn(poses, Ball, 0.5f), {100, 0, 0}, c.What);
    }
    // Motion just inside the snap distance still blends.
    PoseInterpolator poses;
    Capture(poses, {{Ball, {0, 0, 0}}});
    // The move equals the limit itself: only a longer one snaps.
    Capture(poses, {{Ball, {PoseInterpolator::DefaultSnapDistance, 0, 0}}});
    ExpectAt(Drawn(poses, Ball, 0.5f), {PoseInterpolator::DefaultSnapDistance / 2, 0, 0}, "fast motion");
}

TEST(PoseInterpolator, ALaterRecordInTheSameCaptureReplacesTheFirst) {
    // How a physics body's own state overrides its transform's.
    PoseInterpolator poses;
    Capture(poses, {{Ball, {0, 0, 0}}});
    // Halfway from 0 to the second record is 0.5; the first record would have given 0.75.
    Capture(poses, {{Ball, {1.5f, 0, 0}}, {Ball, {1, 0, 0}}});
    ExpectAt(Drawn(poses, Ball, 0.5f), {0.5f, 0, 0}, "blended towards the second record");
    Capture(poses, {{Ball, {2, 0, 0}}});
    ExpectAt(Drawn(poses, Ball, 0.0f), {1, 0, 0}, "and the second record is the frame before");
}

TEST(PoseInterpolator, KeysByHandleAndForgetsWhatIsNoLongerDrawn) {
    Runtime rt;
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<MeshFilter>().SetMesh(Mesh::Box());
    a->AddComponent<MeshRenderer>();
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<MeshFilter>().SetMesh(Mesh::Box());
    b->AddComponent<MeshRenderer>();
    PoseInterpolator poses;
    poses.CaptureRenderers();
    EXPECT_EQ(poses.Size(), 2u);
    a->GetTransform().SetPosition({1, 0, 0});
    poses.CaptureRenderers();
    // Renderers are recorded under the handle of their transform, not that of the scene object.
    const ObjectHandle ha = a->GetTransform().Handle();
    ExpectAt(Drawn(poses, ha, 0.5f), {0.5f, 0, 0}, "a moved");
    ExpectAt(Drawn(poses, b->GetTransform().Handle(), 0.5f), {100, 0, 0}, "b did not");
    // An inactive object isn't captured, and the next capture drops its entry.
    b->SetActive(false);
    poses.CaptureRenderers();
    EXPECT_EQ(poses.Size(), 1u);
}
