#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine {
class Image;
}

/// Writes each vertex's place in the element's rectangle (0,0 bottom-left to 1,1 top-right
/// for a centred pivot) into the second uv set, for shaders that need the local position.
class SpriteLocalUV : public Engine::Behaviour, public Engine::IMeshModifier {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override;

private:
    Engine::Ref<Engine::Image> m_Image;
};
