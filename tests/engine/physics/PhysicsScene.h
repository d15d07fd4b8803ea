/*
 * Shared ground for the physics tests: a fixture that owns a runtime with its physics world,
 * builders for boxes and balls, a recorder for contact hooks and a hash for comparing runs. A test
 * places objects with the builders, advances time in steps of 0.02 s and then reads transforms,
 * velocities or recorder counts. The builders return plain pointers, and tests that loop over
 * cases destroy the objects themselves between cases.
 */
#pragma once

#include "engine/core/Error.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

/// Counts the trigger and collision hooks of its object; optional reactions run inside them.
class ContactRecorder : public Behaviour {
public:
    int Enters = 0, Leaves = 0, Starts = 0;
    std::vector<Collider*> EnteredBy;
    Collision Last;
    // Left empty, a reaction is skipped.
    std::function<void(Collider&)> OnEnter, OnLeave;
    std::function<void(const Collision&)> OnStart;

protected:
    void OnEnterTrigger(Collider& other) override {
        ++Enters;
        EnteredBy.push_back(&other);
        // The count and the list are updated first, so a reaction sees the current event already
        // recorded.
        if (OnEnter) OnEnter(other);
    }
    void OnLeaveTrigger(Collider& other) override {
        ++Leaves;
        if (OnLeave) OnLeave(other);
    }
    void OnCollisionStart(const Collision& c) override {
        ++Starts;
        // Stored before the reaction runs, so Last is still filled in if the reaction destroys
        // something.
        Last = c;
        if (OnStart) OnStart(c);
    }
};

/// FNV-1a over the bits of the values: equal only for bit-identical runs.
inline std::uint64_t HashFloats(std::uint64_t h, std::initializer_list<float> values) {
    for (float v : values) {
        std::uint32_t bits;
        // Copying the bytes reads the float's bits without breaking aliasing rules. Because bits
        // are compared, 0.0 and -0.0 hash differently.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the low byte first on any machine, whatever its byte order.
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

/// A runtime with a physics world and the default layers.
class Scene : public ::testing::Test {
protected:
    // Layer names are reached through static calls and would otherwise carry over from one test to
    // the next, so they are reset on both sides of a test.
    Scene() { Layers::Reset(); }
    ~Scene() override { Layers::Reset(); }

    Runtime runtime;
    // Must stay declared after runtime: members are built in declaration order, and the world is
    // installed into that runtime.
    PhysicsWorld& world = PhysicsWorld::Install(runtime);

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(0.02f);
    }

    SceneObject* Box(Vec3 center, Vec3 size, float bounciness = 1.0f, bool trigger = false) {
        SceneObject* o = SceneObject::Create("Box");
        o->GetTransform().SetPosition(center);
        auto& box = o->AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        // The first pair is friction and bounciness, the second their combine modes in the same
        // order.
        box.SetMaterial({0.0f, bounciness, PhysicsCombine::Average, PhysicsCombine::Average});
        return o;
    }

    /// A table ball: radius 0.3, no friction, bounciness 1, no gravity, height frozen.
    SceneObject* Ball(Vec3 at, Vec3 velocity, float radius = 0.3f) {
        SceneObject* o = SceneObject::Create("Ball");
        o->GetTransform().SetPosition(at);
        auto& s = o->AddComponent<SphereCollider>();
        s.SetRadius(radius);
        s.SetMaterial({0.0f, 1.0f, PhysicsCombine::Average, PhysicsCombine::Average});
        auto& rb = o->AddComponent<RigidBody>();
        rb.SetUseGravity(false);
        rb.SetConstraints(RigidBodyConstraints::FreezePositionY);
        rb.SetContinuousCollision(true);
        rb.SetSleepingAllowed(false);
        // Set after the constraints, so a height component in the given velocity is dropped: {1,
        // 5, 2} becomes {1, 0, 2}.
        rb.SetVelocity(velocity);
        return o;
    }
};

}  // namespace PhysicsTest
