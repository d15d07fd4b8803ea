#pragma once

#include "engine/core/Behaviour.h"

namespace Vesk::UI {

/// A marker for the object that holds a screen's interface; it has no behaviour of its own.
class UIController : public Engine::Behaviour {};

}  // namespace Vesk::UI
