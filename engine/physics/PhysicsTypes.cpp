/*
 * Registers the core types first and then the physics components, each under its string name, with
 * Collider ahead of the sphere, box and mesh colliders and RigidBody last.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
    RegisterCoreTypes();
    RegisterType<Collider>("Collider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<RigidBody>("RigidBody");
}

}  // namespace Engine
