#pragma once

namespace TestSupport {

/// One frame of the headless game tests, 60 a second as the game runs on screen.
inline constexpr float Frame = 1.0f / 60.0f;

}  // namespace TestSupport
