#pragma once

#include "engine/core/Behaviour.h"

/// Its first creation makes, once per process, an empty persistent object named
/// "SceneObjectsPool"; nothing else refers to that object.
class DontdestroyMgr : public Engine::Behaviour {
public:
    DontdestroyMgr();
    static void Describe(Engine::TypeBuilder<DontdestroyMgr>& b);
};
