#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

#include <functional>
#include <vector>

namespace Engine {
class Transform;
}

/// Moves its object along a list of points at `Speed` units a second, snapping onto a point
/// within `ignoreDistance` or when the next step would pass it. `loop`: 0 once, n > 0 n more
/// runs, -1 forever; OnFinished is called at the end of every run.
class LinePointMoveCtr : public Engine::Behaviour {
public:
    float Speed = 1;
    float IgnoreDistance = 0.1f;
    int Loop = 0;
    /// Filters each movement vector before it is applied.
    std::function<Engine::Vec3(Engine::Vec3)> OnMove;
    std::function<void(int)> OnNextPoint;
    std::function<void()> OnFinished;

    /// Follows world positions from `index`.
    void Move(std::vector<Engine::Vec3> points, int index = 0);
    /// Follows the transforms' positions as they are each frame; a transform gone since is skipped over in place.
    void Move(const std::vector<Engine::Transform*>& transforms, int index = 0);
    bool IsFinish() const { return m_Index >= m_PointCount; }
    bool IsMoving() const { return m_IsMove; }
    int CurrentIndex() const { return m_Index; }
    /// The current index becomes that of the point nearest to the object (the later on a tie).
    void SetNearestIndex();
    /// Point `index` now; ArgumentOutOfRangeError outside the list.
    Engine::Vec3 GetPos(int index) const;
    /// Moves by `dir` (through OnMove when set).
    void SetPos(Engine::Vec3 dir);
    void NextPoint();

private:
    void OnFrame() override;
    bool HasList() const { return !m_Points.empty() || !m_Transforms.empty(); }

    std::vector<Engine::Vec3> m_Points;
    std::vector<Engine::Ref<Engine::Transform>> m_Transforms;
    int m_Index = 0;
    bool m_IsMove = false;
    int m_PointCount = 0;
    int m_LoopCount = 0;
};
