#pragma once

#include <cstdint>
#include <string>

/// The game's views; each enumerator's name is also the name of its view template.
enum class UIViewFlag : std::int32_t {
    ui_game_enter = 0,
    ui_game_pause = 1,
    ui_game_result = 2,
};

/// The enumerator's name (the template name), or "UIViewFlag(<n>)" for a value outside the list.
std::string ToString(UIViewFlag flag);
