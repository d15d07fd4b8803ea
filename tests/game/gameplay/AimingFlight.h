#pragma once

#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/BlockMotion.h"
#include "tests/game/gameplay/PlayFixture.h"

#include <cmath>
#include <string>

namespace PlayTest {

/// How far one flight kept to the aiming line drawn before it.
struct FlightReport {
    float WorstOffset = 0.0f;  ///< largest distance of the ball's centre from the predicted path
    float WorstTurn = 0.0f;    ///< largest angle between the ball's heading and the path's, degrees
    int Segments = 0;          ///< predicted segments the ball flew along
    int Samples = 0;
    std::string End;           ///< what ended the comparison
};

/// Aims, reads the aiming line, launches, and follows the ball along the line until the line
/// ends or the ball meets what the line cannot know: a moving block, a split, a hole, another ball.
class AimingFlight : public Play {
protected:
    static constexpr float Radius = 0.3f;
    static constexpr int FlightFrames = 420;

    /// The screen point of an aim `degrees` from +x toward +z, seen from the launcher ball.
    Engine::Vec2 AimPoint(BallLauncherController& launcher, float degrees) const {
        const Engine::Vec3 ball = launcher.BallObject()->GetTransform().Position();
        const float a = degrees * Engine::Mathf::Deg2Rad;
        return ScreenOf({ball.x + 2.5f * std::cos(a), 0, ball.z + 2.5f * std::sin(a)});
    }

    static float Heading(Engine::Vec3 a, Engine::Vec3 b) {
        const float cross = a.x * b.z - a.z * b.x, dot = a.x * b.x + a.z * b.z;
        return std::fabs(std::atan2(cross, dot)) * Engine::Mathf::Rad2Deg;
    }

    static float SegmentDistance(Engine::Vec3 p, Engine::Vec3 a, Engine::Vec3 b) {
        const Engine::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
        const float len2 = Engine::Vec3::Dot(ab, ab);
        const float t = len2 > 0 ? Engine::Mathf::Clamp01(Engine::Vec3::Dot(ap, ab) / len2) : 0.0f;
        const Engine::Vec3 off = ap - ab * t;
        return std::hypot(off.x, off.z);
    }

    /// Distance from `p` to the box of a collider on a rotated, scaled object.
    static float BoxDistance(const Engine::BoxCollider& box, Engine::Vec3 p) {
        const Engine::Transform& t = box.GetTransform();
        const Engine::Vec3 half = Engine::Vec3::Scale(box.Size(), t.LossyScale()) * 0.5f;
        const Engine::Vec3 local = t.Rotation().Inverse() * (p - t.TransformPoint(box.Center()));
        Engine::Vec3 out;
        for (int i = 0; i < 3; ++i) out[i] = std::fmax(std::fabs(local[i]) - half[i], 0.0f);
        return out.Length();
    }

    /// The boxes of the blocks that move in this level.
    std::vector<const Engine::BoxCollider*> MovingBoxes(Engine::SceneObject& level) const {
        std::vector<const Engine::BoxCollider*> out;
        for (BlockMotion* m : level.GetComponentsInChildren<BlockMotion>())
            if (m->NeedAnimation())
                if (const auto* box = m->Owner().GetComponent<Engine::BoxCollider>()) out.push_back(box);
        return out;
    }

    /// One launch toward `degrees`: the line is built with the press, the ball flown with the
    /// release. `level` is searched for moving blocks.
    FlightReport Fly(BallLauncherController& launcher, Engine::SceneObject& level, float degrees) {
        FlightReport report;
        const Engine::Vec2 at = AimPoint(launcher, degrees);
        Send(MsgName::MouseDown, at);
        rt->Tick(Frame);
        std::vector<Engine::Vec3> path = launcher.AimingLineCentres();
        const auto moving = MovingBoxes(level);
        // The line knows a moving block only where it stood at the press: trust it up to there.
        for (std::size_t i = 1; i < path.size(); ++i)
            for (const Engine::BoxCollider* box : moving)
                if (BoxDistance(*box, path[i]) < Radius + 0.1f) {
                    path.resize(i + 1);
                    break;
                }
        Send(MsgName::MouseUp, at);
        if (path.size() < 2) {
            report.End = "no path";
            return report;
        }
        const std::size_t last = path.size() - 2;  // index of the last segment
        std::size_t k = 0;
        auto dir = [&](std::size_t i) { return path[i + 1] - path[i]; };
        for (int frame = 0; frame < FlightFrames; ++frame) {
            rt->Tick(Frame);
            const auto balls = LiveBalls();
            if (balls.size() != 1) {
                report.End = balls.empty() ? "ball gone" : "split";
                return report;
            }
            LauncherObject& ball = *balls[0];
            if (ball.HoleItem() || ball.IsPotting()) {
                report.End = "hole";
                return report;
            }
            const Engine::Vec3 p = ball.GetTransform().Position();
            for (const Engine::BoxCollider* box : moving)
                if (BoxDistance(*box, p) < Radius + 0.05f) {
                    report.End = "moving block";
                    return report;
                }
            const Engine::Vec3 v = ball.Body()->Velocity();
            if (std::hypot(v.x, v.z) < 1e-3f) continue;
            if (k < last && Heading(v, dir(k + 1)) < Heading(v, dir(k))) ++k;
            const float along = Engine::Vec3::Dot(p - path[k], dir(k).Normalized());
            if (k == last) {
                const float length = dir(k).Length();
                // Past the line's end, or turned where it ends: the line shows no further.
                if (along >= length || (Heading(v, dir(k)) > 1.0f && std::hypot(p.x - path.back().x, p.z - path.back().z) < 0.25f)) {
                    report.End = "end of line";
                    report.Segments = static_cast<int>(k) + 1;
                    return report;
                }
            }
            report.WorstOffset = std::fmax(report.WorstOffset, SegmentDistance(p, path[k], path[k + 1]));
            report.WorstTurn = std::fmax(report.WorstTurn, Heading(v, dir(k)));
            report.Segments = static_cast<int>(k) + 1;
            ++report.Samples;
        }
        report.End = "out of frames";
        return report;
    }

    /// Removes the ball in play and gives the launcher its launches back, ready to aim again.
    void NextShot(BallLauncherController& launcher) {
        Balls().ClearAll();
        launcher.Reset();
        rt->Tick(Frame);
        rt->Tick(Frame);
    }
};

}  // namespace PlayTest
