#pragma once

#include "engine/core/Mat4.h"
#include "engine/core/Object.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

class Time;

/// Where a drawn object is in world space at the end of a logic frame.
struct Pose {
    Vec3 Position;
    Quat Rotation;
    Vec3 Scale = Vec3::One();
    bool operator==(const Pose&) const = default;
};

/// The drawing side's memory of where each drawn object was at the end of the last two
/// logic frames, keyed by handle (the object's transform), so a drawn frame can blend
/// between them by the frame pacer's alpha without touching game logic. Nothing is blended
/// for an object first seen, missing from the previous capture (pooled, just shown), told
/// to `Snap`, or that jumped farther than the snap distance in one frame (a teleport).
class PoseInterpolator {
public:
    /// World units in one logic frame; farther is a teleport, not motion.
    static constexpr float DefaultSnapDistance = 2.0f;

    /// Starts the record of the logic frame that just ran.
    void BeginCapture() { ++m_Capture; }
    /// Where `key` is at the end of this logic frame. A second record of the same key in
    /// one capture replaces the first: a physics body's own state can override its transform.
    void Record(ObjectHandle key, const Pose& pose);
    /// Forgets every key not recorded since BeginCapture.
    void EndCapture();
    /// One whole capture: where the object of every drawn renderer is now. A renderer on a
    /// physics body, or below one, is placed where the body was at the logic frame's time
    /// less one physics step: between the body's poses before and after the last step, by
    /// how far the physics clock lags the frame's (physics steps at 50 Hz, logic frames at
    /// 60 Hz, so the body's own pose holds still one frame in six).
    void CaptureRenderers();
    /// How far the physics clock of `time` lags its frame clock, in steps: [0, 1].
    static float PhysicsAlpha(const Time& time);
    /// The next record of `key` starts afresh: it was moved on purpose.
    void Snap(ObjectHandle key) { m_Entries.erase(Key(key)); }

    /// The world matrix to draw `key` with at `alpha` in [0, 1] between the last two
    /// captures; `current` (its matrix now) whenever there is nothing to blend or alpha is 1.
    Mat4 World(ObjectHandle key, const Mat4& current, float alpha) const;

    void SetSnapDistance(float distance) { m_SnapDistance = distance; }
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        Pose Previous;  ///< at the capture before Current's
        Pose Current;
        std::uint64_t Capture = 0;
        bool Fresh = true;   ///< not recorded in the previous capture
        bool Blend = false;  ///< Previous to Current is motion worth blending
    };
    static std::uint64_t Key(ObjectHandle h) { return (std::uint64_t{h.Index} << 32) | h.Generation; }

    std::unordered_map<std::uint64_t, Entry> m_Entries;
    std::uint64_t m_Capture = 0;
    float m_SnapDistance = DefaultSnapDistance;
};

}  // namespace Engine
