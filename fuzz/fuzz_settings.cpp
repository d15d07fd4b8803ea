// The settings file, settings.json in the data folder (the player's own file, which a crash,
// a full disk or a hand edit can leave in any state), read by the StoredSettings constructor:
// any text loads as values (a value of another kind costs only its key) or as defaults, and the
// stored bytes are never lost: they stay in settings.json or are kept aside in
// settings.json.corrupt-<n>.
// Input: the file's bytes.
// max_len: 65536
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

using Fuzz::Check;

namespace {

namespace fs = std::filesystem;

fs::path g_Folder;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    g_Folder = fs::temp_directory_path() / ("tumblepot_fuzz_settings_" + std::to_string(::getpid()));
    fs::create_directories(g_Folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_Folder, ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(g_Folder / "settings.json", std::ios::binary | std::ios::trunc) << bytes;
    {
        Engine::StoredSettings settings(g_Folder);
        (void)settings.GetInt("StageID");
        (void)settings.GetWholeNumber("StageID");
        (void)settings.GetFloat("Volume", 1.0f);
        (void)settings.GetString("Name");
        (void)settings.HasKey("");
    }
    bool kept = fs::exists(g_Folder / "settings.json") && ReadAll(g_Folder / "settings.json") == bytes;
    for (const auto& entry : fs::directory_iterator(g_Folder, ec))
        kept = kept || (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0 && ReadAll(entry.path()) == bytes);
    Check(kept);
    return 0;
}
