/*
 * Maps each listed view flag to its name; a value such as 7 falls out of the switch to
 * "UIViewFlag(7)".
 */
#include "game/core/UIViewFlag.h"

std::string ToString(UIViewFlag flag) {
    switch (flag) {
        case UIViewFlag::ui_game_enter: return "ui_game_enter";
        case UIViewFlag::ui_game_pause: return "ui_game_pause";
        case UIViewFlag::ui_game_result: return "ui_game_result";
    }
    return "UIViewFlag(" + std::to_string(static_cast<std::int32_t>(flag)) + ")";
}
