#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/GuiStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Immediate-mode controls for debug panels, called every frame from a behaviour's hook.
/// Rectangles are screen pixels from the top-left corner. Each call records a draw command
/// for the current frame; a press inside a text field focuses it, a press elsewhere takes
/// the focus away, and typed text goes to the focused field (fed through the EventSystem).
class Gui {
public:
    enum class Key { Backspace, Return, Escape };
    enum class Kind { Label, TextField };
    struct Command {
        Kind What;
        Rect Area;
        std::string Text;
        GuiStyle Style;
        bool Focused = false;
    };

    /// A single-line text field showing `text`; returns it with this frame's typing applied
    /// when the field has the focus.
    static std::string TextField(Rect area, const std::string& text, const GuiStyle& style);
    static std::string TextField(Rect area, const std::string& text);
    static void Label(Rect area, const std::string& text, const GuiStyle& style);

    /// This frame's commands, in call order.
    static const std::vector<Command>& Commands();
    static bool HasFocus();
    /// Forgets focus, pending input and commands (tests, scene changes).
    static void Reset();

    // Input, in screen pixels from the bottom-left corner like every pointer.
    static void OnPointerDown(Vec2 screen);
    static void OnText(const std::string& utf8);
    static void OnKey(Key key);
};

}  // namespace Engine
