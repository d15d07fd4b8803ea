#pragma once

#include "engine/ui/VertexHelper.h"

namespace Engine {

/// A component beside a Graphic that rewrites its geometry each time it is built,
/// in component order. Call Graphic::SetVerticesDirty to ask for a rebuild.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace Engine
