/*
 * Stores a material's blend mode as a float property and reads it back as an integer. Writing a
 * mode from 0 to 3 also applies one row of a fixed table, so that the render state follows the
 * property.
 */
#include "utility/render/MaterialExtension.h"

#include "engine/render/Material.h"

#include <cmath>

namespace Orlo::Extension {

int MaterialExtension::GetRenderingMode(const Engine::Material& material) {
    const float mode = material.GetFloat("_Mode");
    // A stored 1.9999 reads as 2, where a plain cast would give 1. NaN and infinity have no
    // integer to round to and read as 0.
    return std::isfinite(mode) ? static_cast<int>(std::lround(mode)) : 0;
}

void MaterialExtension::SetRenderingMode(Engine::Material& m, int mode) {
    m.SetFloat("_Mode", static_cast<float>(mode));
    struct Setup {
        float Src, Dst, ZWrite;
        bool AlphaTest, AlphaBlend, Premultiply;
        int Queue;
    };
    // Blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
    static constexpr Setup Setups[] = {
        {1, 0, 1, false, false, false, -1},
        {1, 0, 1, true, false, false, 2450},
        {5, 10, 0, false, true, false, 3000},
        {1, 10, 0, false, false, true, 3000},
    };
    if (mode < 0 || mode > 3) return;
    // The mode is the row number, so the rows must keep the order of RenderingMode. Mode 2 takes
    // the third row: factors 5 and 10, no depth writes, queue 3000.
    const Setup& s = Setups[mode];
    m.SetFloat("_SrcBlend", s.Src);
    m.SetFloat("_DstBlend", s.Dst);
    m.SetFloat("_ZWrite", s.ZWrite);
    // Switching off matters as much as switching on: going from mode 1 to mode 0 has to remove
    // _ALPHATEST_ON.
    auto keyword = [&m](const char* name, bool on) {
        if (on) m.EnableKeyword(name);
        else m.DisableKeyword(name);
    };
    keyword("_ALPHATEST_ON", s.AlphaTest);
    keyword("_ALPHABLEND_ON", s.AlphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", s.Premultiply);
    m.SetRenderQueue(s.Queue);
}

}  // namespace Orlo::Extension
