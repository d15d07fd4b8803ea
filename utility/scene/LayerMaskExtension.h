#pragma once

#include <cstdint>
#include <optional>

namespace Orlo::Extension {

/// A layer index is unsigned and below 32; a mask is one bit per layer.
using LayerIndex = std::uint32_t;
inline constexpr LayerIndex LayerCount = 32;

struct LayerMaskExtension {
    /// The index of the mask's highest set bit; none (logged "Get LayerMask Index Error") for 0.
    static std::optional<LayerIndex> GetLayerIndex(std::uint32_t layerMask);
    /// The mask of one layer; throws Engine::ArgumentOutOfRangeError for an index above 31.
    static std::uint32_t MaskOf(LayerIndex layer);
};

}  // namespace Orlo::Extension
