/*
 * Stores shader values in one map per value type, so one name can exist in several at once; Find
 * searches the map it is given, Has all four.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec4.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Texture2D;

/// Named shader values, kept sorted by name so they list the same way every run.
struct MaterialProperties {
    // The transparent comparator std::less<> lets lookups take a string view without building a
    // string.
    std::map<std::string, float, std::less<>> Floats;
    std::map<std::string, Color, std::less<>> Colors;
    std::map<std::string, Vec4, std::less<>> Vectors;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> Textures;

    // Returns a copy, so later changes to the map cannot invalidate it; nullopt keeps a missing
    // value apart from a stored zero.
    template <typename M>
    static auto Find(const M& map, std::string_view name) -> std::optional<typename M::mapped_type> {
        auto it = map.find(name);
        if (it == map.end()) return std::nullopt;
        return it->second;
    }
    bool Has(std::string_view name) const {
        return Floats.contains(name) || Colors.contains(name) || Vectors.contains(name) || Textures.contains(name);
    }
    bool Empty() const { return Floats.empty() && Colors.empty() && Vectors.empty() && Textures.empty(); }
    void Clear() {
        Floats.clear();
        Colors.clear();
        Vectors.clear();
        Textures.clear();
    }
};

}  // namespace Engine
