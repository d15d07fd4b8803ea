#pragma once

#include "engine/core/TypeRegistry.h"

namespace Vesk::Event {

/// A mark without data; nothing in the framework reads it.
struct EventTag : Engine::Mark {};

}  // namespace Vesk::Event
