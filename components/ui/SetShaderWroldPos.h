#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace Engine {
class RectTransform;
}

/// Mirrors its element's rectangle, size and anchored position into public fields every frame,
/// for materials and scripts that read them from here.
class SetShaderWroldPos : public Engine::Behaviour {
public:
    Engine::Rect RectValue;
    Engine::Vec2 SizeDelta;
    Engine::Vec2 AnchoredPosition;

protected:
    void OnCreate() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::RectTransform> m_Rect;
};
