#pragma once

#include <cstdint>
#include <string_view>

/// The pooled effects.
enum class EffectType : std::int32_t {
    BallPot = 0,        ///< a ball sinks into a hole
    BallDisappear = 1,  ///< a ball comes to rest and is removed
    lanse = 2,          ///< blue wall spark
    zise = 3,           ///< purple wall spark
};

inline std::string_view ToString(EffectType type) {
    switch (type) {
        case EffectType::BallPot: return "BallPot";
        case EffectType::BallDisappear: return "BallDisappear";
        case EffectType::lanse: return "lanse";
        case EffectType::zise: return "zise";
    }
    return "EffectType?";
}
