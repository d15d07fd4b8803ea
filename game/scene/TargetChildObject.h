#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

#include <functional>

/// Marks a target: the aiming path ends at a collider that carries one. Calls its callback,
/// when set, as colliders enter its trigger volume.
class TargetChildObject : public Engine::Behaviour {
public:
    std::function<void(Engine::Collider&, Engine::Transform&)> m_TrrigerEnterCallback;

    static void Describe(Engine::TypeBuilder<TargetChildObject>& b) { b.Base<Engine::Behaviour>(); }

protected:
    void OnEnterTrigger(Engine::Collider& other) override {
        if (m_TrrigerEnterCallback) m_TrrigerEnterCallback(other, GetTransform());
    }
};
