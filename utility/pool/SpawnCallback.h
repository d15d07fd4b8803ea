#pragma once

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Orlo::Pool {

/// Called with an instance as it is handed out of a pool.
using SpawnCallback = std::function<void(Engine::SceneObject&)>;

}  // namespace Orlo::Pool
