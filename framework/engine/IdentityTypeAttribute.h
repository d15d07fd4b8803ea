#pragma once

#include "engine/core/TypeRegistry.h"

namespace Vesk::Components {

/// A mark without data; nothing in the framework reads it.
struct IdentityTypeAttribute : Engine::Mark {};

}  // namespace Vesk::Components
