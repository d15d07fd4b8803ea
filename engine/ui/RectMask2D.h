#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

/// Clips the elements below it to its own rectangle, for drawing and for pointer hits.
class RectMask2D : public Behaviour {
public:
    static void Describe(TypeBuilder<RectMask2D>& b);
};

}  // namespace Engine
