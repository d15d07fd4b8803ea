#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace Engine {
class RectTransform;
}

/// Keeps its element the size of another plus an offset (a frame around a label that grows).
class UILayoutFitter : public Engine::Behaviour {
public:
    Engine::RectTransform* Target() const { return m_Target.Get(); }
    void SetTarget(Engine::RectTransform* target) { m_Target = target; }
    Engine::Vec2 Offset;

private:
    void OnFrame() override;

    Engine::Ref<Engine::RectTransform> m_Target;
    Engine::Ref<Engine::RectTransform> m_Own;
};
