#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}
class ScrollLoop;

/// Shows an arrow at each end of a recycling list while more items lie beyond that end.
class ScrollLoopArrow : public Engine::Behaviour {
public:
    void Set(ScrollLoop* list, Engine::SceneObject* left, Engine::SceneObject* right);
    int StartIndexSeen() const { return m_StartIndex; }
    int EndIndexSeen() const { return m_EndIndex; }

private:
    void OnFrame() override;

    Engine::Ref<ScrollLoop> m_ScrollLoop;
    Engine::Ref<Engine::SceneObject> m_Left, m_Right;
    int m_StartIndex = -1;
    int m_EndIndex = -1;
};
