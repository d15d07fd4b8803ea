#pragma once

#include "tools/LintMessage.h"

#include <filesystem>
#include <vector>

namespace Tools {

/// Reads the game's tables, hole grids and level templates as text and reports what the
/// game would trip over: unknown columns, cells of the wrong type, ids that do not resolve,
/// grids whose size or holes do not match the level, templates missing a component, layer
/// or tag the game needs. Every JSON file is read as the engine reads it (templates and
/// scenes with the game's types), so the lint fails wherever the game would; this loads
/// the tree's layer table. Never throws on bad input.
class LevelLint {
public:
    static std::vector<LintMessage> Run(const std::filesystem::path& resources);
};

}  // namespace Tools
