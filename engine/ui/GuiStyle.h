#pragma once

#include "engine/core/Color.h"
#include "engine/render/TextAnchor.h"

#include <string>

namespace Engine {

/// How an immediate-mode control is drawn. Copy one from the skin to change it.
struct GuiStyle {
    std::string Name;
    int FontSize = 14;
    Color TextColor = Color::White();
    Color Background{0.1f, 0.1f, 0.1f, 0.8f};
    TextAnchor Alignment = TextAnchor::MiddleLeft;
};

}  // namespace Engine
