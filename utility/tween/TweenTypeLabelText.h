#pragma once

#include <string_view>

namespace Orlo::Tween {

/// The tween types of the label-text tweens, numbered after the tween library's own.
enum class TweenTypeLabelText { LabelText = 351, LabelTextUI = 352 };

/// The tween types listed by name, registered by TweenTypeLabelTextInit.
struct TweenTypeName {
    int Value;
    std::string_view Name;
};

/// Registers the two types with the library's list of tween types (once; later calls do nothing).
void TweenTypeLabelTextInit();
/// The registered tween types by number; empty before TweenTypeLabelTextInit.
std::string_view TweenTypeNameOf(int value);

}  // namespace Orlo::Tween
