#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

/// The row values of one level that the checks need.
struct LevelInfo {
    uint32_t Id = 0;
    int32_t LauncherCnt = 0;
    std::vector<int32_t> Stars;
    /// Why the row cannot be played, empty for a sound row.
    std::string Fault;
};

}  // namespace Tools
