#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/data/Config.h"

#include <memory>
#include <string_view>

namespace GameConfig {

/// Reads configuration assets from the resources: "<path>.json" holding
/// {"entries": [{"<field>": value, ...}, ...]}, each entry made as the asset's entry type
/// with its described fields read by name.
class ConfigAssetReader {
public:
    /// The asset of class `type` at resource `path` (without extension); null when there is
    /// no such file. A file that cannot be read is logged with its place and gives null.
    static std::unique_ptr<Config<>> Load(const Engine::TypeInfo& type, std::string_view path);
};

}  // namespace GameConfig
