#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Base of the component at the root of every level template.
class LevelSceneBase : public Engine::Behaviour {
public:
    /// Wires a freshly built level; false (logged) when it cannot.
    virtual bool Init() { return true; }

    static void Describe(Engine::TypeBuilder<LevelSceneBase>& b) {
        b.Base<Engine::Behaviour>().Field("m_IsWallCanRebound", &LevelSceneBase::m_IsWallCanRebound);
    }

protected:
    bool m_IsWallCanRebound = true;
};
