#pragma once

#include "engine/core/Color.h"

#include <array>
#include <string_view>

/// The game's fixed numbers.
struct ConstData {
    /// Reference screen size in pixels.
    static constexpr float ScreenMaxWidth = 720.0f;
    static constexpr float ScreenMaxHeight = 1320.0f;
    /// Key of the stored next level to play.
    static constexpr std::string_view StageID = "StageID";
    /// The table area a split spreads balls over.
    static constexpr float MaxX = 4.15f;
    static constexpr float MinX = -4.15f;
    static constexpr float MaxZ = 8.15f;
    static constexpr float MinZ = -8.15f;
    /// Height of a ball on the table.
    static constexpr float BallPosY = 0.8f;
    static constexpr float BallPocketPosY = 0.23f;

    /// The blank content of a 256 x 256 alpha texture: every entry (1, 1, 1, 0).
    /// Built on first use; read-only so no user can spoil it for the others.
    static const std::array<Engine::Color, 256 * 256>& DefaultAlphaTexColors();
};
