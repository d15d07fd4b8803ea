#pragma once

#include "engine/ui/Graphic.h"

namespace UI {

/// A graphic that draws nothing but still catches pointers: an invisible touch area.
class NoDrawGraphic : public Engine::Graphic {
public:
    static void Describe(Engine::TypeBuilder<NoDrawGraphic>& b);

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) const override { vh.Clear(); }
};

}  // namespace UI
