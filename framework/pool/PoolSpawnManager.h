#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/util/Singleton.h"

#include <map>

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Vesk {

class Pool;

/// One pool per template under a persistent "PoolRoot" (made again when a scene change or a
/// new runtime took it).
class PoolSpawnManager : public Util::Singleton<PoolSpawnManager> {
public:
    /// An instance of `templateObject` under `parent`, or null for no template.
    Engine::SceneObject* Spawn(const Engine::SceneObject* templateObject, Engine::Transform* parent = nullptr);
    /// Parks a spawned instance; destroys anything else (an instance already parked, an
    /// object from no pool or from a pool that is gone).
    void DeSpawn(Engine::SceneObject* obj);
    /// The pool of `templateObject`, if one was made.
    Pool* PoolOf(const Engine::SceneObject& templateObject) const;
    Engine::SceneObject& Root();

private:
    struct HandleLess {
        bool operator()(Engine::ObjectHandle a, Engine::ObjectHandle b) const {
            return a.Index != b.Index ? a.Index < b.Index : a.Generation < b.Generation;
        }
    };
    Engine::Ref<Engine::SceneObject> m_Root;
    std::map<Engine::ObjectHandle, Engine::Ref<Pool>, HandleLess> m_PoolTemplates;
};

}  // namespace Vesk
