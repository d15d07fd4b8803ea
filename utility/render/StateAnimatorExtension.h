#pragma once

#include "engine/animation/StateAnimator.h"

namespace Orlo::Extension {

struct StateAnimatorExtension {
    /// Every float, integer and boolean parameter back to its default; every trigger reset.
    static void ResetParameters(Engine::StateAnimator& animator) { animator.ResetParameters(); }
};

}  // namespace Orlo::Extension
