#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>

namespace Vesk {

/// The name the debug panel shows for a command or a parameter instead of its code name.
struct Alias : Engine::Mark {
    explicit Alias(std::string shown = {}) : name(std::move(shown)) {}
    std::string name;
};

}  // namespace Vesk
