#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

/// Holds a slider's value and an event for it, for others to drive; it does nothing itself.
class SliderController : public Engine::Behaviour {
public:
    using OnValueChanged = Engine::Event<void(float)>;
    float Value = 0;
    OnValueChanged onValueChanged;
};
