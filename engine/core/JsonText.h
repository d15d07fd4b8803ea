#pragma once

#include "engine/core/JsonError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The one way the engine reads JSON resources (templates, scenes, layers, animators,
/// materials). Parse refuses, with file, line and column: bad syntax, numbers beyond a
/// double, and nesting deeper than MaxDepth arrays and objects. It throws only JsonError;
/// no exception of the JSON library leaves it.
class JsonText {
public:
    /// Arrays and objects inside one another; deeper documents are refused before any
    /// value is built, so no reader recurses further than this.
    static constexpr std::size_t MaxDepth = 256;

    static nlohmann::json Parse(std::string_view text, const std::string& source);

    /// Byte offset of the value at `pointer` ("/children/0/layer", "/" for the root) in
    /// `text`, or none when it is not there. Keys are matched as written.
    static std::optional<std::size_t> Locate(std::string_view text, std::string_view pointer);
    /// Line and column (1-based) of byte `offset`.
    static std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t offset);

    /// "source: line L, column C: cause".
    static JsonError ErrorAt(std::string_view text, std::size_t offset, const std::string& source,
                             const std::string& cause);
    /// "source: /pointer: cause (line L, column C)"; the place is left out when the pointer
    /// is not found in `text`.
    static JsonError ErrorAtPointer(std::string_view text, std::string_view pointer, const std::string& source,
                                    const std::string& cause);
};

}  // namespace Engine
