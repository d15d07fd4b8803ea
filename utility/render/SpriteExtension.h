/*
 * Changes one channel of a sprite's tint at a time. The setters differ only in the Color member
 * they point to, and each returns the same sprite renderer so that calls can be chained.
 */
#pragma once

#include "engine/render/SpriteRenderer.h"

namespace Orlo::Extension {

/// One channel of a sprite's tint, unclamped (tints above 1 brighten).
struct SpriteExtension {
    static Engine::SpriteRenderer& SetColorR(Engine::SpriteRenderer& s, float v) { return Set(s, &Engine::Color::r, v); }
    static Engine::SpriteRenderer& SetColorG(Engine::SpriteRenderer& s, float v) { return Set(s, &Engine::Color::g, v); }
    static Engine::SpriteRenderer& SetColorB(Engine::SpriteRenderer& s, float v) { return Set(s, &Engine::Color::b, v); }
    static Engine::SpriteRenderer& SetColorA(Engine::SpriteRenderer& s, float v) { return Set(s, &Engine::Color::a, v); }

private:
    // Reads the whole tint, replaces one channel and writes it back: alpha 0.5 on (1, 1, 1, 1)
    // gives (1, 1, 1, 0.5).
    static Engine::SpriteRenderer& Set(Engine::SpriteRenderer& s, float Engine::Color::*channel, float v) {
        Engine::Color c = s.GetColor();
        c.*channel = v;
        s.SetColor(c);
        return s;
    }
};

}  // namespace Orlo::Extension
