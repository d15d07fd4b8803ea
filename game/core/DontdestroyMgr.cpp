#include "game/core/DontdestroyMgr.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

DontdestroyMgr::DontdestroyMgr() {
    // Class initialisation: runs before the first instance, once. Template prototypes are
    // built without a runtime, so wait for the first instance made inside one.
    static bool done = false;
    if (done || !Engine::Runtime::Current()) return;
    done = true;
    Engine::SceneObject::KeepAcrossLoads(Engine::SceneObject::Create("SceneObjectsPool"));
}

void DontdestroyMgr::Describe(Engine::TypeBuilder<DontdestroyMgr>& b) { b.Base<Engine::Behaviour>(); }
