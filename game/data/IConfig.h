#pragma once

#include "engine/core/Object.h"

#include <cstdint>

namespace GameConfig {

/// An entry of a configuration asset. Entry types are described in the type registry
/// with GameConfig::IConfig as their base, so assets can make and read them by name.
class IConfig : public Engine::Object {
public:
    virtual std::int32_t id() const = 0;
};

}  // namespace GameConfig
