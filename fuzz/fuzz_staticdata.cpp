// The table loader and the hole-grid reader on arbitrary text: a broken table may only ever
// come back as a StaticDataError or a logged failure, never as a crash, a hang or a half-built grid.
// Input: up to five texts separated by NUL bytes, read as the settings, level, scene object,
// hole-grid and key-to-text tables.
// max_len: 65536
#include "engine/core/Log.h"
#include "game/data/LanguageTextConfig.h"
#include "game/data/StaticData.h"
#include "game/data/StaticDataReader.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

using Fuzz::Check;

namespace {

using namespace Common::Data;

using Texts = std::map<std::string, std::string, std::less<>>;

StaticDataReader ReaderOver(const Texts& texts) {
    return StaticDataReader([&texts](std::string_view path) -> const std::string* {
        auto it = texts.find(path);
        return it == texts.end() ? nullptr : &it->second;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    static const char* const names[] = {"Config/GameConfig", "Config/LevelConfig", "Config/SceneObjectConfig",
                                        "Config/Level/LevelPocket_1", "Config/LanguageText"};
    Texts texts;
    for (const char* name : names) {
        const std::size_t end = input.find('\0');
        texts[name] = std::string(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }

    for (const std::string& line : StaticDataReader::SplitLines(texts.begin()->second))
        Check(line.find_first_of("\r\n") == std::string::npos);

    // Start-up: every failure is reported, nothing escapes.
    StaticData root;
    root.InitConfig(std::make_unique<StaticDataReader>(ReaderOver(texts)));
    Check(root.IsInitialized());
    if (root.LevelCfg()) Check(root.LevelCfg()->GetMaxLevelNum() == static_cast<int32_t>(root.LevelCfg()->DataDic.size()));

    // The grid reader never throws; a grid it keeps lies on the 9 x 17 board.
    root.ReadLevelPocketInfo(1);
    if (const LevelPocketConfig* grid = root.LevelPocketCfg())
        for (const Engine::Vec2& p : grid->TargetPoses)
            Check(p.x >= 0 && p.x < LevelPocketConfig::Columns && p.y >= 0 && p.y < LevelPocketConfig::Rows);

    // The key-to-text table rejects rows it cannot key; a reload rebuilds the same texts.
    const StaticDataReader reader = ReaderOver(texts);
    LanguageTextConfig language;
    try {
        if (language.Init("LanguageText.csv", &reader).ParseCfg(2)) {
            const std::size_t keys = language.KV.size();
            Check(!language.KV.contains(""));
            language.Reload();
            Check(language.KV.size() == keys);
        }
    } catch (const StaticDataError&) {
    }
    return 0;
}
