/*
 * Holds the message names that listeners and senders share. MsgDispather finds lists by text and
 * silently ignores a name without one, so using these constants on both sides keeps a mistyped
 * name from losing messages.
 */
#pragma once

#include <string_view>

/// The names of the message bus; each text equals its identifier.
struct MsgName {
    static constexpr std::string_view CutObstacle = "CutObstacle";
    static constexpr std::string_view MouseDown = "MouseDown";
    static constexpr std::string_view MouseUp = "MouseUp";
    static constexpr std::string_view MouseDrag = "MouseDrag";
    // Broadcast by GameMain::ChangeGameState on entering GAME_STATE_GAMING, with that call's
    // parameter as payload.
    static constexpr std::string_view GameStart = "GameStart";
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view GameComplete = "GameComplete";
    static constexpr std::string_view GameExit = "GameExit";
    static constexpr std::string_view SetSplitCntTip = "SetSplitCntTip";
    static constexpr std::string_view ClearSplitCntTip = "ClearSplitCntTip";
    static constexpr std::string_view SetArrowCntPos = "SetArrowCntPos";
    static constexpr std::string_view UpdateArrowCnt = "UpdateArrowCnt";
    static constexpr std::string_view ResetArrowCnt = "ResetArrowCnt";
};
