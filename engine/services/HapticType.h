#pragma once

namespace Engine {

/// The platform's predefined haptics.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

const char* ToString(HapticType type);

}  // namespace Engine
