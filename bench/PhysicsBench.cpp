// One physics step of a 9 × 17 table (ground tiles, four walls, N rolling balls), through our
// physics layer and through Bullet directly with the same bodies and world settings.

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr float Step = 0.02f;
constexpr float BallRadius = 0.3f;
constexpr float BallHeight = 0.8f;

struct Block {
    float X, Y, Z, SizeX, SizeY, SizeZ;
};

std::vector<Block> TableBlocks() {
    std::vector<Block> blocks;
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 9; ++c) blocks.push_back({c - 4.0f, 0.0f, 8.0f - r, 1, 1, 1});
    blocks.push_back({5.0f, BallHeight, 0, 1, 1.6f, 19});
    blocks.push_back({-5.0f, BallHeight, 0, 1, 1.6f, 19});
    blocks.push_back({0, BallHeight, 9.0f, 11, 1.6f, 1});
    blocks.push_back({0, BallHeight, -9.0f, 11, 1.6f, 1});
    return blocks;
}

struct BallStart {
    float X, Z, Vx, Vz;
};

/// Seeded, so both variants roll the same balls.
std::vector<BallStart> Balls(int n) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<BallStart> balls;
    for (int i = 0; i < n; ++i) {
        float x = -3.5f + (i % 8);
        float z = -7.0f + 1.4f * static_cast<float>(i / 8);
        balls.push_back({x, z, (next() - 0.5f) * 16.0f, (next() - 0.5f) * 16.0f});
    }
    return balls;
}

void BM_PhysicsStep_Engine(benchmark::State& state) {
    using namespace Engine;
    Runtime runtime;
    PhysicsWorld& world = PhysicsWorld::Install(runtime);
    world.SetGravity({});
    for (const Block& b : TableBlocks()) {
        SceneObject* o = SceneObject::Create("Block");
        o->GetTransform().SetPosition({b.X, b.Y, b.Z});
        auto& box = o->AddComponent<BoxCollider>();
        box.SetSize({b.SizeX, b.SizeY, b.SizeZ});
        box.SetMaterial({0.0f, 1.0f, PhysicsCombine::Average, PhysicsCombine::Average});
    }
    for (const BallStart& s : Balls(static_cast<int>(state.range(0)))) {
        SceneObject* o = SceneObject::Create("Ball");
        o->GetTransform().SetPosition({s.X, BallHeight, s.Z});
        auto& sphere = o->AddComponent<SphereCollider>();
        sphere.SetRadius(BallRadius);
        sphere.SetMaterial({0.0f, 1.0f, PhysicsCombine::Average, PhysicsCombine::Average});
        auto& rb = o->AddComponent<RigidBody>();
        rb.SetUseGravity(false);
        rb.SetContinuousCollision(true);
        rb.SetSleepingAllowed(false);
        rb.SetVelocity({s.Vx, 0, s.Vz});
    }
    world.Step(Step);
    for (auto _ : state) world.Step(Step);
}

/// The same table made by hand, with the world settings our layer uses.
struct RawTable {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::vector<btVector3> positions;

    explicit RawTable(int n) {
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        world.setGravity(btVector3(0, 0, 0));
        for (const Block& b : TableBlocks()) {
            auto box = std::make_unique<btBoxShape>(btVector3(b.SizeX, b.SizeY, b.SizeZ) * 0.5f);
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(box.get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.X, b.Y, b.Z)));
            o->setRestitution(1.0f);
            o->setFriction(0.0f);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            shapes.push_back(std::move(box));
            statics.push_back(std::move(o));
        }
        for (const BallStart& s : Balls(n)) {
            auto sphere = std::make_unique<btSphereShape>(BallRadius);
            btVector3 inertia;
            sphere->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.X, BallHeight, s.Z)));
            body->setRestitution(1.0f);
            body->setFriction(0.0f);
            body->setDamping(0.0f, 1.0f - std::pow(1.0f - 0.05f * Step, 1.0f / Step));
            body->setCcdMotionThreshold(BallRadius * 0.5f);
            body->setCcdSweptSphereRadius(BallRadius * 0.9f);
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setLinearVelocity(btVector3(s.Vx, 0, s.Vz));
            world.addRigidBody(body.get());
            body->setGravity(btVector3(0, 0, 0));
            shapes.push_back(std::move(sphere));
            balls.push_back(std::move(body));
        }
        positions.resize(balls.size());
    }
    ~RawTable() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }

    void StepOnce() {
        world.stepSimulation(Step, 0, Step);
        // A game reads every ball back each step.
        for (std::size_t i = 0; i < balls.size(); ++i) positions[i] = balls[i]->getWorldTransform().getOrigin();
    }
};

void BM_PhysicsStep_RawBullet(benchmark::State& state) {
    RawTable table(static_cast<int>(state.range(0)));
    table.StepOnce();
    for (auto _ : state) {
        table.StepOnce();
        benchmark::DoNotOptimize(table.positions.data());
    }
}

}  // namespace

BENCHMARK(BM_PhysicsStep_Engine)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_PhysicsStep_RawBullet)->Arg(1)->Arg(10)->Arg(50);
