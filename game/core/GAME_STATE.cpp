/*
 * Turns a game state into the name of its enumerator.
 */
#include "game/core/GAME_STATE.h"

std::string ToString(GAME_STATE state) {
    switch (state) {
        case GAME_STATE::GAME_STATE_NULL: return "GAME_STATE_NULL";
        case GAME_STATE::GAME_STATE_ENTRANCE: return "GAME_STATE_ENTRANCE";
        case GAME_STATE::GAME_STATE_GAMING: return "GAME_STATE_GAMING";
        case GAME_STATE::GAME_STATE_PAUSING: return "GAME_STATE_PAUSING";
        case GAME_STATE::GAME_STATE_RESULT: return "GAME_STATE_RESULT";
    }
    // A value matching no case ends up here and keeps its number, as in GAME_STATE(42).
    return "GAME_STATE(" + std::to_string(static_cast<std::int32_t>(state)) + ")";
}
