/*
 * Registers the two base classes under the fixed names by which they are known in the type
 * registry.
 */
#include "game/data/ConfigTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/Config.h"
#include "game/data/IConfig.h"

namespace GameConfig {

void RegisterConfigTypes() {
    Engine::RegisterType<IConfig>("GameConfig.IConfig");
    Engine::RegisterType<Config<>>("GameConfig.Config");
}

}  // namespace GameConfig
