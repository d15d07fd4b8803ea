#pragma once

#include <cstdint>

namespace UI {

/// The parameter of the change to GAME_STATE_RESULT: how the level ended.
struct ResultInfo {
    /// The level was completed.
    bool IsComplete = false;
    /// Launches never prepared.
    std::int32_t LauncherCnt = 0;
};

}  // namespace UI
