#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orlo::Tween {

/// Tweens a text from what it shows to an end text: the end text's characters replace the
/// start text's from the left as the eased time runs. Characters are code points (a UTF-16
/// surrogate pair, a UTF-8 sequence) and are never cut in half.
class StringTween {
public:
    /// The text at eased progress `t` (0..1).
    static std::string At(std::string_view from, std::string_view to, float t);

    /// Runs the tween on the engine's tweens; a duration of 0 or less sets the end text at once
    /// and returns an empty tween.
    static Engine::Tween Play(std::function<std::string()> get, std::function<void(const std::string&)> set,
                              std::string to, float duration, Engine::Ease::Type ease = Engine::Ease::Linear);
};

}  // namespace Orlo::Tween
