/*
 * Changes one colour of a button at a time. Each setter picks its ColorBlock member by pointer and
 * leaves the work to one shared helper, which returns the same button so that calls can be
 * chained.
 */
#pragma once

#include "engine/ui/Button.h"

namespace Orlo::Extension {

/// One colour of a button's colour set, the rest kept.
struct ButtonExtension {
    static Engine::Button& SetNormalColor(Engine::Button& b, Engine::Color c) { return Set(b, &Engine::ColorBlock::Normal, c); }
    static Engine::Button& SetHighLightedColor(Engine::Button& b, Engine::Color c) {
        return Set(b, &Engine::ColorBlock::Highlighted, c);
    }
    static Engine::Button& SetPressedColor(Engine::Button& b, Engine::Color c) { return Set(b, &Engine::ColorBlock::Pressed, c); }
    static Engine::Button& SetDisabledColor(Engine::Button& b, Engine::Color c) {
        return Set(b, &Engine::ColorBlock::Disabled, c);
    }

private:
    // The whole colour set is copied, changed in the chosen member and written back through
    // SetColors, so the other colours keep their values.
    static Engine::Button& Set(Engine::Button& b, Engine::Color Engine::ColorBlock::*which, Engine::Color c) {
        Engine::ColorBlock colors = b.Colors();
        colors.*which = c;
        b.SetColors(colors);
        return b;
    }
};

}  // namespace Orlo::Extension
