#pragma once

#include "engine/core/Behaviour.h"

namespace Vesk::UI {

/// Put beside a button: a click closes the nearest window among the button's parents.
class UICloseBtn : public Engine::Behaviour {
protected:
    void OnCreate() override;
};

}  // namespace Vesk::UI
