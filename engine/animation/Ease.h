#pragma once

#include "engine/core/FieldTraits.h"

#include <optional>
#include <string_view>

namespace Engine {

/// Easing curves: a pure map of normalised time 0..1 to progress (0 at 0, 1 at 1;
/// back and elastic overshoot in between).
struct Ease {
    enum Type : int {
        Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint,
        InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc,
        InBack, OutBack, InOutBack,
        InElastic, OutElastic, InOutElastic,
        InBounce, OutBounce, InOutBounce,
    };
    static constexpr int Count = InOutBounce + 1;
    /// What a tween uses unless told otherwise.
    static constexpr Type Default = OutQuad;

    /// Progress at `t`; `t` is clamped to 0..1, an unknown type eases linearly.
    static float Evaluate(Type type, float t);
    /// The type's name as written in code and data ("InOutQuad"); empty for an unknown type.
    static std::string_view Name(Type type);
    /// The type with that exact name.
    static std::optional<Type> Parse(std::string_view name);
};

/// Eases are written in templates by name ("OutBack") or by number.
template <>
struct FieldTraits<Ease::Type> {
    static void Read(const nlohmann::json& j, Ease::Type& out, TemplateReader& r);
    static void Copy(const Ease::Type& src, Ease::Type& dst, const CloneMap&) { dst = src; }
};

}  // namespace Engine
