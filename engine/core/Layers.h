#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 physics layers: names and which pairs collide. Read from "Config/Layers".
class Layers {
public:
    static constexpr int Count = 32;

    /// -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed layer or one outside 0..31.
    static std::string_view LayerToName(int layer);
    /// Bit mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool Collide(int a, int b);
    /// Throws ArgumentOutOfRangeError for layers outside 0..31.
    static void SetCollide(int a, int b, bool collide);
    static void SetName(int layer, std::string name);

    /// Loads names and the collision matrix: {"layers": {"8": "Wall"}, "ignore": [["A", "B"]]}.
    /// False (logged) when the resource is missing or broken; the defaults stay.
    static bool Load(std::string_view path = "Config/Layers");
    /// Load on the JSON `text` of a layer table, named `source` in the log.
    static bool LoadText(std::string_view text, const std::string& source);
    /// Back to the built-in names, everything colliding.
    static void Reset();
};

}  // namespace Engine
