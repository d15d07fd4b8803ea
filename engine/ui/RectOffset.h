#pragma once

#include "engine/core/FieldTraits.h"

namespace Engine {

/// Padding inside a rectangle, in canvas units.
struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
    bool operator==(const RectOffset&) const = default;
};

/// Written [left, right, top, bottom].
template <>
struct FieldTraits<RectOffset> {
    static void Read(const nlohmann::json& j, RectOffset& out, TemplateReader& r) {
        auto v = Detail::ReadFloats(j, r, 4);
        out = {v[0], v[1], v[2], v[3]};
    }
    static void Copy(const RectOffset& s, RectOffset& d, const CloneMap&) { d = s; }
};

}  // namespace Engine
