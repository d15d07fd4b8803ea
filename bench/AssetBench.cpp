// Loading through Vesk::Asset against the same work done directly with the library below it:
// a 1 MiB file (stdio), the same bytes over http from 127.0.0.1 (libcurl), and a 512 × 512
// PNG decoded to RGBA (stb_image). The counters show the bytes and pixels each run produced.
#include "framework/asset/Asset.h"
#include "framework/asset/LocalHttpServer.h"

#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

constexpr std::size_t OneMiB = std::size_t{1} << 20;

// The fixed seed gives the same bytes in every run, so results stay comparable; each byte is the
// low eight bits of one generator output.
std::vector<std::uint8_t> Noise(std::size_t n) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The input data for the benchmarks: the noise file on disk and the PNG in memory. Folder is
// declared before Data because Data's initializer uses it.
struct Files {
    // The process id keeps two bench processes running at once out of each other's folder.
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("asset_bench_" + std::to_string(::getpid()));
    std::filesystem::path Data = Folder / "one-mib.bin";
    std::vector<std::uint8_t> Png;
    Files() {
        std::filesystem::create_directories(Folder);
        const auto bytes = Noise(OneMiB);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anyone opens it.
        std::ofstream(Data, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A picture with smooth areas and noise, as a drawn sprite has.
        std::vector<std::uint8_t> rgba(512 * 512 * 4);
        const auto noise = Noise(rgba.size());
        // i / 4 is the pixel and % 512 its column, so brightness climbs from 0 to 255 across the
        // picture, plus 0 to 15 of noise per channel. Column 300 gives 150 to 165. From column 482
        // (241 + 15 = 256) the sum can pass 255, and the cast wraps it round to dark values.
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<std::uint8_t>(((i / 4) % 512) / 2 + (noise[i] & 15));
        stbi_write_png_to_func(
            [](void* c, void* d, int n) {
                // stb may deliver the PNG in several pieces, so each one is appended; `c` is the
                // &Png passed below.
                auto& out = *static_cast<std::vector<std::uint8_t>*>(c);
                out.insert(out.end(), static_cast<std::uint8_t*>(d), static_cast<std::uint8_t*>(d) + n);
            },
            &Png, 512, 512, 4, rgba.data(), 512 * 4);
    }
    // Takes away everything in the folder, including the picture.png that the texture benchmarks
    // add later.
    ~Files() { std::filesystem::remove_all(Folder); }
};

// Built on first use, so the files are made only when a benchmark asks for them, and removed at
// process exit.
Files& Shared() {
    static Files files;
    return files;
}

Vesk::LocalHttpServer& Server() {
    static Vesk::LocalHttpServer server;
    return server;
}

// Both http benchmarks call this, and the library may call each function repeatedly while it
// settles on an iteration count. The static's initializer registers the route the first time only.
void ServeOnce() {
    static bool served = [] {
        Vesk::LocalHttpServer::Route r;
        std::ifstream in(Shared().Data, std::ios::binary);
        r.Body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Server().Serve("/one-mib.bin", std::move(r));
        return true;
    }();
    (void)served;
}

void BM_AssetLoadBytesFile(benchmark::State& state) {
    // Created outside the timed loop, so only the loading itself is measured.
    const Vesk::Asset asset = Vesk::Asset::CreateForLocalFile(Shared().Data.string());
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto loaded = asset.LoadBytes();
        // A failed load adds nothing, so an average below 1048576 bytes per load reveals failures.
        bytes += loaded ? loaded->size() : 0;
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes_per_load"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssetLoadBytesFile);

void BM_PeerStdioReadFile(benchmark::State& state) {
    const std::string path = Shared().Data.string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        // The position at the end of the file is its size, which lets the buffer be allocated once
        // at full length.
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::vector<std::uint8_t> loaded(static_cast<std::size_t>(size));
        // Adds what was really read, not the size expected.
        bytes += std::fread(loaded.data(), 1, loaded.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes_per_load"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PeerStdioReadFile);

void BM_AssetLoadBytesHttp(benchmark::State& state) {
    ServeOnce();
    const Vesk::Asset asset = Vesk::Asset::CreateForNetwork(Server().Url("/one-mib.bin"));
    // The server is shared and its count carries on between benchmarks, so the difference from
    // here gives this run's own requests. Fewer requests than iterations would mean some loads
    // never reached the server.
    const auto before = Server().Requests();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto loaded = asset.LoadBytes();
        bytes += loaded ? loaded->size() : 0;
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes_per_load"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["requests_served"] = static_cast<double>(Server().Requests() - before);
}
BENCHMARK(BM_AssetLoadBytesHttp);

// libcurl's write callback, called for each chunk received. It must return the full chunk size, as
// any other value makes libcurl abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::vector<std::uint8_t>*>(user);
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

void BM_PeerCurlGet(benchmark::State& state) {
    ServeOnce();
    const std::string url = Server().Url("/one-mib.bin");
    const auto before = Server().Requests();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> body;
        // A fresh handle for each iteration means no connection is carried over, so the cost of
        // connecting is part of every measurement.
        CURL* h = curl_easy_init();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        // Keeps libcurl from using signals, for instance for timeouts.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
        // Blocks until the transfer is over, so the body has received its data by the next line.
        curl_easy_perform(h);
        curl_easy_cleanup(h);
        bytes += body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["bytes_per_load"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["requests_served"] = static_cast<double>(Server().Requests() - before);
}
BENCHMARK(BM_PeerCurlGet);

void BM_AssetLoadTexturePng(benchmark::State& state) {
    const auto path = Shared().Folder / "picture.png";
    // Both PNG benchmarks use this file, and whichever runs first writes it, before its timed loop
    // starts.
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(Shared().Png.data()), std::streamsize(Shared().Png.size()));
    const Vesk::Asset asset = Vesk::Asset::CreateForLocalFile(path.string());
    double pixels = 0;
    for (auto _ : state) {
        auto texture = asset.LoadTexture2D();
        // A loaded picture adds 512 * 512 = 262144 pixels and a failed load none, so a lower
        // average shows failures.
        pixels += texture ? texture->Width() * texture->Height() : 0;
        benchmark::DoNotOptimize(texture);
    }
    state.counters["pixels_per_load"] = pixels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssetLoadTexturePng);

void BM_PeerStbReadAndDecodePng(benchmark::State& state) {
    const auto path = Shared().Folder / "picture.png";
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(Shared().Png.data()), std::streamsize(Shared().Png.size()));
    double pixels = 0;
    for (auto _ : state) {
        // The same read and the same flipped RGBA decode, into a buffer of its own.
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        // The flag belongs to the calling thread and makes stb return the bottom row first.
        stbi_set_flip_vertically_on_load_thread(1);
        int w = 0, h = 0, n = 0;
        // The final 4 asks for RGBA whatever the file holds; `n` receives the file's own channel
        // count.
        stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
        // Copied into a vector because stb's buffer has to go back through stbi_image_free.
        std::vector<std::uint8_t> kept(rgba, rgba + std::size_t(w) * h * 4);
        stbi_image_free(rgba);
        pixels += w * h;
        benchmark::DoNotOptimize(kept);
    }
    state.counters["pixels_per_load"] = pixels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PeerStbReadAndDecodePng);

}  // namespace
