#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>

namespace Vesk::Serialize {

/// A second mark with the same data as Serialize; nothing in the framework reads it.
struct Serializeable : Engine::Mark {
    std::string name;
    bool deprecated = false;
};

}  // namespace Vesk::Serialize
