// The layer table, resources/Config/Layers.json, read by Layers::LoadText at start-up: a broken
// table is refused whole with a logged place, and the table loaded before stays as it was.
// Input: the table's JSON text.
// max_len: 16384
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Fuzz::Check;

namespace {

const char* const kBase = R"({"layers": {"8": "Wall", "10": "Launcher"}, "ignore": [["Launcher", "Launcher"]]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 16 * 1024) return 0;
    Check(Engine::Layers::LoadText(kBase, "Base.json"));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Engine::Layers::LoadText(text, "Layers.json")) {
        Check(Engine::Layers::NameToLayer("Wall") == 8);
        Check(!Engine::Layers::Collide(10, 10));
        Check(Engine::Layers::Collide(8, 10));
    }
    for (int a = 0; a < Engine::Layers::Count; ++a)
        for (int b = 0; b < Engine::Layers::Count; ++b) Check(Engine::Layers::Collide(a, b) == Engine::Layers::Collide(b, a));
    return 0;
}
