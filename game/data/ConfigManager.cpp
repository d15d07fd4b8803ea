/*
 * Finds a configuration asset by its type descriptor, loads it on the first request and answers
 * later requests from a cache. A numbered asset is tried before the plain one, then Init runs, and
 * only after that does the cache take ownership. Callers receive a raw pointer that Clear
 * invalidates.
 */
#include "game/data/ConfigManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ConfigAssetReader.h"

std::int32_t ConfigManager::VersionID = 0;

ConfigManager::ConfigManager() { SetLoader(nullptr); }

void ConfigManager::SetLoader(Loader loader) {
    if (!loader) {
        loader = [](const Engine::TypeInfo& type, const std::string& path) {
            return GameConfig::ConfigAssetReader::Load(type, path);
        };
    }
    m_Loader = std::move(loader);
}

GameConfig::Config<>* ConfigManager::GetConfig(const Engine::TypeInfo& type) {
    // The key is the descriptor's address without the version, so changing VersionID leaves assets
    // already cached as they are until Clear.
    if (auto cached = configs.find(&type); cached != configs.end()) return cached->second.get();

    const std::string plain = "Configs/" + type.Name;
    std::int32_t version = VersionID;
    std::unique_ptr<GameConfig::Config<>> asset;
    if (version > 0) asset = m_Loader(type, plain + std::to_string(version));
    if (!asset) {
        // Reset so that the log and the error name the asset really used: with VersionID 3 and no
        // "Configs/Foo3", "Configs/Foo" is reported as version 0.
        version = 0;
        asset = m_Loader(type, plain);
    }
    if (!asset) return nullptr;

    // Prepared before it is kept, so an asset that fails half-way is tried again next time;
    // the caller gets the error, named after the asset.
    try {
        asset->Init();
    } catch (const Engine::Error& e) {
        throw Engine::InvalidOperationError(Engine::Format("config ---> name: {0}  version: {1} cannot be prepared: {2}",
                                                           type.Name, version, e.what()));
    }
    // Taken before the move below, which leaves `asset` null.
    GameConfig::Config<>* kept = asset.get();
    configs.emplace(&type, std::move(asset));
    Engine::Log::Info(Engine::Format("load config ---> name: {0}  version: {1}", type.Name, version));
    return kept;
}
