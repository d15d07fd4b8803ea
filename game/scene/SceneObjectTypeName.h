#pragma once

#include "game/core/SceneObjectType.h"

#include <string>

/// The enumerator's name ("GroundHole"); the number for a value without one.
inline std::string SceneObjectTypeName(SceneObjectType type) {
    switch (type) {
        case SceneObjectType::LauncherObject: return "LauncherObject";
        case SceneObjectType::GroundNoHole: return "GroundNoHole";
        case SceneObjectType::GroundHole: return "GroundHole";
        case SceneObjectType::Launcher: return "Launcher";
    }
    return std::to_string(static_cast<int>(type));
}
