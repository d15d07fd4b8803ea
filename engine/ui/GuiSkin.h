#pragma once

#include "engine/ui/GuiStyle.h"

#include <string_view>

namespace Engine {

/// The styles of the immediate-mode controls.
struct GuiSkin {
    GuiStyle Label{"Label", 14, Color::White(), Color::Clear(), TextAnchor::UpperLeft};
    GuiStyle TextField{"TextField", 14, Color::White(), {0.1f, 0.1f, 0.1f, 0.8f}, TextAnchor::MiddleLeft};
    GuiStyle Button{"Button", 14, Color::White(), {0.25f, 0.25f, 0.25f, 1.0f}, TextAnchor::MiddleCenter};

    /// The shared skin.
    static GuiSkin& Current() {
        static GuiSkin skin;
        return skin;
    }
    /// A style by name, or null.
    const GuiStyle* Find(std::string_view name) const {
        if (name == Label.Name) return &Label;
        if (name == TextField.Name) return &TextField;
        if (name == Button.Name) return &Button;
        return nullptr;
    }
};

}  // namespace Engine
