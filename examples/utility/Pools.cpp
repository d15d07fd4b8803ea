// Pools: scene objects from a named entity pool kept by the pool manager, and plain objects
// from an object pool. A returned instance waits idle and is handed out again.
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "utility/pool/EntityPool.h"
#include "utility/pool/ObjectPool.h"
#include "utility/pool/PoolManager.h"

#include "examples/ExampleCheck.h"

#include <memory>
#include <string>

namespace {

// [doc:plain-class]
struct Projectile {
    float speed = 0;
};
// [/doc:plain-class]

}  // namespace

int main() {
    Engine::RegisterCoreTypes();
    Engine::Runtime runtime;

    // [doc:entity-pool]
    // The template: a detached object owned by the caller (or a loaded template's root)
    std::unique_ptr<Engine::SceneObject> spark = Engine::SceneObject::CreateDetached("Spark");

    // "Effects" keeps at most 8 instances per template and trims an idle one every 2 s
    Orlo::Pool::EntityPool& effects = Orlo::Pool::PoolManager::Get()->CreatePool("Effects", 8, true, 2.0f);
    Engine::SceneObject& first = effects.Spawn(*spark, nullptr, {1, 0, 2});  // a new copy, "Spark_1"
    Engine::SceneObject& second = effects.Spawn(*spark);

    effects.DeSpawn(&first);  // inactive, parked under the pool's holder
    bool twice = effects.DeSpawn(&first);  // refused (logged): it is idle already
    Engine::SceneObject& again = effects.Spawn(*spark);  // the oldest idle one: `first`
    // [/doc:entity-pool]
    Examples::Expect("first name", first.Name(), "Spark_1");
    Examples::Expect("second is another object", &second != &first, true);
    Examples::Expect("returning twice refused", twice, false);
    Examples::Expect("reused the idle one", &again == &first, true);
    Examples::Expect("live instances", effects.SpawnCount(), 2);

    // [doc:trim]
    effects.DeSpawn(&second);
    runtime.RunFrames(150);  // 2.5 s: the timer destroyed one idle instance; live ones stay
    // [/doc:trim]
    Examples::Expect("idle after trimming", effects.DeSpawnCount(), 0);
    Examples::Expect("live after trimming", effects.SpawnCount(), 1);

    // [doc:object-pool]
    Orlo::Pool::ObjectPool<std::string, Projectile> projectiles;  // one list per source value
    std::shared_ptr<Projectile> arrow = projectiles.Spawn("arrow");
    arrow->speed = 12;
    projectiles.DeSpawn(arrow);
    std::shared_ptr<Projectile> reused = projectiles.Spawn("arrow");  // the same object
    std::shared_ptr<Projectile> bolt = projectiles.Spawn("bolt");     // another source: a new one
    // [/doc:object-pool]
    Examples::Expect("reused projectile", reused == arrow, true);
    Examples::Expect("reused speed kept", reused->speed, 12.0f);
    Examples::Expect("other source new", bolt != arrow, true);
    Examples::Expect("projectiles", projectiles.Count(), 2);
    return Examples::Result();
}
