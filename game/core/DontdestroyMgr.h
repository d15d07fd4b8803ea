#pragma once

#include "engine/core/Behaviour.h"

/// Its first creation makes, once per process, an empty persistent object named
/// "SceneObjectsPool"; nothing else refers to that object.
class DontdestroyMgr : public Engine::Behaviour {
public:
    DontdestroyMgr();
    static void Describe(Engine::TypeBuilder<DontdestroyMgr>& b);
    /// Lets the next creation make the object again, as in a new process (tests).
    static void ResetForTests();

private:
    static bool s_Made;
};
