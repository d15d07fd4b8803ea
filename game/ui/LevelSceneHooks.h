#pragma once

#include <cstdint>
#include <functional>

namespace UI {

/// What the views need from the level scene. RegisterGameServices fills it from the scene
/// pool; an empty hook is skipped.
struct LevelSceneHooks {
    /// SceneObjectsPool.GenerateLevel(levelId); false when the level could not be built
    /// whole (no template, or no hole to pot).
    std::function<bool(uint32_t levelId)> GenerateLevel;
    /// SceneObjectsPool.ClearLevelScene(levelId).
    std::function<void(uint32_t levelId)> ClearLevelScene;
    /// Destroys every launched ball (they live outside the level's tree).
    std::function<void()> ClearLaunchedBalls;
};

}  // namespace UI
