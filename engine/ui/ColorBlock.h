#pragma once

#include "engine/core/FieldTraits.h"

namespace Engine {

/// Tints of a selectable's target graphic by state.
struct ColorBlock {
    Color Normal = Color::White();
    Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color Selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

/// Written as an object with any of "normal", "highlighted", "pressed", "selected",
/// "disabled", "colorMultiplier" and "fadeDuration".
template <>
struct FieldTraits<ColorBlock> {
    static void Read(const nlohmann::json& j, ColorBlock& out, TemplateReader& r);
    static void Copy(const ColorBlock& s, ColorBlock& d, const CloneMap&) { d = s; }
};

}  // namespace Engine
