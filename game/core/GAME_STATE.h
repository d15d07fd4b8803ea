#pragma once

#include <cstdint>
#include <string>

/// The game's states; GameMain::ChangeGameState moves between them.
enum class GAME_STATE : std::int32_t {
    GAME_STATE_NULL = -1,
    GAME_STATE_ENTRANCE = 0,
    GAME_STATE_GAMING = 1,
    GAME_STATE_PAUSING = 2,
    GAME_STATE_RESULT = 3,
};

/// The enumerator's name, or "GAME_STATE(<n>)" text for a value outside the list.
std::string ToString(GAME_STATE state);
