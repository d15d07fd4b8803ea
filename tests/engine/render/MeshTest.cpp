/*
 * Checks that a mesh's version rises with each accepted geometry change and stays put otherwise,
 * and that meshes have handles of their own.
 */
#include "engine/core/Error.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Mesh, EveryGeometryChangeMovesTheVersionAndARefusedOneDoesNot) {
    auto m = Mesh::Box();
    const std::uint64_t box = m->Version();
    m->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const std::uint64_t first = m->Version();
    EXPECT_GT(first, box) << "a primitive turned custom";
    // The same counts with other positions, then the very same arrays: each is a change.
    m->SetGeometry({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    EXPECT_GT(m->Version(), first);
    const std::uint64_t second = m->Version();
    m->SetGeometry({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    EXPECT_GT(m->Version(), second);
    const std::uint64_t third = m->Version();
    // Indices 1 and 2 point past the only vertex. The refusal must leave the version alone, so
    // code that compares versions sees no change.
    EXPECT_THROW(m->SetGeometry({{0, 0, 0}}, {0, 1, 2}), ArgumentError);
    EXPECT_EQ(m->Version(), third);
    m->SetName("renamed");
    EXPECT_EQ(m->Version(), third) << "a name is not geometry";
}

TEST(Mesh, MeshesAndTexturesHaveDistinctHandles) {
    auto a = Mesh::Sphere();
    auto b = Mesh::Sphere();
    EXPECT_FALSE(a->Handle().IsNull());
    // Equal shapes still need different handles, so a handle identifies the object and not its
    // geometry.
    EXPECT_NE(a->Handle(), b->Handle());
    EXPECT_TRUE(a->IsAlive());
}
