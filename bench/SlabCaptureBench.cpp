// The slab's cut against the polygon clipper's own work on the same blocks, and a capture of
// a portrait frame to PNG.
#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// One cut of a circle of radius 1.2 (36 points) across four blocks of an 8 × 8 slab, the edge
// mesh rebuilt and the mask painted, then the same circle filled back, so every cut meets
// whole blocks. The peer runs the clipper's difference, union and intersection on the same
// block polygons, nothing else.
void BM_Slab_Cut(benchmark::State& state) {
    Engine::Runtime rt;
    auto* o = Engine::SceneObject::Create("Slab");
    o->AddComponent<DestructibleTrunkFaceRenderer>();
    DestructibleTrunk::Settings settings;
    settings.ResolutionX = settings.ResolutionY = 8;
    settings.BlockSize = 1;
    auto& slab = o->AddComponent<DestructibleTrunk>(settings);
    auto* c = Engine::SceneObject::Create("Cutter");
    c->GetTransform().SetPosition({4, 4, 0});
    auto& circle = c->AddComponent<CircleClipper>(1.2f, 36);
    std::int64_t cuts = 0;
    double ours = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        slab.ExecuteClip(circle, ClipType::Sub);
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        slab.ExecuteClip(circle, ClipType::Add);
        state.ResumeTiming();
        ++cuts;
    }
    // The peer: the clipper alone on the sixteen blocks the circle's box covers.
    const ClipperLib::Path clip = circle.GetVertices();
    const auto start = std::chrono::steady_clock::now();
    constexpr int Rounds = 200;
    std::size_t pieces = 0;
    for (int r = 0; r < Rounds; ++r)
        for (int i = 2; i <= 5; ++i)
            for (int j = 2; j <= 5; ++j) {
                const auto& square = slab.Blocks()[static_cast<std::size_t>(i + 8 * j)].Polygons;
                ClipperLib::Clipper cl;
                cl.AddPaths(square, ClipperLib::ptSubject, true);
                cl.AddPath(clip, ClipperLib::ptClip, true);
                ClipperLib::Paths out;
                cl.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                pieces += out.size();
            }
    const double peerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Rounds;
    benchmark::DoNotOptimize(pieces);
    state.counters["cuts"] = static_cast<double>(cuts);
    state.counters["edge_vertices"] = static_cast<double>(slab.EdgeMesh()->Vertices().size());
    state.counters["clipper_only_us"] = peerSeconds * 1e6;
    state.counters["ratio_to_clipper"] = cuts ? ours / static_cast<double>(cuts) / peerSeconds : 0;
}
BENCHMARK(BM_Slab_Cut)->Unit(benchmark::kMicrosecond);

// A 720 × 1320 RGB frame (the portrait screen) encoded and written atomically, as a capture is.
void BM_ScreenCapture(benchmark::State& state) {
    Engine::Texture2D frame(720, 1320, Engine::TextureFormat::RGB24, false);
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            frame.SetPixel(x, y, {static_cast<float>(x % 256) / 255, static_cast<float>(y % 256) / 255, 0.5f, 1});
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tp-bench-capture-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state) Engine::AtomicFile::Write(path, Engine::PngEncoder::Encode(frame));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenCapture)->Unit(benchmark::kMillisecond);

}  // namespace
