#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine {
class RectTransform;
}

/// Writes each corner's offset from the centre (size × scale × corner sign) into the second
/// uv set of a quad, for a shader that draws a soft shadow around the element.
class ShadowImage : public Engine::Behaviour, public Engine::IMeshModifier {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::RectTransform> m_Rect;
};
