#pragma once

#include "game/core/UIViewFlag.h"
#include "game/core/UIViewType.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Common::Data {
class StaticData;
}

/// What GameMain needs from the layers above it: the table loader, the scene pools, the
/// level scene and the view manager. The app fills these before GameMain::Init; an empty one is skipped, except
/// the table loader, which then reads the real tables from the resources.
struct GameServices {
    /// Loads "GameConfig.csv", "LevelConfig.csv" and "SceneObjectConfig.csv", in that order,
    /// into `data`. Returns one text per table that did not load, naming it and why (empty
    /// when all loaded); an error it throws counts as a failed load as well.
    std::function<std::vector<std::string>(Common::Data::StaticData& data)> LoadStartupTables;
    /// SceneObjectsPool.Instance.Preload(): the pool parents and the effect pools.
    std::function<void()> PreloadPools;
    /// UIManager.Instance.OpenView(flag, param, type); `param` goes to the view unchanged.
    std::function<void(UIViewFlag flag, const std::any& param, UIViewType type)> OpenView;
    /// Builds level `levelId` ready to play: false when it cannot be built whole (no
    /// template, no LevelScene, no launcher, no hole to pot).
    std::function<bool(uint32_t levelId)> BuildLevel;
    /// Removes everything a level put in the scene: its objects, its launched balls (they
    /// live outside its tree) and the result effect.
    std::function<void(uint32_t levelId)> ClearLevel;
};
