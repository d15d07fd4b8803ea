#pragma once

// Internal to engine/physics: what the world keeps for each registered collider and body.
// Bullet types are only named here, never defined; their owners' destructors live in .cpp files.

#include "engine/core/Quat.h"
#include "engine/physics/PhysicsMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTriangleIndexVertexArray;

namespace Engine {
class Collider;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Engine::PhysicsDetail {

struct BodyState;
struct ColliderState;

/// What a simulated object's user pointer leads to; read by the filters during a step.
struct ObjectInfo {
    ColliderState* Single = nullptr;  // the collider when the object has exactly one shape
    BodyState* Body = nullptr;        // the body the object is or rides on
    const SceneObject* Owner = nullptr;  // whose layer counts, read live at every step
    bool Trigger = false;
    bool Dynamic = false;  // moved by the solver
    bool Moving = false;   // dynamic, kinematic or riding on a body
    PhysicsMaterial Material;
};

struct ColliderState {
    ColliderState();
    ~ColliderState();

    Collider* Component = nullptr;
    Transform* Placement = nullptr;
    std::uint32_t Id = 0;
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btTriangleIndexVertexArray> Mesh;
    std::vector<float> MeshVertices;
    std::vector<int> MeshIndices;
    /// Its own simulated object: static colliders and triggers. Null while part of a body's shape.
    std::unique_ptr<btCollisionObject> Object;
    ObjectInfo Info;
    BodyState* Body = nullptr;
    int ChildIndex = -1;
    Vec3 BuiltScale{1.0f, 1.0f, 1.0f};
    /// Placement of the shape relative to the body's origin (or the object's, when static).
    Vec3 LocalPosition;
    Quat LocalRotation;
    /// Radius of a sphere that fits inside the shape: the sweep size of continuous detection.
    float InnerRadius = 0.0f;
    bool Dirty = true;
    bool InWorld = false;
    bool Leaving = false;  // its leaves are going out
    bool Gone = false;     // its component was destroyed by one of those hooks
};

struct BodyState {
    BodyState();
    ~BodyState();

    RigidBody* Component = nullptr;
    Transform* Placement = nullptr;
    std::uint32_t Id = 0;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btCollisionShape> Empty;
    std::vector<ColliderState*> Solids;    // solid colliders, by id
    std::vector<ColliderState*> Children;  // by child index of Compound
    ObjectInfo Info;
    Vec3 Force, Torque;
    Vec3 PreStepVelocity;
    Vec3 WrittenPosition;
    Quat WrittenRotation;
    /// Where the last step this dynamic body took part in began, and that step's number.
    Vec3 StepStartPosition;
    Quat StepStartRotation;
    std::uint64_t SteppedIn = 0;
    bool ShapeDirty = true;
    bool SettingsDirty = true;
    bool InWorld = false;
    bool WasKinematic = false;
};

}  // namespace Engine::PhysicsDetail
