/*
 * Converts between layer masks and layer indices; a mask with several bits yields just its highest
 * layer.
 */
#include "utility/scene/LayerMaskExtension.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <bit>
#include <string>

namespace Orlo::Extension {

std::optional<LayerIndex> LayerMaskExtension::GetLayerIndex(std::uint32_t layerMask) {
    if (layerMask == 0) {
        Engine::Log::Error("Get LayerMask Index Error");
        return std::nullopt;
    }
    // For mask 0b1010 there are 28 leading zeros, so the index is 31 - 28 = 3.
    return static_cast<LayerIndex>(31 - std::countl_zero(layerMask));
}

std::uint32_t LayerMaskExtension::MaskOf(LayerIndex layer) {
    // Shifting a 32-bit value by 32 or more is undefined.
    if (layer >= LayerCount)
        throw Engine::ArgumentOutOfRangeError("layer index " + std::to_string(layer) + " is outside 0..31");
    return std::uint32_t{1} << layer;
}

}  // namespace Orlo::Extension
