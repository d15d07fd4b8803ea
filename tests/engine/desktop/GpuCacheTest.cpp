/*
 * Checks when a cache of GPU copies asks for an upload and when it gives a copy back, with plain
 * integers in place of GL names. Get finds the entry for an engine object and compares the version
 * passed in; the caller then does the upload itself. Prune and Clear hand entries to a callback
 * that frees them. The Cache struct plays the renderer and records both sides.
 */
#include "engine/desktop/GpuCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

/// Stands for a GL name; `Freed` lists what the cache handed back.
struct FakeGpu {
    // 0 means no name yet; Draw hands out names from 1.
    int Name = 0;
};

struct Cache {
    GpuCache<FakeGpu> Gpu;
    std::vector<int> Freed;
    int Uploads = 0;
    int Next = 1;
    /// What the renderer does per draw: upload when told to.
    int Draw(const Mesh& mesh) {
        // gpu refers to the cached entry, so a name assigned here is found again by the next Draw.
        auto [gpu, upload] = Gpu.Get(mesh, mesh.Version());
        if (upload) {
            ++Uploads;
            // A changed mesh is uploaded into the name it already has; only a new entry takes the
            // next one.
            if (!gpu.Name) gpu.Name = Next++;
        }
        return gpu.Name;
    }
    std::size_t Prune() {
        return Gpu.Prune([this](FakeGpu& g) { Freed.push_back(g.Name); });
    }
};

void Triangle(Mesh& m, float x) { m.SetGeometry({{0, 0, 0}, {x, 0, 0}, {0, 1, 0}}, {0, 1, 2}); }

}  // namespace

TEST(GpuCache, UploadsOnceAndAgainOnEveryChange) {
    Cache cache;
    auto mesh = std::make_shared<Mesh>();
    Triangle(*mesh, 1);
    const int name = cache.Draw(*mesh);
    cache.Draw(*mesh);
    EXPECT_EQ(cache.Uploads, 1);
    // Same triangle count, new positions: still a change.
    Triangle(*mesh, 2);
    EXPECT_EQ(cache.Draw(*mesh), name) << "the GPU copy is reused";
    EXPECT_EQ(cache.Uploads, 2);
    cache.Draw(*mesh);
    EXPECT_EQ(cache.Uploads, 2);
}

TEST(GpuCache, PrunesWhatOutlivedItsOwnerAndNeverMistakesANewOwnerForIt) {
    Cache cache;
    auto kept = std::make_shared<Mesh>();
    auto gone = std::make_shared<Mesh>();
    const int keptName = cache.Draw(*kept);
    const int goneName = cache.Draw(*gone);
    EXPECT_EQ(cache.Prune(), 0u);
    // Copied before the reset, since the mesh can't be asked afterwards.
    const ObjectHandle old = gone->Handle();
    gone.reset();
    // A new mesh may take the freed slot: the generation tells them apart.
    auto fresh = std::make_shared<Mesh>();
    EXPECT_EQ(fresh->Handle().Index, old.Index);
    // The names so far are 1 for kept and 2 for gone; fresh shares gone's index but must get an
    // entry of its own, named 3.
    EXPECT_NE(cache.Draw(*fresh), goneName);
    EXPECT_EQ(cache.Prune(), 1u);
    EXPECT_EQ(cache.Freed, std::vector<int>{goneName});
    EXPECT_EQ(cache.Gpu.Size(), 2u);
    EXPECT_EQ(cache.Draw(*kept), keptName);
    // Clear also frees entries whose owners still live: kept and fresh join the one pruned above,
    // which makes 3.
    cache.Gpu.Clear([&](FakeGpu& g) { cache.Freed.push_back(g.Name); });
    EXPECT_EQ(cache.Freed.size(), 3u);
    EXPECT_EQ(cache.Gpu.Size(), 0u);
}

TEST(GpuCache, TexturesUploadOnEveryApply) {
    GpuCache<FakeGpu> cache;
    Texture2D t(2, 2);
    EXPECT_TRUE(cache.Get(t, t.Version()).Upload);
    EXPECT_FALSE(cache.Get(t, t.Version()).Upload);
    t.SetPixel(0, 0, Color::White());
    EXPECT_FALSE(cache.Get(t, t.Version()).Upload) << "written pixels wait for Apply";
    t.Apply();
    EXPECT_TRUE(cache.Get(t, t.Version()).Upload);
}
