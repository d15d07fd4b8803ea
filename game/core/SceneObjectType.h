#pragma once

#include <cstdint>

/// The kinds of scene objects the scene object table describes and the pools make.
enum class SceneObjectType : std::int32_t {
    LauncherObject = 1,  ///< a ball
    GroundNoHole = 2,    ///< plain tile
    GroundHole = 3,      ///< hole tile
    Launcher = 4,
};
