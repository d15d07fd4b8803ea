#pragma once

#include <cstdint>

/// How a view is shown: a full panel or a window over the current view.
enum class UIViewType : std::int32_t {
    panel = 0,
    window = 1,
};
