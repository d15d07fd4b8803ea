/*
 * Walks an object through a list of points, one frame step at a time. Move stores either fixed
 * positions or transforms and resets the run; OnFrame then asks GetPos for the current target,
 * moves through SetPos and calls NextPoint on arrival. NextPoint advances the index, or ends the
 * run and restarts it as Loop demands.
 */
#include "components/dragdrop/LinePointMoveCtr.h"

#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <string>

void LinePointMoveCtr::Move(std::vector<Engine::Vec3> points, int index) {
    m_Points = std::move(points);
    m_Transforms.clear();
    m_Index = index;
    m_IsMove = true;
    m_PointCount = static_cast<int>(m_Points.size());
    m_LoopCount = 0;
}

void LinePointMoveCtr::Move(const std::vector<Engine::Transform*>& transforms, int index) {
    // One of the two lists is emptied by each overload, because GetPos prefers m_Points whenever
    // it holds anything.
    m_Points.clear();
    m_Transforms.assign(transforms.begin(), transforms.end());
    m_Index = index;
    m_IsMove = true;
    m_PointCount = static_cast<int>(m_Transforms.size());
    m_LoopCount = 0;
}

Engine::Vec3 LinePointMoveCtr::GetPos(int index) const {
    if (index < 0 || index >= m_PointCount)
        throw Engine::ArgumentOutOfRangeError("LinePointMoveCtr::GetPos: index " + std::to_string(index) + " outside 0.." +
                                              std::to_string(m_PointCount - 1));
    if (!m_Points.empty()) return m_Points[static_cast<std::size_t>(index)];
    const Engine::Transform* t = m_Transforms[static_cast<std::size_t>(index)].Get();
    // A vanished transform yields the object's own position, so OnFrame sees distance zero and
    // moves on to the next point.
    return t ? t->Position() : GetTransform().Position();
}

void LinePointMoveCtr::SetPos(Engine::Vec3 dir) {
    if (OnMove) dir = OnMove(dir);
    GetTransform().SetPosition(GetTransform().Position() + dir);
}

void LinePointMoveCtr::SetNearestIndex() {
    const Engine::Vec3 here = GetTransform().Position();
    float best = 0;
    for (int i = 0; i < m_PointCount; ++i) {
        const float d = Engine::Vec3::Distance(here, GetPos(i));
        // The first point seeds `best`; after that `<=` lets a later point win a tie.
        if (i == 0 || d <= best) {
            best = d;
            m_Index = i;
        }
    }
}

void LinePointMoveCtr::NextPoint() {
    ++m_Index;
    if (m_Index < m_PointCount) {
        if (OnNextPoint) OnNextPoint(m_Index);
        return;
    }
    // Cleared before the callback, so OnFinished sees IsMoving() false even when another run
    // follows. With Loop = 2 the counter goes 0, 1, 2 and the third run is the last.
    m_IsMove = false;
    if (OnFinished) OnFinished();
    if ((Loop > 0 && m_LoopCount < Loop) || Loop == -1) {
        if (Loop > 0) ++m_LoopCount;
        m_Index = 0;
        m_IsMove = true;
    }
}

void LinePointMoveCtr::OnFrame() {
    if (!m_IsMove || !HasList() || m_Index >= m_PointCount) return;
    const Engine::Vec3 d = GetPos(m_Index) - GetTransform().Position();
    const Engine::Vec3 s = d.Normalized() * (Speed * Engine::Runtime::Get().GetTime().DeltaTime());
    // At speed 10 and a 0.05 s frame the step is 0.5; a point 0.3 away is reached by moving the
    // whole 0.3 instead of overshooting. At most one point is reached a frame.
    if (d.Length() <= IgnoreDistance || d.Length() < s.Length()) {
        SetPos(d);
        NextPoint();
    } else {
        SetPos(s);
    }
}
