/*
 * Keeps one shared table of 65,536 blank colours, filled on the first call and returned by
 * reference.
 */
#include "game/core/ConstData.h"

const std::array<Engine::Color, 256 * 256>& ConstData::DefaultAlphaTexColors() {
    static const std::array<Engine::Color, 256 * 256> colors = [] {
        std::array<Engine::Color, 256 * 256> blank;
        blank.fill(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        return blank;
    }();
    return colors;
}
