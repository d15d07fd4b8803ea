#pragma once

#include <cstdint>

namespace Vesk::Util {

class LayerMaskEx {
public:
    /// Whether bit `layer` is set in `mask`; false for a layer outside 0..31.
    static constexpr bool Include(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    }
};

}  // namespace Vesk::Util
