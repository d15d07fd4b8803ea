#pragma once

#include "engine/core/Behaviour.h"

namespace Vesk {

/// A switch that shows one of several states of its object; `SetValue` picks the state.
class StateCtrl : public Engine::Behaviour {
public:
    /// The base shows nothing.
    virtual void SetValue(int value);
};

}  // namespace Vesk
