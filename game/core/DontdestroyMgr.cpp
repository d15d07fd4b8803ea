#include "game/core/DontdestroyMgr.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

bool DontdestroyMgr::s_Made = false;

DontdestroyMgr::DontdestroyMgr() {
    // Class initialisation: runs before the first instance, once. Template prototypes are
    // built without a runtime, so wait for the first instance made inside one.
    if (s_Made || !Engine::Runtime::Current()) return;
    s_Made = true;
    Engine::SceneObject::KeepAcrossLoads(Engine::SceneObject::Create("SceneObjectsPool"));
}

void DontdestroyMgr::Describe(Engine::TypeBuilder<DontdestroyMgr>& b) { b.Base<Engine::Behaviour>(); }

void DontdestroyMgr::ResetForTests() { s_Made = false; }
