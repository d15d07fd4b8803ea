#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>

namespace Vesk::Serialize {

/// Stores a member under `name`. A deprecated member is still read from older files but no
/// longer written.
struct Serialize : Engine::Mark {
    std::string name;
    bool deprecated = false;
    Serialize(std::string n, bool d = false) : name(std::move(n)), deprecated(d) {}
};

}  // namespace Vesk::Serialize
