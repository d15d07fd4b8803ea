/*
 * Switches a behaviour on or off and returns the same object as its own type T, so calls can be
 * chained.
 */
#pragma once

#include "engine/core/Behaviour.h"

namespace Orlo::Extension {

struct BehaviourExtension {
    template <typename T>
    static T& Enable(T& behaviour) {
        behaviour.SetEnabled(true);
        return behaviour;
    }
    template <typename T>
    static T& Disable(T& behaviour) {
        behaviour.SetEnabled(false);
        return behaviour;
    }
};

}  // namespace Orlo::Extension
